#pragma once
// Where sounds go: the interface the platform plays through and the sound module
// implements. The module sees this header alone, none of the platform's widgets.

#include <QString>

class SoundSink
{
public:
    virtual ~SoundSink() = default;
    //! Starts playing a WAV file already checked by the caller; returns at once.
    virtual void play(const QString &fileName) = 0;
    //! Stops the sound still playing, if any.
    virtual void stop() {}
};
