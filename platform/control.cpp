#include "control.h"

namespace controls {

void setRoleColor(QWidget *w, QPalette::ColorRole role, TColor color)
{
    QPalette pal = w->palette();
    pal.setColor(role, QColor(color));
    w->setPalette(pal);
}

} // namespace controls

TGraphicControl::TGraphicControl(QWidget *parent)
    : QWidget(parent)
{
}

void TGraphicControl::stackGraphicControlsBelow(QWidget *client)
{
    const QObjectList children = client->children();
    for (QObject *child : children) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !qobject_cast<TGraphicControl *>(w))
            w->raise();
    }
}
