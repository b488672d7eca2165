// The quiz's sounds through the program's real player, on a real sound server:
// a PulseAudio of the test's own with one null sink, whose monitor is recorded
// while a round of the quiz runs out. Nothing may be heard before the time-out,
// and the time-out's bell must be heard after it.

#include "Unit1.h"
#include "Unit6.h"
#include "testkit.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int sampleRate = 44100;
// Peak levels of 16-bit samples: a null sink records exact zeros in silence.
constexpr int silence = 64;
constexpr int heard = 2000;
// The bell's strike note, C6.
constexpr double bellHz = 1046.5;

// The recording: mono 16-bit samples, as parec writes them.
std::vector<int16_t> samples(const QByteArray &raw, qsizetype fromByte = 0)
{
    std::vector<int16_t> out(size_t((raw.size() - fromByte) / 2));
    std::memcpy(out.data(), raw.constData() + fromByte, out.size() * 2);
    return out;
}

int peak(const std::vector<int16_t> &s)
{
    int p = 0;
    for (int16_t v : s)
        p = std::max(p, std::abs(int(v)));
    return p;
}

// The power of one frequency in the samples (Goertzel).
double power(const std::vector<int16_t> &s, double hz)
{
    const double k = 2 * std::cos(2 * std::numbers::pi * hz / sampleRate);
    double s1 = 0, s2 = 0;
    for (int16_t v : s) {
        const double s0 = v + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

} // namespace

class TestSoundServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void timeOutBellHeardOnlyAfterTheRoundRunsOut();

private:
    bool pactl(const QStringList &arguments);
    void stop(std::unique_ptr<QProcess> &process);

    QTemporaryDir m_runtime;
    QString m_server;
    std::unique_ptr<QProcess> m_pulse;
    std::unique_ptr<QProcess> m_recorder;
    QByteArray m_recording;
};

bool TestSoundServer::pactl(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), QStringList{QStringLiteral("-s"), m_server} + arguments);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void TestSoundServer::stop(std::unique_ptr<QProcess> &process)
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

void TestSoundServer::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // A sound server of this test's own, reached only through its socket.
    const QString socket = m_runtime.filePath(QStringLiteral("native"));
    m_server = QStringLiteral("unix:") + socket;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_runtime.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_runtime.path());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_runtime.path());
    env.insert(QStringLiteral("PULSE_STATE_PATH"), m_runtime.path());
    m_pulse = std::make_unique<QProcess>();
    m_pulse->setProcessEnvironment(env);
    m_pulse->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_pulse->start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                    QStringLiteral("--log-level=error"), QStringLiteral("-L"),
                    QStringLiteral("module-null-sink sink_name=rec"), QStringLiteral("-L"),
                    QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    QVERIFY2(m_pulse->waitForStarted(10000), "pulseaudio does not start (packages pulseaudio, pulseaudio-utils)");
    QTRY_VERIFY_WITH_TIMEOUT(pactl({QStringLiteral("info")}), 20000);
    QVERIFY(pactl({QStringLiteral("set-default-sink"), QStringLiteral("rec")}));
    // The program's player finds the server as every PulseAudio client does.
    qputenv("PULSE_SERVER", m_server.toLocal8Bit());

    m_recorder = std::make_unique<QProcess>();
    m_recorder->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_recorder.get(), &QProcess::readyReadStandardOutput, this,
            [this] { m_recording += m_recorder->readAllStandardOutput(); });
    m_recorder->start(QStringLiteral("parec"),
                      {QStringLiteral("-s"), m_server, QStringLiteral("-d"), QStringLiteral("rec.monitor"),
                       QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=%1").arg(sampleRate), QStringLiteral("--channels=1"),
                       QStringLiteral("--latency-msec=20")});
    QVERIFY(m_recorder->waitForStarted(10000));
    // A recording that runs: a quarter of a second of it has come in.
    QTRY_VERIFY_WITH_TIMEOUT(m_recording.size() >= sampleRate / 2, 20000);
}

void TestSoundServer::cleanupTestCase()
{
    stop(m_recorder);
    stop(m_pulse);
}

void TestSoundServer::timeOutBellHeardOnlyAfterTheRoundRunsOut()
{
    TestProgram program;
    program.application.setSoundSink(nullptr); // the program's own player
    program.start();
    testkit::click(Form1->Button5);
    QVERIFY(Form6->isVisible());
    testkit::click(Form6->BitBtn2); // "Пуск": a round of 100 ticks of 100 ms

    // The last tick before the time-out: all recorded so far is the round's silence.
    QTRY_VERIFY_WITH_TIMEOUT(Form6->Gauge1->Progress() == 1, 60000);
    const qsizetype roundEnd = m_recording.size() & ~qsizetype(1);
    QTRY_COMPARE_WITH_TIMEOUT(Form6->game().RoundNo, 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(peak(samples(m_recording, roundEnd)) >= heard, 20000);
    // The whole bell.
    const qsizetype bellFrom = m_recording.size();
    QTRY_VERIFY_WITH_TIMEOUT(m_recording.size() >= bellFrom + sampleRate, 20000);
    testkit::click(Form6->BitBtn3); // "Вихід"

    const int before = peak(samples(m_recording.left(roundEnd)));
    const std::vector<int16_t> after = samples(m_recording, roundEnd);
    qInfo("recorded %.1f s of the round: peak %d; after the time-out: peak %d", double(roundEnd) / 2 / sampleRate,
          before, peak(after));
    QVERIFY2(before <= silence, "a sound was heard before the round ran out");
    QVERIFY(peak(after) >= heard);
    // It is the bell: its strike note is the loudest of the notes around it.
    const double bell = power(after, bellHz);
    for (double other : {440.0, 523.25, 784.0, 1318.5, 1568.0, 2093.0})
        QVERIFY2(bell > 2 * power(after, other), qPrintable(QStringLiteral("%1 Hz as loud as the bell").arg(other)));
}

QTEST_MAIN(TestSoundServer)
#include "test_sound_server.moc"
