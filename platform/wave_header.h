#pragma once
// The check TMediaPlayer::Open makes of a sound file's content, apart from the
// widget so that it links Qt Core only (and can be fed bytes from memory).

class QIODevice;

//! Whether \a device, read from its current position, holds a RIFF/WAVE file with
//! a usable format chunk ahead of sound data holding at least one whole sample
//! frame. Reads and seeks \a device; never reads past its end.
bool IsPlayableWave(QIODevice &device);
