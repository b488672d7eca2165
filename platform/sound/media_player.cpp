#include "media_player.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

MediaPlayer::MediaPlayer() = default;

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::play(const QString &fileName)
{
    // Each sound gets a player of its own, made afresh: one kept from an earlier
    // sound may hold a connection to a sound server that has since gone away (or
    // its stream in a state that mutes the next sound); a new one connects to the
    // server as it is now. The sound still playing ends with its player.
    stop();
    m_output = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    m_player->play();
}

void MediaPlayer::stop()
{
    m_player.reset();
    m_output.reset();
}
