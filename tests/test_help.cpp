// F1 in each of the seven windows: the right page of the pupil's help opens in a
// window of its own above the window it explains, with the focus in its text; no
// control of the window sees the key; a screen reader finds the window and reads
// every word of the page; Esc closes it and gives the focus back to the control
// that had it. Keys go through the window system's path (the window's handle),
// as a keyboard sends them, so shortcuts and the focus chain see them as they are.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "help_window.h"
#include "testkit.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

//! Counts the F1 presses that reach a control.
class F1Counter : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The window asks its focused control first whether it wants the key itself
        // (ShortcutOverride); none does, so the press never reaches one.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1)
            ++presses;
        return false;
    }
};

using FormOf = std::function<TForm *()>;
using ControlOf = std::function<QWidget *()>;

//! The page's own title: its first heading, as written in the Markdown.
QString headingOf(const QString &page)
{
    QFile file(THelpWindow::resourceOf(page));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpressionMatch m = QRegularExpression(u"^# (.+)$"_s, QRegularExpression::MultilineOption).match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

//! The words of a text, whatever separates them.
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression separators(u"[\\s\\x{2028}\\x{2029}\\x{fdd0}\\x{fdd1}\\x{fffc}]+"_s);
    return text.split(separators, Qt::SkipEmptyParts);
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_program = std::make_unique<TestProgram>();
        m_program->start();
    }
    void cleanup() { m_program.reset(); }

    void f1OpensThePageOfItsWindow_data();
    void f1OpensThePageOfItsWindow();
    void helpLeavesTheLabAsItWas();
    void leavingTheWindowClosesItsHelp();

private:
    void press(Qt::Key key)
    {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus->window()->windowHandle(), key);
    }
    //! Shows \a form alone and puts the focus on \a control.
    void openWith(TForm *form, QWidget *control)
    {
        if (form != Form1)
            Form1->Hide();
        form->Show();
        QTRY_COMPARE(QApplication::activeWindow(), form);
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }

    std::unique_ptr<TestProgram> m_program;
};

void TestHelp::f1OpensThePageOfItsWindow_data()
{
    QTest::addColumn<FormOf>("formOf");
    QTest::addColumn<ControlOf>("controlOf");
    QTest::addColumn<QString>("page");

    // In each window a control that takes keys of its own: an editable box, the
    // grid, the spin box, or a button where there is nothing else.
    QTest::newRow("main menu") << FormOf([] { return Form1; }) << ControlOf([] { return Form1->Button6; })
                               << u"main-menu"_s;
    QTest::newRow("sets") << FormOf([] { return Form2; }) << ControlOf([] { return Form2->Memo3; }) << u"sets"_s;
    QTest::newRow("circuit") << FormOf([] { return Form3; }) << ControlOf([] { return Form3->Button2; })
                             << u"circuit"_s;
    QTest::newRow("about") << FormOf([] { return Form4; }) << ControlOf([] { return Form4->Button2; }) << u"about"_s;
    QTest::newRow("route") << FormOf([] { return Form5; }) << ControlOf([] { return Form5->StringGrid1; })
                           << u"route"_s;
    QTest::newRow("quiz") << FormOf([] { return Form6; }) << ControlOf([] { return Form6->SpinEdit1; }) << u"quiz"_s;
    QTest::newRow("combinatorics") << FormOf([] { return Form7; }) << ControlOf([] { return Form7->Edit2; })
                                   << u"combinatorics"_s;
}

void TestHelp::f1OpensThePageOfItsWindow()
{
    QFETCH(FormOf, formOf);
    QFETCH(ControlOf, controlOf);
    QFETCH(QString, page);
    TForm *form = formOf();
    QWidget *control = controlOf();
    openWith(form, control);
    QWidget *focusBefore = QApplication::focusWidget();

    F1Counter counter;
    for (QWidget *w : form->findChildren<QWidget *>())
        w->installEventFilter(&counter);
    press(Qt::Key_F1);
    QCOMPARE(counter.presses, 0);

    // The right page, in a modeless window of its own tied to the window it explains.
    THelpWindow *help = THelpWindow::of(form);
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->page(), page);
    QVERIFY(help->isWindow());
    QCOMPARE(help->parentWidget(), form);
    QCOMPARE(help->windowModality(), Qt::NonModal);
    QCOMPARE(help->windowTitle(), u"Довідка — "_s + form->Caption());
    const QString heading = headingOf(page);
    QVERIFY(heading.startsWith(u"Довідка"_s));
    const QString shown = help->view()->toPlainText();
    QVERIFY2(shown.startsWith(heading), qPrintable(shown.left(80)));
    // Rendered, not shown as Markdown source.
    QVERIFY(!shown.contains(u"**"_s));
    QVERIFY(!shown.contains(u"# "_s));
    QTRY_COMPARE(QApplication::activeWindow(), help);
    QCOMPARE(QApplication::focusWidget(), help->view());
    QVERIFY(form->isVisible());

    // What a screen reader finds: a window named by its title, and in it a
    // read-only text whose every character the text interface hands out.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(help);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), help->windowTitle());
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(help->view());
    QVERIFY(text);
    QVERIFY(!text->text(QAccessible::Name).isEmpty());
    QVERIFY(text->state().readOnly);
    QVERIFY(text->state().focused);
    QAccessibleTextInterface *reading = text->textInterface();
    QVERIFY(reading);
    QCOMPARE(reading->characterCount(), int(shown.size()));
    // Blocks and table cells are told apart by separator characters of their own
    // rather than line breaks: the words are the same.
    QCOMPARE(wordsOf(reading->text(0, reading->characterCount())), wordsOf(shown));
    QVERIFY(window->indexOfChild(text) >= 0);

    // Every word by keys: the caret walks the text, and nothing can be typed in.
    QCOMPARE(help->view()->textCursor().position(), 0);
    press(Qt::Key_End);
    press(Qt::Key_Down);
    QVERIFY(help->view()->textCursor().position() > 0);
    QTest::keyClick(help->windowHandle(), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(help->view()->textCursor().atEnd());
    QTest::keyClicks(help->view(), u"x"_s);
    QCOMPARE(help->view()->toPlainText(), shown);

    // Esc closes it, and the focus is back where it was.
    press(Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), form);
    QTRY_COMPARE(QApplication::focusWidget(), focusBefore);
    QCOMPARE(counter.presses, 0);

    // Opened again, it is the same window; its close box closes it as Esc does.
    press(Qt::Key_F1);
    QCOMPARE(THelpWindow::of(form), help);
    QVERIFY(help->isVisible());
    QCOMPARE(form->findChildren<THelpWindow *>().size(), 1);
    help->close();
    QVERIFY(!help->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), focusBefore);
}

void TestHelp::helpLeavesTheLabAsItWas()
{
    // The route window writes its default route into the grid whenever it becomes
    // the program's active window: coming back from its help is no such moment,
    // or a link the pupil had just removed would come back.
    testkit::click(Form1->Button6);
    QTRY_COMPARE(QApplication::activeWindow(), Form5);
    Form5->StringGrid1->setCells(2, 5, QString());
    Form5->Edit1->setFocus();
    QTest::keyClicks(Form5->Edit1, u"1"_s);
    press(Qt::Key_F1);
    QTRY_COMPARE(QApplication::activeWindow(), THelpWindow::of(Form5));
    press(Qt::Key_Escape);
    QTRY_COMPARE(QApplication::activeWindow(), Form5);
    QCOMPARE(QApplication::focusWidget(), Form5->Edit1);
    QCOMPARE(Form5->StringGrid1->Cells(2, 5), QString());
    QCOMPARE(Form5->Edit1->Text(), u"1"_s);
}

void TestHelp::leavingTheWindowClosesItsHelp()
{
    testkit::click(Form1->Button7);
    QTRY_COMPARE(QApplication::activeWindow(), Form7);
    press(Qt::Key_F1);
    THelpWindow *help = THelpWindow::of(Form7);
    QVERIFY(help && help->isVisible());
    testkit::click(Form7->Button1); // "Назад", with the help still open
    QVERIFY(!help->isVisible());
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form1});
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
}

QTEST_MAIN(TestHelp)
#include "test_help.moc"
