// The combinatorics window, driven through its real controls inside the whole
// program: what the first opening shows, the lines "Рішення" adds, the regional
// decimal separator, and what stays shown between visits.

#include "Unit1.h"
#include "Unit7.h"
#include "testkit.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

// The tests reach the window through the global form pointers, which they use only between init()
// and cleanup(), while the program is running.
class TestCombinationsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and for each data row,
    // so no typed text or result line passes from one test to the next.
    void init();
    void cleanup();
    void firstOpening();
    void eachSolutionAddsALine();
    void emptyBoxesCountZeroOfZero();
    void separatorOfTheRegionalSettings_data();
    void separatorOfTheRegionalSettings();
    void newestLineStaysInView();
    void statementAndFormulaStayShown();

private:
    void openFromMenu();
    void solve(const QString &n, const QString &k);

    std::unique_ptr<TestProgram> m_program;
    QLocale m_savedLocale;
};

void TestCombinationsWindow::init()
{
    // QLocale() copies the current default, so it has to be saved before the next line replaces
    // it. The program starts only after the test locale is in place.
    m_savedLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    m_program = std::make_unique<TestProgram>();
    m_program->start();
}

void TestCombinationsWindow::cleanup()
{
    // The program is destroyed first, so that it never runs under the restored locale.
    m_program.reset();
    QLocale::setDefault(m_savedLocale);
}

void TestCombinationsWindow::openFromMenu()
{
    testkit::click(Form1->Button7);
    // A failed check here returns only from this helper; the calling test is marked as failed but
    // goes on with its next line.
    QVERIFY(Form7->isVisible());
}

void TestCombinationsWindow::solve(const QString &n, const QString &k)
{
    // The boxes keep their text between calls. Without clearing, typing 6 after 5 would give 56.
    Form7->Edit1->clear();
    Form7->Edit2->clear();
    QTest::keyClicks(Form7->Edit1, n);
    QTest::keyClicks(Form7->Edit2, k);
    testkit::click(Form7->Button2);
}

void TestCombinationsWindow::firstOpening()
{
    openFromMenu();
    // Opening this window hides the main one, so it must be the only form shown.
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form7});
    QCOMPARE(Form7->Edit1->Text(), QString());
    QCOMPARE(Form7->Edit2->Text(), QString());
    QCOMPARE(Form7->Memo1->Text(), QString());
    QVERIFY(Form7->Label1->isVisible());
    QVERIFY(Form7->Label2->isVisible());
    // Label3 and Image2 start hidden; the test statementAndFormulaStayShown() brings them up with
    // Button3 and Button4.
    QVERIFY(!Form7->Label3->isVisible());
    QVERIFY(Form7->Image1->isVisible());
    QVERIFY(!Form7->Image2->isVisible());
    for (TButton *button : {Form7->Button1, Form7->Button2, Form7->Button3, Form7->Button4})
        QVERIFY(button->isVisible());
    // "Назад" is first in the tab order, so it has the keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(Form7));
    // focusWidget() returns null while no window of the program is active, hence the wait before
    // it.
    QCOMPARE(QApplication::focusWidget(), Form7->Button1);
    // Tab walks the design's order, also out of the result box, and wraps round.
    const QList<QWidget *> order{Form7->Edit1, Form7->Edit2, Form7->Memo1, Form7->Button2,
                                 Form7->Button3, Form7->Button4, Form7->Button1};
    // Focus starts on Button1, so the list begins with its successor and ends with Button1 itself,
    // which proves the wrap. Each Tab goes to the widget that has the focus at that moment.
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Tab has also passed through the result box. Empty text shows that it moved the focus and did
    // not type a tab character.
    QCOMPARE(Form7->Memo1->Text(), QString());
    // The photograph ends exactly at the client area's bottom edge.
    QCOMPARE(Form7->Image1->Picture().size(), QSize(630, 421));
    QCOMPARE(Form7->Image1->y() + Form7->Image1->Picture().height(), Form7->ClientHeight());
    QCOMPARE(Form7->Image2->Picture().size(), QSize(158, 46));
}

void TestCombinationsWindow::eachSolutionAddsALine()
{
    openFromMenu();
    solve(u"7"_s, u"3"_s);
    QCOMPARE(Form7->Memo1->Lines.toStringList(), QStringList{u"35  способів"_s});
    testkit::click(Form7->Button2);
    // The second click uses the numbers still in the boxes and adds to the list instead of
    // replacing it. The extra parentheses are needed because the preprocessor would split the
    // macro's arguments at the comma inside the braces.
    QCOMPARE(Form7->Memo1->Lines.toStringList(), (QStringList{u"35  способів"_s, u"35  способів"_s}));
}

void TestCombinationsWindow::emptyBoxesCountZeroOfZero()
{
    openFromMenu();
    // Nothing is typed: both boxes read as 0, and C(0, 0) is 1.
    testkit::click(Form7->Button2);
    QCOMPARE(Form7->Memo1->Lines.toStringList(), QStringList{u"1  способів"_s});
}

void TestCombinationsWindow::separatorOfTheRegionalSettings_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("line");
    QTest::newRow("Ukrainian") << QLocale(QLocale::Ukrainian, QLocale::Ukraine) << u"1,2E2  способів"_s;
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << u"1.2E2  способів"_s;
}

void TestCombinationsWindow::separatorOfTheRegionalSettings()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, line);
    // This replaces the default from init() while the program is already running, so the window
    // cannot rely on a separator fixed at start. cleanup() restores the saved locale.
    QLocale::setDefault(locale);
    openFromMenu();
    solve(u"10"_s, u"3"_s);
    QCOMPARE(Form7->Memo1->Lines.toStringList(), QStringList{line});
}

void TestCombinationsWindow::newestLineStaysInView()
{
    // The box shows about two lines and has no scroll bars.
    openFromMenu();
    // Six lines are three times what the box can show, so it has to scroll.
    for (const char *n : {"5", "6", "7", "8", "9", "10"})
        solve(QString::fromLatin1(n), u"2"_s);
    const QScrollBar *bar = Form7->Memo1->verticalScrollBar();
    // Without this check the next one would pass with 0 equal to 0 if the text did not overflow.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestCombinationsWindow::statementAndFormulaStayShown()
{
    openFromMenu();
    solve(u"7"_s, u"3"_s);
    // Button4 is clicked twice on purpose: a second click must leave its item shown, not switch it
    // off.
    testkit::click(Form7->Button4);
    testkit::click(Form7->Button3);
    testkit::click(Form7->Button4);
    QVERIFY(Form7->Label3->isVisible());
    QVERIFY(Form7->Image2->isVisible());

    // Button1 leads back to the main form. Reopening must bring back the same state, with the
    // shown items, both numbers and the result line.
    testkit::click(Form7->Button1);
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form1});
    openFromMenu();
    QVERIFY(Form7->Label3->isVisible());
    QVERIFY(Form7->Image2->isVisible());
    QCOMPARE(Form7->Edit1->Text(), u"7"_s);
    QCOMPARE(Form7->Edit2->Text(), u"3"_s);
    QCOMPARE(Form7->Memo1->Lines.toStringList(), QStringList{u"35  способів"_s});
}

// This version creates an application object, which the widgets need.
QTEST_MAIN(TestCombinationsWindow)
#include "test_combinations_window.moc"
