/*
 * Turns the bytes of a WAV file into raw samples with their format, channel count and rate, or
 * into nothing when it does not accept the layout. ReadWaveSamples walks the chunks in file order
 * and has formatOf map the format tag and bit depth. The format chunk must come before the sound
 * data, because its frame size decides where the samples are cut; the first data chunk ends the
 * walk.
 */
#include "wave_samples.h"

#include <QtEndian>

#include <algorithm>

namespace {
std::optional<WaveSamples::Format> formatOf(quint16 tag, quint16 bits)
{
    using F = WaveSamples::Format;
    switch (tag) {
    case 1: // integer PCM
        switch (bits) {
        case 8: return F::U8;
        case 16: return F::S16LE;
        case 24: return F::S24LE;
        case 32: return F::S32LE;
        default: return std::nullopt;
        }
    case 3: // IEEE float
        return bits == 32 ? std::optional(F::Float32LE) : std::nullopt;
    case 6:
        return bits == 8 ? std::optional(F::ALaw) : std::nullopt;
    case 7:
        return bits == 8 ? std::optional(F::MuLaw) : std::nullopt;
    default:
        return std::nullopt;
    }
}
} // namespace

std::optional<WaveSamples> ReadWaveSamples(const QByteArray &bytes)
{
    const auto u16 = [&bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveSamples wave;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        // A chunk may claim more bytes than the file holds. Only those present count, so a cut-off
        // data chunk still yields its whole frames.
        const qsizetype present = std::min(size, bytes.size() - body);
        if (id == "fmt ") {
            if (present < 16)
                return std::nullopt;
            quint16 tag = u16(body);
            const quint16 channels = u16(body + 2);
            const quint32 rate = u32(body + 4);
            const quint16 blockAlign = u16(body + 12);
            const quint16 bits = u16(body + 14);
            // The extensible format names the real one in its sub-format's first two bytes.
            if (tag == 0xFFFE) {
                if (present < 40)
                    return std::nullopt;
                tag = u16(body + 24);
            }
            const std::optional<WaveSamples::Format> format = formatOf(tag, bits);
            // The last test also keeps frameBytes at 1 or more, so the remainder taken below never
            // divides by zero. 16-bit stereo needs a blockAlign of 2 * (16 / 8) = 4.
            if (!format || channels < 1 || channels > 32 || rate < 1 || rate > 768000
                || blockAlign != channels * (bits / 8))
                return std::nullopt;
            wave.format = *format;
            wave.channels = channels;
            wave.rate = int(rate);
            wave.frameBytes = blockAlign;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            // Drops a partial last frame: with 4-byte frames, 1003 bytes present keep 1003 - 3 =
            // 1000.
            wave.data = bytes.mid(body, present - present % wave.frameBytes);
            return wave;
        }
        // Chunks of an odd size are followed by a pad byte.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}
