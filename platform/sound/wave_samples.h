#pragma once
// Where a WAV file's samples lie and what they are, for handing them to the sound
// server as they stand. Qt Core only: the sound module and its tests share it.

#include <QByteArray>

#include <optional>

struct WaveSamples
{
    //! The sample formats a sound server takes without decoding.
    enum class Format { U8, S16LE, S24LE, S32LE, Float32LE, ALaw, MuLaw };

    Format format = Format::S16LE;
    int channels = 0;
    int rate = 0;
    //! Bytes per frame (one sample of every channel).
    int frameBytes = 0;
    //! The sound data, whole frames only.
    QByteArray data;
};

//! The samples of the RIFF/WAVE file \a bytes if they are integer PCM of 8, 16, 24
//! or 32 bits, 32-bit float, A-law or mu-law (plain or in the extensible format),
//! with 1 to 32 channels; nothing for any other file. A data chunk that claims more
//! than the file holds ends with the file.
std::optional<WaveSamples> ReadWaveSamples(const QByteArray &bytes);
