#pragma once
// WAV files straight to the sound server (PulseAudio, or PipeWire, which speaks
// its protocol) through its client library, libpulse, on a connection of each
// sound's own that starts no sound server and writes no cookie file. Called on
// the sound thread only: every call may wait on the server.

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <memory>

//! Plays WAV files on the sound server through a connection of each sound's own,
//! made when the sound starts: the server as it is at that moment plays it, also
//! the first time after it has been restarted. The sound is handed over a little
//! at a time from this thread's event loop, so a new sound or a stop is taken up
//! between two pieces.
class ServerPlayer
{
public:
    ServerPlayer();
    ~ServerPlayer();
    ServerPlayer(const ServerPlayer &) = delete;
    ServerPlayer &operator=(const ServerPlayer &) = delete;

    //! Whether the server plays the file: not for a file it cannot take as it
    //! stands, nor when no server answers.
    bool play(const QString &fileName);
    void stop();

private:
    class Stream;

    static constexpr int BufferedMs = 100;
    static constexpr int FeedMs = 20;

    void feed();

    std::unique_ptr<Stream> m_stream;
    QByteArray m_data;
    qsizetype m_at = 0;
    qsizetype m_piece = 0;
    QTimer m_feed;
};
