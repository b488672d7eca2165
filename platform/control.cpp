/*
 * Helpers the controls share: palette colours, the focus frame, the release of work held until the
 * first showing, and stacking order.
 */
#include "control.h"

#include <QEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace controls {

void setRoleColor(QWidget *w, QPalette::ColorRole role, TColor color)
{
    QPalette pal = w->palette();
    pal.setColor(role, QColor(color));
    w->setPalette(pal);
}

void drawFocusFrame(QStylePainter &p, const QWidget *button)
{
    QStyleOptionFocusRect focus;
    focus.initFrom(button);
    focus.rect = button->rect().adjusted(4, 4, -4, -4);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

bool HeldUntilShown::shown(const QEvent *event)
{
    // Only the first Show event gets past this test, so held work is reported due at most once.
    if (event->type() != QEvent::Show || m_shown)
        return false;
    m_shown = true;
    const bool due = m_held;
    m_held = false;
    return due;
}

} // namespace controls

TGraphicControl::TGraphicControl(QWidget *parent)
    : QWidget(parent)
{
}

void TGraphicControl::stackGraphicControlsBelow(QWidget *client)
{
    // A copy, because raise() reorders the parent's own child list during the loop.
    const QObjectList children = client->children();
    for (QObject *child : children) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !qobject_cast<TGraphicControl *>(w))
            w->raise();
    }
}
