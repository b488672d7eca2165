// The program on a desktop that goes wrong under it, started as a user starts it
// (no session bus) on a virtual screen with openbox and a sound server of the
// test's own: the sound server frozen (SIGSTOP) while the quiz counts down and
// rings, the window manager killed and started again, the display lost. The window
// must answer the window manager's pings at once and the countdown keep time
// throughout; the program ends promptly when asked, and without a core when the
// display goes.

#include "sound_server.h"
#include "virtual_desktop.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QSize screenSize(1600, 1200);
const QString menuTitle = u"Лабораторні роботи Мельничука Остапа Ярославовича"_s;
const QString quizTitle = u"Математична логіка"_s;
// In the windows' client areas: the menu's quiz button, the quiz's "Пуск" and "Вихід".
const QPoint quizOpener(385, 209);
const QPoint quizStart(320, 512);
const QPoint quizExit(756, 512);
// The gauge's inside, one row above its text: black for the part still to count down.
const QRect gaugeRow(33, 426, 807, 1);
// Longer than this without an answer to a ping, a window manager calls a window hung.
constexpr qint64 answerMs = 500;
constexpr int heard = 2000;

} // namespace

class TestDesktopFaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void frozenSoundServerHoldsUpNothing();
    void windowManagerRestarted();
    void displayLost();

private:
    //! Opens the quiz from the menu and returns its window.
    xcb_window_t openQuiz();
    //! The gauge's progress as the screen shows it.
    int gaugeProgress(xcb_window_t quiz);

    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<SoundServer> m_sound;
    xcb_window_t m_menu = 0;
};

void TestDesktopFaults::initTestCase()
{
    m_sound = std::make_unique<SoundServer>();
    const QString problem = m_sound->start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestDesktopFaults::init()
{
    m_desktop = std::make_unique<VirtualDesktop>();
    const QString problem = m_desktop->start(u"openbox"_s, screenSize);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QProcessEnvironment env = m_desktop->environment();
    env.remove(u"DBUS_SESSION_BUS_ADDRESS"_s); // no session bus
    env.insert(u"PULSE_SERVER"_s, m_sound->address());
    m_desktop->startProgram(QStringLiteral(LABWORKS_PROGRAM), QStringLiteral(LABWORKS_PROGRAM_DIR), env);
    m_menu = m_desktop->waitForWindow(menuTitle);
    QVERIFY(m_menu);
}

void TestDesktopFaults::cleanup()
{
    m_sound->thaw();
    m_desktop.reset();
}

xcb_window_t TestDesktopFaults::openQuiz()
{
    if (!m_desktop->click(m_menu, quizOpener))
        return 0;
    const xcb_window_t quiz = m_desktop->waitForWindow(quizTitle);
    if (quiz)
        m_desktop->settle(quiz);
    return quiz;
}

int TestDesktopFaults::gaugeProgress(xcb_window_t quiz)
{
    const std::vector<QRgb> row =
        m_desktop->pixels(gaugeRow.translated(m_desktop->clientGeometry(quiz).topLeft()));
    const auto done = std::count(row.begin(), row.end(), qRgb(0, 0, 0));
    return int((done * 100 + gaugeRow.width() / 2) / gaugeRow.width());
}

void TestDesktopFaults::frozenSoundServerHoldsUpNothing()
{
    const xcb_window_t quiz = openQuiz();
    QVERIFY(quiz);
    QVERIFY(m_desktop->click(quiz, quizStart));
    // The first round runs out (10 s) and rings: the player is made and has been
    // talking to the server when it freezes.
    QVERIFY(m_desktop->waitFor([&] { return gaugeProgress(quiz) == 100 - 1; }, 5000));
    const qsizetype started = m_sound->end();
    QVERIFY(m_desktop->waitFor([&] { return gaugeProgress(quiz) == 100; }, 15000));
    QVERIFY(m_desktop->waitFor([&] { return SoundServer::peak(m_sound->samples(started)) >= heard; }, 5000));

    // Frozen for 10 s, and on until the next time-out and its bell have fallen
    // inside (a freeze that starts with a fresh round meets its time-out at 10 s).
    m_sound->freeze();
    QElapsedTimer frozen;
    frozen.start();
    qint64 slowest = 0;
    int ticks = 0;
    int last = gaugeProgress(quiz);
    const int firstProgress = last;
    while (frozen.elapsed() < 10000 || (ticks <= firstProgress && frozen.elapsed() < 15000)) {
        const qint64 took = m_desktop->ping(quiz, 10000);
        QVERIFY2(took >= 0, "the quiz window does not answer");
        slowest = std::max(slowest, took);
        const int now = gaugeProgress(quiz);
        // A new round refills the gauge.
        ticks += now <= last ? last - now : last + 100 - now;
        last = now;
        QTest::qWait(200);
    }
    const qint64 frozenFor = frozen.elapsed();
    qInfo("sound server frozen %lld ms: slowest answer to a ping %lld ms; the countdown went %d ticks "
          "(from %d%%)", frozenFor, slowest, ticks, firstProgress);
    QVERIFY2(slowest < answerMs, "the quiz window was held up by the frozen sound server");
    // 100 ms a tick: a time-out (at most 10 s after the last) fell inside, and ticks
    // were late by no more than a busy machine makes them.
    // From a gauge at P, P ticks bring the countdown to nought: the time-out.
    QVERIFY(ticks >= firstProgress);
    QVERIFY2(ticks >= frozenFor / 100 * 8 / 10, "the countdown fell behind");

    // Asked to end while the server is still frozen, the program ends promptly.
    QVERIFY(m_desktop->click(quiz, quizExit));
    QVERIFY(m_desktop->waitForWindow(menuTitle));
    QElapsedTimer ending;
    ending.start();
    QVERIFY(m_desktop->run(u"wmctrl"_s, {u"-i"_s, u"-c"_s, QString::number(m_menu)}));
    QVERIFY(m_desktop->program().waitForFinished(10000));
    qInfo("ended %lld ms after the close request, the sound server frozen", ending.elapsed());
    QCOMPARE(m_desktop->program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_desktop->program().exitCode(), 0);
    m_sound->thaw();
}

void TestDesktopFaults::windowManagerRestarted()
{
    const xcb_window_t quiz = openQuiz();
    QVERIFY(quiz);
    const QRect before = m_desktop->clientGeometry(quiz);
    QCOMPARE(m_desktop->restartWindowManager(), QString());
    QVERIFY(m_desktop->waitFor([&] { return m_desktop->window(quizTitle) == quiz; }));
    QVERIFY(m_desktop->settle(quiz));
    QCOMPARE(m_desktop->clientGeometry(quiz), before);
    // Its buttons still work: "Вихід" goes back to the menu.
    QVERIFY(m_desktop->click(quiz, quizExit));
    QVERIFY(m_desktop->waitUntilHidden(quizTitle));
    QCOMPARE(m_desktop->waitForWindow(menuTitle), m_menu);
    QCOMPARE(m_desktop->program().state(), QProcess::Running);
}

void TestDesktopFaults::displayLost()
{
    const xcb_window_t quiz = openQuiz();
    QVERIFY(quiz);
    QVERIFY(m_desktop->click(quiz, quizStart));
    QTest::qWait(300);
    QElapsedTimer lost;
    lost.start();
    m_desktop->killServer();
    QVERIFY(m_desktop->program().waitForFinished(5000));
    qInfo("ended %lld ms after the display was lost, exit code %d", lost.elapsed(),
          m_desktop->program().exitCode());
    // No signal (no core); Qt ends a program that loses its X connection with code 1.
    QCOMPARE(m_desktop->program().exitStatus(), QProcess::NormalExit);
    QVERIFY(m_desktop->program().exitCode() == 0 || m_desktop->program().exitCode() == 1);
}

QTEST_MAIN(TestDesktopFaults)
#include "test_desktop_faults.moc"
