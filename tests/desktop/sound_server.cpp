/*
 * Runs a private PulseAudio and a parec process that records its null sink's monitor, both as
 * child processes, for tests to measure what was really played. Recorded bytes are appended to one
 * buffer as the event loop delivers parec's output, so a test has to keep that loop turning while
 * it listens. Positions in the buffer are byte offsets: a test notes the end, lets sound play,
 * then takes the samples from there and their peak.
 */
#include "sound_server.h"

#include <QTest>

#include <csignal>
#include <cstring>

using namespace Qt::StringLiterals;

SoundServer::SoundServer()
{
    m_address = u"unix:"_s + m_runtime.filePath(u"native"_s);
    // The server and its tools keep their files (the cookie that pactl makes where
    // it finds none, say) in the server's folder, not in the user's home.
    m_environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
        m_environment.insert(QString::fromLatin1(name), m_runtime.path());
}

SoundServer::~SoundServer()
{
    // A stopped process acts on SIGTERM only once continued, so a server left frozen would use up
    // the whole wait in stop() before being killed.
    thaw();
    stop(m_recorder);
    stop(m_pulse);
}

void SoundServer::stop(std::unique_ptr<QProcess> &process)
{
    if (process && process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    process.reset();
}

bool SoundServer::pactl(const QStringList &arguments)
{
    QProcess p;
    p.setProcessEnvironment(m_environment);
    p.start(u"pactl"_s, QStringList{u"-s"_s, m_address} + arguments);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString SoundServer::start()
{
    if (!m_runtime.isValid())
        return u"no folder for the sound server"_s;
    stop(m_recorder);
    stop(m_pulse);
    m_pulse = std::make_unique<QProcess>();
    m_pulse->setProcessEnvironment(m_environment);
    m_pulse->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With -n only the two modules named here are loaded, and the negative idle time keeps the
    // server up while it has no clients. mid(5) drops "unix:", as the module takes the bare socket
    // path.
    m_pulse->start(u"pulseaudio"_s,
                   {u"-n"_s, u"--daemonize=no"_s, u"--exit-idle-time=-1"_s,
                    u"--use-pid-file=no"_s, u"--log-target=stderr"_s,
                    u"--log-level=error"_s, u"-L"_s,
                    u"module-null-sink sink_name=rec"_s, u"-L"_s,
                    u"module-native-protocol-unix auth-anonymous=1 socket="_s + m_address.mid(5)});
    if (!m_pulse->waitForStarted(10000))
        return u"pulseaudio does not start (packages pulseaudio, pulseaudio-utils)"_s;
    const QDeadlineTimer ready(20000);
    while (!pactl({u"info"_s})) {
        if (ready.hasExpired() || m_pulse->state() != QProcess::Running)
            return u"pulseaudio does not answer"_s;
        QTest::qWait(50);
    }
    if (!pactl({u"set-default-sink"_s, u"rec"_s}))
        return u"pulseaudio has no sink rec"_s;

    // Offsets start again at 0 here, so one taken before a restart must not be used after it.
    m_recording.clear();
    m_recorder = std::make_unique<QProcess>();
    m_recorder->setProcessEnvironment(m_environment);
    m_recorder->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(m_recorder.get(), &QProcess::readyReadStandardOutput, m_recorder.get(),
                     [this] { m_recording += m_recorder->readAllStandardOutput(); });
    m_recorder->start(u"parec"_s,
                      {u"-s"_s, m_address, u"-d"_s, u"rec.monitor"_s, u"--raw"_s,
                       u"--format=s16le"_s, u"--rate=%1"_s.arg(SampleRate),
                       u"--channels=1"_s, u"--latency-msec=20"_s});
    if (!m_recorder->waitForStarted(10000))
        return u"parec does not start"_s;
    // A recording that runs: a quarter of a second of it has come in.
    const QDeadlineTimer recording(20000);
    // The size is in bytes: 22050 bytes are 11025 samples of 2 bytes, at 44100 a second.
    while (m_recording.size() < SampleRate / 2) {
        if (recording.hasExpired())
            return u"nothing is recorded"_s;
        QTest::qWait(20);
    }
    return {};
}

void SoundServer::kill()
{
    if (m_pulse) {
        m_pulse->kill();
        m_pulse->waitForFinished(5000);
    }
    stop(m_recorder);
}

void SoundServer::freeze()
{
    // Without a running process the id is 0, and signalling 0 would stop the test's own process
    // group.
    if (m_pulse && m_pulse->state() == QProcess::Running)
        ::kill(pid_t(m_pulse->processId()), SIGSTOP);
}

void SoundServer::thaw()
{
    if (m_pulse && m_pulse->state() == QProcess::Running)
        ::kill(pid_t(m_pulse->processId()), SIGCONT);
}

std::vector<int16_t> SoundServer::samples(qsizetype fromByte, qsizetype toByte) const
{
    // Both offsets round down to even: 5 to 9 becomes 4 to 8, two samples. A negative toByte means
    // the present end, and a reversed range gives no samples.
    fromByte &= ~qsizetype(1);
    const qsizetype to = toByte < 0 ? end() : (toByte & ~qsizetype(1));
    std::vector<int16_t> out(size_t(std::max<qsizetype>(0, to - fromByte) / 2));
    std::memcpy(out.data(), m_recording.constData() + fromByte, out.size() * 2);
    return out;
}

int SoundServer::peak(const std::vector<int16_t> &samples)
{
    int p = 0;
    // Widened to int first, as the magnitude of -32768 does not fit 16 bits; no samples give 0.
    for (int16_t v : samples)
        p = std::max(p, std::abs(int(v)));
    return p;
}
