// The real sound sink, kept in a module of its own that the program loads on the
// first sound: Qt Multimedia and the libraries it pulls in cost start-up time and
// memory that a run without sound never needs.

#include "sound_sink.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace {

class MediaPlayerSink final : public SoundSink
{
public:
    MediaPlayerSink() { m_player.setAudioOutput(&m_output); }

    void play(const QString &fileName) override
    {
        // A new sound cuts the one still playing, as a single media player does.
        m_player.stop();
        m_player.setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
        m_player.play();
    }

    void stop() override { m_player.stop(); }

private:
    QMediaPlayer m_player;
    QAudioOutput m_output;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundSink *labworks_create_sound_sink()
{
    return new MediaPlayerSink;
}
