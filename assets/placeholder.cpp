/*
 * Builds simple assets in memory: a single-colour picture with a frame and centred label, and a
 * WAV whose samples are all zero.
 */
#include "placeholder.h"

#include <QPainter>
#include <QtEndian>

namespace assets {

QImage placeholderPicture(int width, int height, QRgb colour, const char *label)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(Qt::black);
    // The outline reaches one pixel beyond the given size, so - 1 keeps the right and bottom edges
    // visible.
    p.drawRect(0, 0, width - 1, height - 1);
    p.drawText(image.rect(), Qt::AlignCenter, QString::fromLatin1(label));
    return image;
}

QByteArray silentWav(int milliseconds)
{
    const quint32 rate = 22050;
    // For example, 100 ms gives 2205 samples, so 4410 data bytes after the header.
    const quint32 samples = rate * quint32(milliseconds) / 1000;
    const quint32 dataBytes = samples * 2;
    QByteArray wav;
    auto u32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto u16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    wav.append("RIFF", 4); u32(36 + dataBytes); wav.append("WAVE", 4);
    wav.append("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    wav.append("data", 4); u32(dataBytes);
    wav.append(QByteArray(int(dataBytes), '\0'));
    return wav;
}

} // namespace assets
