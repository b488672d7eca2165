/*
 * Keeps a table from picture path to compiled-in pixels and hands those pixels out as images. A
 * plain picture wraps the registered bytes directly, while a doubled one is unpacked from a
 * resource into newly mapped memory that its image owns. Registration must come before lookups and
 * must not overlap them, since the table has no lock.
 */
#include "image_store.h"

#include <QHash>
#include <QResource>

#include <atomic>
#include <cstring>
#include <sys/mman.h>
#include <zstd.h>

namespace image_store {

namespace {
std::atomic<int> s_unpacked{0};

// Built on first call, so tables can register during static initialisation, whatever the order in
// which source files are initialised.
QHash<QString, const Embedded *> &catalogue()
{
    static QHash<QString, const Embedded *> table;
    return table;
}

QString doubledResource(const QString &path)
{
    return QString(path).replace(QStringLiteral(".png"), QStringLiteral("@2x.raw"));
}

struct Mapping {
    void *address;
    size_t length;
};

// Run by QImage when the last copy sharing the pixels goes. It needs the address and length mmap
// gave, not the aligned start of the pixels, hence the Mapping.
void unmap(void *info)
{
    auto *mapping = static_cast<Mapping *>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

//! An image whose pixels lie in memory of their own, marked for huge pages. The
//! first write to each fresh 4 KiB page costs a fault (10-14 us on virtual
//! machines), and a picture at twice the resolution spans thousands of them; a
//! 2 MiB page takes one. Where huge pages are off this is plain memory.
QImage hugePageImage(int width, int height, QImage::Format format)
{
    constexpr size_t huge = size_t(2) << 20;
    const size_t bytes = size_t(width) * 4 * size_t(height);
    // Rounded up to whole huge pages: 200 x 200 pixels take 160000 bytes, so used is 2 MiB and
    // length 4 MiB.
    const size_t used = (bytes + huge - 1) / huge * huge;
    const size_t length = used + huge; // room to start on a 2 MiB boundary
    void *address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return QImage(width, height, format);
    // Rounds up to the next 2 MiB boundary. This skips less than 2 MiB, so start + used stays
    // inside the mapping.
    auto *start = reinterpret_cast<uchar *>((reinterpret_cast<quintptr>(address) + huge - 1) & ~quintptr(huge - 1));
    madvise(start, used, MADV_HUGEPAGE);
    return QImage(start, width, height, qsizetype(width) * 4, format, unmap, new Mapping{address, length});
}
} // namespace

void registerEmbedded(const Embedded *table, std::size_t count)
{
    // The table holds pointers into the caller's array, and a path registered twice keeps the
    // later entry.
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
    QImage image = hugePageImage(width, height, picture->format);
    const auto *packed = resource.data();
    const auto packedSize = size_t(resource.size());
    switch (resource.compressionAlgorithm()) {
    case QResource::ZstdCompression:
        // The size stated in the frame must match the buffer before anything is unpacked. Zstd's
        // values for an unknown size or an error do not match either, so such data gives a null
        // image.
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
