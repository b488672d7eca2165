#include "image_store.h"

#include "image_memory.h"

#include <QHash>
#include <QResource>

#include <atomic>
#include <cstring>
#include <zstd.h>

namespace image_store {

namespace {
std::atomic<int> s_unpacked{0};

QHash<QString, const Embedded *> &catalogue()
{
    static QHash<QString, const Embedded *> table;
    return table;
}

QString doubledResource(const QString &path)
{
    return QString(path).replace(QStringLiteral(".png"), QStringLiteral("@2x.raw"));
}
} // namespace

void registerEmbedded(const Embedded *table, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        catalogue().insert(QString::fromLatin1(table[i].path), &table[i]);
}

QImage embedded(const QString &path)
{
    const Embedded *picture = catalogue().value(path);
    if (!picture)
        return {};
    return QImage(picture->bits, picture->width, picture->height, qsizetype(picture->width) * 4, picture->format);
}

bool hasDoubled(const QString &path)
{
    return catalogue().contains(path) && QResource(doubledResource(path)).isValid();
}

QImage doubled(const QString &path)
{
    const Embedded *picture = catalogue().value(path);
    if (!picture)
        return {};
    const QResource resource(doubledResource(path));
    if (!resource.isValid())
        return {};
    ++s_unpacked;
    const int width = 2 * picture->width, height = 2 * picture->height;
    const size_t bytes = size_t(width) * 4 * size_t(height);
    QImage image = image_memory::hugePageImage(width, height, picture->format);
    const auto *packed = resource.data();
    const auto packedSize = size_t(resource.size());
    switch (resource.compressionAlgorithm()) {
    case QResource::ZstdCompression:
        if (ZSTD_getFrameContentSize(packed, packedSize) != bytes
            || ZSTD_decompress(image.bits(), bytes, packed, packedSize) != bytes)
            return {};
        break;
    case QResource::NoCompression:
        if (packedSize != bytes)
            return {};
        std::memcpy(image.bits(), packed, bytes);
        break;
    case QResource::ZlibCompression: {
        const QByteArray pixels = resource.uncompressedData();
        if (size_t(pixels.size()) != bytes)
            return {};
        std::memcpy(image.bits(), pixels.constData(), bytes);
        break;
    }
    }
    image.setDevicePixelRatio(2.0);
    return image;
}

int unpackedCount()
{
    return s_unpacked.load();
}

} // namespace image_store
