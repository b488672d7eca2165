#pragma once
// Bits every control shares: design placement and the look of its text.

#include "colors.h"

#include <QWidget>

class QStylePainter;

namespace controls {

//! Places \a w at its design rectangle (client coordinates of its window).
inline void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(left, top, width, height);
}

//! Sets a palette role of \a w to \a color.
void setRoleColor(QWidget *w, QPalette::ColorRole role, TColor color);

//! The dotted focus frame of a push button, inside its bevel.
void drawFocusFrame(QStylePainter &p, const QWidget *button);

//! A control's work on its text that waits until the control is first shown:
//! laying out or measuring text loads its font (also for an empty text), and
//! start-up is to load only the fonts of the main menu, whose first paint waits
//! for them. (Qt polishes every widget in the first turn of the event loop, before
//! that paint, so the polish is too early.) The control calls hold() where the
//! work would be done, and shown() in its event(), which then does the work held.
class HeldUntilShown
{
public:
    //! Whether the work is to wait (the control has not been shown yet); it is then
    //! due at the first showing.
    bool hold()
    {
        m_held = !m_shown;
        return m_held;
    }
    //! Whether the control has not been shown yet (work would wait).
    bool waiting() const { return !m_shown; }
    //! Whether \a event is the control's first showing and work has waited for it.
    bool shown(const QEvent *event);

private:
    bool m_shown = false;
    bool m_held = false;
};

} // namespace controls

//! A control drawn on its window's surface rather than a window of its own
//! (labels, pictures, shapes): it always lies below buttons, edits and grids.
class TGraphicControl : public QWidget
{
    Q_OBJECT
public:
    explicit TGraphicControl(QWidget *parent);

    //! Puts every graphic control of \a client below every windowed one, keeping
    //! creation order within each group.
    static void stackGraphicControlsBelow(QWidget *client);
};
