// "ding.wav", the quiz's time-out: a short bell stroke. A bell's partials are
// not harmonic; the higher ones die away first.
#include "asset_registry.h"
#include "pcm_wav.h"

#include <cmath>
#include <numbers>

namespace {
QByteArray make()
{
    return assets::synthWav(0.8, [](double t) {
        const double base = 1046.5; // C6
        const struct { double ratio, level, decay; } partials[] = {
            {0.5, 0.35, 0.30}, {1.0, 1.0, 0.22}, {2.0, 0.45, 0.14}, {2.76, 0.4, 0.09}, {5.4, 0.2, 0.05}};
        double s = 0;
        for (const auto &p : partials)
            s += p.level * assets::envelope(t, 0.002, p.decay) * std::sin(2 * std::numbers::pi * base * p.ratio * t);
        return s;
    });
}
} // namespace

LABWORKS_BYTES_ASSET(sound_ding, "ding.wav", make);
