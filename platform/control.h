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
