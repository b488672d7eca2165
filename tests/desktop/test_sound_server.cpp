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

using namespace Qt::StringLiterals;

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
    p.start(u"pactl"_s, QStringList{u"-s"_s, m_server} + arguments);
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
    const QString socket = m_runtime.filePath(u"native"_s);
    m_server = u"unix:"_s + socket;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, m_runtime.path());
    env.insert(u"XDG_CONFIG_HOME"_s, m_runtime.path());
    env.insert(u"PULSE_RUNTIME_PATH"_s, m_runtime.path());
    env.insert(u"PULSE_STATE_PATH"_s, m_runtime.path());
    m_pulse = std::make_unique<QProcess>();
    m_pulse->setProcessEnvironment(env);
    m_pulse->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_pulse->start(u"pulseaudio"_s,
                   {u"-n"_s, u"--daemonize=no"_s, u"--exit-idle-time=-1"_s,
                    u"--use-pid-file=no"_s, u"--log-target=stderr"_s,
                    u"--log-level=error"_s, u"-L"_s,
                    u"module-null-sink sink_name=rec"_s, u"-L"_s,
                    u"module-native-protocol-unix auth-anonymous=1 socket="_s + socket});
    QVERIFY2(m_pulse->waitForStarted(10000), "pulseaudio does not start (packages pulseaudio, pulseaudio-utils)");
    QTRY_VERIFY_WITH_TIMEOUT(pactl({u"info"_s}), 20000);
    QVERIFY(pactl({u"set-default-sink"_s, u"rec"_s}));
    // The program's player finds the server as every PulseAudio client does.
    qputenv("PULSE_SERVER", m_server.toLocal8Bit());

    m_recorder = std::make_unique<QProcess>();
    m_recorder->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_recorder.get(), &QProcess::readyReadStandardOutput, this,
            [this] { m_recording += m_recorder->readAllStandardOutput(); });
    m_recorder->start(u"parec"_s,
                      {u"-s"_s, m_server, u"-d"_s, u"rec.monitor"_s,
                       u"--raw"_s, u"--format=s16le"_s,
                       u"--rate=%1"_s.arg(sampleRate), u"--channels=1"_s,
                       u"--latency-msec=20"_s});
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
        QVERIFY2(bell > 2 * power(after, other), qPrintable(u"%1 Hz as loud as the bell"_s.arg(other)));
}

QTEST_MAIN(TestSoundServer)
#include "test_sound_server.moc"
