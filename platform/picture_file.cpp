#include "picture_file.h"

#include <QIODevice>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>

qint64 UncompressedBmpSize(const QByteArray &header, int width, int height)
{
    // File header (14 bytes), then an OS/2 core header (12 bytes: 16-bit sizes, no
    // compression) or a Windows header of 40 bytes or more.
    if (header.size() < 26 || !header.startsWith("BM"))
        return 0;
    const char *h = header.constData();
    const auto pixelsAt = qFromLittleEndian<quint32>(h + 10);
    const auto headerSize = qFromLittleEndian<quint32>(h + 14);
    quint16 bitsPerPixel = 0;
    if (headerSize == 12) {
        bitsPerPixel = qFromLittleEndian<quint16>(h + 24);
    } else {
        if (headerSize < 40 || header.size() < 34)
            return 0;
        bitsPerPixel = qFromLittleEndian<quint16>(h + 28);
        const auto compression = qFromLittleEndian<quint32>(h + 30);
        // 0 is plain, 3 and 6 plain with bit masks; the rest are run-length or
        // embedded JPEG/PNG data.
        if (compression != 0 && compression != 3 && compression != 6)
            return 0;
    }
    if (bitsPerPixel == 0 || bitsPerPixel > 32)
        return 0;
    // Rows are padded to whole 32-bit words. They start at the offset the file
    // header gives, but never inside the headers (the reader skips such an offset).
    const qint64 rowBytes = (qint64(width) * bitsPerPixel + 31) / 32 * 4;
    return std::max<qint64>(pixelsAt, 14 + qint64(headerSize)) + rowBytes * height;
}

QImage DecodePicture(QIODevice &device, const QByteArray &format)
{
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = format == "bmp" ? device.peek(34) : QByteArray();
    // The extension names the format; content of another kind is no such picture.
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (!image.isNull() && format == "bmp" && device.size() < UncompressedBmpSize(header, image.width(), image.height()))
        return {};
    return image;
}
