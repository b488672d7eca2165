// The program without a mouse: buttons click on Enter as on Space, the message
// boxes close with Enter, and the quiz is played from the keyboard alone (Tab to
// a picture, "1" or "2" puts it into a frame) or through a screen reader's
// actions. Keys go through the window, so the focus chain routes them.

#include "Unit1.h"
#include "Unit6.h"
#include "sinks.h"
#include "testkit.h"
#include "timer.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <array>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
//! The digit each round's left and right caption works out to: what a player who
//! reads the captions puts into frame 1 and frame 2.
constexpr std::array<std::array<int, 2>, 4> FrameDigits{{{1, 1}, {0, 1}, {1, 1}, {1, 0}}};

QString accessibleName(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

//! The digit a quiz picture says it shows through its accessible name.
int digitOf(TImage *image)
{
    const QString name = accessibleName(image);
    return name.startsWith(u"Картка "_s) ? name.mid(7).toInt() : -1;
}

//! The frame (1 or 2) a picture of \a digit goes to in round \a round, or 0 when it
//! belongs in neither; \a alternate shares the pictures between two frames of one
//! digit.
int frameFor(int round, int digit, bool &alternate)
{
    const std::array<int, 2> wanted = FrameDigits[round - 1];
    if (wanted[0] == digit && wanted[1] == digit) {
        alternate = !alternate;
        return alternate ? 1 : 2;
    }
    if (wanted[0] == digit)
        return 1;
    if (wanted[1] == digit)
        return 2;
    return 0;
}

bool inFrame(TImage *image, int frame)
{
    const QRect shape = (frame == 1 ? Form6->Shape1 : Form6->Shape2)->geometry();
    return shape.contains(image->geometry());
}
} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void buttonsClickOnKeys_data();
    void buttonsClickOnKeys();
    void heldEnterClicksOnce();
    void messageBoxesCloseWithEnter_data();
    void messageBoxesCloseWithEnter();
    void picturesFollowTheDesignedTabOrder();
    void keysPutPicturesIntoFreePlaces();
    void keyboardGame();
    void accessibleActionsGame();
    void disabledFocusGoesNowhere_data();
    void disabledFocusGoesNowhere();

private:
    void openQuiz();
    //! Presses and releases \a key in the active window, as a keyboard does.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    //! Tabs forward until \a target has the focus.
    void tabTo(QWidget *target);
    void tick(int times = 1);
    //! Plays the four rounds as a player who reads the captions: \a put moves a
    //! picture into frame 1 or 2, \a answer presses "Готово"; the mark must be 100.
    void playRightly(const std::function<void(TImage *, int)> &put, const std::function<void()> &answer);

    std::unique_ptr<TestProgram> m_program;
};

void TestKeyboard::initTestCase()
{
    // Ticks come only from tick(): nothing waits on the wall clock.
    TTimer::setEventLoopTicks(false);
}

void TestKeyboard::init()
{
    m_program = std::make_unique<TestProgram>();
}

void TestKeyboard::cleanup()
{
    m_program.reset();
}

void TestKeyboard::openQuiz()
{
    m_program->start();
    testkit::click(Form1->Button5);
    QVERIFY(Form6->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), Form6);
}

void TestKeyboard::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // With no control focused, the key goes to the active window, as on a desktop.
    QWidget *window = QApplication::focusWidget() ? QApplication::focusWidget()->window() : QApplication::activeWindow();
    QVERIFY(window);
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

void TestKeyboard::tabTo(QWidget *target)
{
    for (int presses = 0; presses < 20 && QApplication::focusWidget() != target; ++presses)
        press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);
}

void TestKeyboard::tick(int times)
{
    for (int i = 0; i < times; ++i)
        Form6->Timer2->Fire();
}

void TestKeyboard::buttonsClickOnKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestKeyboard::buttonsClickOnKeys()
{
    QFETCH(int, key);
    m_program->start();
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    // "Математична логіка", reached by Tab in the menu's designed order.
    tabTo(Form1->Button5);
    press(Qt::Key(key));
    QVERIFY(Form6->isVisible());
    QVERIFY(Form1->isHidden());
    QTRY_COMPARE(QApplication::activeWindow(), Form6);

    tabTo(Form6->BitBtn2);
    press(Qt::Key(key));
    QVERIFY(Form6->Timer2->Enabled());
    QCOMPARE(Form6->game().RoundNo, 1);
    tabTo(Form6->Button1);
    press(Qt::Key(key));
    QVERIFY(!Form6->Timer2->Enabled());
}

void TestKeyboard::heldEnterClicksOnce()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    tabTo(Form6->Button1);
    QWindow *window = Form6->windowHandle();
    QTest::sendKeyEvent(QTest::Press, window, Qt::Key_Return, u'\r', Qt::NoModifier);
    QVERIFY(!Form6->Timer2->Enabled());
    // "Стоп" once more, by the key's repeat: the countdown started meanwhile stays.
    Form6->Timer2->setEnabled(true);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, true);
    QApplication::sendEvent(Form6->Button1, &repeated);
    QVERIFY(Form6->Timer2->Enabled());
    QTest::sendKeyEvent(QTest::Release, window, Qt::Key_Return, u'\r', Qt::NoModifier);
    QVERIFY(Form6->Timer2->Enabled());
}

void TestKeyboard::messageBoxesCloseWithEnter_data()
{
    QTest::addColumn<bool>("error");
    QTest::newRow("error dialog") << true;
    QTest::newRow("result message") << false;
}

void TestKeyboard::messageBoxesCloseWithEnter()
{
    QFETCH(bool, error);
    m_program->start();
    // The real boxes this time, answered from inside their own event loop.
    QtDialogSink boxes;
    QString shown;
    bool closedByHand = false;
    // Polls from inside the box's loop: Enter once the box is up; a box still up
    // at the next poll is closed by hand, so that the test ends, and fails below.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (shown.isEmpty()) {
            shown = box->text();
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        } else {
            closedByHand = true;
            box->reject();
        }
    });
    poll.start(0);
    if (error)
        boxes.error(Form1, m_program->application.Title(), u"'' is not a valid integer value."_s);
    else
        boxes.information(Form1, m_program->application.Title(), u"Ви набрали 100 балів із 100"_s);
    QVERIFY(!shown.isEmpty());
    QVERIFY2(!closedByHand, "Enter did not close the box");
}

void TestKeyboard::picturesFollowTheDesignedTabOrder()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    Form6->SpinEdit1->setFocus();
    QWidget *spinBox = QApplication::focusWidget(); // the spin box's own line edit
    QVERIFY(spinBox);
    QList<QWidget *> reached;
    for (int presses = 0; presses < 8; ++presses) {
        press(Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    // "Готово" is disabled and the media player hidden: Tab passes them by.
    const QList<QWidget *> expected{Form6->BitBtn3, Form6->BitBtn2, Form6->Button1, Form6->Image1,
                                    Form6->Image2,  Form6->Image3,  Form6->Image4,  spinBox};
    QCOMPARE(reached, expected);
    // Hidden pictures are not reached: after "Вихід" and back, Tab skips them.
    testkit::click(Form6->BitBtn3);
    testkit::click(Form1->Button5);
    QTRY_COMPARE(QApplication::activeWindow(), Form6);
    Form6->Button1->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), spinBox);
}

void TestKeyboard::keysPutPicturesIntoFreePlaces()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    TImage *images[] = {Form6->Image1, Form6->Image2, Form6->Image3, Form6->Image4};
    // Three pictures fit side by side in a frame, none covering another.
    for (int i = 0; i < 3; ++i) {
        tabTo(images[i]);
        press(Qt::Key_1);
        QVERIFY2(inFrame(images[i], 1), qPrintable(QString::number(i + 1)));
        for (int j = 0; j < i; ++j)
            QVERIFY(!images[i]->geometry().intersects(images[j]->geometry()));
    }
    // A fourth finds no room and stays home.
    const QPoint home(Form6->HomeLeft[3], Form6->HomeTop[3]);
    tabTo(images[3]);
    press(Qt::Key_1);
    QCOMPARE(images[3]->pos(), home);
    // The keypad's digits and the second frame.
    press(Qt::Key_2, Qt::KeypadModifier);
    QVERIFY(inFrame(images[3], 2));
    // A picture lying in a frame stays, as the mouse cannot take it either.
    const QPoint placed = images[0]->pos();
    tabTo(images[0]);
    press(Qt::Key_2);
    QCOMPARE(images[0]->pos(), placed);
    QCOMPARE(images[0]->Tag, 0);
    // "Готово" comes at the next tick, as after a drop.
    QVERIFY(!Form6->BitBtn1->isEnabled());
    tick();
    QVERIFY(Form6->BitBtn1->isEnabled());
}

void TestKeyboard::playRightly(const std::function<void(TImage *, int)> &put, const std::function<void()> &answer)
{
    TImage *images[] = {Form6->Image1, Form6->Image2, Form6->Image3, Form6->Image4};
    for (int round = 1; round <= 4; ++round) {
        QCOMPARE(Form6->game().RoundNo, round);
        tick(3);
        bool alternate = false;
        for (TImage *image : images) {
            const int frame = frameFor(round, digitOf(image), alternate);
            if (frame == 0)
                continue;
            put(image, frame);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(inFrame(image, frame));
        }
        tick();
        answer();
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(Form6->game().RoundNo, round + 1);
    }
    QCOMPARE(m_program->sounds.played, QStringList{u"tada.wav"_s});
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
    QCOMPARE(m_program->dialogs.dialogs.front().text, u"Ви набрали 100 балів із 100"_s);
}

void TestKeyboard::keyboardGame()
{
    openQuiz();
    tabTo(Form6->BitBtn2);
    press(Qt::Key_Space);
    playRightly(
        [this](TImage *image, int frame) {
            tabTo(image);
            press(frame == 1 ? Qt::Key_1 : Qt::Key_2);
        },
        [this] {
            tabTo(Form6->BitBtn1);
            const int round = Form6->game().RoundNo;
            press(Qt::Key_Space);
            // "Готово" is disabled for the next round, and its focus goes nowhere:
            // a second Space, as an impatient pupil presses it, leaves nothing.
            QCOMPARE(QApplication::focusWidget(), nullptr);
            press(Qt::Key_Space);
            QVERIFY(Form6->isVisible());
            QCOMPARE(Form6->game().RoundNo, round + 1);
            QCOMPARE(QApplication::focusWidget(), nullptr);
        });
}

void TestKeyboard::accessibleActionsGame()
{
    openQuiz();
    const auto act = [](QWidget *w, const QString &action) {
        QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(w)->actionInterface();
        QVERIFY(actions);
        QVERIFY2(actions->actionNames().contains(action), qPrintable(actions->actionNames().join(u',')));
        actions->doAction(action);
    };
    // Qt's buttons press themselves a moment after the action, as if animated.
    act(Form6->BitBtn2, QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(Form6->Image1->isVisible());
    playRightly(
        [&act](TImage *image, int frame) {
            const QString action = u"У рамку %1"_s.arg(frame);
            act(image, action);
            const QStringList keys =
                QAccessible::queryAccessibleInterface(image)->actionInterface()->keyBindingsForAction(action);
            QCOMPARE(keys, QStringList{QString::number(frame)});
        },
        [&act] { act(Form6->BitBtn1, QAccessibleActionInterface::pressAction()); });
}

void TestKeyboard::disabledFocusGoesNowhere_data()
{
    // Each control as the program could disable it while it has the focus; Qt
    // would hand the focus on to the next one in the chain.
    QTest::addColumn<QString>("control");
    QTest::newRow("Готово (next: Вихід)") << u"BitBtn1"_s;
    QTest::newRow("Пуск (next: Стоп)") << u"BitBtn2"_s;
    QTest::newRow("Стоп (next: the first card)") << u"Button1"_s;
    QTest::newRow("the first card") << u"Image1"_s;
    QTest::newRow("the tick length") << u"SpinEdit1"_s;
}

void TestKeyboard::disabledFocusGoesNowhere()
{
    QFETCH(QString, control);
    openQuiz();
    testkit::click(Form6->BitBtn2);
    const QMap<QString, QWidget *> controls{{u"BitBtn1"_s, Form6->BitBtn1}, {u"BitBtn2"_s, Form6->BitBtn2},
                                            {u"Button1"_s, Form6->Button1}, {u"Image1"_s, Form6->Image1},
                                            {u"SpinEdit1"_s, Form6->SpinEdit1}};
    QWidget *widget = controls.value(control);
    QVERIFY(widget);
    widget->setEnabled(true);
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus() || widget->isAncestorOf(QApplication::focusWidget()));
    widget->setEnabled(false);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QCOMPARE(QApplication::activeWindow(), Form6);
    // The pupil moves it: Tab starts the window's chain again.
    press(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->window(), Form6);
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
