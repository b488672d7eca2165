// The set operations lab: the club sets model's listings, and the window driven
// through its real buttons and boxes inside the whole program.

#include "Unit1.h"
#include "Unit2.h"
#include "sets_model.h"
#include "testkit.h"

#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

using sets::PupilSet;
// Lets a PupilSet travel inside a QVariant, which is how Qt Test stores the rows behind
// addColumn<PupilSet> and QFETCH. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(sets::PupilSet)

namespace {

// The expected listings are written out by hand in pupil index order, so they check the model
// without relying on it. These four are pupils 0, 3, 4 and 6.
const QStringList InformaticsNames{u"Тарас Гнатюк"_s, u"Ковтун Ярема"_s,
                                   u"Бойко Назар"_s, u"Гордієнко Юрій"_s};
const QStringList MathematicsNames{u"Олійник Богдан"_s, u"Савчук Ірина"_s,
                                   u"Лисенко Марта"_s};
const QStringList ChemistryNames{u"Олійник Богдан"_s, u"Лисенко Марта"_s};
// A literal copy of the model's task lines. The list has three entries: the two adjacent literals
// in the middle join into one string, and the space before the break belongs to it.
const QStringList TaskText{
    u"У класі є 7 учнів, які входять до чотирьох гуртків їхньої школи."_s,
    u"Побудувати чотири множини(мова англійська), які складаються з різних комбінацій "
                   u"елементів цього списку."_s,
    u"Вивести на екран назви обєктів, які входять тільки до другої і четвертої множин."_s,
};

// Gives the text a box should hold after several presses: whole copies of the lines one after
// another, and an empty list for zero times.
QStringList repeated(const QStringList &lines, int times)
{
    QStringList all;
    for (int i = 0; i < times; ++i)
        all += lines;
    return all;
}

//! Types \a text into \a widget key by key, Return for each line break. (keyClicks
//! only knows Latin-1 keys; a pupil types Cyrillic.)
void typeText(QWidget *widget, const QString &text)
{
    // Walks UTF-16 units, one key event each. The Cyrillic letters used here are one unit each; a
    // character outside the basic plane would be split into two events.
    for (const QChar ch : text) {
        if (ch == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

} // namespace

// Qt Test runs the private slots in order and repeats a slot for each row of its _data partner,
// with init and cleanup around each row. Every test therefore starts with a fresh program, the
// model tests included, and no box text carries over. Window tests call openLab first, then drive
// Form2 with clicks and keys and compare what the memos hold.
class TestSets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The model.
    void listing_data();
    void listing();
    void clubMasks_data();
    void clubMasks();
    void taskLines();
    void outOfRangeIndices();

    // The window.
    void init();
    void cleanup();
    void firstVisitIsEmpty();
    void pressesAppend_data();
    void pressesAppend();
    void typedTextStaysAndNamesFollow_data();
    void typedTextStaysAndNamesFollow();
    void undoNeverTakesTheProgramsLines_data();
    void undoNeverTakesTheProgramsLines();
    void taskAndResultBoxesRejectTyping();
    void boxesShowTheNewestLines();
    void backAndReturnKeepsEveryBox();
    void exitEndsTheLoop();
    void layoutAndLook();

private:
    //! Opens the lab from the main menu as a user would. \returns false on failure
    //! (already reported).
    bool openLab();
    // Owns the running program from init to cleanup. The global Form pointers used by the tests
    // refer to its windows, so use them only while it is alive.
    std::unique_ptr<TestProgram> m_program;
};

void TestSets::listing_data()
{
    // The column names must match the variable names in the QFETCH lines of the test, since the
    // lookup is by that string.
    QTest::addColumn<PupilSet>("set");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("set 1") << sets::ClubSets[1] << InformaticsNames;
    QTest::newRow("set 2") << sets::ClubSets[2] << MathematicsNames;
    // Club sets 1 and 3 have the same members, so both rows expect the same names.
    QTest::newRow("set 3 = set 1") << sets::ClubSets[3] << InformaticsNames;
    QTest::newRow("set 4") << sets::ClubSets[4] << ChemistryNames;
    // Pupils 1 and 5 are in both operands and must come once.
    QTest::newRow("result") << sets::ResultSet() << MathematicsNames;
    QTest::newRow("empty") << PupilSet{} << QStringList{};
    // All seven pupils, which fixes the index of each name: the first is pupil 0, the last pupil
    // 6.
    QTest::newRow("full, index order") << PupilSet::all()
                                       << QStringList{u"Тарас Гнатюк"_s, u"Олійник Богдан"_s,
                                                      u"Савчук Ірина"_s, u"Ковтун Ярема"_s,
                                                      u"Бойко Назар"_s, u"Лисенко Марта"_s,
                                                      u"Гордієнко Юрій"_s};
    // Written out of order: the listing still follows the index.
    QTest::newRow("written backwards") << PupilSet{6, 2, 0} << QStringList{u"Тарас Гнатюк"_s,
                                                                          u"Савчук Ірина"_s,
                                                                          u"Гордієнко Юрій"_s};
}

void TestSets::listing()
{
    QFETCH(PupilSet, set);
    QFETCH(QStringList, lines);
    QCOMPARE(sets::ListMembers(set), lines);
    // The model keeps nothing between calls.
    QCOMPARE(sets::ListMembers(set), lines);
}

void TestSets::clubMasks_data()
{
    QTest::addColumn<PupilSet>("set");
    QTest::addColumn<int>("mask");
    // Bit i of the mask stands for pupil i: 0x59 is binary 1011001, so pupils 0, 3, 4 and 6.
    // Likewise 0x26 is pupils 1, 2 and 5, and 0x22 is pupils 1 and 5.
    QTest::newRow("set 1") << sets::ClubSets[1] << 0x59;
    QTest::newRow("set 2") << sets::ClubSets[2] << 0x26;
    QTest::newRow("set 3") << sets::ClubSets[3] << 0x59;
    QTest::newRow("set 4") << sets::ClubSets[4] << 0x22;
    // Equal to set 2, because set 4 brings nothing new: 0x26 | 0x22 is 0x26.
    QTest::newRow("result") << sets::ResultSet() << 0x26;
    QTest::newRow("full") << PupilSet::all() << 0x7f;
}

void TestSets::clubMasks()
{
    QFETCH(PupilSet, set);
    QFETCH(int, mask);
    // The cast gives both sides the type int, as QCOMPARE wants equal types and the column is
    // declared int.
    QCOMPARE(int(set.mask()), mask);
}

void TestSets::taskLines()
{
    QStringList lines;
    // The model hands out string views; each is copied into a QString so that the whole list can
    // be compared at once.
    for (const QStringView line : sets::TaskLines)
        lines.append(line.toString());
    QCOMPARE(lines, TaskText);
    // Lengths in UTF-16 units. They still catch a lost space or letter when the same slip is made
    // in both the model and TaskText.
    QCOMPARE(lines.at(0).size(), 64);
    QCOMPARE(lines.at(1).size(), 103);
    QCOMPARE(lines.at(2).size(), 80);
}

void TestSets::outOfRangeIndices()
{
    // Club sets are numbered from 1 to 4, so 0 and 5 are the nearest bad indices on either side.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, sets::ClubSets[0]);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, sets::ClubSets[5]);
    // Pupil indices run from 0 to 6. Building a set from an index outside that range throws,
    // whereas contains merely answers false for it.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (PupilSet{7}));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (PupilSet{-1}));
    QVERIFY(!PupilSet::all().contains(7));
    QVERIFY(!PupilSet::all().contains(-1));
}

void TestSets::init()
{
    m_program = std::make_unique<TestProgram>();
}

void TestSets::cleanup()
{
    // Destroys the program here and not at the next init, so its windows are gone before another
    // one is built. Qt Test calls cleanup after a failed test too.
    m_program.reset();
}

bool TestSets::openLab()
{
    m_program->start();
    testkit::click(Form1->Button1);
    // On failure QCOMPARE and QVERIFY execute a plain return, which a function returning bool
    // cannot contain. The lambda takes that return, and currentTestFailed then turns the outcome
    // into the result. Callers wrap openLab in QVERIFY so that they stop as well.
    [&] {
        QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form2});
        // The later focus checks and key input need the window to be active, which may come some
        // time after it is shown.
        QVERIFY(QTest::qWaitForWindowActive(Form2));
    }();
    return !QTest::currentTestFailed();
}

void TestSets::firstVisitIsEmpty()
{
    QVERIFY(openLab());
    for (TMemo *memo : {Form2->Memo1, Form2->Memo2, Form2->Memo3, Form2->Memo4, Form2->Memo5, Form2->Memo6}) {
        QVERIFY(memo->Text().isEmpty());
        // Checked apart from the text because an empty text document still has one block; the line
        // count must nevertheless be 0.
        QCOMPARE(memo->Lines.Count(), 0);
    }
    QVERIFY(m_program->dialogs.dialogs.empty());
}

void TestSets::pressesAppend_data()
{
    // Buttons and boxes are given by object name, not by pointer: Qt Test calls the data function
    // before init, when this test's windows do not exist yet.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("task once") << "Button3" << "Memo2" << 1 << TaskText;
    QTest::newRow("task twice") << "Button3" << "Memo2" << 2 << repeated(TaskText, 2);
    QTest::newRow("result") << "Button2" << "Memo1" << 1 << MathematicsNames;
    QTest::newRow("informatics twice") << "Button5" << "Memo3" << 2 << repeated(InformaticsNames, 2);
    QTest::newRow("mathematics") << "Button6" << "Memo4" << 1 << MathematicsNames;
    QTest::newRow("biology") << "Button7" << "Memo5" << 1 << InformaticsNames;
    QTest::newRow("chemistry three times") << "Button8" << "Memo6" << 3 << repeated(ChemistryNames, 3);
}

void TestSets::pressesAppend()
{
    QFETCH(QString, button);
    QFETCH(QString, memo);
    QFETCH(int, presses);
    QFETCH(QStringList, lines);
    QVERIFY(openLab());
    // findChild returns null for an unknown name, so the check below must come before either
    // pointer is used.
    auto *pressed = Form2->findChild<TButton *>(button);
    auto *target = Form2->findChild<TMemo *>(memo);
    QVERIFY(pressed && target);
    for (int i = 0; i < presses; ++i)
        testkit::click(pressed);

    // Three views of the same content: the lines, their count and the joined text, which must have
    // no line break after the last line.
    QCOMPARE(target->Lines.toStringList(), lines);
    QCOMPARE(target->Lines.Count(), lines.size());
    QCOMPARE(target->Text(), lines.join(u'\n'));
    // Every other box stays empty.
    for (const TMemo *other : Form2->findChildren<TMemo *>())
        if (other != target)
            QVERIFY2(other->Text().isEmpty(), qPrintable(other->objectName()));
}

void TestSets::typedTextStaysAndNamesFollow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressFirst");
    QTest::addColumn<QStringList>("lines");
    const QString note = u"Мої нотатки"_s;
    // Both this row and the next expect the same lines. After an unfinished line the names start
    // on a new one; after an ended line they use the empty line already there.
    QTest::newRow("unfinished line") << note << false << (QStringList{note} + InformaticsNames);
    QTest::newRow("ended line") << note + u'\n' << false << (QStringList{note} + InformaticsNames);
    // A blank line the user made on purpose is kept.
    QTest::newRow("ended twice") << note + u"\n\n"_s << false
                                 << (QStringList{note, QString()} + InformaticsNames);
    // The first press leaves the names, the typed break opens a new line for the note, and the
    // second press adds the names below it.
    QTest::newRow("new line after a press") << u'\n' + note << true
                                            << (InformaticsNames + QStringList{note} + InformaticsNames);
}

void TestSets::typedTextStaysAndNamesFollow()
{
    QFETCH(QString, typed);
    QFETCH(bool, pressFirst);
    QFETCH(QStringList, lines);
    QVERIFY(openLab());
    TMemo *memo = Form2->Memo3;
    if (pressFirst)
        testkit::click(Form2->Button5);
    testkit::click(memo->viewport());
    QVERIFY(memo->hasFocus());
    // The click puts the cursor wherever it landed, possibly inside the names already listed;
    // Ctrl+End makes the typing go after them.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    typeText(memo, typed);
    testkit::click(Form2->Button5);
    QCOMPARE(memo->Lines.toStringList(), lines);
}

void TestSets::undoNeverTakesTheProgramsLines_data()
{
    QTest::addColumn<QString>("typedBefore");
    QTest::addColumn<bool>("press");
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QStringList>("lines");
    const QString note = u"Мої нотатки"_s;
    // The control case: without a press, undo must work and leave the box empty. Otherwise the
    // other rows would also pass with undo simply dead.
    QTest::newRow("own typing alone is undone") << note << false << QString() << QStringList();
    QTest::newRow("the names stay") << QString() << true << QString() << InformaticsNames;
    QTest::newRow("typing after the names is undone")
        << QString() << true << u'\n' + note << InformaticsNames;
    // Undoing what was typed before would first have to take the names away.
    QTest::newRow("typing before the names stays with them")
        << note << true << QString() << (QStringList{note} + InformaticsNames);
}

void TestSets::undoNeverTakesTheProgramsLines()
{
    QFETCH(QString, typedBefore);
    QFETCH(bool, press);
    QFETCH(QString, typedAfter);
    QFETCH(QStringList, lines);
    QVERIFY(openLab());
    TMemo *memo = Form2->Memo3;
    testkit::click(memo->viewport());
    QVERIFY(memo->hasFocus());
    typeText(memo, typedBefore);
    if (press)
        testkit::click(Form2->Button5);
    // Goes back to the box after the button press, and then to its end, so that the later typing
    // follows the names.
    testkit::click(memo->viewport());
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    typeText(memo, typedAfter);
    // Deliberately generous: once the user's own typing is gone, the remaining undos must leave
    // the program's lines alone.
    for (int i = 0; i < 5; ++i)
        QTest::keySequence(memo, QKeySequence::Undo);
    QCOMPARE(memo->Lines.toStringList(), lines);
}

void TestSets::taskAndResultBoxesRejectTyping()
{
    QVERIFY(openLab());
    for (TMemo *memo : {Form2->Memo1, Form2->Memo2}) {
        QVERIFY(memo->isReadOnly());
        testkit::click(memo->viewport());
        typeText(memo, u"текст"_s);
        QVERIFY(memo->Text().isEmpty());
    }
    // The four club boxes stay editable, which the typing and undo tests depend on.
    for (TMemo *memo : {Form2->Memo3, Form2->Memo4, Form2->Memo5, Form2->Memo6})
        QVERIFY(!memo->isReadOnly());
}

void TestSets::boxesShowTheNewestLines()
{
    // The boxes have no scroll bars: after a press its new lines must be in view,
    // or a second press would seem to do nothing.
    QVERIFY(openLab());
    // Four presses give twelve lines before wrapping, as the task has three.
    for (int i = 0; i < 4; ++i)
        testkit::click(Form2->Button3);
    TMemo *memo = Form2->Memo2;
    // A separate cursor on the same document. Moving the memo's own cursor to the end could scroll
    // the view and so hide the very failure looked for here.
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    const QRect lastLine = memo->cursorRect(end);
    QVERIFY2(memo->viewport()->rect().contains(lastLine),
             qPrintable(u"last line at %1..%2"_s.arg(lastLine.top()).arg(lastLine.bottom())));
}

void TestSets::backAndReturnKeepsEveryBox()
{
    QVERIFY(openLab());
    testkit::click(Form2->Button3);
    testkit::click(Form2->Button2);
    for (TButton *button : {Form2->Button5, Form2->Button6, Form2->Button7, Form2->Button8})
        testkit::click(button);
    testkit::click(Form2->Memo6->viewport());
    QTest::keyClick(Form2->Memo6, Qt::Key_End, Qt::ControlModifier);
    typeText(Form2->Memo6, u"\nта ще хтось"_s);
    // Memo6 comes last, so before.last() below is the box that was typed into.
    const QList<TMemo *> memos{Form2->Memo1, Form2->Memo2, Form2->Memo3, Form2->Memo4, Form2->Memo5, Form2->Memo6};
    QStringList before;
    for (TMemo *memo : memos)
        before.append(memo->Text());
    // Makes sure the typing arrived; if it had been lost, the comparison after the return would
    // still pass without it.
    QVERIFY(before.last().endsWith(u"\nта ще хтось"_s));

    testkit::click(Form2->Button1);
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form1});
    testkit::click(Form1->Button1);
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form2});
    for (int i = 0; i < memos.size(); ++i)
        QCOMPARE(memos.at(i)->Text(), before.at(i));
}

void TestSets::exitEndsTheLoop()
{
    bool pressed = false;
    bool stillShown = false;
    bool timedOut = false;
    // Queued before Run and fired once the loop is turning, so the exit button is pressed inside a
    // live loop. The results go into flags, since a failed check macro here would only leave the
    // lambda.
    QTimer::singleShot(0, [&] {
        testkit::click(Form1->Button1);
        testkit::click(Form2->Button4);
        pressed = true;
        // The window is not hidden first; it goes with the others after the loop.
        stillShown = Form2->isVisible();
    });
    // A watchdog: if the exit button does not end the loop, this does after ten seconds, and
    // timedOut shows the difference.
    QTimer::singleShot(10000, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    QCOMPARE(m_program->application.Run(), 0);
    QVERIFY(pressed);
    QVERIFY(!timedOut);
    QVERIFY(stillShown);
    QVERIFY(m_program->application.Terminated());
    QVERIFY(!Form2); // the windows are gone after the loop
}

void TestSets::layoutAndLook()
{
    QVERIFY(openLab());
    QCOMPARE(Form2->ClientWidth(), 858);
    QCOMPARE(Form2->ClientHeight(), 456);
    // 858 + 2 * 2 = 862 and 456 + 2 * 2 = 460.
    QCOMPARE(Form2->size(), QSize(862, 460)); // the 2-pixel inner border on every side
    QCOMPARE(Form2->Image1->geometry(), QRect(0, -8, 921, 521));
    QVERIFY(Form2->Image1->Picture().width() >= 858);
    // The image begins 8 pixels above the client area, so the picture needs 456 + 8 = 464 rows to
    // reach the bottom edge.
    QVERIFY(Form2->Image1->Picture().height() >= 464);
    for (TMemo *memo : {Form2->Memo1, Form2->Memo2, Form2->Memo3, Form2->Memo4, Form2->Memo5, Form2->Memo6}) {
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(clSkyBlue));
        QCOMPARE(memo->frameShape(), QFrame::NoFrame);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(memo->font().bold());
        QCOMPARE(memo->font().pixelSize(), 11);
    }
    // Tab walks the design's order, memos included.
    const QList<QWidget *> order{Form2->Button1, Form2->Memo1, Form2->Button2, Form2->Button3, Form2->Memo2,
                                 Form2->Button4, Form2->Memo3, Form2->Button5, Form2->Memo4, Form2->Button6,
                                 Form2->Button7, Form2->Button8, Form2->Memo5, Form2->Memo6};
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    order.first()->setFocus();
    for (int i = 1; i < order.size(); ++i) {
        // The key goes to whichever widget has the focus now, so each step starts from where the
        // previous Tab really led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order.at(i));
    }
}

// Supplies main with a QApplication. The moc file included after it is needed because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_MAIN(TestSets)
#include "test_sets.moc"
