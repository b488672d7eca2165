// The real sound sink, kept in a module of its own that the program loads on the
// first sound: Qt Multimedia and the libraries it pulls in cost start-up time and
// memory that a run without sound never needs. The program calls it from a thread
// of its own, never the windows' one: every call here may wait on the sound server.

#include "sound_sink.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace {

class MediaPlayerSink final : public SoundSink
{
public:
    void play(const QString &fileName) override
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

    void stop() override
    {
        m_player.reset();
        m_output.reset();
    }

private:
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundSink *labworks_create_sound_sink()
{
    return new MediaPlayerSink;
}
