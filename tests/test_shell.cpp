// Start-up, navigation, the standard error dialog, placement, activation and the
// end of the program, on the real seven windows built offscreen.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "button.h"
#include "dispatch.h"
#include "errors.h"
#include "form.h"
#include "startup.h"
#include "testkit.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The table is rebuilt on every call because the window variables change as windows are created
// and destroyed; a static table would keep old pointers. A window not yet stored in its variable
// comes out as "?".
QString formName(const TForm *form)
{
    const std::pair<const TForm *, const char *> names[] = {
        {Form1, "Form1"}, {Form2, "Form2"}, {Form3, "Form3"}, {Form4, "Form4"},
        {Form5, "Form5"}, {Form6, "Form6"}, {Form7, "Form7"}};
    for (const auto &[f, name] : names)
        if (f == form)
            return QString::fromLatin1(name);
    return u"?"_s;
}

// The navigation controls, by "Window.Control".
QAbstractButton *control(const QString &path)
{
    // Building the table reads a button from all seven windows, whichever path is asked for. It
    // may therefore be called only while every window exists.
    const std::pair<const char *, QAbstractButton *> table[] = {
        {"Form1.Button1", Form1->Button1}, {"Form1.Button2", Form1->Button2},
        {"Form1.Button3", Form1->Button3}, {"Form1.Button4", Form1->Button4},
        {"Form1.Button5", Form1->Button5}, {"Form1.Button6", Form1->Button6},
        {"Form1.Button7", Form1->Button7}, {"Form2.Button1", Form2->Button1},
        {"Form2.Button4", Form2->Button4}, {"Form3.Button4", Form3->Button4},
        {"Form4.Button2", Form4->Button2}, {"Form5.Button1", Form5->Button1},
        {"Form6.BitBtn3", Form6->BitBtn3}, {"Form7.Button1", Form7->Button1}};
    for (const auto &[name, button] : table)
        if (path == QLatin1String(name))
            return button;
    // An unknown path is a mistake in a test's table, so it ends the whole run. qFatal() does not
    // return, which is why no value follows.
    qFatal("unknown control %s", qPrintable(path));
}

// Records every show and hide of the program's windows, in order.
class ShowHideLog : public QObject
{
public:
    // Events are recorded from the moment of construction. Created after start(), the log
    // therefore leaves out the menu's first appearance. Qt drops the filter when the log is
    // destroyed.
    explicit ShowHideLog(const std::vector<TForm *> &forms)
    {
        for (TForm *form : forms)
            form->installEventFilter(this);
    }
    QStringList entries;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            // The cast is sound because the constructor installs the filter on TForm objects only.
            auto *form = static_cast<TForm *>(watched);
            entries.append(formName(form) + (event->type() == QEvent::Show ? u":show"_s : u":hide"_s));
        }
        // Returning false passes the event on, so the windows still behave as they would without
        // the log.
        return false;
    }
};

// A window of its own for the dispatch tests: one button whose handler does a
// first step, then fails.
class FailingForm : public TForm
{
public:
    FailingForm()
    {
        setClientSize(200, 100);
        button = new TButton(client(), 10, 10, 100, 30, u"Пуск"_s);
        // The step is recorded before the throw, so a test can see that the handler ran up to the
        // error and that its earlier work was not undone.
        button->setClickHandler([this] {
            stepsDone.append(u"first"_s);
            throw EConvertError(u"'x' is not a valid integer value"_s);
            // Never reached.
        });
        // Counts how often the program reports this window as newly active;
        // activationOnlyWhenActiveWindowChanges() reads it.
        OnActivate = [this] { ++activations; };
    }
    // Only sets the creation handler and throws nothing itself. It must be called before the
    // program runs that handler, so a derived class calls it from its constructor.
    void failOnCreate()
    {
        OnCreate = [this] {
            stepsDone.append(u"create"_s);
            throw EFileError(u"Не вдається відкрити файл"_s);
        };
    }
    TButton *button;
    QStringList stepsDone;
    int activations = 0;
};

} // namespace

// Most slots build their own application and act through testkit::click(), with errors caught in a
// RecordingDialogSink so that no dialog blocks the run. The slots for titles, dialog texts and
// centring are plain tables that need no window. The last slot starts this same program as a child
// process, which main() at the end recognises by its argument.
class TestShell : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startupCreatesWindowsInOrder();
    void onlyMainWindowVisibleAfterStart();
    void navigation_data();
    void navigation();
    void titleFromFileName_data();
    void titleFromFileName();
    void errorDialogText_data();
    void errorDialogText();
    void handlerErrorShowsDialogAndLoopGoesOn();
    void creationHandlerErrorShowsOnceAndStartupGoesOn();
    void centredOnFirstShowOnly();
    void centredPosition_data();
    void centredPosition();
    void designedPlacement();
    void activationOnlyWhenActiveWindowChanges();
    void closeRequestOnLabWindowReturnsToMenu_data();
    void closeRequestOnLabWindowReturnsToMenu();
    void exitButtonsEndTheLoop_data();
    void exitButtonsEndTheLoop();
    void processExitsWithZero();
};

void TestShell::startupCreatesWindowsInOrder()
{
    TApplication application;
    RecordingDialogSink dialogs;
    application.setDialogSink(&dialogs);
    QStringList created, handlers;
    // The window variable is set before the creation handler runs.
    connect(&application, &TApplication::formCreated, this,
            [&](TForm *form) { created.append(formName(form)); });
    // Both connections must be made before CreateForms(), which creates the windows and runs their
    // handlers before it returns.
    connect(&application, &TApplication::creationHandlerRan, this,
            [&](TForm *form) { handlers.append(formName(form)); });
    CreateForms(application);
    // The order is not by number: Form6 comes before Form5. The creation handlers follow the same
    // order, but only four of the windows report one.
    QCOMPARE(created, QStringList({u"Form1"_s, u"Form2"_s, u"Form3"_s, u"Form4"_s, u"Form6"_s,
                                   u"Form5"_s, u"Form7"_s}));
    QCOMPARE(handlers, QStringList({u"Form2"_s, u"Form6"_s, u"Form5"_s, u"Form7"_s}));
    QCOMPARE(application.MainForm(), static_cast<TForm *>(Form1));
    for (TForm *form : application.Forms())
        QVERIFY2(!form->isVisible(), qPrintable(formName(form)));
    // Destroying the windows must also clear their variables; the first and last ones created are
    // checked.
    application.destroyForms();
    QVERIFY(Form1 == nullptr && Form7 == nullptr);
}

void TestShell::onlyMainWindowVisibleAfterStart()
{
    TestProgram program;
    program.start();
    QCOMPARE(program.visibleForms(), QList<TForm *>({Form1}));
    QCOMPARE(program.application.ActiveForm(), static_cast<TForm *>(Form1));
    QVERIFY(program.dialogs.dialogs.empty());
}

// A row lists the clicks, the window left on screen, and the show and hide events of the last
// click only. The order of those two events matters.
void TestShell::navigation_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QStringList>("lastShowHide");

    const auto row = [](const char *name, QStringList clicks, const char *visible, QStringList order) {
        QTest::newRow(name) << clicks << QString::fromLatin1(visible) << order;
    };
    row("menu to sets", {u"Form1.Button1"_s}, "Form2", {u"Form1:hide"_s, u"Form2:show"_s});
    row("menu to circuit", {u"Form1.Button3"_s}, "Form3", {u"Form1:hide"_s, u"Form3:show"_s});
    row("menu to quiz", {u"Form1.Button5"_s}, "Form6", {u"Form1:hide"_s, u"Form6:show"_s});
    // The one way out of the menu where the new window is shown before the old one is hidden; the
    // other rows hide first.
    row("menu to route, shown first", {u"Form1.Button6"_s}, "Form5", {u"Form5:show"_s, u"Form1:hide"_s});
    row("menu to combinatorics", {u"Form1.Button7"_s}, "Form7", {u"Form1:hide"_s, u"Form7:show"_s});
    row("menu to about", {u"Form1.Button4"_s}, "Form4", {u"Form1:hide"_s, u"Form4:show"_s});
    row("sets back", {u"Form1.Button1"_s, u"Form2.Button1"_s}, "Form1", {u"Form2:hide"_s, u"Form1:show"_s});
    row("circuit back", {u"Form1.Button3"_s, u"Form3.Button4"_s}, "Form1", {u"Form3:hide"_s, u"Form1:show"_s});
    row("about back", {u"Form1.Button4"_s, u"Form4.Button2"_s}, "Form1", {u"Form4:hide"_s, u"Form1:show"_s});
    row("route exit", {u"Form1.Button6"_s, u"Form5.Button1"_s}, "Form1", {u"Form5:hide"_s, u"Form1:show"_s});
    row("quiz exit", {u"Form1.Button5"_s, u"Form6.BitBtn3"_s}, "Form1", {u"Form6:hide"_s, u"Form1:show"_s});
    row("combinatorics back", {u"Form1.Button7"_s, u"Form7.Button1"_s}, "Form1", {u"Form7:hide"_s, u"Form1:show"_s});
    row("round trip twice", {u"Form1.Button1"_s, u"Form2.Button1"_s, u"Form1.Button6"_s, u"Form5.Button1"_s,
                             u"Form1.Button7"_s}, "Form7", {u"Form1:hide"_s, u"Form7:show"_s});
}

void TestShell::navigation()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, visible);
    QFETCH(QStringList, lastShowHide);

    TestProgram program;
    program.start();
    ShowHideLog log(program.application.Forms());
    for (const QString &path : clicks) {
        // Cleared before each click, so after the loop the log holds only the last step.
        log.entries.clear();
        QAbstractButton *button = control(path);
        // Insisting on a visible button keeps every row a path that a user could really click
        // through.
        QVERIFY2(button->isVisible(), qPrintable(path + u" is not on screen"_s));
        testkit::click(button);
        // After every step exactly one window is visible.
        QCOMPARE(program.visibleForms().size(), 1);
    }
    QCOMPARE(formName(program.visibleForms().constFirst()), visible);
    QCOMPARE(formName(program.application.ActiveForm()), visible);
    QCOMPARE(log.entries, lastShowHide);
    QVERIFY(!program.application.Terminated());
    QVERIFY(program.dialogs.dialogs.empty());
}

void TestShell::titleFromFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << u"/usr/bin/labworks"_s << u"labworks"_s;
    // Letters after the first become lower case and the first stays as it is: "LabWorks" becomes
    // "Labworks", while "labworks" in the row above does not gain a capital.
    QTest::newRow("capitals after the first") << u"/opt/LabWorks"_s << u"Labworks"_s;
    // The folder part has to go before the cut. Otherwise the full stop in "./" would be the first
    // one found and nothing would be left of the name.
    QTest::newRow("cut at the first full stop") << u"./Project1.tar.gz"_s << u"Project1"_s;
    QTest::newRow("cyrillic") << u"ЛАБИ.exe"_s << u"Лаби"_s;
}

void TestShell::titleFromFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::titleFromFileName(path), title);
}

// The last character decides. If its code is above that of the full stop (0x2E), a stop is added:
// "/" is 0x2F and gets one, as do digits and letters. "-" is 0x2D and gets none, and neither do
// ")", "!" and the space. A message already ending in a stop keeps just that one, and an empty
// message stays empty.
void TestShell::errorDialogText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets a stop") << u"'' is not a valid integer value"_s << u"'' is not a valid integer value."_s;
    QTest::newRow("cyrillic letter") << u"Файл не знайдено"_s << u"Файл не знайдено."_s;
    QTest::newRow("digit") << u"код 5"_s << u"код 5."_s;
    QTest::newRow("slash codes above the stop") << u"a/"_s << u"a/."_s;
    QTest::newRow("full stop") << u"Готово."_s << u"Готово."_s;
    QTest::newRow("exclamation") << u"Точки не поєднані!"_s << u"Точки не поєднані!"_s;
    QTest::newRow("bracket") << u"(1)"_s << u"(1)"_s;
    QTest::newRow("hyphen codes below the stop") << u"a-"_s << u"a-"_s;
    QTest::newRow("trailing space") << u"x "_s << u"x "_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestShell::errorDialogText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(dispatch::errorDialogText(message), shown);
}

void TestShell::handlerErrorShowsDialogAndLoopGoesOn()
{
    TApplication application;
    RecordingDialogSink dialogs;
    application.setDialogSink(&dialogs);
    FailingForm *form = nullptr;
    application.CreateForm(form);
    form->Show();

    // The handler throws during this click. The error must end up in the recorded dialog and not
    // escape into the test.
    testkit::click(form->button);
    QCOMPARE(form->stepsDone, QStringList({u"first"_s}));
    QCOMPARE(dialogs.dialogs.size(), size_t(1));
    QCOMPARE(dialogs.dialogs[0].kind, RecordedDialog::Error);
    QCOMPARE(dialogs.dialogs[0].caption, application.Title());
    // The thrown text ends in a letter, so the dialog shows it with the full stop added by the
    // rule in errorDialogText_data().
    QCOMPARE(dialogs.dialogs[0].text, u"'x' is not a valid integer value."_s);

    // The loop goes on: queued work still runs, and the next click is handled too.
    bool ran = false;
    QTimer::singleShot(0, this, [&] { ran = true; });
    // QTRY_VERIFY runs the event loop while it waits, which is what lets the queued timer fire.
    QTRY_VERIFY(ran);
    testkit::click(form->button);
    // stepsDone is never cleared, so the second click makes it two entries, and the dialogs also
    // add up to two.
    QCOMPARE(form->stepsDone.size(), 2);
    QCOMPARE(dialogs.dialogs.size(), size_t(2));
}

void TestShell::creationHandlerErrorShowsOnceAndStartupGoesOn()
{
    TApplication application;
    RecordingDialogSink dialogs;
    application.setDialogSink(&dialogs);

    struct FailingAtCreate : FailingForm {
        // The handler is set in the constructor because CreateForm() both builds the window and
        // runs its creation handler, leaving no moment in between.
        FailingAtCreate() { failOnCreate(); }
    };
    FailingAtCreate *first = nullptr;
    FailingForm *second = nullptr;
    application.CreateForm(first);
    application.CreateForm(second);

    // The window whose handler failed is kept: its variable is set and it counts among the forms,
    // and the window after it is created as usual.
    QVERIFY(first && second);
    QCOMPARE(application.Forms().size(), size_t(2));
    QCOMPARE(first->stepsDone, QStringList({u"create"_s}));
    QCOMPARE(dialogs.dialogs.size(), size_t(1));
    QCOMPARE(dialogs.dialogs[0].text, u"Не вдається відкрити файл."_s);
    // Shown before anything is on screen.
    QVERIFY(!first->isVisible());
}

void TestShell::centredOnFirstShowOnly()
{
    TestProgram program;
    program.start();
    // The whole screen is the measure here, not the part left free by panels, which Qt reports
    // separately as availableGeometry().
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(Form1->frameGeometry().topLeft(),
             TForm::centredPosition(desktop, Form1->frameGeometry().size()));

    // Moved by the user, left and visited again: it stays where it was put.
    testkit::click(Form1->Button4);
    const QPoint aboutFirst = Form4->pos();
    QCOMPARE(aboutFirst, TForm::centredPosition(desktop, Form4->frameGeometry().size()));
    // Any shift away from the centre would do. If the window were centred again on its second
    // showing, the last check would find aboutFirst instead of the moved position.
    Form4->move(aboutFirst + QPoint(37, 21));
    testkit::click(Form4->Button2);
    QCOMPARE(Form1->frameGeometry().topLeft(),
             TForm::centredPosition(desktop, Form1->frameGeometry().size()));
    testkit::click(Form1->Button4);
    QCOMPARE(Form4->pos(), aboutFirst + QPoint(37, 21));
}

void TestShell::centredPosition_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("position");
    // Half of the free space goes on each side, rounded down: (1280 - 859) / 2 = 210.5 gives 210,
    // and (800 - 441) / 2 = 179.5 gives 179.
    QTest::newRow("fits") << QRect(0, 0, 1280, 800) << QSize(859, 441) << QPoint(210, 179);
    QTest::newRow("odd halves round down") << QRect(0, 0, 1281, 801) << QSize(860, 442) << QPoint(210, 179);
    // The free space is negative here, 800 - 1017 = -217 and 600 - 640 = -40, and the position
    // stops at 0 so that the top left corner stays on the desktop.
    QTest::newRow("wider than the desktop") << QRect(0, 0, 800, 600) << QSize(1017, 640) << QPoint(0, 0);
    // The desktop's own origin is added: 100 + (1000 - 400) / 2 = 400 and 50 + (700 - 300) / 2 =
    // 250.
    QTest::newRow("desktop not at the origin") << QRect(100, 50, 1000, 700) << QSize(400, 300)
                                               << QPoint(400, 250);
}

void TestShell::centredPosition()
{
    QFETCH(QRect, desktop);
    QFETCH(QSize, outer);
    QFETCH(QPoint, position);
    QCOMPARE(TForm::centredPosition(desktop, outer), position);
}

// These two windows open at fixed positions instead of being centred, so the expected points do
// not depend on the screen's size.
void TestShell::designedPlacement()
{
    TestProgram program;
    program.start();
    testkit::click(Form1->Button6);
    QCOMPARE(Form5->pos(), QPoint(160, 114));
    testkit::click(Form5->Button1);
    testkit::click(Form1->Button7);
    QCOMPARE(Form7->pos(), QPoint(273, 73));
}

void TestShell::activationOnlyWhenActiveWindowChanges()
{
    TApplication application;
    RecordingDialogSink dialogs;
    application.setDialogSink(&dialogs);
    FailingForm *menu = nullptr;
    FailingForm *lab = nullptr;
    application.CreateForm(menu);
    application.CreateForm(lab);
    menu->Show();
    QCOMPARE(menu->activations, 1);

    // Navigation activates the lab every time it is opened.
    lab->Show();
    menu->Hide();
    QCOMPARE(lab->activations, 1);
    lab->Hide();
    menu->Show();
    lab->Show();
    menu->Hide();
    QCOMPARE(lab->activations, 2);

    // Another program takes the focus and gives it back: no new activation.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(lab, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(lab, &activate);
    QCOMPARE(lab->activations, 2);

    // One of the program's own dialogs opens and closes: no new activation.
    QTimer::singleShot(50, this, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    QMessageBox::information(lab, u"labworks"_s, u"Повідомлення"_s);
    // Lets any activation events left over from closing the box arrive before the count is
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(lab->activations, 2);
    QCOMPARE(application.ActiveForm(), static_cast<TForm *>(lab));
}

void TestShell::closeRequestOnLabWindowReturnsToMenu_data()
{
    QTest::addColumn<QString>("open");
    QTest::newRow("circuit viewer") << u"Form1.Button3"_s;
    QTest::newRow("about") << u"Form1.Button4"_s;
}

// The window refuses the close request, so close() returns false, and it goes back to the menu
// instead. The program must keep running, with the menu as the only visible window.
void TestShell::closeRequestOnLabWindowReturnsToMenu()
{
    QFETCH(QString, open);
    TestProgram program;
    program.start();
    testkit::click(control(open));
    TForm *lab = program.visibleForms().constFirst();
    // Guards against a click that led nowhere; the close request below would otherwise go to the
    // menu itself.
    QVERIFY(lab != Form1);
    // The title bar's close box: the window goes and the menu comes back.
    QVERIFY(!lab->close());
    QCOMPARE(program.visibleForms(), QList<TForm *>({Form1}));
    QVERIFY(!program.application.Terminated());
}

void TestShell::exitButtonsEndTheLoop_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("form2StaysVisible");
    QTest::newRow("menu exit") << QStringList({u"Form1.Button2"_s}) << false;
    // The sets window's exit button does not hide the window first, so Form2 is still visible
    // right after the click.
    QTest::newRow("sets exit with the menu hidden") << QStringList({u"Form1.Button1"_s, u"Form2.Button4"_s})
                                                    << true;
}

void TestShell::exitButtonsEndTheLoop()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, form2StaysVisible);
    TestProgram program;
    bool form2Visible = false;
    QTimer::singleShot(0, this, [&] {
        for (const QString &path : clicks)
            testkit::click(control(path));
        // Read inside the timer, straight after the last click, because Form2 no longer exists
        // once Run() has returned.
        form2Visible = Form2->isVisible();
    });
    // Run() shows the menu, runs the loop until the exit button ends it, and
    // destroys the windows.
    QCOMPARE(program.application.Run(), 0);
    QVERIFY(program.application.Terminated());
    QCOMPARE(form2Visible, form2StaysVisible);
    QVERIFY(Form1 == nullptr);
}

void TestShell::processExitsWithZero()
{
    // The test program started again as a child that runs the real start-up and
    // presses "Вихід" (see main below).
    QProcess child;
    // The child's error output goes on to this process's own, where it can be read when the test
    // fails. Its standard output stays separate for the comparison below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {u"--child-exit"_s});
    // Also false if the child could not be started or is still running after 60 seconds, so the
    // exit checks below apply only to a finished process.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // trimmed() removes the line break that the child prints after the words.
    QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("menu shown"));
}

int main(int argc, char *argv[])
{
    // Checked before Qt Test sees the arguments, because it would reject an option it does not
    // know. This branch is also why main() is written by hand and not left to QTEST_MAIN.
    if (argc > 1 && qstrcmp(argv[1], "--child-exit") == 0) {
        QApplication qtApp(argc, argv);
        TApplication application;
        RecordingDialogSink dialogs;
        application.setDialogSink(&dialogs);
        CreateForms(application);
        // Queued before Run(), so it fires once the loop is going. By then the menu should be on
        // screen, and the printed words report whether it is.
        QTimer::singleShot(0, &application, [] {
            std::printf("%s\n", Form1->isVisible() ? "menu shown" : "menu hidden");
            // Output to a pipe is buffered, so it is flushed at once and does not depend on how
            // the process ends.
            std::fflush(stdout);
            testkit::click(Form1->Button2);
        });
        // Run()'s result becomes the exit code of the child process, which processExitsWithZero()
        // compares with 0.
        return application.Run();
    }
    QApplication app(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_shell.moc"
