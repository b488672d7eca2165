// "tada.wav", the full mark: a rising fanfare, three quick notes and a held
// top note, in a brassy tone (odd and even harmonics falling off).
#include "asset_registry.h"
#include "pcm_wav.h"

#include <cmath>
#include <numbers>

namespace {
double brass(double frequency, double t)
{
    double s = 0;
    for (int n = 1; n <= 6; ++n)
        s += std::sin(2 * std::numbers::pi * frequency * n * t) / n;
    return s;
}

QByteArray make()
{
    return assets::synthWav(0.9, [](double t) {
        const struct { double start, frequency, length; } notes[] = {
            {0.00, 523.25, 0.13}, // C5
            {0.13, 659.25, 0.13}, // E5
            {0.26, 783.99, 0.13}, // G5
            {0.39, 1046.50, 0.51}, // C6, held
        };
        double s = 0;
        for (const auto &n : notes) {
            const double local = t - n.start;
            if (local < 0 || local > n.length)
                continue;
            // Each note swells in, holds and lets go before the next one.
            const double release = std::min(1.0, (n.length - local) / 0.03);
            const double vibrato = n.length > 0.3 ? 0.004 * std::sin(2 * std::numbers::pi * 5.5 * local) : 0;
            s += assets::envelope(local, 0.015, 0.9) * release * brass(n.frequency * (1 + vibrato), local);
        }
        return s;
    });
}
} // namespace

LABWORKS_BYTES_ASSET(sound_tada, "tada.wav", make);
