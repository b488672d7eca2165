/*
 * Keeps the tables from asset file name to the routine that makes it, and turns drawings into
 * encoded bytes only when a maker is called.
 */
#include "asset_registry.h"

#include <QBuffer>
#include <QPainter>

namespace assets {

std::map<QString, Maker> &registry()
{
    // Built on first use, so registrars in other source files can run during static initialisation
    // in any order.
    static std::map<QString, Maker> table;
    return table;
}

Registrar::Registrar(const char *fileName, Maker maker)
{
    registry().emplace(QString::fromLatin1(fileName), std::move(maker));
}

std::map<QString, ScalableMaker> &scalableRegistry()
{
    static std::map<QString, ScalableMaker> table;
    return table;
}

Registrar::Registrar(const char *fileName, ScalableMaker maker)
{
    const QString name = QString::fromLatin1(fileName);
    // A scalable picture enters both tables, so a lookup in the plain registry still finds it,
    // drawn at 1x.
    scalableRegistry().emplace(name, maker);
    registry().emplace(name, [maker] { return encodeImage(maker(1.0), "PNG"); });
}

QImage paintScaled(int width, int height, qreal scale, const std::function<void(QPainter &)> &paint)
{
    QImage image(qRound(width * scale), qRound(height * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    paint(p);
    return image;
}

QByteArray encodeImage(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace assets
