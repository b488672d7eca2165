#pragma once
// A PulseAudio of a test's own: one null sink "rec", reached only through a socket
// in a folder of the test's own, whose monitor is recorded while the test runs.
// It can be killed, started again on the same socket, frozen (SIGSTOP) and thawed,
// as a sound server on a classroom computer may be.

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class SoundServer
{
public:
    static constexpr int SampleRate = 44100;

    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    //! Starts the server and the recording, and waits until the recording runs.
    //! \returns an empty text, or what went wrong.
    QString start();
    //! Ends the server at once (SIGKILL), as a crash does; the recording ends with it.
    void kill();
    void freeze();
    void thaw();

    //! "unix:<socket>", for PULSE_SERVER.
    const QString &address() const { return m_address; }
    //! The recording so far: mono 16-bit samples; exact zeros in silence.
    const QByteArray &recording() const { return m_recording; }
    //! The samples recorded since byte \a fromByte (rounded down to a whole sample).
    std::vector<int16_t> samples(qsizetype fromByte = 0, qsizetype toByte = -1) const;
    //! Where the recording ends now, on a whole sample.
    qsizetype end() const { return m_recording.size() & ~qsizetype(1); }

    //! The largest magnitude among \a samples.
    static int peak(const std::vector<int16_t> &samples);

private:
    bool pactl(const QStringList &arguments);
    static void stop(std::unique_ptr<QProcess> &process);

    QTemporaryDir m_runtime;
    QString m_address;
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_pulse;
    std::unique_ptr<QProcess> m_recorder;
    QByteArray m_recording;
};
