// The sound module on Linux: the quiz's WAV files go to the sound server
// (PulseAudio, or PipeWire, which speaks its protocol) through the server's client
// library, libpulse (server_player.h); Qt Multimedia plays only what that cannot
// (a compressed WAV, a system without such a server). Kept in a module of its own
// that the program loads on the first sound: the two libraries and what they pull
// in cost start-up time and memory that a run without sound never needs. The
// program calls it from a thread of its own, never the windows' one: every call
// here may wait on the server.
//
// The program writes no file, and its connection to the server writes none
// either: left to itself, libpulse makes a cookie file (~/.config/pulse/cookie)
// where it finds none (pulse_cookie.h), and may start a sound server of its own
// (autospawn), which writes its state under the user's home folder.

#include "media_player.h"
#include "pulse_cookie.h"
#include "sound_sink.h"

#if LABWORKS_HAVE_PULSE
#include "server_player.h"
#endif

#include <QDir>

namespace {

//! Keeps what plays under Qt Multimedia from writing files, before its first use:
//! GStreamer writes a cache of its plugins (~/.cache/gstreamer-1.0) where it finds
//! none or finds it out of date, and its PulseAudio output makes a cookie file as
//! libpulse does. A cache that is there is used as it stands; where there is none,
//! GStreamer is pointed at a place it cannot write to, so that it looks its plugins
//! up (in this process, no helper program started) and keeps what it found in
//! memory. Set once, on the sound thread, before Qt Multimedia starts GStreamer.
void keepMediaFromWriting()
{
    // Qt's player cannot be handed a cookie: only PULSE_COOKIE reaches the
    // libpulse inside it.
    if (findPulseCookie(PulseSetting::ofThisProcess()).fate != PulseCookie::Fate::Read)
        qputenv("PULSE_COOKIE", EmptyPulseCookie);
    if (qEnvironmentVariableIsSet("GST_REGISTRY") || qEnvironmentVariableIsSet("GST_REGISTRY_1_0"))
        return;
    // GLib's home folder: HOME, else the password database.
    const QString home = qEnvironmentVariableIsSet("HOME") ? qEnvironmentVariable("HOME") : passwordHome();
    const QString cacheHome = qEnvironmentVariableIsEmpty("XDG_CACHE_HOME") ? home + QStringLiteral("/.cache")
                                                                           : qEnvironmentVariable("XDG_CACHE_HOME");
    const QDir cache(cacheHome + QStringLiteral("/gstreamer-1.0"));
    if (!cache.entryList({QStringLiteral("registry.*.bin")}, QDir::Files).isEmpty()) {
        qputenv("GST_REGISTRY_UPDATE", "no");
    } else {
        qputenv("GST_REGISTRY_1_0", "/dev/null/labworks-gstreamer-registry");
        qputenv("GST_REGISTRY_FORK", "no");
    }
}

class Sink final : public SoundSink
{
public:
    void play(const QString &fileName) override
    {
        stop();
#if LABWORKS_HAVE_PULSE
        // Qt's own player is not used where the server can take the sound: from
        // Qt 6.5 on it plays through a server connection that Qt makes again only
        // a while after losing it, and not at all once an attempt has found the
        // server away, so a restarted server would leave the quiz silent for good.
        // Where no PulseAudio (or PipeWire) server answers, Qt may still reach a
        // device of its own (ALSA); where it cannot either, the sound is silent.
        if (m_server.play(fileName))
            return;
#endif
        static const bool prepared = (keepMediaFromWriting(), true);
        Q_UNUSED(prepared);
        m_media.play(fileName);
    }

    void stop() override
    {
#if LABWORKS_HAVE_PULSE
        m_server.stop();
#endif
        m_media.stop();
    }

private:
#if LABWORKS_HAVE_PULSE
    ServerPlayer m_server;
#endif
    MediaPlayer m_media;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundSink *labworks_create_sound_sink()
{
    return new Sink;
}
