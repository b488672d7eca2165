/*
 * Looks pictures up by path in one shared table and hands them out as QImages, either wrapped
 * around the registered bytes or unpacked at double size from a zstd resource. Registration fills
 * the table and the other functions only read it. No lock guards it, so registering must be over
 * before another thread asks for a picture.
 */
#include "image_store.h"

#include "image_memory.h"

#include <QHash>
#include <QResource>

#include <atomic>
#include <zstd.h>

namespace image_store {

namespace {
std::atomic<int> s_unpacked{0};

QHash<QString, const Embedded *> &catalogue()
{
    // Built on the first call, so a table registered during static initialisation finds it ready.
    static QHash<QString, const Embedded *> table;
    return table;
}

QString doubledResource(const QString &path)
{
    return QString(path).replace(QStringLiteral(".png"), QStringLiteral("@2x.zst"));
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
    // Counted before decompression, so a frame that then fails counts too.
    ++s_unpacked;
    const int width = 2 * picture->width, height = 2 * picture->height;
    // A 100 by 50 picture gives 200 by 100 pixels, 80000 bytes.
    const size_t bytes = size_t(width) * 4 * size_t(height);
    QImage image = image_memory::hugePageImage(width, height, picture->format);
    // One zstd frame of the raw pixels, which rcc stored as it stands.
    const QByteArray frame = resource.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()))
        : resource.uncompressedData();
    // The size in the frame's header is checked before anything is written to the image. Zstd's
    // error codes are huge values, so they fail these comparisons too.
    if (ZSTD_getFrameContentSize(frame.constData(), size_t(frame.size())) != bytes
        || ZSTD_decompress(image.bits(), bytes, frame.constData(), size_t(frame.size())) != bytes)
        return {};
    image.setDevicePixelRatio(2.0);
    return image;
}

int unpackedCount()
{
    return s_unpacked.load();
}

} // namespace image_store
