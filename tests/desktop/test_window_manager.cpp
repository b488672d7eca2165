// The program on a real desktop: started on a virtual screen with openbox, driven
// through its own buttons and the window manager's requests, and watched from the
// X server: where each window appears, whether it moves after it has appeared,
// maximising and restoring, resizing, and close requests. The desktop has a panel
// along its bottom edge, as a task bar is, and the window manager goes away and
// comes back once.

#include "virtual_desktop.h"

#include <QTest>

#include <cstdlib>
#include <set>

using namespace Qt::StringLiterals;

namespace {

const QSize screenSize(1600, 1200);
// The panel at the bottom of the screen, as high as a large task bar, in the
// corner where no window of the program stands.
const int panelHeight = 100;
const int panelWidth = 100;

// The windows by caption, with the places of the buttons that open and leave them,
// in the coordinates of each window's client area on the screen (the menu's and the
// sets window's controls lie inside an inner border of 1 and 2 pixels).
struct Window {
    const char16_t *title;
    QPoint opener; // on the main menu; null for the menu itself
    QPoint back;   // its own back or exit button that returns to the menu
};
const Window menu{u"Лабораторні роботи Мельничука Остапа Ярославовича", {}, {}};
const Window sets{u"Застосування операцій на множинах", {641, 25}, {98, 430}};
const Window circuit{u"Синтез і моделювання комбінаційних пристроїв, заданих в табличній формі, "
                     u"за допомогою системи OrCAD 9.2",
                     {641, 61}, {84, 28}};
const Window quiz{u"Математична логіка", {385, 209}, {756, 512}};
const Window about{u"Про автора", {89, 413}, {100, 404}};
const Window route{u"Пошук шляху на заданому маршруті", {385, 245}, {740, 468}};
const Window combinatorics{u"Рішення задач комбінаторного аналізу", {385, 285}, {413, 476}};

QString titleOf(const Window &w) { return QString::fromUtf16(w.title); }

// The quiz: "Пуск", and the middle of its first picture on the window's colour.
const QPoint quizStart(320, 512);
const QPoint quizFirstPicture(132, 228);
const QRgb moneyGreen = qRgb(192, 220, 192);
const QRgb green = qRgb(0, 128, 0);
// The circuit viewer's "Результат моделювання" and its design client size.
const QPoint circuitPlot(788, 28);
const QSize circuitClient(1009, 608);
const QSize aboutClient(958, 434);

// The places a frame has stood at, one after the other; a window that moved
// after it had appeared has more than one.
std::vector<QPoint> places(const std::vector<QRect> &frames)
{
    std::vector<QPoint> out;
    for (const QRect &r : frames)
        if (out.empty() || out.back() != r.topLeft())
            out.push_back(r.topLeft());
    return out;
}

QString describe(const std::vector<QPoint> &places)
{
    QStringList text;
    for (const QPoint &p : places)
        text << u"(%1, %2)"_s.arg(p.x()).arg(p.y());
    return text.join(u" -> "_s);
}

bool within(QPoint a, QPoint b, int tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// Where a frame of \a size stands centred on the whole \a screen, panels included.
QPoint centredOn(const QRect &screen, QSize size)
{
    return screen.topLeft()
        + QPoint(std::max(0, (screen.width() - size.width()) / 2), std::max(0, (screen.height() - size.height()) / 2));
}

} // namespace

Q_DECLARE_METATYPE(const Window *)

class TestWindowManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void centredByOuterFrameOnFirstShowing_data();
    void centredByOuterFrameOnFirstShowing();
    void centredOnTheWholeDesktopBesideAPanel_data();
    void centredOnTheWholeDesktopBesideAPanel();
    void centredOnceAWindowManagerIsBack();
    void designedPositions_data();
    void designedPositions();
    void shownAgainWhereDraggedTo_data();
    void shownAgainWhereDraggedTo();
    void aboutMaximisesAndRestores();
    void aboutTakesBackASizeGivenByItsEdges();
    void circuitGrowsToTheBottomNeverToTheLeft();
    void closeRequestActsAsOwnButton_data();
    void closeRequestActsAsOwnButton();
    void mainMenuCloseRequestEndsProgram();
    void errorDialogTakesTheRestOfTheInput_data();
    void errorDialogTakesTheRestOfTheInput();

private:
    //! Opens \a w from the menu (which must be showing) and returns its window.
    xcb_window_t open(const Window &w);
    //! Leaves \a w by its own button and waits for the menu.
    xcb_window_t leave(const Window &w, xcb_window_t window);
    //! Drags from \a from to \a to: first steps, until the window manager has
    //! \a started to move or resize, then the rest, until it is \a done.
    bool drag(QPoint from, QPoint to, const std::function<bool()> &started, const std::function<bool()> &done);
    //! Whether \a window stands centred on the whole screen by its outer frame
    //! (within 1 px), where it appeared: it has not moved since.
    bool centredForGood(xcb_window_t window);
    //! A part of the screen once the program has painted it: not of one colour,
    //! and the same twice in a row.
    std::vector<QRgb> painted(const QRect &screenRect);

    VirtualDesktop m_desktop;
    xcb_window_t m_menu = 0;
};

void TestWindowManager::initTestCase()
{
    // openbox unless another window manager is named (e.g. "xfwm4 --compositor=off").
    const QString windowManager = qEnvironmentVariable("LABWORKS_DESKTOP_WM", u"openbox"_s);
    const QString problem = m_desktop.start(windowManager, screenSize);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestWindowManager::init()
{
    m_desktop.startProgram(QString::fromUtf8(LABWORKS_PROGRAM), QString::fromUtf8(LABWORKS_PROGRAM_DIR));
    m_menu = m_desktop.waitForWindow(titleOf(menu), 30000);
    QVERIFY2(m_menu, "the main menu does not appear");
}

void TestWindowManager::cleanup()
{
    QProcess &program = m_desktop.program();
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(10000);
    }
    // The next program must not find this one's windows.
    QVERIFY(m_desktop.waitUntilHidden(titleOf(menu)));
}

xcb_window_t TestWindowManager::open(const Window &w)
{
    if (!w.opener.isNull() && !m_desktop.click(m_menu, w.opener))
        return 0;
    return m_desktop.waitForWindow(titleOf(w));
}

xcb_window_t TestWindowManager::leave(const Window &w, xcb_window_t window)
{
    if (!m_desktop.click(window, w.back) || !m_desktop.waitUntilHidden(titleOf(w)))
        return 0;
    return m_desktop.waitForWindow(titleOf(menu));
}

bool TestWindowManager::drag(QPoint from, QPoint to, const std::function<bool()> &started,
                             const std::function<bool()> &done)
{
    // The first step starts the drag; the window manager follows the mouse from there.
    const QPoint step(to.x() > from.x() ? 10 : -10, to.y() > from.y() ? 10 : -10);
    const bool dragged = m_desktop.press(from) && m_desktop.moveTo(from + step) && m_desktop.moveTo(from + 2 * step)
        && m_desktop.waitFor(started) && m_desktop.moveTo(to) && m_desktop.waitFor(done);
    return m_desktop.release() && dragged;
}

std::vector<QRgb> TestWindowManager::painted(const QRect &screenRect)
{
    std::vector<QRgb> last;
    m_desktop.waitFor([&] {
        std::vector<QRgb> now = m_desktop.pixels(screenRect);
        const bool settled = !now.empty() && now == last
            && std::any_of(now.begin(), now.end(), [&](QRgb p) { return p != now.front(); });
        last = std::move(now);
        return settled;
    });
    return last;
}

bool TestWindowManager::centredForGood(xcb_window_t window)
{
    const QRect frame = m_desktop.frameGeometry(window);
    const QPoint expected = centredOn(m_desktop.screen(), frame.size());
    const std::vector<QPoint> shownAt = places(m_desktop.framesSinceMapped(window));
    qInfo("frame %dx%d at (%d, %d), centred (%d, %d); shown at %s", frame.width(), frame.height(),
          frame.x(), frame.y(), expected.x(), expected.y(), qPrintable(describe(shownAt)));
    return within(frame.topLeft(), expected, 1) && shownAt.size() == 1;
}

void TestWindowManager::centredByOuterFrameOnFirstShowing_data()
{
    QTest::addColumn<const Window *>("window");
    QTest::newRow("main menu") << &menu;
    QTest::newRow("sets") << &sets;
    QTest::newRow("circuit") << &circuit;
    QTest::newRow("quiz") << &quiz;
    QTest::newRow("About") << &about;
}

void TestWindowManager::centredByOuterFrameOnFirstShowing()
{
    QFETCH(const Window *, window);
    const xcb_window_t w = open(*window);
    QVERIFY(w);
    QVERIFY(m_desktop.settle(w));
    QVERIFY2(centredForGood(w), "not centred by its outer frame, or moved after it appeared");
}

void TestWindowManager::centredOnTheWholeDesktopBesideAPanel_data()
{
    QTest::addColumn<const Window *>("window");
    QTest::newRow("sets") << &sets;
    QTest::newRow("circuit") << &circuit;
    QTest::newRow("About") << &about;
}

void TestWindowManager::centredOnTheWholeDesktopBesideAPanel()
{
    // The panel takes its strip of the work area, but does not move a centred
    // window: it stands in the middle of the whole screen.
    QFETCH(const Window *, window);
    const xcb_window_t panel = m_desktop.addBottomPanel(panelWidth, panelHeight);
    QVERIFY2(panel, "the window manager leaves the panel in the work area");
    const xcb_window_t w = open(*window);
    const bool opened = w && m_desktop.settle(w);
    const bool centred = opened && centredForGood(w);
    QVERIFY(m_desktop.removePanel(panel));
    QVERIFY(opened);
    QVERIFY2(centred, "not centred on the whole desktop by its outer frame, or moved after it appeared");
}

void TestWindowManager::centredOnceAWindowManagerIsBack()
{
    // The window manager crashes; a window first shown meanwhile gets no frame and
    // no answer to the program's question about it.
    QVERIFY(m_desktop.settle(m_menu));
    QVERIFY(m_desktop.killWindowManager());
    QVERIFY(m_desktop.click(m_menu, sets.opener));
    QVERIFY2(m_desktop.waitFor([&] { return m_desktop.anyWindow(titleOf(sets)) != 0; }),
             "the sets window does not appear without a window manager");

    // Back again, it frames what is shown; the next window shown for the first
    // time is centred by its frame as before.
    const QString problem = m_desktop.restartWindowManager();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const xcb_window_t s = m_desktop.waitForWindow(titleOf(sets));
    QVERIFY(s);
    QVERIFY(m_desktop.settle(s));
    QVERIFY(leave(sets, s));
    const xcb_window_t w = open(about);
    QVERIFY(w);
    QVERIFY(m_desktop.settle(w));
    QVERIFY2(centredForGood(w), "not centred by its outer frame, or moved after it appeared");
}

void TestWindowManager::designedPositions_data()
{
    QTest::addColumn<const Window *>("window");
    QTest::addColumn<QPoint>("designed");
    QTest::newRow("route") << &route << QPoint(160, 114);
    QTest::newRow("combinatorics") << &combinatorics << QPoint(273, 73);
}

void TestWindowManager::designedPositions()
{
    QFETCH(const Window *, window);
    QFETCH(QPoint, designed);
    const xcb_window_t w = open(*window);
    QVERIFY(w);
    QVERIFY(m_desktop.settle(w));
    const QRect frame = m_desktop.frameGeometry(w);
    const std::vector<QPoint> shownAt = places(m_desktop.framesSinceMapped(w));
    qInfo("frame at (%d, %d); shown at %s", frame.x(), frame.y(), qPrintable(describe(shownAt)));
    QVERIFY(within(frame.topLeft(), designed, 1));
    QCOMPARE(shownAt.size(), size_t(1));
}

void TestWindowManager::shownAgainWhereDraggedTo_data()
{
    QTest::addColumn<const Window *>("window");
    QTest::newRow("main menu") << &menu;   // centred at first
    QTest::newRow("circuit") << &circuit; // centred at first
    QTest::newRow("route") << &route;     // at its design position at first
}

void TestWindowManager::shownAgainWhereDraggedTo()
{
    QFETCH(const Window *, window);
    xcb_window_t w = open(*window);
    QVERIFY(w);
    QVERIFY(m_desktop.settle(w));

    // Dragged by its title bar, as a user moves a window.
    const QRect before = m_desktop.frameGeometry(w);
    const QMargins extents = m_desktop.frameExtents(w);
    const QPoint grip(before.left() + 200, before.top() + extents.top() / 2);
    const QPoint by(-117, 83);
    QVERIFY2(drag(grip, grip + by, [&] { return m_desktop.frameGeometry(w).topLeft() != before.topLeft(); },
                  [&] { return m_desktop.frameGeometry(w).topLeft() == before.topLeft() + by; }),
             "the window manager did not move the window");
    QVERIFY(m_desktop.settle(w));
    const QPoint left = m_desktop.frameGeometry(w).topLeft();
    qInfo("dragged from (%d, %d) to (%d, %d)", before.x(), before.y(), left.x(), left.y());

    // Hidden and shown again by the program's own buttons.
    if (window == &menu) {
        const xcb_window_t a = open(about);
        QVERIFY(a);
        QVERIFY(leave(about, a));
    } else {
        QVERIFY(leave(*window, w));
        w = open(*window);
        QVERIFY(w);
    }
    w = m_desktop.waitForWindow(titleOf(*window));
    QVERIFY(m_desktop.settle(w));
    QCOMPARE(m_desktop.frameGeometry(w).topLeft(), left);
}

void TestWindowManager::aboutMaximisesAndRestores()
{
    const xcb_window_t w = open(about);
    QVERIFY(w);
    QVERIFY(m_desktop.settle(w));
    const QRect normal = m_desktop.clientGeometry(w);
    QCOMPARE(normal.size(), aboutClient);
    // The greeting and the photograph (above the button, whose look follows the
    // mouse), to be found at the same places when maximised.
    const QRect photoAndGreeting(normal.topLeft() + QPoint(16, 32), QSize(905, 352));
    const std::vector<QRgb> controls = painted(photoAndGreeting);

    QVERIFY(m_desktop.run(u"wmctrl"_s, {u"-i"_s, u"-r"_s,
                                                     QString::number(w), u"-b"_s,
                                                     u"add,maximized_vert,maximized_horz"_s}));
    const QRect work = m_desktop.workArea();
    QVERIFY2(m_desktop.waitFor([&] {
                 const QStringList state = m_desktop.netWmState(w);
                 return state.contains(u"_NET_WM_STATE_MAXIMIZED_VERT"_s)
                     && state.contains(u"_NET_WM_STATE_MAXIMIZED_HORZ"_s)
                     && m_desktop.frameGeometry(w) == work;
             }),
             "the About window does not fill the screen");
    QVERIFY(m_desktop.settle(w));
    // Still maximised once the program has had its say, its controls where they were
    // designed, on green up to the far corner.
    QCOMPARE(m_desktop.frameGeometry(w), work);
    // (The program paints after it has handled the new size, so the screen is
    // waited for.)
    const QRect maximised = m_desktop.clientGeometry(w);
    QVERIFY2(m_desktop.waitFor([&] {
                 return m_desktop.pixels(photoAndGreeting.translated(maximised.topLeft() - normal.topLeft())) == controls
                     && m_desktop.pixel(maximised.bottomRight() - QPoint(2, 2)) == green
                     && m_desktop.pixel(maximised.topLeft() + QPoint(950, 420)) == green;
             }),
             "the controls are not at their design places on green");

    QVERIFY(m_desktop.run(u"wmctrl"_s, {u"-i"_s, u"-r"_s,
                                                     QString::number(w), u"-b"_s,
                                                     u"remove,maximized_vert,maximized_horz"_s}));
    QVERIFY2(m_desktop.waitFor([&] { return m_desktop.clientGeometry(w) == normal; }),
             "the About window does not come back");
    QVERIFY(m_desktop.settle(w));
    QCOMPARE(m_desktop.clientGeometry(w), normal);
    QVERIFY(m_desktop.netWmState(w).filter(u"MAXIMIZED"_s).isEmpty());
    QVERIFY2(leave(about, w), "\"Назад\" is not where it was designed");
}

void TestWindowManager::aboutTakesBackASizeGivenByItsEdges()
{
    const xcb_window_t w = open(about);
    QVERIFY(w);
    QVERIFY(m_desktop.settle(w));
    const QRect normal = m_desktop.clientGeometry(w);
    const QRect frame = m_desktop.frameGeometry(w);
    // The bottom right corner of the frame, dragged outwards.
    const QPoint corner = frame.bottomRight() - QPoint(1, 1);
    const auto grownBy = [&](int pixels) {
        return [&, pixels] {
            const std::vector<QRect> frames = m_desktop.framesSinceMapped(w);
            return std::any_of(frames.begin(), frames.end(),
                               [&](const QRect &r) { return r.width() >= frame.width() + pixels; });
        };
    };
    QVERIFY2(drag(corner, corner + QPoint(150, 100), grownBy(1), grownBy(150)),
             "the window manager did not resize the window");
    QVERIFY2(m_desktop.waitFor([&] { return m_desktop.clientGeometry(w) == normal; }),
             "the About window keeps a size given by its edges");
}

void TestWindowManager::circuitGrowsToTheBottomNeverToTheLeft()
{
    const xcb_window_t w = open(circuit);
    QVERIFY(w);
    // The simulation plot begins left of the client area and ends below it.
    QVERIFY(m_desktop.click(w, circuitPlot));
    QVERIFY(m_desktop.settle(w));
    const QRect client = m_desktop.clientGeometry(w);
    QCOMPARE(client.size(), circuitClient);
    const std::vector<QRgb> shown = painted(QRect(client.topLeft() + QPoint(0, 60), QSize(1009, 548)));

    QVERIFY(m_desktop.run(u"xdotool"_s, {u"windowsize"_s, QString::number(w),
                                                      u"1109"_s, u"708"_s}));
    QVERIFY(m_desktop.waitFor([&] { return m_desktop.clientGeometry(w).size() == QSize(1109, 708); }));
    QVERIFY(m_desktop.settle(w));
    const QRect grown = m_desktop.clientGeometry(w);
    QCOMPARE(grown.topLeft(), client.topLeft());
    // What was shown stays where it was: nothing more of the left comes in, while
    // the plot's lower part, cut off before, now shows below the old edge and the
    // window's colour below the plot.
    const QRgb windowColour = m_desktop.pixel(grown.topLeft() + QPoint(1100, 700));
    QVERIFY(m_desktop.waitFor([&] {
        const std::vector<QRgb> below = m_desktop.pixels(QRect(grown.topLeft() + QPoint(0, 608), QSize(977, 33)));
        const std::vector<QRgb> beyond = m_desktop.pixels(QRect(grown.topLeft() + QPoint(0, 642), QSize(1109, 60)));
        return m_desktop.pixels(QRect(grown.topLeft() + QPoint(0, 60), QSize(1009, 548))) == shown
            && std::any_of(below.begin(), below.end(), [&](QRgb p) { return p != windowColour; })
            && std::all_of(beyond.begin(), beyond.end(), [&](QRgb p) { return p == windowColour; });
    }));
}

void TestWindowManager::closeRequestActsAsOwnButton_data()
{
    QTest::addColumn<const Window *>("window");
    QTest::newRow("circuit") << &circuit;
    QTest::newRow("About") << &about;
    QTest::newRow("quiz") << &quiz;
}

void TestWindowManager::closeRequestActsAsOwnButton()
{
    QFETCH(const Window *, window);
    xcb_window_t w = open(*window);
    QVERIFY(w);
    if (window == &quiz) {
        QVERIFY(m_desktop.click(w, quizStart));
        QVERIFY2(m_desktop.waitFor([&] {
                     return m_desktop.pixel(m_desktop.clientGeometry(w).topLeft() + quizFirstPicture) != moneyGreen;
                 }),
                 "\"Пуск\" shows no pictures");
    }
    QVERIFY(m_desktop.run(u"wmctrl"_s, {u"-i"_s, u"-c"_s, QString::number(w)}));
    QVERIFY(m_desktop.waitUntilHidden(titleOf(*window)));
    QVERIFY(m_desktop.waitForWindow(titleOf(menu)));
    QCOMPARE(m_desktop.program().state(), QProcess::Running);
    if (window == &quiz) {
        // Left as by "Вихід": the game is reset, so the pictures are hidden.
        w = open(quiz);
        QVERIFY(w);
        QVERIFY(m_desktop.waitFor(
            [&] { return m_desktop.pixel(m_desktop.clientGeometry(w).topLeft() + quizFirstPicture) == moneyGreen; }));
    }
}

void TestWindowManager::mainMenuCloseRequestEndsProgram()
{
    QVERIFY(m_desktop.run(u"wmctrl"_s, {u"-i"_s, u"-c"_s, QString::number(m_menu)}));
    QProcess &program = m_desktop.program();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestWindowManager::errorDialogTakesTheRestOfTheInput_data()
{
    // xdotool's arguments for input that reaches "Пошук" (under the mouse and focused)
    // in one go, and whether it surely leaves the error dialog open: a key typed
    // while the dialog comes up may go to the dialog, and Enter closes it.
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<bool>("leavesItOpen");
    QTest::newRow("double click") << QStringList{u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s}
                                  << true;
    QTest::newRow("Space and Enter at once")
        << QStringList{u"key"_s, u"--delay"_s, u"1"_s, u"space"_s, u"Return"_s} << false;
    QTest::newRow("Space, then Enter")
        << QStringList{u"key"_s, u"--delay"_s, u"60"_s, u"space"_s, u"Return"_s} << false;
}

void TestWindowManager::errorDialogTakesTheRestOfTheInput()
{
    // "Пошук" with both point boxes empty raises the conversion error. Its dialog is
    // modal: whatever else the same gesture sends to the route window is lost or
    // goes to the dialog, and never runs a second search behind it.
    QFETCH(QStringList, input);
    QFETCH(bool, leavesItOpen);
    const QString dialogTitle = u"labworks"_s;
    const QPoint search(180, 440);
    const xcb_window_t w = open(route);
    QVERIFY(w);
    // One plain click first: one dialog; Escape closes it and leaves the focus on "Пошук".
    QVERIFY(m_desktop.click(w, search));
    QVERIFY2(m_desktop.waitForWindow(dialogTitle), "a click on \"Пошук\" shows no error");
    QCOMPARE(m_desktop.windows(dialogTitle).size(), size_t(1));
    QVERIFY(m_desktop.run(u"xdotool"_s, {u"key"_s, u"Escape"_s}));
    QVERIFY(m_desktop.waitUntilHidden(dialogTitle));
    QVERIFY(m_desktop.settle(w));

    // Every error dialog seen over a while, each dialog being a window of its own.
    std::set<xcb_window_t> seen;
    const auto watch = [&](int ms) {
        m_desktop.waitFor([&] {
            for (xcb_window_t d : m_desktop.windows(dialogTitle))
                seen.insert(d);
            return false;
        }, ms);
    };
    QVERIFY(m_desktop.run(u"xdotool"_s, input));
    watch(1500);
    QVERIFY2(seen.size() <= 1, "one gesture showed more than one error dialog");
    if (leavesItOpen)
        QCOMPARE(seen.size(), size_t(1));
    if (!m_desktop.windows(dialogTitle).empty()) {
        QVERIFY(m_desktop.run(u"xdotool"_s, {u"key"_s, u"Escape"_s}));
        QVERIFY(m_desktop.waitUntilHidden(dialogTitle));
    }
    // Nothing was left queued behind the dialog.
    watch(1000);
    QVERIFY2(seen.size() <= 1, "a second search ran once the error dialog was closed");
    QVERIFY(m_desktop.windows(dialogTitle).empty());
    QVERIFY(m_desktop.window(titleOf(route)));
}

QTEST_GUILESS_MAIN(TestWindowManager)
#include "test_window_manager.moc"
