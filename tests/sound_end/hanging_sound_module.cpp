// A sound module whose player hangs in play(), as the program's player does when
// the sound server stops answering in the middle of a sound.

#include "sound_sink.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<bool> playing = false;

class HangingPlayer final : public SoundSink
{
public:
    void play(const QString &) override
    {
        playing = true;
        // Never returns: only the end of the process ends the thread.
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
};
} // namespace

extern "C" Q_DECL_EXPORT SoundSink *labworks_create_sound_sink()
{
    return new HangingPlayer;
}

//! Whether play() has been entered, so the program knows the thread hangs now.
extern "C" Q_DECL_EXPORT bool labworks_hanging_sound_playing()
{
    return playing;
}
