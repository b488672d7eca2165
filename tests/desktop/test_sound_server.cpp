// The quiz's sounds through the program's real player, on a real sound server:
// a PulseAudio of the test's own with one null sink, whose monitor is recorded.
// Nothing may be heard before a round's time-out and its bell must be heard after
// it; every bell of a long row is heard; the server killed in the middle of a
// sound, absent, and started again costs only the sounds it could not play (the
// first bell after it is back is heard, and every one after it), and never holds
// up the windows. At the end, a frozen server holds the sound thread up, and the
// program is told so (only main() may then end the process); thawed, it ends.


#include "Unit1.h"
#include "Unit6.h"
#include "sound_module_sink.h"
#include "sound_server.h"
#include "testkit.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

constexpr int sampleRate = SoundServer::SampleRate;
// Peak levels of 16-bit samples: a null sink records exact zeros in silence.
constexpr int silence = 64;
constexpr int heard = 2000;
// The bell's strike note, C6.
constexpr double bellHz = 1046.5;
// The bell lasts 0.8 s: one a second leaves each its own stretch of the recording.
constexpr int bellSpacingMs = 1000;
// Longer than this between two turns of the event loop, a user sees a frozen window.
constexpr qint64 frozenMs = 500;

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

//! The longest time the GUI thread's event loop took to come round, while it lives.
class LoopWatch
{
public:
    LoopWatch()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            m_longest = std::max(m_longest, m_since.restart());
        });
        m_since.start();
        m_timer.start();
    }
    qint64 longestMs() const { return std::max(m_longest, m_since.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// How long the first bell after a restart is listened for: far longer than a
// bell takes to start on a running server, short of a pupil's patience.
constexpr int restartListenMs = 2000;

//! The quiz's player rings the time-out bell, as a time-out does.
void ring()
{
    Form6->MediaPlayer1->setFileName(u"ding.wav"_s);
    Form6->MediaPlayer1->Open();
    Form6->MediaPlayer1->Play();
}

} // namespace

class TestSoundServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void timeOutBellHeardOnlyAfterTheRoundRunsOut();
    void everyBellOfALongRowHeard();
    void serverKilledMidSoundAbsentAndBack();
    void endHeldUpOnlyWhileTheServerIsFrozen();

private:
    //! Rings \a count bells, one every bellSpacingMs, and \returns for each the peak
    //! of the recording from its ring to the next one (to the bell's end for the last).
    std::vector<int> ringAndListen(int count);

    std::unique_ptr<SoundServer> m_server;
    std::unique_ptr<SoundModuleSink> m_player;
    std::unique_ptr<TestProgram> m_program;
};

void TestSoundServer::initTestCase()
{
    m_server = std::make_unique<SoundServer>();
    const QString problem = m_server->start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The program's player finds the server as every PulseAudio client does.
    qputenv("PULSE_SERVER", m_server->address().toLocal8Bit());
}

void TestSoundServer::init()
{
    // The program's own player, with the module the build made.
    m_player = std::make_unique<SoundModuleSink>(QStringLiteral(LABWORKS_SOUND_MODULE));
    m_program = std::make_unique<TestProgram>();
    m_program->application.setSoundSink(m_player.get());
    m_program->start();
    testkit::click(Form1->Button5);
    QVERIFY(Form6->isVisible());
}

void TestSoundServer::cleanup()
{
    m_program.reset();
    QVERIFY2(m_player->end(QDeadlineTimer(5000)), "the sound thread does not end");
    m_player.reset();
}

std::vector<int> TestSoundServer::ringAndListen(int count)
{
    std::vector<qsizetype> starts;
    for (int i = 0; i < count; ++i) {
        starts.push_back(m_server->end());
        ring();
        QTest::qWait(bellSpacingMs);
    }
    starts.push_back(m_server->end());
    std::vector<int> peaks;
    for (int i = 0; i < count; ++i)
        peaks.push_back(SoundServer::peak(m_server->samples(starts[i], starts[i + 1])));
    return peaks;
}

void TestSoundServer::timeOutBellHeardOnlyAfterTheRoundRunsOut()
{
    testkit::click(Form6->BitBtn2); // "Пуск": a round of 100 ticks of 100 ms

    // The last tick before the time-out: all recorded so far is the round's silence.
    const qsizetype roundStart = m_server->end();
    QTRY_VERIFY_WITH_TIMEOUT(Form6->Gauge1->Progress() == 1, 60000);
    const qsizetype roundEnd = m_server->end();
    QTRY_COMPARE_WITH_TIMEOUT(Form6->game().RoundNo, 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(SoundServer::peak(m_server->samples(roundEnd)) >= heard, 20000);
    // The whole bell.
    const qsizetype bellFrom = m_server->end();
    QTRY_VERIFY_WITH_TIMEOUT(m_server->end() >= bellFrom + 2 * sampleRate, 20000);
    testkit::click(Form6->BitBtn3); // "Вихід"

    const int before = SoundServer::peak(m_server->samples(roundStart, roundEnd));
    const std::vector<int16_t> after = m_server->samples(roundEnd);
    qInfo("recorded %.1f s of the round: peak %d; after the time-out: peak %d",
          double(roundEnd - roundStart) / 2 / sampleRate, before, SoundServer::peak(after));
    QVERIFY2(before <= silence, "a sound was heard before the round ran out");
    QVERIFY(SoundServer::peak(after) >= heard);
    // It is the bell: its strike note is the loudest of the notes around it.
    const double bell = power(after, bellHz);
    for (double other : {440.0, 523.25, 784.0, 1318.5, 1568.0, 2093.0})
        QVERIFY2(bell > 2 * power(after, other), qPrintable(u"%1 Hz as loud as the bell"_s.arg(other)));
}

void TestSoundServer::everyBellOfALongRowHeard()
{
    const LoopWatch loop;
    const std::vector<int> peaks = ringAndListen(24);
    QStringList silent;
    for (size_t i = 0; i < peaks.size(); ++i)
        if (peaks[i] < heard)
            silent << u"%1 (peak %2)"_s.arg(i + 1).arg(peaks[i]);
    qInfo("bells heard: %d of %d; the event loop came round within %lld ms",
          int(peaks.size()) - int(silent.size()), int(peaks.size()), loop.longestMs());
    QVERIFY2(silent.isEmpty(), qPrintable(u"silent bells: "_s + silent.join(u", "_s)));
}

void TestSoundServer::serverKilledMidSoundAbsentAndBack()
{
    // Watched only while the test itself leaves the event loop free: starting and
    // killing the server waits on other processes.
    qint64 longest = 0;
    int firstHeard = 0;
    int laterHeard = 0;
    qint64 latestMs = 0;
    constexpr int restarts = 3;
    constexpr int laterBells = 3;
    constexpr int absentMs[restarts] = {1000, 2500, 4000};
    for (int i = 0; i < restarts; ++i) {
        {
            // Killed while a bell plays.
            const LoopWatch loop;
            ring();
            QTest::qWait(300);
            longest = std::max(longest, loop.longestMs());
        }
        m_server->kill();
        {
            // No server: the bells are lost, nothing else. Absent for a different
            // while each time, so that it comes back at a different point of Qt's
            // 3 s between two attempts to connect again.
            const LoopWatch loop;
            for (int j = 0; j < 2; ++j) {
                ring();
                QTest::qWait(bellSpacingMs / 2);
            }
            QTest::qWait(absentMs[i] - bellSpacingMs);
            longest = std::max(longest, loop.longestMs());
        }
        // Back again: the very first bell is heard, and so is every one after it.
        const QString problem = m_server->start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const LoopWatch loop;
        const qsizetype rung = m_server->end();
        ring();
        QElapsedTimer since;
        since.start();
        qint64 heardAfterMs = -1;
        while (heardAfterMs < 0 && since.elapsed() < restartListenMs) {
            QTest::qWait(20);
            if (SoundServer::peak(m_server->samples(rung)) >= heard)
                heardAfterMs = since.elapsed();
        }
        // The rest of that bell, then a row of bells as usual.
        QTest::qWait(bellSpacingMs);
        const std::vector<int> later = ringAndListen(laterBells);
        longest = std::max(longest, loop.longestMs());
        const int laterCount = int(std::count_if(later.begin(), later.end(), [](int p) { return p >= heard; }));
        qInfo("server back (%d of %d): first bell %s, then %d of %d bells heard", i + 1, restarts,
              heardAfterMs < 0 ? "not heard" : qPrintable(u"heard within %1 ms"_s.arg(heardAfterMs)), laterCount,
              laterBells);
        firstHeard += heardAfterMs >= 0;
        latestMs = std::max(latestMs, heardAfterMs);
        laterHeard += laterCount;
    }
    qInfo("first bell after the server came back heard %d of %d times (the latest %lld ms after it was rung), "
          "the later ones %d of %d; the event loop came round within %lld ms",
          firstHeard, restarts, latestMs, laterHeard, restarts * laterBells, longest);
    QCOMPARE(firstHeard, restarts);
    QCOMPARE(laterHeard, restarts * laterBells);
    QVERIFY(m_program->dialogs.dialogs.empty());
    QVERIFY2(longest < frozenMs, "the windows were held up by the sound server");
}

void TestSoundServer::endHeldUpOnlyWhileTheServerIsFrozen()
{
    ring();
    QTest::qWait(300);
    // Frozen while the bell plays: the next bell's stop of the last one waits on it.
    m_server->freeze();
    ring();
    QTest::qWait(300);
    const bool endedFrozen = m_player->end(QDeadlineTimer(500));
    m_server->thaw();
    QVERIFY2(!endedFrozen, "the sound thread was reported ended while the sound server held it up");
    QVERIFY2(m_player->end(QDeadlineTimer(10000)), "the sound thread does not end once the server answers");
}

QTEST_MAIN(TestSoundServer)
#include "test_sound_server.moc"
