// What a blind pupil hears beyond the focus: every result, statement, caption and
// confirmation that a window shows away from the focused control is announced;
// the gauge has a value that follows the countdown; the grid's cells are named
// by its own fixed cells and empty ones are spoken; the read-only boxes are read
// line by line with the arrow keys; the windows are frames named by their
// captions. Qt's accessibility events are caught with an update handler, which
// is where the platform's bridge would pass them to the screen reader.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "accessible.h"
#include "dispatch.h"
#include "circuit_example.h"
#include "sets_model.h"
#include "testkit.h"
#include "timer.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

//! A screen reader listening for the length of its life: what is announced and
//! the values that change, in order. Offscreen, Qt has no reader to pass events
//! to, so they are taken from the platform as it raises them.
class Listener
{
public:
    explicit Listener(bool active = true) : m_active(active)
    {
        accessibility::setEventRecorder([this](QAccessibleEvent *event) { update(event); });
        // What a platform reader does when it starts listening.
        if (m_active)
            QAccessible::setActive(true);
    }
    ~Listener()
    {
        if (m_active)
            QAccessible::setActive(false);
        accessibility::setEventRecorder(nullptr);
    }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

    //! Everything announced so far, as it stands now (no pending event is run).
    const QStringList &saidSoFar() const { return m_said; }

    //! Everything announced since the last call, once the handlers that
    //! announced it have ended, one entry per announcement.
    QStringList heard()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return std::exchange(m_said, {});
    }

    //! What a reader that lags behind the program gets when it comes to each
    //! announcement made so far, one entry per announcement, in order: it reads
    //! them only now.
    QStringList readLate() const
    {
        QStringList texts;
        for (const std::function<QString()> &read : m_late)
            texts << read();
        return texts;
    }

    QList<QVariant> values;

private:
    void update(QAccessibleEvent *event)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            // The event carries its text: a reader that comes to it late reads
            // what the event held.
            const QString message = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
            m_said << message;
            m_late << [message] { return message; };
            return;
        }
#endif
        QAccessibleInterface *iface = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && iface && iface->role() == QAccessible::Notification) {
            // A notification that a reader says as it comes up: it must be
            // showing and never seen.
            QWidget *widget = qobject_cast<QWidget *>(iface->object());
            QVERIFY(widget && widget->isVisible() && widget->size().isEmpty());
            QVERIFY(!iface->state().invisible);
            m_said << iface->text(QAccessible::Name);
            // A reader that comes to it late asks the notification for its name then.
            m_late << [notice = QPointer<QWidget>(widget)] {
                QAccessibleInterface *now = notice ? QAccessible::queryAccessibleInterface(notice) : nullptr;
                return now ? now->text(QAccessible::Name) : QString();
            };
        }
        if (event->type() == QAccessible::ValueChanged)
            values << static_cast<QAccessibleValueChangeEvent *>(event)->value();
    }

    bool m_active;
    QStringList m_said;
    QList<std::function<QString()>> m_late;
};

//! Presses \a key in the window that has the focus, as a keyboard does.
void press(Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus->window()->windowHandle(), key);
}

void openWindow(QWidget *menuButton, TForm *window)
{
    testkit::click(menuButton);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void searchRoute(const QString &start, const QString &end)
{
    QTest::keyClicks(Form5->Edit1, start);
    QTest::keyClicks(Form5->Edit2, end);
    testkit::click(Form5->Button2);
}

void startQuiz()
{
    openWindow(Form1->Button5, Form6);
    testkit::click(Form6->BitBtn2);
}

//! How a round is said: its number and the caption over each frame.
QString roundSaid()
{
    return u"Раунд %1. Рамка 1: %2. Рамка 2: %3."_s.arg(Form6->game().RoundNo)
        .arg(Form6->Label2->Caption(), Form6->Label3->Caption());
}

//! Runs \a taken each time \a control takes the focus.
class FocusWatch final : public QObject
{
public:
    FocusWatch(QWidget *control, std::function<void()> taken) : m_taken(std::move(taken))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_taken();
        return false;
    }

private:
    std::function<void()> m_taken;
};

//! Runs \a shown for each message box as it comes up.
class DialogWatch final : public QObject
{
public:
    explicit DialogWatch(std::function<void(QMessageBox *)> shown) : m_shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *box = qobject_cast<QMessageBox *>(object))
                m_shown(box);
        return false;
    }

private:
    std::function<void(QMessageBox *)> m_shown;
};
//! The inputs and outputs of a truth-table row, as said when the pupil sets them.
QString circuitRowSaid(int row)
{
    const circuit::TruthRow &r = circuit::truthTable()[std::size_t(row)];
    const auto digit = [](bool level) { return level ? u"1"_s : u"0"_s; };
    return u"x = %1, y = %2, z = %3: F1 = %4, F2 = %5, F3 = %6"_s.arg(digit(r.x), digit(r.y), digit(r.z),
                                                                    digit(r.F[0]), digit(r.F[1]), digit(r.F[2]));
}

//! Something a pupil does, and what must be heard after it (each text is part of
//! one announcement), worked out once it was done.
struct Scene {
    const char *name;
    std::function<QStringList()> act;
};

const std::vector<Scene> &scenes()
{
    static const std::vector<Scene> all{
        {"route, three paths",
         [] {
             openWindow(Form1->Button6, Form5);
             searchRoute(u"1"_s, u"5"_s);
             return QStringList{u"Шлях: 1 2 5\nШлях: 1 3 4 5\nШлях: 1 4 5"_s};
         }},
        {"route, no path",
         [] {
             openWindow(Form1->Button6, Form5);
             Form5->StringGrid1->setCells(2, 5, QString());
             Form5->StringGrid1->setCells(4, 5, QString());
             searchRoute(u"1"_s, u"5"_s);
             return QStringList{u"Точки не поєднані!"_s};
         }},
        {"route, an edit not yet said, then Пошук",
         [] {
             openWindow(Form1->Button6, Form5);
             Form5->StringGrid1->setCells(3, 5, u"1"_s);
             searchRoute(u"3"_s, u"5"_s);
             return QStringList{u"Зв'язок 3→5 лише в один бік"_s, u"Шлях: 3 5"_s};
         }},
        {"combinatorics, answer",
         [] {
             openWindow(Form1->Button7, Form7);
             QTest::keyClicks(Form7->Edit1, u"7"_s);
             QTest::keyClicks(Form7->Edit2, u"3"_s);
             testkit::click(Form7->Button2);
             return QStringList{u"35"_s, Form7->Memo1->Lines[0]};
         }},
        {"combinatorics, statement",
         [] {
             openWindow(Form1->Button7, Form7);
             testkit::click(Form7->Button3);
             return QStringList{u"Скількома способами із 7 документів можна вибрати 3?"_s};
         }},
        {"combinatorics, formula",
         [] {
             openWindow(Form1->Button7, Form7);
             testkit::click(Form7->Button4);
             return QStringList{u"Це з ен по ка дорівнює А з ен по ка, поділене на ка факторіал, і дорівнює "
                                u"ен факторіал, поділене на ен мінус ка факторіал, помножене на ка факторіал"_s};
         }},
        {"circuit, key X",
         [] {
             openWindow(Form1->Button3, Form3);
             testkit::click(Form3->Button2);
             press(Qt::Key_X);
             return QStringList{circuitRowSaid(4)};
         }},
        {"circuit, a click on source z after key X",
         [] {
             openWindow(Form1->Button3, Form3);
             testkit::click(Form3->Button2);
             press(Qt::Key_X);
             testkit::click(Form3->Switch3);
             return QStringList{circuitRowSaid(5)};
         }},
        {"sets, a club",
         [] {
             openWindow(Form1->Button1, Form2);
             testkit::click(Form2->Button6);
             return QStringList{sets::ListMembers(sets::ClubSets[2]).join(u'\n')};
         }},
        {"sets, the task",
         [] {
             openWindow(Form1->Button1, Form2);
             testkit::click(Form2->Button3);
             return Form2->Memo2->Lines.toStringList();
         }},
        {"quiz, Пуск",
         [] {
             startQuiz();
             return QStringList{roundSaid()};
         }},
        {"quiz, Готово",
         [] {
             startQuiz();
             Form6->BitBtn1Click(Form6->BitBtn1);
             return QStringList{roundSaid()};
         }},
        {"quiz, a time-out",
         [] {
             startQuiz();
             for (int i = 0; i < quiz::CountdownFull; ++i)
                 Form6->Timer2->Fire();
             return QStringList{u"Час вийшов."_s, roundSaid()};
         }},
        {"quiz, key 1",
         [] {
             startQuiz();
             Form6->Image2->setFocus();
             press(Qt::Key_1);
             return QStringList{Form6->Image2->accessibleName() + u" у рамці 1"_s};
         }},
        {"quiz, key 2 with the card in frame 1",
         [] {
             startQuiz();
             Form6->Image3->setFocus();
             press(Qt::Key_1);
             press(Qt::Key_2);
             return QStringList{Form6->Image3->accessibleName() + u" уже в рамці 1"_s};
         }},
    };
    return all;
}

} // namespace

class TestHeard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TTimer::setEventLoopTicks(false); }
    void init() { m_program = std::make_unique<TestProgram>(); }
    void cleanup() { m_program.reset(); }

    void windowsAreFramesNamedByTheirCaptions();
    void whatChangesAwayFromTheFocusIsSaid_data();
    void whatChangesAwayFromTheFocusIsSaid();
    void nothingIsSaidWithoutAScreenReader();
    void aLateReaderHearsEveryAnnouncement();
    void timeLeftIsSaidAtHalfTimeAndNearTheEnd_data();
    void timeLeftIsSaidAtHalfTimeAndNearTheEnd();
    void gaugeHasTheCountdownAsItsValue();
    void announcedIsSaidBeforeTheDialog_data();
    void announcedIsSaidBeforeTheDialog();
    void doneHandsTheFocusToTheNextRound_data();
    void doneHandsTheFocusToTheNextRound();
    void gridCellsAreNamedByTheFixedCells();
    void readOnlyBoxesAreReadLineByLine();
    void aboutGreetingIsATabStopForAScreenReaderOnly_data();
    void aboutGreetingIsATabStopForAScreenReaderOnly();
    void routeEditIsSaidOnceTheTypingPauses();

private:
    std::unique_ptr<TestProgram> m_program;
};

void TestHeard::windowsAreFramesNamedByTheirCaptions()
{
    QCOMPARE(m_program->application.Forms().size(), size_t(7));
    for (TForm *form : m_program->application.Forms()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(form);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), form->Caption());
    }
}

void TestHeard::whatChangesAwayFromTheFocusIsSaid_data()
{
    QTest::addColumn<int>("scene");
    for (size_t i = 0; i < scenes().size(); ++i)
        QTest::newRow(scenes()[i].name) << int(i);
}

void TestHeard::whatChangesAwayFromTheFocusIsSaid()
{
    QFETCH(int, scene);
    m_program->start();
    Listener listener;
    const QStringList expected = scenes()[size_t(scene)].act();
    if (QTest::currentTestFailed())
        return;
    const QStringList heard = listener.heard();
    QVERIFY(!heard.isEmpty());
    // What one handler announces is said in one piece: a second announcement
    // would cut the first off.
    for (const QString &text : expected)
        QVERIFY2(heard.last().contains(text), qPrintable(text + u" not in: "_s + heard.join(u'|')));
    // Said once only.
    QVERIFY(listener.heard().isEmpty());
}

void TestHeard::nothingIsSaidWithoutAScreenReader()
{
    m_program->start();
    Listener listener(false);
    openWindow(Form1->Button6, Form5);
    searchRoute(u"1"_s, u"5"_s);
    startQuiz();
    Form6->Timer2->Fire();
    QCOMPARE(listener.heard(), QStringList());
    QCOMPARE(listener.values, QList<QVariant>());
    // The windows got nothing new that could ever show.
    for (TForm *form : m_program->application.Forms())
        for (QObject *o : form->findChildren<QObject *>())
            QVERIFY2(o->objectName() != u"announcer"_s && o->objectName() != u"announcement"_s,
                     qPrintable(form->Caption()));
}

void TestHeard::aLateReaderHearsEveryAnnouncement()
{
    m_program->start();
    Listener listener;
    openWindow(Form1->Button6, Form5);
    listener.heard();
    const QStringList before = listener.readLate();
    // Two announcements from two handlers, as a card put into a frame just
    // before the time left is said: two announcements, each its own (Qt 6.8's
    // announcement events carry their text; before it, each is a notification
    // of its own, which a reader that lags behind asks for its name only when
    // it gets to it).
    accessibility::announce(Form5, u"Картка 1 у рамці 2"_s);
    QCOMPARE(listener.heard(), QStringList{u"Картка 1 у рамці 2"_s});
    accessibility::announce(Form5, u"Залишилося 5 секунд"_s);
    QCOMPARE(listener.heard(), QStringList{u"Залишилося 5 секунд"_s});
    QCOMPARE(listener.readLate().mid(before.size()),
             QStringList({u"Картка 1 у рамці 2"_s, u"Залишилося 5 секунд"_s}));
}

void TestHeard::timeLeftIsSaidAtHalfTimeAndNearTheEnd_data()
{
    QTest::addColumn<int>("tick");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("0.1 s a tick") << 1 << QStringList{u"Залишилося 5 секунд"_s, u"Залишилося 2 секунди"_s};
    QTest::newRow("0.3 s a tick") << 3 << QStringList{u"Залишилося 15 секунд"_s, u"Залишилося 6 секунд"_s};
    QTest::newRow("1 s a tick") << 10 << QStringList{u"Залишилося 50 секунд"_s, u"Залишилося 20 секунд"_s};
}

void TestHeard::timeLeftIsSaidAtHalfTimeAndNearTheEnd()
{
    QFETCH(int, tick);
    QFETCH(QStringList, said);
    m_program->start();
    Listener listener;
    startQuiz();
    Form6->SpinEdit1->setValue(tick);
    listener.heard();
    QStringList timeLeft;
    // A whole round, tick by tick, up to the one before the time-out.
    for (int i = 1; i < quiz::CountdownFull; ++i) {
        Form6->Timer2->Fire();
        for (const QString &text : listener.heard())
            timeLeft << text;
    }
    QCOMPARE(timeLeft, said);
}

void TestHeard::gaugeHasTheCountdownAsItsValue()
{
    m_program->start();
    Listener listener;
    startQuiz();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(Form6->Gauge1);
    QVERIFY(iface);
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);
    QCOMPARE(value->currentValue().toInt(), quiz::CountdownFull);
    listener.values.clear();
    for (int i = 0; i < 25; ++i)
        Form6->Timer2->Fire();
    QCOMPARE(value->currentValue().toInt(), quiz::CountdownFull - 25);
    // A change is told at each tenth, not at each of the ten ticks a second.
    QCOMPARE(listener.values, (QList<QVariant>{99, 89, 79}));
    // The pupil cannot set it, and an unchanged progress is no change.
    value->setCurrentValue(10);
    Form6->Gauge1->setProgress(75);
    QCOMPARE(value->currentValue().toInt(), 75);
    QCOMPARE(listener.values.size(), 3);
    // A new round fills it again.
    Form6->BitBtn1Click(Form6->BitBtn1);
    QCOMPARE(listener.values.size(), 4);
    QCOMPARE(listener.values.last().toInt(), quiz::CountdownFull);
}

void TestHeard::announcedIsSaidBeforeTheDialog_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("the mark after round 4's time-out") << 0 << u"Час вийшов."_s << u"Ви набрали 0 балів із 100"_s;
    QTest::newRow("an error after a result") << 1 << u"Шлях: 1 2 5"_s << u"Помилка."_s;
}

void TestHeard::announcedIsSaidBeforeTheDialog()
{
    QFETCH(int, scene);
    QFETCH(QString, said);
    QFETCH(QString, dialog);
    m_program->start();
    // The program's own message boxes, closed as soon as they are up; what had
    // been said when each came up is kept.
    m_program->application.setDialogSink(nullptr);
    QStringList saidAtTheBox;
    Listener listener;
    DialogWatch watch([&](QMessageBox *box) {
        saidAtTheBox << box->text() + u": "_s + listener.saidSoFar().join(u'|');
        QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
    });
    if (scene == 0) {
        startQuiz();
        while (Form6->game().RoundNo < quiz::RoundCount)
            Form6->BitBtn1Click(Form6->BitBtn1);
        for (int i = 1; i < quiz::CountdownFull; ++i)
            Form6->Timer2->Fire();
        listener.heard();
        // The last tick announces, plays the bell and shows the mark, in one handler.
        Form6->Timer2->Fire();
    } else {
        openWindow(Form1->Button6, Form5);
        QTest::keyClicks(Form5->Edit1, u"1"_s);
        QTest::keyClicks(Form5->Edit2, u"5"_s);
        listener.heard();
        // A handler that shows its result, then fails.
        dispatch::guarded([] {
            Form5->Button2Click(Form5->Button2);
            throw std::runtime_error("Помилка");
        });
    }
    QCOMPARE(saidAtTheBox.size(), 1);
    QVERIFY2(saidAtTheBox.front().startsWith(dialog + u": "_s), qPrintable(saidAtTheBox.front()));
    QVERIFY2(saidAtTheBox.front().contains(said), qPrintable(saidAtTheBox.front()));
    // And it is not said again when the handler ends.
    const QStringList heard = listener.heard();
    QVERIFY2(std::count_if(heard.begin(), heard.end(), [&](const QString &text) { return text.contains(said); }) == 1,
             qPrintable(heard.join(u'|')));
}

void TestHeard::doneHandsTheFocusToTheNextRound_data()
{
    QTest::addColumn<bool>("screenReader");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("focus");
    QTest::newRow("screen reader, Space, round 1") << true << u"Space"_s << 1 << u"Image1"_s;
    QTest::newRow("screen reader, Enter, round 2") << true << u"Enter"_s << 2 << u"Image1"_s;
    QTest::newRow("screen reader, Space, last round") << true << u"Space"_s << 4 << u"BitBtn2"_s;
    // A click, though it gave "Готово" the focus, is a sighted helper's: no
    // focus frame jumps to a card; the disabled button's focus goes nowhere (an
    // empty name), never on to "Вихід", one key from leaving the game.
    QTest::newRow("screen reader, a click") << true << u"click"_s << 1 << QString();
    QTest::newRow("screen reader, a click, last round") << true << u"click"_s << 4 << QString();
    // Without one, the focus goes nowhere too (the mouse user's view does not change).
    QTest::newRow("no screen reader, Space") << false << u"Space"_s << 1 << QString();
}

void TestHeard::doneHandsTheFocusToTheNextRound()
{
    QFETCH(bool, screenReader);
    QFETCH(QString, press);
    QFETCH(int, round);
    QFETCH(QString, focus);
    m_program->start();
    std::optional<Listener> listener;
    if (screenReader)
        listener.emplace();
    startQuiz();
    while (Form6->game().RoundNo < round)
        Form6->BitBtn1Click(Form6->BitBtn1);
    Form6->BitBtn1->setEnabled(true);
    Form6->BitBtn1->setFocus();
    QCOMPARE(QApplication::focusWidget(), Form6->BitBtn1);
    // What the first card is called, and which round it is, as it takes the focus.
    QStringList cardFocused;
    FocusWatch watch(Form6->Image1, [&] {
        cardFocused << u"%1: %2"_s.arg(Form6->game().RoundNo).arg(Form6->Image1->accessibleName());
    });
    if (press == u"click"_s)
        testkit::click(Form6->BitBtn1);
    else
        ::press(press == u"Space"_s ? Qt::Key_Space : Qt::Key_Return);
    const QMap<QString, QWidget *> widgets{
        {u"Image1"_s, Form6->Image1}, {u"BitBtn2"_s, Form6->BitBtn2}, {u"BitBtn3"_s, Form6->BitBtn3}};
    QCOMPARE(QApplication::focusWidget(), widgets.value(focus));
    QCOMPARE(Form6->game().RoundNo, round + 1);
    QVERIFY(!Form6->BitBtn1->isEnabled());
    // The card takes the focus once, named after the new round's picture.
    const QStringList expected{u"%1: %2"_s.arg(round + 1).arg(Form6->Image1->accessibleName())};
    QCOMPARE(cardFocused, focus == u"Image1"_s ? expected : QStringList());
}

void TestHeard::gridCellsAreNamedByTheFixedCells()
{
    m_program->start();
    openWindow(Form1->Button6, Form5);
    TStringGrid *grid = Form5->StringGrid1;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(iface);
    QAccessibleTableInterface *table = iface->tableInterface();
    QVERIFY(table);
    int empty = 0;
    for (int row = 1; row < grid->RowCount(); ++row) {
        for (int col = 1; col < grid->ColCount(); ++col) {
            const QString where = u"cell %1, %2"_s.arg(col).arg(row);
            QAccessibleInterface *cell = table->cellAt(row, col);
            QVERIFY2(cell, qPrintable(where));
            QAccessibleTableCellInterface *position = cell->tableCellInterface();
            QVERIFY2(position, qPrintable(where));
            const QList<QAccessibleInterface *> columnHeader = position->columnHeaderCells();
            const QList<QAccessibleInterface *> rowHeader = position->rowHeaderCells();
            // Qt makes these header cells anew for each caller and keeps none: the
            // cache takes them over, as it does when the screen reader's bridge
            // looks them up (a cell already in it keeps its place).
            for (QAccessibleInterface *header : columnHeader + rowHeader)
                QAccessible::uniqueId(header);
            QCOMPARE(columnHeader.size(), 1);
            QCOMPARE(rowHeader.size(), 1);
            // The point numbers of the grid's own header row and column.
            QCOMPARE(columnHeader.front()->text(QAccessible::Name), grid->Cells(col, 0));
            QCOMPARE(rowHeader.front()->text(QAccessible::Name), grid->Cells(0, row));
            QCOMPARE(columnHeader.front()->text(QAccessible::Name), QString::number(col));
            const QString text = grid->Cells(col, row);
            QCOMPARE(cell->text(QAccessible::Name), text.isEmpty() ? u"порожньо"_s : text);
            empty += text.isEmpty();
        }
    }
    QVERIFY(empty > 0);
    // A cell the pupil fills is named by its new text, and by nothing once emptied.
    grid->setCells(1, 1, u"1"_s);
    QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), u"1"_s);
    grid->setCells(1, 1, QString());
    QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), u"порожньо"_s);
}

void TestHeard::readOnlyBoxesAreReadLineByLine()
{
    m_program->start();
    openWindow(Form1->Button1, Form2);
    testkit::click(Form2->Button3);
    TMemo *memo = Form2->Memo2;
    QVERIFY(memo->isReadOnly());
    const QString text = memo->Text();
    QVERIFY(memo->Lines.Count() >= 3);
    memo->setFocus();
    QCOMPARE(QApplication::focusWidget(), memo);
    const int last = memo->textCursor().blockNumber();
    QCOMPARE(last, memo->Lines.Count() - 1);
    // Up line by line (a long line wraps into several) to the first one, and down again.
    QList<int> positions{memo->textCursor().position()};
    for (int presses = 0; presses < 20 && memo->textCursor().blockNumber() > 0; ++presses) {
        press(Qt::Key_Up);
        QVERIFY(memo->textCursor().position() < positions.last());
        positions << memo->textCursor().position();
    }
    QCOMPARE(memo->textCursor().blockNumber(), 0);
    press(Qt::Key_Down);
    QVERIFY(memo->textCursor().position() > positions.last());
    // Nothing is typed into it, and its caret is not seen: it looks as before.
    press(Qt::Key_X);
    press(Qt::Key_Backspace);
    QCOMPARE(memo->Text(), text);
    QCOMPARE(memo->cursorWidth(), 0);
    // A box the pupil types into keeps its caret.
    QVERIFY(!Form2->Memo3->isReadOnly());
    QVERIFY(Form2->Memo3->cursorWidth() > 0);
}

void TestHeard::aboutGreetingIsATabStopForAScreenReaderOnly_data()
{
    QTest::addColumn<bool>("screenReader");
    QTest::newRow("screen reader") << true;
    // A label draws no focus mark: a sighted pupil would tab onto nothing.
    QTest::newRow("no screen reader") << false;
}

void TestHeard::aboutGreetingIsATabStopForAScreenReaderOnly()
{
    QFETCH(bool, screenReader);
    m_program->start();
    std::optional<Listener> listener;
    if (screenReader)
        listener.emplace();
    openWindow(Form1->Button4, Form4);
    QCOMPARE(QApplication::focusWidget(), Form4->Button2);
    press(Qt::Key_Tab);
    if (!screenReader) {
        QCOMPARE(QApplication::focusWidget(), Form4->Button2);
        return;
    }
    QCOMPARE(QApplication::focusWidget(), Form4->Label1);
    QVERIFY(QAccessible::queryAccessibleInterface(Form4->Label1)
                ->text(QAccessible::Name)
                .startsWith(u"Привет всем, кто смотрит мой проект!"_s));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form4->Button2);
    // The reader goes while the greeting has the focus: the focus goes on to
    // "Назад", and the greeting is no stop any more.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form4->Label1);
    listener.reset();
    QCOMPARE(QApplication::focusWidget(), Form4->Button2);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form4->Button2);
}

void TestHeard::routeEditIsSaidOnceTheTypingPauses()
{
    m_program->start();
    Listener listener;
    openWindow(Form1->Button6, Form5);
    listener.heard();
    // The pause is the event loop's to time here.
    TTimer::setEventLoopTicks(true);
    const auto ticksOff = qScopeGuard([] { TTimer::setEventLoopTicks(false); });
    TStringGrid *grid = Form5->StringGrid1;
    auto type = [grid](int col, int row, const QString &keys) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(col, row).center());
        // The first key opens the cell's editor, the rest go into it.
        for (QChar key : keys)
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
    };
    auto saidAfterThePause = [&listener] {
        QStringList said;
        // Longer than the pause the drawing waits for.
        QTest::qWait(1200);
        said << listener.heard();
        return said;
    };

    type(3, 5, u"1"_s);
    QCOMPARE(saidAfterThePause(), QStringList{u"Зв'язок 3→5 лише в один бік"_s});
    QCOMPARE(saidAfterThePause(), QStringList());
    // Typed key by key, over a link: gone at "-", back at "-1". Nothing changed.
    type(2, 5, u"-1"_s);
    QCOMPARE(grid->Cells(2, 5), u"-1"_s);
    QCOMPARE(saidAfterThePause(), QStringList());
    // Two cells in a row: one change of one pair, said once.
    type(2, 5, u"0"_s);
    type(5, 2, u"x"_s);
    QCOMPARE(saidAfterThePause(), QStringList{u"Зв'язку 2–5 немає"_s});
    // The opening writes the default route again: no edit of the pupil's.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    testkit::click(Form5->Button1);
    openWindow(Form1->Button6, Form5);
    QVERIFY(Form5->ShownLinks().joins(2, 5));
    for (const QString &said : saidAfterThePause())
        QVERIFY2(!said.contains(u"зв'язк"_s, Qt::CaseInsensitive), qPrintable(said));
}

QTEST_MAIN(TestHeard)
#include "test_heard.moc"
