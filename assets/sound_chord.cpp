// "chord.wav", any mark short of full: a soft major chord of pure tones that
// swells in gently and fades.
#include "asset_registry.h"
#include "pcm_wav.h"

#include <cmath>
#include <numbers>

namespace {
QByteArray make()
{
    return assets::synthWav(0.85, [](double t) {
        const double notes[] = {261.63, 329.63, 392.00, 523.25}; // C4 E4 G4 C5
        double s = 0;
        for (double f : notes)
            s += std::sin(2 * std::numbers::pi * f * t) + 0.15 * std::sin(4 * std::numbers::pi * f * t);
        return s * assets::envelope(t, 0.08, 0.35);
    }, 0.55);
}
} // namespace

LABWORKS_BYTES_ASSET(sound_chord, "chord.wav", make);
