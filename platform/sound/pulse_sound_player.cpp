// The sound module: the quiz's WAV files go to the sound server (PulseAudio, or
// PipeWire, which speaks its protocol) through the server's client library,
// libpulse; Qt Multimedia plays only what that cannot (a compressed WAV, a system
// without such a server). Kept in a module of its own that the program loads on
// the first sound: the two libraries and what they pull in cost start-up time and
// memory that a run without sound never needs. The program calls it from a thread
// of its own, never the windows' one: every call here may wait on the server.
//
// The program writes no file, and its connection to the server writes none
// either: left to itself, libpulse makes a cookie file (~/.config/pulse/cookie)
// where it finds none, and may start a sound server of its own (autospawn), which
// writes its state under the user's home folder.

#include "sound_sink.h"
#include "wave_samples.h"

#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

#if LABWORKS_HAVE_PULSE
#include <pulse/pulseaudio.h>
#endif

#include <pwd.h>
#include <unistd.h>

namespace {

//! The user's home folder as libpulse finds it: HOME, else the password database.
QString homeFolder()
{
    if (qEnvironmentVariableIsSet("HOME"))
        return qEnvironmentVariable("HOME");
    passwd entry{};
    passwd *found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QFile::decodeName(found->pw_dir);
    return QString();
}

//! Whether the client configuration \a file (or a file in its ".d" folder) names
//! a cookie file.
bool namesCookieFile(const QString &file)
{
    QStringList files{file};
    const QDir more(file + QStringLiteral(".d"));
    for (const QString &name : more.entryList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name))
        files << more.filePath(name);
    for (const QString &path : std::as_const(files)) {
        QFile config(path);
        if (!config.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!config.atEnd())
            if (config.readLine().trimmed().startsWith("cookie-file"))
                return true;
    }
    return false;
}

//! Whether libpulse finds a cookie without making one: the file that PULSE_COOKIE
//! or a client configuration names (libpulse reads it as the user set it up), or
//! one in the user's PulseAudio folder or at ~/.pulse-cookie. Where there is none,
//! libpulse would make ~/.config/pulse/cookie. No server needs a cookie it has not
//! given out: a server of the user's own knows the user by the socket, PipeWire
//! asks for none, and one that asks for a cookie wrote it before the program ran.
bool cookieOnFile()
{
    // The length of libpulse's cookie; a shorter file it would write over.
    constexpr qint64 cookieLength = 256;
    if (qEnvironmentVariableIsSet("PULSE_COOKIE"))
        return true;
    const QString home = homeFolder();
    if (qEnvironmentVariableIsSet("PULSE_CLIENTCONFIG")) {
        if (namesCookieFile(qEnvironmentVariable("PULSE_CLIENTCONFIG")))
            return true;
    } else {
        const QString userConfig = qEnvironmentVariableIsSet("PULSE_CONFIG_PATH")
            ? qEnvironmentVariable("PULSE_CONFIG_PATH")
            : home + QStringLiteral("/.config/pulse");
        const QString configs[] = {userConfig + QStringLiteral("/client.conf"),
                                   home + QStringLiteral("/.pulse/client.conf"),
                                   QStringLiteral("/etc/pulse/client.conf")};
        for (const QString &config : configs)
            if (namesCookieFile(config))
                return true;
    }
    const QString configHome = qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")
        ? home + QStringLiteral("/.config")
        : qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString cookies[] = {configHome + QStringLiteral("/pulse/cookie"), home + QStringLiteral("/.pulse-cookie")};
    for (const QString &cookie : cookies)
        if (const QFileInfo file(cookie); file.isReadable() && file.size() >= cookieLength)
            return true;
    return false;
}

#if LABWORKS_HAVE_PULSE

//! The sample format of \a format on the sound server.
pa_sample_format_t serverFormat(WaveSamples::Format format)
{
    switch (format) {
    case WaveSamples::Format::U8: return PA_SAMPLE_U8;
    case WaveSamples::Format::S16LE: return PA_SAMPLE_S16LE;
    case WaveSamples::Format::S24LE: return PA_SAMPLE_S24LE;
    case WaveSamples::Format::S32LE: return PA_SAMPLE_S32LE;
    case WaveSamples::Format::Float32LE: return PA_SAMPLE_FLOAT32LE;
    case WaveSamples::Format::ALaw: return PA_SAMPLE_ALAW;
    case WaveSamples::Format::MuLaw: return PA_SAMPLE_ULAW;
    }
    return PA_SAMPLE_INVALID;
}

void wake(void *loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0);
}

//! One connection to the sound server with one playback stream, made as libpulse's
//! own "simple" connection is made, but one that starts no sound server and makes
//! no cookie file: where no cookie is on file it connects with none, as libpulse
//! does when it cannot read one (libpulse reads the empty cookie from /dev/zero).
class ServerStream
{
public:
    //! Connects and opens the stream; nothing when no server takes it.
    static std::unique_ptr<ServerStream> open(const pa_sample_spec &format, const pa_buffer_attr &buffer)
    {
        std::unique_ptr<ServerStream> stream(new ServerStream);
        if (!stream->connect(format, buffer))
            return {};
        return stream;
    }

    ~ServerStream()
    {
        if (m_loop)
            pa_threaded_mainloop_stop(m_loop);
        if (m_stream)
            pa_stream_unref(m_stream);
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop)
            pa_threaded_mainloop_free(m_loop);
    }

    ServerStream(const ServerStream &) = delete;
    ServerStream &operator=(const ServerStream &) = delete;

    //! Hands \a size bytes over, waiting while the server's buffer is full.
    //! \returns false when the connection is lost.
    bool write(const char *data, size_t size)
    {
        const Lock lock(m_loop);
        while (size > 0) {
            size_t room = 0;
            while (alive() && (room = pa_stream_writable_size(m_stream)) == 0)
                pa_threaded_mainloop_wait(m_loop);
            if (!alive() || room == size_t(-1))
                return false;
            room = std::min(room, size);
            if (pa_stream_write(m_stream, data, room, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return false;
            data += room;
            size -= room;
        }
        return true;
    }

    //! Waits until what was handed over has played.
    void drain()
    {
        const Lock lock(m_loop);
        if (alive())
            await(pa_stream_drain(m_stream, [](pa_stream *, int, void *loop) { wake(loop); }, m_loop));
    }

    //! Drops what was handed over and has not played yet.
    void flush()
    {
        const Lock lock(m_loop);
        if (alive())
            await(pa_stream_flush(m_stream, [](pa_stream *, int, void *loop) { wake(loop); }, m_loop));
    }

private:
    class Lock
    {
    public:
        explicit Lock(pa_threaded_mainloop *loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
        ~Lock() { pa_threaded_mainloop_unlock(m_loop); }
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;

    private:
        pa_threaded_mainloop *m_loop;
    };

    ServerStream() = default;

    bool connect(const pa_sample_spec &format, const pa_buffer_attr &buffer)
    {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop)
            return false;
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Labworks");
        if (!m_context)
            return false;
        if (!cookieOnFile())
            pa_context_load_cookie_from_file(m_context, "/dev/zero");
        pa_context_set_state_callback(m_context, [](pa_context *, void *loop) { wake(loop); }, m_loop);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        const Lock lock(m_loop);
        if (pa_threaded_mainloop_start(m_loop) < 0)
            return false;
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(m_context);
            if (state == PA_CONTEXT_READY)
                break;
            if (!PA_CONTEXT_IS_GOOD(state))
                return false;
            pa_threaded_mainloop_wait(m_loop);
        }
        m_stream = pa_stream_new(m_context, "quiz sound", &format, nullptr);
        if (!m_stream)
            return false;
        pa_stream_set_state_callback(m_stream, [](pa_stream *, void *loop) { wake(loop); }, m_loop);
        pa_stream_set_write_callback(m_stream, [](pa_stream *, size_t, void *loop) { wake(loop); }, m_loop);
        const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY
                                             | PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) < 0)
            return false;
        for (;;) {
            const pa_stream_state_t state = pa_stream_get_state(m_stream);
            if (state == PA_STREAM_READY)
                return true;
            if (!PA_STREAM_IS_GOOD(state))
                return false;
            pa_threaded_mainloop_wait(m_loop);
        }
    }

    //! Whether the connection and the stream still stand. With the lock held.
    bool alive() const
    {
        return PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) && PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream));
    }

    //! Waits until \a operation has run, or the connection is lost. With the lock held.
    void await(pa_operation *operation)
    {
        if (!operation)
            return;
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
            pa_threaded_mainloop_wait(m_loop);
            if (!alive()) {
                pa_operation_cancel(operation);
                break;
            }
        }
        pa_operation_unref(operation);
    }

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
};

//! Plays WAV files on the sound server through a connection of each sound's own,
//! made when the sound starts: the server as it is at that moment plays it, also
//! the first time after it has been restarted. The sound is handed over a little
//! at a time from this thread's event loop, so a new sound or a stop is taken up
//! between two pieces.
class ServerPlayer
{
public:
    ServerPlayer()
    {
        m_feed.setInterval(FeedMs);
        QObject::connect(&m_feed, &QTimer::timeout, &m_feed, [this] { feed(); });
    }
    ~ServerPlayer() { stop(); }

    //! Whether the server plays the file: not for a file it cannot take as it
    //! stands, nor when no server answers.
    bool play(const QString &fileName)
    {
        stop();
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        std::optional<WaveSamples> wave = ReadWaveSamples(file.readAll());
        if (!wave)
            return false;
        pa_sample_spec sampleFormat;
        sampleFormat.format = serverFormat(wave->format);
        sampleFormat.rate = uint32_t(wave->rate);
        sampleFormat.channels = uint8_t(wave->channels);
        if (!pa_sample_spec_valid(&sampleFormat))
            return false;
        // The server keeps a tenth of a second ahead; each piece is half that.
        pa_buffer_attr buffer;
        buffer.maxlength = static_cast<uint32_t>(-1);
        buffer.tlength = static_cast<uint32_t>(pa_usec_to_bytes(BufferedMs * 1000, &sampleFormat));
        buffer.prebuf = static_cast<uint32_t>(-1);
        buffer.minreq = static_cast<uint32_t>(-1);
        buffer.fragsize = static_cast<uint32_t>(-1);
        m_stream = ServerStream::open(sampleFormat, buffer);
        if (!m_stream)
            return false;
        m_data = std::move(wave->data);
        m_at = 0;
        m_piece = std::max<qsizetype>(qsizetype(pa_usec_to_bytes(BufferedMs * 1000 / 2, &sampleFormat)),
                                      qsizetype(pa_frame_size(&sampleFormat)));
        feed();
        if (m_stream)
            m_feed.start();
        return true;
    }

    void stop()
    {
        m_feed.stop();
        if (m_stream) {
            m_stream->flush();
            m_stream.reset();
        }
        m_data.clear();
    }

private:
    static constexpr int BufferedMs = 100;
    static constexpr int FeedMs = 20;

    void feed()
    {
        if (m_at < m_data.size()) {
            const qsizetype piece = std::min(m_piece, m_data.size() - m_at);
            // Waits only while the server holds a full buffer (a piece's time at most).
            if (!m_stream->write(m_data.constData() + m_at, size_t(piece))) {
                // The server went away in the middle: the rest of this sound is lost.
                stop();
                return;
            }
            m_at += piece;
            return;
        }
        // All handed over: the last tenth of a second plays out, then the
        // connection goes.
        m_feed.stop();
        m_stream->drain();
        m_stream.reset();
        m_data.clear();
    }

    std::unique_ptr<ServerStream> m_stream;
    QByteArray m_data;
    qsizetype m_at = 0;
    qsizetype m_piece = 0;
    QTimer m_feed;
};

#endif // LABWORKS_HAVE_PULSE

//! Qt Multimedia's player: for the files and systems the sound server's own
//! connection cannot serve (a compressed WAV, no PulseAudio or PipeWire).
class MediaPlayer
{
public:
    //! Keeps what plays under Qt Multimedia from writing files, before its first
    //! use: GStreamer writes a cache of its plugins (~/.cache/gstreamer-1.0) where
    //! it finds none or finds it out of date, and its PulseAudio output makes a
    //! cookie file as libpulse does. A cache that is there is used as it stands;
    //! where there is none, GStreamer is pointed at a place it cannot write to, so
    //! that it looks its plugins up (in this process, no helper program started)
    //! and keeps what it found in memory. Set once, on the sound thread, before
    //! Qt Multimedia starts GStreamer.
    static void keepFromWriting()
    {
        if (!cookieOnFile())
            qputenv("PULSE_COOKIE", "/dev/zero");
        if (qEnvironmentVariableIsSet("GST_REGISTRY") || qEnvironmentVariableIsSet("GST_REGISTRY_1_0"))
            return;
        const QString cacheHome = qEnvironmentVariableIsEmpty("XDG_CACHE_HOME")
            ? homeFolder() + QStringLiteral("/.cache")
            : qEnvironmentVariable("XDG_CACHE_HOME");
        const QDir cache(cacheHome + QStringLiteral("/gstreamer-1.0"));
        if (!cache.entryList({QStringLiteral("registry.*.bin")}, QDir::Files).isEmpty()) {
            qputenv("GST_REGISTRY_UPDATE", "no");
        } else {
            qputenv("GST_REGISTRY_1_0", "/dev/null/labworks-gstreamer-registry");
            qputenv("GST_REGISTRY_FORK", "no");
        }
    }

    void play(const QString &fileName)
    {
        static const bool prepared = (keepFromWriting(), true);
        Q_UNUSED(prepared);
        // Each sound gets a player of its own, made afresh: one kept from an earlier
        // sound may hold a connection to a sound server that has since gone away
        // (or its stream in a state that mutes the next sound); a new one connects
        // to the server as it is now. The sound still playing ends with its player.
        stop();
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
        m_player->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
        m_player->play();
    }

    void stop()
    {
        m_player.reset();
        m_output.reset();
    }

private:
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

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
