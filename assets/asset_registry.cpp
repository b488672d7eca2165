#include "asset_registry.h"

#include <QBuffer>

namespace assets {

std::map<QString, Maker> &registry()
{
    static std::map<QString, Maker> table;
    return table;
}

Registrar::Registrar(const char *fileName, Maker maker)
{
    registry().emplace(QString::fromLatin1(fileName), std::move(maker));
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
