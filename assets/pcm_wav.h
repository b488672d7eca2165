#pragma once
// Sound synthesis for the quiz's WAV files: a mono 16-bit PCM WAV from samples,
// and the few waveforms the three sounds are built from.

#include <QByteArray>

#include <functional>

namespace assets {

inline constexpr int SampleRate = 22050;

//! Renders \a seconds of \a signal(t) (t in seconds, values about -1..1) as a
//! 16-bit mono PCM WAV, scaled so its loudest sample reaches \a peak of full scale.
QByteArray synthWav(double seconds, const std::function<double(double)> &signal, double peak = 0.7);

//! An envelope: rises linearly over \a attack seconds, then decays exponentially
//! with time constant \a decay; 0 before t = 0.
double envelope(double t, double attack, double decay);

} // namespace assets
