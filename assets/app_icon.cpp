// The program's icon, the same design as dist/io.github.labworks.Labworks.svg:
// a blue rounded tile with two overlapping sets and a route of three points.
// Drawn at every size the desktop asks for, so each stays crisp.

#include "asset_registry.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(0x2f, 0x6f, 0xc4));
    tile.setColorAt(1, QColor(0x17, 0x3f, 0x86));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(QColor(0xff, 0xd2, 0x3c, 200));
    p.drawEllipse(QPointF(24, 28), 14, 14);
    p.setBrush(QColor(0x6c, 0xe0, 0x9a, 170));
    p.drawEllipse(QPointF(40, 28), 14, 14);

    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 52), QPointF(32, 46));
    p.drawLine(QPointF(32, 46), QPointF(50, 52));
    p.setPen(QPen(QColor(0x5a, 0x3a, 0x00), 1.5));
    p.setBrush(QColor(0xff, 0xd2, 0x3c));
    for (const QPointF &pt : {QPointF(14, 52), QPointF(32, 46), QPointF(50, 52)})
        p.drawEllipse(pt, 4, 4);
    return image;
}

// "icon_<size>.png" for every size in the build's list (LABWORKS_ICON_SIZES, set
// in assets/CMakeLists.txt), which also names the files to draw and install.
[[maybe_unused]] const bool registered = [] {
    for (int size : {LABWORKS_ICON_SIZES})
        assets::registry().emplace(QStringLiteral("icon_%1.png").arg(size),
                                   [size] { return assets::encodeImage(drawIcon(size), "PNG"); });
    return true;
}();

} // namespace
