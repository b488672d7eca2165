// Every text a window fills into a box shows whole: in each state that puts text
// into one (the sets window after each of its buttons, the combinatorics
// answers), the text fits its box without scrolling (the boxes have no scroll
// bars), and the box stands whole inside its window. CTest runs this at the
// desktop scales a pupil's PC has (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2), where the
// fonts are hinted and rounded differently.

#define QTEST_QPA_MOUSE_HANDLING

#include "Unit1.h"
#include "Unit2.h"
#include "Unit7.h"
#include "form.h"
#include "memo.h"
#include "testkit.h"
#include "timer.h"

#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Why the text of \a w does not show whole; empty when it does.
QString hiddenText(QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName();
    if (!w->isVisible())
        return name + u" is not shown"_s;
    if (auto *memo = qobject_cast<TMemo *>(w)) {
        // A box without scroll bars that could scroll hides what lies beyond.
        const int down = memo->verticalScrollBar()->maximum();
        const int across = memo->horizontalScrollBar()->maximum();
        if (down > 0 || across > 0)
            return u"%1 needs scrolling (%2 lines down, %3 px across) for \"%4\""_s.arg(name)
                .arg(down).arg(across).arg(memo->Text());
    }
    const QRect inWindow(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    if (!w->window()->rect().contains(inWindow))
        return u"%1 at (%2, %3) %4 x %5 is cut by its window's edge"_s.arg(name)
            .arg(inWindow.x()).arg(inWindow.y()).arg(inWindow.width()).arg(inWindow.height());
    return QString();
}

void solve(const QString &n, const QString &k)
{
    Form7->Edit1->clear();
    Form7->Edit2->clear();
    QTest::keyClicks(Form7->Edit1, n);
    QTest::keyClicks(Form7->Edit2, k);
    testkit::click(Form7->Button2);
}

// A state of the program and the controls it fills.
using State = std::function<QList<QWidget *>()>;

} // namespace

Q_DECLARE_METATYPE(State)

class TestTextFits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void textShowsWhole_data();
    void textShowsWhole();

private:
    std::unique_ptr<TestProgram> m_program;
};

void TestTextFits::initTestCase()
{
    TTimer::setEventLoopTicks(false);
    // The scale CTest asked for is the one the windows run at.
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    m_program = std::make_unique<TestProgram>();
    m_program->start();
    const qreal ratio = Form1->devicePixelRatio();
    qInfo("device pixel ratio %g", ratio);
    if (!scale.isEmpty())
        QCOMPARE(ratio, scale.toDouble());
    m_program.reset();
}

void TestTextFits::init()
{
    m_program = std::make_unique<TestProgram>();
    m_program->start();
}

void TestTextFits::cleanup()
{
    m_program.reset();
}

void TestTextFits::textShowsWhole_data()
{
    QTest::addColumn<State>("state");
    // The sets window: each button fills the box below it.
    const struct {
        const char *name;
        TButton *TForm2::*button;
        TMemo *TForm2::*memo;
    } sets[] = {
        {"sets: Завдання", &TForm2::Button3, &TForm2::Memo2},
        {"sets: Результат", &TForm2::Button2, &TForm2::Memo1},
        {"sets: club 1", &TForm2::Button5, &TForm2::Memo3},
        {"sets: club 2", &TForm2::Button6, &TForm2::Memo4},
        {"sets: club 3", &TForm2::Button7, &TForm2::Memo5},
        {"sets: club 4", &TForm2::Button8, &TForm2::Memo6},
    };
    for (const auto &row : sets)
        QTest::newRow(row.name) << State([button = row.button, memo = row.memo] {
            testkit::click(Form1->Button1);
            testkit::click(Form2->*button);
            return QList<QWidget *>{Form2->*memo};
        });
    // The combinatorics answers: one, the largest the boxes take, and two in a
    // row (the box keeps the newest in view); an error's message; the condition.
    const struct {
        const char *name;
        QStringList inputs; // n, k, n, k, …
    } answers[] = {
        {"combinatorics: C(5, 2)", {u"5"_s, u"2"_s}},
        {"combinatorics: C(9, 4)", {u"9"_s, u"4"_s}},
        {"combinatorics: two answers", {u"5"_s, u"2"_s, u"9"_s, u"4"_s}},
        {"combinatorics: k above n", {u"3"_s, u"5"_s}},
    };
    for (const auto &row : answers)
        QTest::newRow(row.name) << State([inputs = row.inputs] {
            testkit::click(Form1->Button7);
            for (qsizetype i = 0; i + 1 < inputs.size(); i += 2)
                solve(inputs[i], inputs[i + 1]);
            return QList<QWidget *>{Form7->Memo1};
        });
}

void TestTextFits::textShowsWhole()
{
    QFETCH(State, state);
    const QList<QWidget *> filled = state();
    QVERIFY(m_program->dialogs.dialogs.empty() || m_program->dialogs.dialogs.back().kind != RecordedDialog::Error);
    for (QWidget *w : filled) {
        QVERIFY(w);
        const QString problem = hiddenText(w);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
}

QTEST_MAIN(TestTextFits)
#include "test_text_fits.moc"
