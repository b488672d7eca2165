#include "server_player.h"

#include "pulse_cookie.h"
#include "wave_samples.h"

#include <QFile>

#include <optional>

#include <pulse/pulseaudio.h>

namespace {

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

//! Keeps libpulse from writing a cookie file on the connection about to be made
//! (see pulse_cookie.h). \returns whether the connection is to be handed the empty
//! cookie as the application's.
bool keepCookieFromWriting()
{
    switch (findPulseCookie(PulseSetting::ofThisProcess()).fate) {
    case PulseCookie::Fate::Read:
        return false;
    case PulseCookie::Fate::Written:
        return true;
    case PulseCookie::Fate::WrittenFromEnvironment:
        // libpulse reads PULSE_COOKIE before any cookie handed to it, and reads it
        // when the connection is made (pa_context_new): set on this thread, the
        // only one that connects, before that. Once set it stays, and later
        // connections find it read whole.
        qputenv("PULSE_COOKIE", EmptyPulseCookie);
        return false;
    }
    return true;
}

} // namespace

//! One connection to the sound server with one playback stream, made as libpulse's
//! own "simple" connection is made, but one that starts no sound server and makes
//! no cookie file: where libpulse would make one it connects with the empty
//! cookie, as libpulse does when it cannot read one.
class ServerPlayer::Stream
{
public:
    //! Connects and opens the stream; nothing when no server takes it.
    static std::unique_ptr<Stream> open(const pa_sample_spec &format, const pa_buffer_attr &buffer)
    {
        std::unique_ptr<Stream> stream(new Stream);
        if (!stream->connect(format, buffer))
            return {};
        return stream;
    }

    ~Stream()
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

    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;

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

    Stream() = default;

    bool connect(const pa_sample_spec &format, const pa_buffer_attr &buffer)
    {
        const bool emptyCookie = keepCookieFromWriting();
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop)
            return false;
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Labworks");
        if (!m_context)
            return false;
        if (emptyCookie)
            pa_context_load_cookie_from_file(m_context, EmptyPulseCookie);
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

ServerPlayer::ServerPlayer()
{
    m_feed.setInterval(FeedMs);
    QObject::connect(&m_feed, &QTimer::timeout, &m_feed, [this] { feed(); });
}

ServerPlayer::~ServerPlayer()
{
    stop();
}

bool ServerPlayer::play(const QString &fileName)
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
    m_stream = Stream::open(sampleFormat, buffer);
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

void ServerPlayer::stop()
{
    m_feed.stop();
    if (m_stream) {
        m_stream->flush();
        m_stream.reset();
    }
    m_data.clear();
}

void ServerPlayer::feed()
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
