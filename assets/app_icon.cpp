// The program's icon, the same design as dist/io.github.labworks.Labworks.svg:
// a blue rounded tile with two overlapping sets and a route of three points.
// Drawn at every size the desktop asks for, so each stays crisp.

#include "asset_registry.h"

#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <iterator>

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

//! A Windows icon file holding the icon at every size of the list, each as a PNG
//! image (which Windows reads since Vista): a directory of one 16-byte entry per
//! size after a 6-byte header, then the images. A size of 256 is written as 0.
QByteArray iconFile()
{
    const int sizes[] = {LABWORKS_ICON_SIZES};
    QByteArray header(6, '\0');
    qToLittleEndian<quint16>(1, header.data() + 2); // an icon, not a cursor
    qToLittleEndian<quint16>(quint16(std::size(sizes)), header.data() + 4);
    QByteArray directory;
    QByteArray images;
    qsizetype offset = header.size() + qsizetype(std::size(sizes)) * 16;
    for (int size : sizes) {
        const QByteArray png = assets::encodeImage(drawIcon(size), "PNG");
        QByteArray entry(16, '\0');
        entry[0] = char(size >= 256 ? 0 : size);
        entry[1] = char(size >= 256 ? 0 : size);
        qToLittleEndian<quint16>(1, entry.data() + 4);  // colour planes
        qToLittleEndian<quint16>(32, entry.data() + 6); // bits per pixel
        qToLittleEndian<quint32>(quint32(png.size()), entry.data() + 8);
        qToLittleEndian<quint32>(quint32(offset), entry.data() + 12);
        offset += png.size();
        directory += entry;
        images += png;
    }
    return header + directory + images;
}

// "icon_<size>.png" for every size in the build's list (LABWORKS_ICON_SIZES, set
// in assets/CMakeLists.txt), which also names the files to draw and install, and
// "icon.ico" with all of them, which a Windows build compiles into the program.
[[maybe_unused]] const bool registered = [] {
    for (int size : {LABWORKS_ICON_SIZES})
        assets::registry().emplace(QStringLiteral("icon_%1.png").arg(size),
                                   [size] { return assets::encodeImage(drawIcon(size), "PNG"); });
    assets::registry().emplace(QStringLiteral("icon.ico"), iconFile);
    return true;
}();

} // namespace
