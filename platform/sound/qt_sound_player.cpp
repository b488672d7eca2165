// The real sound sink, kept in a module of its own that the program loads on the
// first sound: Qt Multimedia, the sound server's library and what they pull in
// cost start-up time and memory that a run without sound never needs. The program
// calls it from a thread of its own, never the windows' one: every call here may
// wait on the sound server.

#include "sound_sink.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <memory>
#include <optional>

#if LABWORKS_HAVE_PULSE
#include <pulse/error.h>
#include <pulse/simple.h>
#endif

namespace {

#if LABWORKS_HAVE_PULSE

//! A WAV file's sound data and the sample format the server is to play it in.
struct Wave
{
    pa_sample_spec spec{};
    QByteArray data;
};

//! The sound of \a fileName if the sound server can play its samples as they
//! stand (integer PCM, 32-bit float, A-law, mu-law); nothing for any other file.
std::optional<Wave> readWave(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const auto u16 = [&bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wave wave;
    bool haveFormat = false;
    quint16 blockAlign = 0;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        // A size past the file's end (as a file cut short, or streamed, has) ends there.
        const qsizetype present = std::min(size, bytes.size() - body);
        if (id == "fmt ") {
            if (present < 16)
                return std::nullopt;
            quint16 tag = u16(body);
            const quint16 channels = u16(body + 2);
            const quint32 rate = u32(body + 4);
            blockAlign = u16(body + 12);
            const quint16 bits = u16(body + 14);
            // The extensible format names the real one in its sub-format's first two bytes.
            if (tag == 0xFFFE && present >= 26)
                tag = u16(body + 24);
            pa_sample_format_t format = PA_SAMPLE_INVALID;
            if (tag == 1 && bits == 8)
                format = PA_SAMPLE_U8;
            else if (tag == 1 && bits == 16)
                format = PA_SAMPLE_S16LE;
            else if (tag == 1 && bits == 24)
                format = PA_SAMPLE_S24LE;
            else if (tag == 1 && bits == 32)
                format = PA_SAMPLE_S32LE;
            else if (tag == 3 && bits == 32)
                format = PA_SAMPLE_FLOAT32LE;
            else if (tag == 6 && bits == 8)
                format = PA_SAMPLE_ALAW;
            else if (tag == 7 && bits == 8)
                format = PA_SAMPLE_ULAW;
            wave.spec.format = format;
            wave.spec.rate = rate;
            wave.spec.channels = channels > 255 ? 0 : quint8(channels);
            if (!pa_sample_spec_valid(&wave.spec) || blockAlign != pa_frame_size(&wave.spec))
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            wave.data = bytes.mid(body, present - present % blockAlign);
            return wave;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

//! Plays WAV files on the sound server through a connection of each sound's own,
//! made when the sound starts: the server as it is at that moment plays it, also
//! the first time after it has been restarted. The sound is handed over a little
//! at a time from this thread's event loop, so a new sound or a stop is taken up
//! between two pieces.
class ServerPlayer
{
public:
    enum class Outcome { Playing, NotPlayable, NoServer };

    ServerPlayer()
    {
        m_feed.setInterval(FeedMs);
        QObject::connect(&m_feed, &QTimer::timeout, &m_feed, [this] { feed(); });
    }
    ~ServerPlayer() { stop(); }

    Outcome play(const QString &fileName)
    {
        stop();
        std::optional<Wave> wave = readWave(fileName);
        if (!wave)
            return Outcome::NotPlayable;
        // The server keeps a tenth of a second ahead; each piece is half that.
        pa_buffer_attr buffer;
        buffer.maxlength = static_cast<uint32_t>(-1);
        buffer.tlength = static_cast<uint32_t>(pa_usec_to_bytes(BufferedMs * 1000, &wave->spec));
        buffer.prebuf = static_cast<uint32_t>(-1);
        buffer.minreq = static_cast<uint32_t>(-1);
        buffer.fragsize = static_cast<uint32_t>(-1);
        int error = 0;
        m_stream = pa_simple_new(nullptr, "Labworks", PA_STREAM_PLAYBACK, nullptr, "quiz sound", &wave->spec,
                                 nullptr, &buffer, &error);
        if (!m_stream)
            return Outcome::NoServer;
        m_data = std::move(wave->data);
        m_at = 0;
        m_piece = std::max<qsizetype>(qsizetype(pa_usec_to_bytes(BufferedMs * 1000 / 2, &wave->spec)),
                                      qsizetype(pa_frame_size(&wave->spec)));
        feed();
        if (m_stream)
            m_feed.start();
        return Outcome::Playing;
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
        switch (m_server.play(fileName)) {
        case ServerPlayer::Outcome::Playing:
            return;
        case ServerPlayer::Outcome::NoServer:
            // No PulseAudio (or PipeWire) server now: Qt may still reach a device
            // of its own (ALSA); where it cannot either, the sound is silent.
        case ServerPlayer::Outcome::NotPlayable:
            break;
        }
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
