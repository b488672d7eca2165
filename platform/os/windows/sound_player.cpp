// The sound module on Windows: winmm's PlaySound, which plays a WAV file by name
// on a thread of its own, as the designs' media player does. The platform has
// already checked the file; a new sound cuts off the one still playing.

#include "sound_sink.h"

#include <QtGlobal>

#include <windows.h>

#include <mmsystem.h>

namespace {

class WinmmSoundSink final : public SoundSink
{
public:
    ~WinmmSoundSink() override { stop(); }

    void play(const QString &fileName) override
    {
        // SND_ASYNC returns once the sound has started; SND_NODEFAULT keeps the
        // system's own sound for a file it cannot play.
        const std::wstring name = fileName.toStdWString();
        PlaySoundW(name.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    }

    void stop() override { PlaySoundW(nullptr, nullptr, 0); }
};

} // namespace

extern "C" Q_DECL_EXPORT SoundSink *labworks_create_sound_sink()
{
    return new WinmmSoundSink;
}
