// The real sound sink, kept in a module of its own that the program loads on the
// first sound: Qt Multimedia, the sound server's library and what they pull in
// cost start-up time and memory that a run without sound never needs. The program
// calls it from a thread of its own, never the windows' one: every call here may
// wait on the sound server.

#include "sound_sink.h"
#include "wave_samples.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

#if LABWORKS_HAVE_PULSE
#include <pulse/error.h>
#include <pulse/simple.h>
#endif

namespace {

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
        int error = 0;
        m_stream = pa_simple_new(nullptr, "Labworks", PA_STREAM_PLAYBACK, nullptr, "quiz sound", &sampleFormat,
                                 nullptr, &buffer, &error);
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
            int error = 0;
            pa_simple_flush(m_stream, &error);
            pa_simple_free(m_stream);
            m_stream = nullptr;
        }
        m_data.clear();
    }

private:
    static constexpr int BufferedMs = 100;
    static constexpr int FeedMs = 20;

    void feed()
    {
        int error = 0;
        if (m_at < m_data.size()) {
            const qsizetype piece = std::min(m_piece, m_data.size() - m_at);
            // Waits only while the server holds a full buffer (a piece's time at most).
            if (pa_simple_write(m_stream, m_data.constData() + m_at, size_t(piece), &error) < 0) {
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
        pa_simple_drain(m_stream, &error);
        pa_simple_free(m_stream);
        m_stream = nullptr;
        m_data.clear();
    }

    pa_simple *m_stream = nullptr;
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
    void play(const QString &fileName)
    {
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
