// libFuzzer target: the media player's check of a sound file, IsPlayableWave, on
// arbitrary bytes held in memory. Its verdict is compared with a second reading
// of the RIFF layout written here by offsets into the bytes, and it must never
// read past the end or loop.
//
// Run: fuzz/run.sh fuzz_wav_header 10000000

#include "wave_header.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

std::uint32_t le32(const std::uint8_t *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const std::uint8_t *p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

bool idIs(const std::uint8_t *p, const char *id)
{
    return p[0] == std::uint8_t(id[0]) && p[1] == std::uint8_t(id[1]) && p[2] == std::uint8_t(id[2])
        && p[3] == std::uint8_t(id[3]);
}

// The file as a list of chunks after the 12-byte RIFF/WAVE header: the format
// chunk (16 bytes at least, no zero among channels, rate, block size and bits)
// must come before a data chunk that holds one block at least.
bool referenceVerdict(const std::uint8_t *data, std::size_t size)
{
    if (size < 12 || !idIs(data, "RIFF") || !idIs(data + 8, "WAVE"))
        return false;
    std::uint64_t at = 12;
    std::uint16_t block = 0;
    bool format = false;
    while (at + 8 <= size) {
        const std::uint8_t *head = data + at;
        const std::uint64_t length = le32(head + 4);
        const std::uint64_t body = at + 8;
        if (idIs(head, "fmt ")) {
            if (length < 16 || body + 16 > size)
                return false;
            const std::uint8_t *f = data + body;
            block = le16(f + 12);
            if (le16(f + 2) == 0 || le32(f + 4) == 0 || block == 0 || le16(f + 14) == 0)
                return false;
            format = true;
        } else if (idIs(head, "data")) {
            const std::uint64_t present = std::min<std::uint64_t>(length, size - body);
            return format && present >= block;
        }
        at = body + length + (length & 1);
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A buffer refuses a seek past its end with a warning per input; the verdict
    // does not depend on it (a file would fail at the next read instead).
    static const auto quiet = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    (void)quiet;

    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        std::abort();
    const bool playable = IsPlayableWave(buffer);
    if (playable != referenceVerdict(data, size)) {
        std::fprintf(stderr, "IsPlayableWave says %d, the reference reading %d\n", playable, !playable);
        std::abort();
    }
    if (buffer.pos() > qint64(size))
        std::abort();
    return 0;
}
