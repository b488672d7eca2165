// The quiz window driven as a player drives it: the mouse goes through the window
// system's path (the topmost control under the pointer takes a press, a grabbed
// picture keeps the mouse until release), buttons are clicked, and the countdown
// ticks only when a test fires it.

#define QTEST_QPA_MOUSE_HANDLING

#include "Unit1.h"
#include "Unit6.h"
#include "form.h"
#include "testkit.h"

#include <QDir>
#include <QFile>
#include <QMoveEvent>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
const QStringList RunTimeFiles{u"0.bmp"_s, u"11.bmp"_s, u"ding.wav"_s,
                               u"tada.wav"_s, u"chord.wav"_s};

//! Records every place a widget is moved to.
class MoveLog : public QObject
{
public:
    explicit MoveLog(QWidget *w) { w->installEventFilter(this); }
    QList<QPoint> places;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Move)
            places.append(static_cast<QMoveEvent *>(e)->pos());
        return false;
    }
};
} // namespace

class TestQuizWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstOpening();
    void dragIntoFramesEnablesAnswerAtNextTick_data();
    void dragIntoFramesEnablesAnswerAtNextTick();
    void dragMovesTopThenLeft();
    void pictureInsideFrameCannotBeGrabbed();
    void higherPictureTakesThePress();
    void fullGame_data();
    void fullGame();
    void countdownAndTimeOutInRoundFour();
    void tickLengthCountsFromNextTick();
    void stopFreezes();
    void exitResets();
    void windowCloseRequestExitsLikeTheButton();
    void startMidGameRestarts();
    void missingPictureAtStartUp();
    void missingBellShowsOneDialogAndTheGameGoesOn();
    void missingEndSoundStillShowsTheMark();
    void missingPictureAtTimeOutStopsTheCountdown();

private:
    void openQuiz();
    //! Drags with the left button, or one finger when m_touch is set, from \a from
    //! to \a to (client coordinates).
    void drag(QPoint from, QPoint to);
    //! Clicks \a button with the mouse, or taps it when m_touch is set.
    void press(QWidget *button);
    //! Drags picture \a image by its centre so that it lies wholly in \a frame;
    //! \a slot puts a second picture beside the first.
    void putInFrame(TImage *image, TShape *frame, int slot = 0);
    void tick(int times = 1);
    //! Moves to a scratch folder holding only \a files of the run-time files.
    void runIn(const QStringList &files);

    std::unique_ptr<TestProgram> m_program;
    std::unique_ptr<QTemporaryDir> m_scratch;
    QPointingDevice *m_touchScreen = nullptr;
    bool m_touch = false;
    QString m_buildDir;
};

void TestQuizWindow::initTestCase()
{
    // Ticks come only from tick(): nothing in a test waits on the wall clock.
    TTimer::setEventLoopTicks(false);
    m_buildDir = QDir::currentPath();
    m_touchScreen = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    for (const QString &f : RunTimeFiles)
        QVERIFY2(QFile::exists(f), qPrintable(f + u" must lie in the working folder"_s));
}

void TestQuizWindow::cleanupTestCase()
{
    // Qt Test leaves the made-up touch screen to its maker.
    delete m_touchScreen;
}

void TestQuizWindow::init()
{
    m_program = std::make_unique<TestProgram>();
}

void TestQuizWindow::cleanup()
{
    m_touch = false;
    m_program.reset();
    QDir::setCurrent(m_buildDir);
    m_scratch.reset();
}

void TestQuizWindow::runIn(const QStringList &files)
{
    m_program.reset();
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    for (const QString &f : files)
        QVERIFY(QFile::copy(m_buildDir + u'/' + f, m_scratch->filePath(f)));
    QVERIFY(QDir::setCurrent(m_scratch->path()));
}

void TestQuizWindow::openQuiz()
{
    m_program->start();
    testkit::click(Form1->Button5);
    QVERIFY(Form6->isVisible());
}

void TestQuizWindow::drag(QPoint from, QPoint to)
{
    QWidget *client = Form6->client();
    if (m_touch) {
        QTest::touchEvent(client, m_touchScreen).press(0, from, client);
        for (int step = 1; step <= 4; ++step)
            QTest::touchEvent(client, m_touchScreen).move(0, from + (to - from) * step / 4, client);
        QTest::touchEvent(client, m_touchScreen).release(0, to, client);
        return;
    }
    testkit::drag(client, from, to);
}

void TestQuizWindow::press(QWidget *button)
{
    if (!m_touch)
        return testkit::click(button);
    const QPoint centre = button->rect().center();
    QTest::touchEvent(button, m_touchScreen).press(0, centre, button);
    QTest::touchEvent(button, m_touchScreen).release(0, centre, button);
}

void TestQuizWindow::putInFrame(TImage *image, TShape *frame, int slot)
{
    const QPoint grab = image->rect().center();
    const QPoint topLeft = frame->pos() + QPoint(10 + 140 * slot, 25);
    drag(image->pos() + grab, topLeft + grab);
    QCOMPARE(image->pos(), topLeft);
    QCOMPARE(image->Tag, 0);
}

void TestQuizWindow::tick(int times)
{
    for (int i = 0; i < times; ++i)
        Form6->Timer2->Fire();
}

void TestQuizWindow::firstOpening()
{
    openQuiz();
    QCOMPARE(Form6->Label2->Caption(), u"x=0 y=0 (x->y)"_s);
    QCOMPARE(Form6->Label3->Caption(), u"x=0 y=1 (x->y)"_s);
    for (TImage *image : {Form6->Image1, Form6->Image2, Form6->Image3, Form6->Image4}) {
        QVERIFY(image->isHidden());
        QVERIFY(!image->Picture().isNull()); // loaded already at creation
    }
    QCOMPARE(Form6->Gauge1->Progress(), 100);
    QVERIFY(!Form6->BitBtn1->isEnabled());
    QVERIFY(!Form6->Timer2->Enabled());
    QCOMPARE(Form6->game().RoundNo, 1);
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(0));
    // The reminder blinks, also while the window is hidden.
    const bool shown = !Form6->Label1->isHidden();
    Form6->Timer1->Fire();
    QCOMPARE(!Form6->Label1->isHidden(), !shown);
    testkit::click(Form6->BitBtn3);
    Form6->Timer1->Fire();
    QCOMPARE(!Form6->Label1->isHidden(), shown);
}

void TestQuizWindow::dragIntoFramesEnablesAnswerAtNextTick_data()
{
    QTest::addColumn<bool>("touch");
    QTest::newRow("mouse") << false;
    // A finger on a touch screen: a tap starts, a drag keeps the grabbed point.
    QTest::newRow("touch") << true;
}

void TestQuizWindow::dragIntoFramesEnablesAnswerAtNextTick()
{
    QFETCH(bool, touch);
    openQuiz();
    m_touch = touch;
    press(Form6->BitBtn2);
    QVERIFY(Form6->Timer2->Enabled());
    QVERIFY(Form6->Image2->isVisible());
    putInFrame(Form6->Image2, Form6->Shape1);
    tick();
    QVERIFY(!Form6->BitBtn1->isEnabled()); // one frame is not enough
    putInFrame(Form6->Image4, Form6->Shape2);
    QVERIFY(!Form6->BitBtn1->isEnabled()); // not at the drop ...
    tick();
    QVERIFY(Form6->BitBtn1->isEnabled()); // ... but at the next tick
    QCOMPARE(Form6->Gauge1->Progress(), 98);
    // Dropped wholly inside, a picture stays there.
    const QPoint placed = Form6->Image4->pos();
    drag(placed + QPoint(20, 20), placed + QPoint(20, 200));
    QCOMPARE(Form6->Image4->pos(), placed);
    press(Form6->BitBtn1);
    QCOMPARE(Form6->game().RoundNo, 2);
}

void TestQuizWindow::dragMovesTopThenLeft()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    TImage *image = Form6->Image1;
    const QPoint start = image->pos();
    const QPoint grab(10, 20);
    QWidget *client = Form6->client();
    QTest::mousePress(client, Qt::LeftButton, {}, start + grab);
    QCOMPARE(image->Tag, 1);
    QCOMPARE(QPoint(Form6->GrabX, Form6->GrabY), grab);
    MoveLog log(image);
    QTest::mouseMove(client, start + grab + QPoint(30, 40));
    QCOMPARE(log.places, (QList<QPoint>{start + QPoint(0, 40), start + QPoint(30, 40)}));
    QTest::mouseRelease(client, Qt::LeftButton, {}, start + grab + QPoint(30, 40));
    QCOMPARE(image->Tag, 0);
    // Released, the mouse moves it no more.
    QTest::mouseMove(client, start + grab + QPoint(60, 60));
    QCOMPARE(image->pos(), start + QPoint(30, 40));
}

void TestQuizWindow::pictureInsideFrameCannotBeGrabbed()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    putInFrame(Form6->Image3, Form6->Shape2);
    const QPoint inside = Form6->Image3->pos();
    drag(inside + QPoint(20, 20), inside + QPoint(20, 200));
    QCOMPARE(Form6->Image3->pos(), inside);
    QCOMPARE(Form6->Image3->Tag, 0);

    // A picture sticking out of a frame is still taken by its part outside.
    TImage *image = Form6->Image1;
    const QPoint frameBottom(Form6->Shape1->x() + 40, Form6->Shape1->geometry().bottom());
    drag(image->pos() + QPoint(10, 10), frameBottom + QPoint(10, -20));
    QCOMPARE(image->pos(), frameBottom + QPoint(0, -30));
    drag(image->pos() + QPoint(10, 60), image->pos() + QPoint(10, 160));
    QCOMPARE(image->pos(), frameBottom + QPoint(0, 70));
}

void TestQuizWindow::higherPictureTakesThePress()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    // Picture 1 dragged half over picture 2: picture 2 lies on top.
    TImage *low = Form6->Image1;
    TImage *high = Form6->Image2;
    drag(low->pos() + QPoint(5, 5), high->pos() + QPoint(45, 5));
    QCOMPARE(low->pos(), high->pos() + QPoint(40, 0));
    const QPoint highHome = high->pos();
    drag(high->pos() + QPoint(60, 30), high->pos() + QPoint(60, 130));
    QCOMPARE(high->pos(), highHome + QPoint(0, 100));
    QCOMPARE(low->pos(), highHome + QPoint(40, 0));
}

void TestQuizWindow::fullGame_data()
{
    // Per round the pictures dropped into frame 1 and frame 2, as "frame 1/frame 2".
    // "2/4", "2/1", "2/4", "2/1" show the captions' values; "1/3" never does.
    // "1/4", "2/14", "2/14", "4/1" are the rounds' stored answer pairs (1,4),
    // (2,4), (2,4), (2,3): every card of rounds 1 to 3 placed so is a wrong answer
    // and counts nothing, round 4's is right.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QString>("message");
    QTest::newRow("four right") << QStringList{u"2/4"_s, u"2/1"_s, u"2/4"_s, u"2/1"_s} << u"tada.wav"_s
                                << u"Ви набрали 100 балів із 100"_s;
    QTest::newRow("two right") << QStringList{u"2/4"_s, u"1/3"_s, u"1/3"_s, u"2/1"_s} << u"chord.wav"_s
                               << u"Ви набрали 50 балів із 100"_s;
    QTest::newRow("none right") << QStringList{u"1/3"_s, u"1/3"_s, u"1/3"_s, u"1/3"_s} << u"chord.wav"_s
                                << u"Ви набрали 0 балів із 100"_s;
    QTest::newRow("by the stored pairs") << QStringList{u"1/4"_s, u"2/14"_s, u"2/14"_s, u"4/1"_s} << u"chord.wav"_s
                                         << u"Ви набрали 25 балів із 100"_s;
}

void TestQuizWindow::fullGame()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, sound);
    QFETCH(QString, message);
    openQuiz();
    testkit::click(Form6->BitBtn2);
    TImage *images[] = {Form6->Image1, Form6->Image2, Form6->Image3, Form6->Image4};
    TShape *frames[] = {Form6->Shape1, Form6->Shape2};
    for (int round = 1; round <= 4; ++round) {
        QCOMPARE(Form6->game().RoundNo, round);
        tick(7);
        const QStringList perFrame = answers[round - 1].split(u'/');
        for (int frame = 0; frame < 2; ++frame)
            for (int slot = 0; slot < perFrame[frame].size(); ++slot)
                putInFrame(images[perFrame[frame][slot].digitValue() - 1], frames[frame], slot);
        tick();
        QVERIFY(Form6->BitBtn1->isEnabled());
        testkit::click(Form6->BitBtn1);
        QVERIFY(!Form6->BitBtn1->isEnabled());
        if (round < 4) {
            QCOMPARE(Form6->Gauge1->Progress(), 100);
            QCOMPARE(images[0]->pos(), QPoint(Form6->HomeLeft[0], Form6->HomeTop[0]));
        }
    }
    QCOMPARE(Form6->game().RoundNo, 5);
    QCOMPARE(m_program->sounds.played, QStringList{sound});
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
    const RecordedDialog &shown = m_program->dialogs.dialogs.front();
    QCOMPARE(shown.kind, RecordedDialog::Information);
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.caption, m_program->application.Title());
    QVERIFY(!Form6->Timer1->Enabled());
    QVERIFY(!Form6->Timer2->Enabled());
    QCOMPARE(Form6->Label2->Caption(), u"x=1 y=0 (x|y)"_s);

    // The reminder stays frozen for good, in later games too.
    const bool reminder = Form6->Label1->isHidden();
    testkit::click(Form6->BitBtn2);
    QVERIFY(Form6->Timer2->Enabled());
    QVERIFY(!Form6->Timer1->Enabled());
    Form6->Timer1->Fire();
    QCOMPARE(Form6->Label1->isHidden(), reminder);
}

void TestQuizWindow::countdownAndTimeOutInRoundFour()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    tick();
    QCOMPARE(Form6->Gauge1->PercentDone(), 99);
    tick(98);
    QCOMPARE(Form6->Gauge1->Progress(), 1);
    QVERIFY(m_program->sounds.played.isEmpty());
    tick();
    QCOMPARE(m_program->sounds.played, QStringList{u"ding.wav"_s});
    QCOMPARE(Form6->game().RoundNo, 2);
    QCOMPARE(Form6->Gauge1->Progress(), 100);
    QCOMPARE(Form6->Label2->Caption(), u"x=1 y=0 (x->y)"_s);

    tick(300);
    QCOMPARE(Form6->game().RoundNo, 5);
    // The time-out sound first, then the end sound; a nought has the chord.
    const QString ding = u"ding.wav"_s;
    QCOMPARE(m_program->sounds.played, (QStringList{ding, ding, ding, ding, u"chord.wav"_s}));
    QCOMPARE(Form6->Gauge1->Progress(), 0);
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
    QCOMPARE(m_program->dialogs.dialogs.front().text, u"Ви набрали 0 балів із 100"_s);
    tick(5); // stopped: no further tick
    QCOMPARE(m_program->sounds.played.size(), 5);
}

void TestQuizWindow::tickLengthCountsFromNextTick()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    // Nothing can be typed; only the arrow keys change the tick length.
    Form6->SpinEdit1->setFocus();
    QTest::keyClicks(Form6->SpinEdit1, u"7"_s);
    QCOMPARE(Form6->SpinEdit1->Value(), 1);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(Form6->SpinEdit1, Qt::Key_Up);
    QCOMPARE(Form6->SpinEdit1->Value(), 10);
    QCOMPARE(Form6->Timer2->Interval(), 100);
    tick();
    QCOMPARE(Form6->Timer2->Interval(), 1000);
    QCOMPARE(Form6->Gauge1->Progress(), 99);
}

void TestQuizWindow::stopFreezes()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    tick(10);
    testkit::click(Form6->Button1);
    QVERIFY(!Form6->Timer2->Enabled());
    putInFrame(Form6->Image2, Form6->Shape1);
    putInFrame(Form6->Image4, Form6->Shape2);
    tick(5);
    QCOMPARE(Form6->Gauge1->Progress(), 90);
    QVERIFY(!Form6->BitBtn1->isEnabled());
    QCOMPARE(Form6->game().RoundNo, 1);
    // "Пуск" starts it again.
    testkit::click(Form6->BitBtn2);
    tick();
    QVERIFY(!Form6->BitBtn1->isEnabled()); // the pictures went home
    QCOMPARE(Form6->Gauge1->Progress(), 99);
}

void TestQuizWindow::exitResets()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    putInFrame(Form6->Image2, Form6->Shape1);
    putInFrame(Form6->Image4, Form6->Shape2);
    tick(20);
    QVERIFY(Form6->BitBtn1->isEnabled());
    const QPoint left = Form6->Image2->pos();
    testkit::click(Form6->BitBtn3);
    QVERIFY(!Form6->isVisible());
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form1});
    QVERIFY(!Form6->Timer2->Enabled());
    QCOMPARE(Form6->game().RoundNo, 0);
    QCOMPARE(Form6->game().Score, 0);
    QVERIFY(Form6->Label2->Caption().isEmpty());
    QVERIFY(Form6->Label3->Caption().isEmpty());
    QCOMPARE(Form6->Gauge1->Progress(), 100);
    QVERIFY(Form6->Image2->isHidden());
    QCOMPARE(Form6->Image2->pos(), left);
    tick(200); // hidden and stopped: no sound, no round
    QVERIFY(m_program->sounds.played.isEmpty());

    // "Готово" kept its state: an answer now has no round and does not count,
    // and the next round's set-up prepares round 1.
    testkit::click(Form1->Button5);
    QVERIFY(Form6->BitBtn1->isEnabled());
    testkit::click(Form6->BitBtn1);
    QCOMPARE(Form6->game().RoundNo, 1);
    QCOMPARE(Form6->game().Score, 0);
    QCOMPARE(Form6->Label2->Caption(), u"x=0 y=0 (x->y)"_s);
    QVERIFY(Form6->Image2->isHidden());
    QCOMPARE(Form6->Image2->pos(), QPoint(Form6->HomeLeft[1], Form6->HomeTop[1]));
}

void TestQuizWindow::windowCloseRequestExitsLikeTheButton()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    tick(3);
    Form6->close();
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form1});
    QVERIFY(!Form6->Timer2->Enabled());
    QCOMPARE(Form6->game().RoundNo, 0);
    QVERIFY(Form6->Label2->Caption().isEmpty());
    QVERIFY(Form6->Image1->isHidden());
}

void TestQuizWindow::startMidGameRestarts()
{
    openQuiz();
    testkit::click(Form6->BitBtn2);
    putInFrame(Form6->Image2, Form6->Shape1);
    putInFrame(Form6->Image4, Form6->Shape2);
    tick();
    testkit::click(Form6->BitBtn1);
    QCOMPARE(Form6->game().Score, 1);
    QCOMPARE(Form6->game().RoundNo, 2);
    tick(30);
    putInFrame(Form6->Image3, Form6->Shape1);
    testkit::click(Form6->BitBtn2);
    QCOMPARE(Form6->game().RoundNo, 1);
    QCOMPARE(Form6->game().Score, 0);
    QCOMPARE(Form6->Gauge1->Progress(), 100);
    QCOMPARE(Form6->Label3->Caption(), u"x=0 y=1 (x->y)"_s);
    QCOMPARE(Form6->Image3->pos(), QPoint(Form6->HomeLeft[2], Form6->HomeTop[2]));
    QVERIFY(Form6->Timer2->Enabled());
}

void TestQuizWindow::missingPictureAtStartUp()
{
    runIn({u"11.bmp"_s, u"ding.wav"_s, u"tada.wav"_s,
           u"chord.wav"_s});
    m_program = std::make_unique<TestProgram>();
    QCOMPARE(m_program->application.Forms().size(), size_t(7));
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
    QCOMPARE(m_program->dialogs.dialogs.front().kind, RecordedDialog::Error);
    QVERIFY(m_program->dialogs.dialogs.front().text.contains(u"\"0.bmp\""_s));
    // The set-up stopped at picture 1: the captions are set, nothing is loaded.
    QCOMPARE(Form6->Label2->Caption(), u"x=0 y=0 (x->y)"_s);
    QVERIFY(Form6->Image1->Picture().isNull());
    QVERIFY(Form6->Image2->Picture().isNull());
    m_program->start();
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form1});
}

void TestQuizWindow::missingBellShowsOneDialogAndTheGameGoesOn()
{
    runIn({u"0.bmp"_s, u"11.bmp"_s});
    m_program = std::make_unique<TestProgram>();
    openQuiz();
    testkit::click(Form6->BitBtn2);
    tick(100);
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
    QVERIFY(m_program->dialogs.dialogs.front().text.contains(u"\"ding.wav\""_s));
    QVERIFY(m_program->sounds.played.isEmpty());
    // The silent time-out still set up round 2, and the countdown goes on.
    QCOMPARE(Form6->game().RoundNo, 2);
    QCOMPARE(Form6->Gauge1->Progress(), 100);
    QVERIFY(Form6->Timer2->Enabled());
    tick(50);
    QCOMPARE(Form6->Gauge1->Progress(), 50);
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));

    // With the sound back, "Пуск" plays a new game.
    QVERIFY(QFile::copy(m_buildDir + u"/ding.wav"_s, u"ding.wav"_s));
    testkit::click(Form6->BitBtn2);
    QCOMPARE(Form6->Gauge1->Progress(), 100);
    tick(100);
    QCOMPARE(m_program->sounds.played, QStringList{u"ding.wav"_s});
    QCOMPARE(Form6->game().RoundNo, 2);
}

void TestQuizWindow::missingEndSoundStillShowsTheMark()
{
    runIn({u"0.bmp"_s, u"11.bmp"_s, u"ding.wav"_s});
    m_program = std::make_unique<TestProgram>();
    openQuiz();
    testkit::click(Form6->BitBtn2);
    tick(399);
    QVERIFY(m_program->dialogs.dialogs.empty());
    QCOMPARE(m_program->sounds.played.size(), 3);
    QVERIFY(m_program->sounds.playing);
    // Round 4 times out: "ding.wav" sounds, then a mark of 0 asks for "chord.wav",
    // which cannot be opened. The error is shown without the time-out sound
    // playing on under it, and the mark follows it.
    tick();
    QCOMPARE(Form6->game().RoundNo, 5);
    QCOMPARE(m_program->sounds.played.size(), 4);
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(2));
    QCOMPARE(m_program->dialogs.dialogs.front().kind, RecordedDialog::Error);
    QVERIFY(m_program->dialogs.dialogs.front().text.contains(u"\"chord.wav\""_s));
    QCOMPARE(m_program->dialogs.dialogs.back().kind, RecordedDialog::Information);
    QCOMPARE(m_program->dialogs.dialogs.back().text, u"Ви набрали 0 балів із 100"_s);
    QVERIFY(!m_program->sounds.playing);
}

void TestQuizWindow::missingPictureAtTimeOutStopsTheCountdown()
{
    runIn(RunTimeFiles);
    m_program = std::make_unique<TestProgram>();
    openQuiz();
    testkit::click(Form6->BitBtn2);
    const QPixmap before = Form6->Image2->Picture();
    // Round 2 loads "11.bmp" first and "0.bmp" second.
    QVERIFY(QFile::remove(u"0.bmp"_s));
    tick(100);
    QCOMPARE(m_program->sounds.played, QStringList{u"ding.wav"_s});
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
    QVERIFY(m_program->dialogs.dialogs.front().text.contains(u"\"0.bmp\""_s));
    QCOMPARE(Form6->game().RoundNo, 2);
    QCOMPARE(Form6->Label2->Caption(), u"x=1 y=0 (x->y)"_s);
    // Picture 1 holds round 2's file, picture 2 kept round 1's; the gauge stays empty.
    QCOMPARE(Form6->Image1->Picture().width(), 97);
    QCOMPARE(Form6->Image2->Picture().cacheKey(), before.cacheKey());
    QCOMPARE(Form6->Gauge1->Progress(), 0);
    QVERIFY(!Form6->Timer2->Enabled());
    tick(10);
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
}

QTEST_MAIN(TestQuizWindow)
#include "test_quiz_window.moc"
