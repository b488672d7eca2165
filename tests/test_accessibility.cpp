// What a screen reader finds in the seven windows: every control that Tab can
// reach has a name (a caption, or the label or button beside it), the pictures
// are graphics with a name and a description, the gauge is a progress bar. The
// windows are walked through Qt's accessibility interfaces, which is what AT-SPI
// serves to screen readers: nothing showing is nameless, and a label is static
// text named by its caption as shown.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "testkit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

// Each test gets its own TestProgram from init(), and the windows are reached through the pointers
// Form1 to Form7. The tests split in two: four query chosen controls without starting the program,
// while the walk starts it, brings it into a given state and examines what is showing.
class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Builds the program but does not start it; a test that needs the main menu showing calls
    // start() itself.
    void init() { m_program = std::make_unique<TestProgram>(); }
    void cleanup() { m_program.reset(); }

    void everyFocusableControlHasAName();
    void namesOfControls();
    void picturesAreDescribedGraphics();
    void gaugeIsAProgressBar();
    void walkShowsEveryObjectNamed_data();
    void walkShowsEveryObjectNamed();

private:
    //! Goes through everything showing below \a iface, as a screen reader does.
    static void walk(QAccessibleInterface *iface, const QString &path, QStringList &faults, QStringList &labels);

    // Without an accessibility interface the result is an empty string, so such a widget counts as
    // unnamed instead of crashing the test.
    static QString nameOf(QWidget *w)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->text(QAccessible::Name) : QString();
    }
    // Replaced for each test function and each data row, so text typed or cells emptied in one row
    // do not carry over into the next.
    std::unique_ptr<TestProgram> m_program;
};

// Gathers the unnamed controls of every window before judging, so one failure lists them together
// with window, class and place.
void TestAccessibility::everyFocusableControlHasAName()
{
    QStringList unnamed;
    int focusable = 0;
    for (TForm *form : m_program->application.Forms()) {
        // findChildren() searches recursively, so controls nested in panels are found too.
        for (QWidget *w : form->findChildren<QWidget *>()) {
            // A widget that hands its focus to another (a spin box's line edit)
            // is reached as that one.
            if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                continue;
            ++focusable;
            // A name made only of spaces counts as none.
            if (nameOf(w).trimmed().isEmpty())
                unnamed << u"%1: %2 %3 at (%4, %5)"_s
                               .arg(form->Caption(), QString::fromLatin1(w->metaObject()->className()),
                                    w->objectName())
                               .arg(w->x())
                               .arg(w->y());
        }
    }
    // Without this, a search that found no controls would leave the list empty and pass.
    QVERIFY(focusable > 30); // the walk did reach the windows' controls
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
}

void TestAccessibility::namesOfControls()
{
    // Built on each run, not static, because it copies the form members' pointers, which belong to
    // the program init() has just made.
    const struct {
        QWidget *control;
        QString name;
    } expected[] = {
        {Form1->Button1, u"Застосування операцій на множинах"_s},
        {Form2->Memo1, u"Результат"_s},
        {Form2->Memo2, u"Завдання"_s},
        {Form2->Memo3, u"Гурток з інформатики (1 множина)"_s},
        {Form2->Memo6, u"Гурток з хімії (4 множина)"_s},
        {Form5->StringGrid1, u"Матриця зв'язків маршруту"_s},
        {Form5->Edit1, u"Точка початку"_s},
        {Form5->Edit2, u"Точка кінця"_s},
        {Form6->SpinEdit1, u"Тривалість такту"_s},
        {Form6->BitBtn1, u"Готово"_s},
        {Form6->BitBtn2, u"Пуск"_s},
        {Form7->Edit1, u"Всього документів"_s},
        {Form7->Edit2, u"Скільки потрібно вибрати документів"_s},
        {Form7->Memo1, u"Відповідь"_s},
    };
    for (const auto &e : expected)
        QCOMPARE(nameOf(e.control), e.name);
    // A box's name does not follow what the pupil types into it.
    QTest::keyClicks(Form5->Edit1, u"3"_s);
    // The typed "3" is the box's content; the name must still be that of the label beside it.
    QCOMPARE(nameOf(Form5->Edit1), u"Точка початку"_s);
}

void TestAccessibility::picturesAreDescribedGraphics()
{
    int pictures = 0;
    for (TForm *form : m_program->application.Forms()) {
        for (TImage *image : form->findChildren<TImage *>()) {
            ++pictures;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(image);
            // The interface must be checked before the lines below call through it.
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::Graphic);
            const QString where = form->Caption();
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(where));
            QVERIFY2(!iface->text(QAccessible::Description).isEmpty(), qPrintable(where));
        }
    }
    // Fourteen pictures in the seven windows. A picture added or taken away fails here until its
    // term is changed, and a search that finds none cannot pass.
    QCOMPARE(pictures, 1 + 1 + 3 + 1 + 2 + 4 + 2);
    QCOMPARE(nameOf(Form3->Image2), u"Логічна схема"_s);
    QCOMPARE(nameOf(Form7->Image2), u"Формула"_s);
}

void TestAccessibility::gaugeIsAProgressBar()
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(Form6->Gauge1);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ProgressBar);
    QCOMPARE(iface->text(QAccessible::Name), u"Залишок часу"_s);
    // A range that does not end at 100 tells the percentage from the raw progress: 50 of 200 must
    // be heard as 25%, not as 50.
    Form6->Gauge1->setRange(0, 200);
    Form6->Gauge1->setProgress(50);
    QCOMPARE(iface->text(QAccessible::Value), u"25%"_s);
}

namespace {
// One situation to walk through: the data row's name, and the steps that lead there from the
// started main menu, returning the window to examine.
struct WalkedState {
    const char *name;
    std::function<TForm *()> enter;
};

// The list is made once and outlives each row's program, so the functions capture nothing and read
// Form1 and the others only when called. The order matters: walkShowsEveryObjectNamed_data() pairs
// the entries with its labels by position.
const std::vector<WalkedState> &walkedStates()
{
    static const std::vector<WalkedState> states{
        {"main menu", [] { return static_cast<TForm *>(Form1); }},
        {"sets", [] { testkit::click(Form1->Button1); return static_cast<TForm *>(Form2); }},
        {"circuit", [] { testkit::click(Form1->Button3); return static_cast<TForm *>(Form3); }},
        {"about", [] { testkit::click(Form1->Button4); return static_cast<TForm *>(Form4); }},
        {"route, first opening", [] { testkit::click(Form1->Button6); return static_cast<TForm *>(Form5); }},
        {"route after a search",
         [] {
             testkit::click(Form1->Button6);
             QTest::keyClicks(Form5->Edit1, u"1"_s);
             QTest::keyClicks(Form5->Edit2, u"5"_s);
             testkit::click(Form5->Button2);
             return static_cast<TForm *>(Form5);
         }},
        {"route, no path",
         [] {
             testkit::click(Form1->Button6);
             // The paths heard in the search state, 1 2 5, 1 3 4 5 and 1 4 5, enter point 5 from 2
             // or from 4. With these two cells emptied nothing leads to 5, and the same search
             // must end in the message that there is no path.
             Form5->StringGrid1->setCells(2, 5, QString());
             Form5->StringGrid1->setCells(4, 5, QString());
             QTest::keyClicks(Form5->Edit1, u"1"_s);
             QTest::keyClicks(Form5->Edit2, u"5"_s);
             testkit::click(Form5->Button2);
             return static_cast<TForm *>(Form5);
         }},
        {"quiz, first opening", [] { testkit::click(Form1->Button5); return static_cast<TForm *>(Form6); }},
        {"quiz, during a round",
         [] {
             testkit::click(Form1->Button5);
             testkit::click(Form6->BitBtn2);
             Form6->BitBtn1Click(Form6->BitBtn1);
             // The walk skips what is invisible, so a reminder caught in its hidden phase would be
             // missing from the labels this state expects.
             if (Form6->Label1->isHidden()) // the reminder blinks: catch it shown
                 Form6->Timer1->Fire();
             return static_cast<TForm *>(Form6);
         }},
        {"quiz, opened again after Вихід",
         [] {
             testkit::click(Form1->Button5);
             testkit::click(Form6->BitBtn3);
             testkit::click(Form1->Button5);
             return static_cast<TForm *>(Form6);
         }},
        {"combinatorics", [] { testkit::click(Form1->Button7); return static_cast<TForm *>(Form7); }},
        {"combinatorics after Умова задачі",
         [] {
             testkit::click(Form1->Button7);
             testkit::click(Form7->Button3);
             testkit::click(Form7->Button4);
             return static_cast<TForm *>(Form7);
         }},
    };
    return states;
}

// One step of the path in a fault message: class, role number and quoted name. An interface may
// have no object behind it, and is then written as "(item)". The name is filled in last, so a
// percent sign and digit in a caption are not taken for a placeholder.
QString describe(QAccessibleInterface *iface)
{
    const QObject *object = iface->object();
    return u"%1 %2 \"%3\""_s
        .arg(QString::fromLatin1(object ? object->metaObject()->className() : "(item)"))
        .arg(int(iface->role()))
        .arg(iface->text(QAccessible::Name));
}
} // namespace

// Recursive, parent before children. Faults are collected rather than asserted, so one run reports
// the whole window. The interface passed in is not examined itself; the caller checks the window's
// own name.
void TestAccessibility::walk(QAccessibleInterface *iface, const QString &path, QStringList &faults,
                             QStringList &labels)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        // An invisible child is left out together with everything below it.
        if (!child || child->state().invisible)
            continue;
        const QString where = path + u'/' + describe(child);
        const QString name = child->text(QAccessible::Name);
        QObject *object = child->object();
        // An empty grid cell shows nothing to name. Qt reports the corner where a
        // table's two headers would meet as showing, although the grid hides its
        // headers (it draws its own fixed cells).
        const bool emptyCell = child->role() == QAccessible::Cell && name.isEmpty();
        // The exception is kept narrow: a pane directly in a table with no object behind it. Any
        // other nameless pane is still a fault.
        const bool headerCorner = !object && child->role() == QAccessible::Pane && iface->role() == QAccessible::Table;
        // An empty cell is excused, but a cell holding only spaces is not: its name is not empty,
        // yet nothing remains after trimming.
        if (name.trimmed().isEmpty() && !emptyCell && !headerCorner)
            faults << where + u": no name"_s;
        if (auto *label = qobject_cast<TLabel *>(object)) {
            labels << name;
            if (child->role() != QAccessible::StaticText)
                faults << where + u": a label that is not static text"_s;
            if (name != label->ShownText())
                faults << where + u": named otherwise than its caption "_s + label->ShownText();
            // Where it lies by design, not counting its text's ink that reaches past.
            const QRect designed = label->DesignedRect();
            // The designed rectangle is in the parent's coordinates while the interface reports
            // screen coordinates, so the corner is mapped and the size kept.
            const QRect onScreen(label->parentWidget()->mapToGlobal(designed.topLeft()), designed.size());
            if (child->rect() != onScreen)
                faults << where + u": at (%1, %2) %3 x %4, not at its designed rectangle"_s.arg(child->rect().x())
                                      .arg(child->rect().y()).arg(child->rect().width()).arg(child->rect().height());
        }
        if (auto *button = qobject_cast<QAbstractButton *>(object); button && name != button->text())
            faults << where + u": named otherwise than its caption "_s + button->text();
        // The walk goes on below a faulty child as well, so one fault does not hide others.
        walk(child, where, faults, labels);
    }
}

// Qt Test calls this before init(), when no program exists for the row yet; it may therefore read
// the states' names but must not call enter().
void TestAccessibility::walkShowsEveryObjectNamed_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("someLabels");
    const QStringList noLabels;
    // Some of the labels each state shows, each as the start of a label's name.
    const QStringList states[] = {
        noLabels,
        noLabels,
        noLabels,
        {u"Привет всем, кто смотрит мой проект!"_s},
        {u"Точка початку"_s, u"Точка кінця"_s},
        {u" \nШлях: 1 2 5\nШлях: 1 3 4 5\nШлях: 1 4 5"_s, u"Точка початку"_s},
        {u"Точки не поєднані!"_s},
        {u"x=0 y=0 (x->y)"_s, u"x=0 y=1 (x->y)"_s},
        {u"x=1 y=0 (x->y)"_s, u"x=1 y=1 (x->y)"_s,
         u"Обовязково натисніть кнопку \"Готово\""_s},
        noLabels,
        {u"Всього документів"_s, u"Скільки потрібно вибрати документів"_s},
        {u"Скількома способами із 7 документів можна вибрати 3?"_s},
    };
    // The row carries the state's index, 0 for the main menu up to 11 for the last, so the array
    // above needs exactly one entry per walked state, in the same order.
    for (size_t i = 0; i < walkedStates().size(); ++i)
        QTest::newRow(walkedStates()[i].name) << int(i) << states[i];
}

void TestAccessibility::walkShowsEveryObjectNamed()
{
    QFETCH(int, state);
    QFETCH(QStringList, someLabels);
    m_program->start();
    // Must follow start(), since the steps begin with clicks on the main menu's buttons.
    TForm *window = walkedStates()[size_t(state)].enter();
    QVERIFY(window->isVisible());
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    QVERIFY(root);
    // walk() looks only below the root, so the window's own name is checked here.
    QCOMPARE(root->text(QAccessible::Name), window->Caption());
    QStringList faults;
    QStringList labels;
    walk(root, window->Caption(), faults, labels);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    for (const QString &label : someLabels) {
        // Comparing the start is enough for long texts: the greeting is given by its first
        // sentence only.
        const bool heard = std::any_of(labels.begin(), labels.end(), [&](const QString &l) { return l.startsWith(label); });
        QVERIFY2(heard, qPrintable(label + u" not among: "_s + labels.join(u'|')));
    }
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
