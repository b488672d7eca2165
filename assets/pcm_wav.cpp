/*
 * Samples a function of time into a complete WAV file in memory. The peak is measured before the
 * tail is faded, and samples become 16-bit only as they are written.
 */
#include "pcm_wav.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace assets {

double envelope(double t, double attack, double decay)
{
    if (t < 0)
        return 0;
    // A zero attack starts at full level, with no division by zero.
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // Decay waits for the attack to end; at t = attack + decay the value is about 0.37.
    return rise * std::exp(-std::max(0.0, t - attack) / decay);
}

QByteArray synthWav(double seconds, const std::function<double(double)> &signal, double peak)
{
    const int count = int(seconds * SampleRate);
    std::vector<double> samples(size_t(std::max(count, 0)));
    double loudest = 0;
    for (int i = 0; i < count; ++i) {
        samples[size_t(i)] = signal(double(i) / SampleRate);
        loudest = std::max(loudest, std::abs(samples[size_t(i)]));
    }
    // A short fade at the end, so no sound stops with a click.
    const int fade = std::min(count, SampleRate / 100);
    // Runs backwards from the last sample, which becomes exactly 0.
    for (int i = 0; i < fade; ++i)
        samples[size_t(count - 1 - i)] *= double(i) / fade;
    // An all-zero signal gets scale 0 instead of a division by zero.
    const double scale = loudest > 0 ? peak * 32767 / loudest : 0;

    const quint32 dataBytes = quint32(count) * 2;
    QByteArray wav;
    wav.reserve(int(44 + dataBytes));
    auto u32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto u16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    wav.append("RIFF", 4);
    // The RIFF size omits the first 8 of the 44 header bytes.
    u32(36 + dataBytes);
    wav.append("WAVE", 4);
    wav.append("fmt ", 4);
    u32(16);
    u16(1);              // PCM
    u16(1);              // mono
    u32(SampleRate);
    u32(SampleRate * 2); // bytes per second
    u16(2);              // block align
    u16(16);             // bits per sample
    wav.append("data", 4);
    u32(dataBytes);
    for (double s : samples)
        u16(quint16(qint16(std::lround(std::clamp(s * scale, -32767.0, 32767.0)))));
    return wav;
}

} // namespace assets
