#pragma once
// Qt Multimedia's player, for the sounds a system's own way of playing cannot
// serve. It uses Qt's API alone and nothing of any one system's, so it lies here
// beside the sound interface, for every system whose sound module plays through
// Qt Multimedia, rather than in a system's folder; what a system must set up
// before Qt Multimedia first starts (on Linux: keeping GStreamer and libpulse
// from writing files) is that system's player's business.

#include <QString>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

class MediaPlayer
{
public:
    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer &) = delete;
    MediaPlayer &operator=(const MediaPlayer &) = delete;

    //! Starts playing \a fileName, cutting off the sound still playing.
    void play(const QString &fileName);
    void stop();

private:
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};
