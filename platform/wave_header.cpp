#include "wave_header.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace {
struct ChunkHeader {
    QByteArray id;
    quint32 size = 0;
};

bool readChunkHeader(QIODevice &device, ChunkHeader &chunk)
{
    const QByteArray bytes = device.read(8);
    if (bytes.size() != 8)
        return false;
    chunk.id = bytes.left(4);
    chunk.size = qFromLittleEndian<quint32>(bytes.constData() + 4);
    return true;
}
} // namespace

bool IsPlayableWave(QIODevice &device)
{
    const QByteArray riff = device.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false;
    quint16 blockAlign = 0;
    ChunkHeader chunk;
    // Walk the chunks up to the sound data; the format must come before it.
    while (readChunkHeader(device, chunk)) {
        if (chunk.id == "fmt ") {
            if (chunk.size < 16)
                return false;
            const QByteArray fmt = device.read(16);
            if (fmt.size() != 16)
                return false;
            const auto channels = qFromLittleEndian<quint16>(fmt.constData() + 2);
            const auto rate = qFromLittleEndian<quint32>(fmt.constData() + 4);
            blockAlign = qFromLittleEndian<quint16>(fmt.constData() + 12);
            const auto bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
            if (channels == 0 || rate == 0 || blockAlign == 0 || bits == 0)
                return false;
            haveFormat = true;
            // Skip an extended format's tail (and the pad byte of an odd size).
            if (!device.seek(device.pos() - 16 + qint64(chunk.size) + (chunk.size & 1)))
                return false;
        } else if (chunk.id == "data") {
            // At least one whole sample frame must be there to be played.
            const qint64 present = std::min<qint64>(chunk.size, device.size() - device.pos());
            return haveFormat && present >= blockAlign;
        } else if (!device.seek(device.pos() + qint64(chunk.size) + (chunk.size & 1))) {
            return false;
        }
    }
    return false;
}
