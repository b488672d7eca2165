// Every text a window fills into a box or a label shows whole: in each state that
// puts text into one (the sets window after each of its buttons, the
// combinatorics answers and question, the route's result, the quiz's captions in
// every round, the About greeting), the text fits its box without scrolling (the
// boxes have no scroll bars), a label paints all of its text's ink (an italic
// letter's lean and the descenders included), nothing stacked above covers it,
// and the control stands whole inside its window. CTest runs this at the desktop
// scales a pupil's PC has (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2), where the fonts
// are hinted and rounded differently.

#define QTEST_QPA_MOUSE_HANDLING

#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "edit.h"
#include "form.h"
#include "label.h"
#include "memo.h"
#include "testkit.h"
#include "timer.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The device pixels in which two images of one size differ, as a bounding box.
QRect differing(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (lineA[x] != lineB[x])
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

QString describe(const QRect &r)
{
    return u"(%1, %2) %3 x %4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Why the text of \a label does not show whole; empty when it does. The text is
// drawn once more with nothing to cut it, where the label lays it out (from its
// designed rectangle's top-left corner), and the ink of that drawing is to be
// the ink the label itself paints, at the window's device pixel ratio.
QString hiddenLabelText(TLabel *label, const QString &name)
{
    const qreal ratio = label->devicePixelRatioF();
    const QRect designed = label->DesignedRect();
    // Room around the label for any overhang of its font's glyphs.
    const int room = 2 * label->font().pixelSize();
    const QRect around = designed.adjusted(-room, -room, room, room); // the parent's coordinates
    const QRect layout = designed.translated(-around.topLeft());
    const auto canvas = [&] {
        QImage image((QSizeF(around.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        return image;
    };
    // What the label paints behind its text.
    QImage ground = canvas();
    if (!label->Transparent())
        QPainter(&ground).fillRect(layout, QColor(label->Color()));
    QImage whole = ground;
    {
        QPainter p(&whole);
        p.setFont(label->font());
        p.setPen(QColor(label->FontColor()));
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | (label->WordWrap() ? Qt::TextWordWrap : 0);
        p.drawText(layout, flags, label->ShownText());
    }
    QImage painted = canvas();
    label->render(&painted, label->pos() - around.topLeft(), QRegion(), QWidget::DrawChildren);

    const QRect ink = differing(whole, ground);
    const QRect shown = differing(painted, ground);
    if (ink.isEmpty())
        return QString();
    if (shown != ink) {
        // Cut off, or moved: by how many device pixels on each side; the places
        // in device pixels of the drawing.
        return u"%1 paints its text's ink otherwise than it lays it out (cut: left %2, top %3, right %4, "
               u"bottom %5 device pixels; the ink %6, painted %7, the label at %8) for \"%9\""_s.arg(name)
            .arg(std::max(0, shown.left() - ink.left())).arg(std::max(0, shown.top() - ink.top()))
            .arg(std::max(0, ink.right() - shown.right())).arg(std::max(0, ink.bottom() - shown.bottom()))
            .arg(describe(ink), describe(shown),
                 describe(QRectF(label->geometry().translated(-around.topLeft()).topLeft() * ratio,
                                 QSizeF(label->size()) * ratio)
                              .toAlignedRect()))
            .arg(label->ShownText());
    }
    // Nothing stacked above the label covers the ink: a control that is a window
    // of its own lies above every label, a picture or a label made later above
    // this one.
    const QRect inkInParent = QRectF(ink.x() / ratio, ink.y() / ratio, ink.width() / ratio, ink.height() / ratio)
                                  .toAlignedRect().translated(around.topLeft());
    const QObjectList siblings = label->parentWidget()->children();
    const qsizetype own = siblings.indexOf(label);
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        auto *other = qobject_cast<QWidget *>(siblings[i]);
        if (!other || other == label || !other->isVisible())
            continue;
        const bool above = !qobject_cast<TGraphicControl *>(other) || i > own;
        if (above && other->geometry().intersects(inkInParent))
            return u"%1's text %2 lies under %3 at %4"_s.arg(name, describe(inkInParent),
                                                          QString::fromLatin1(other->metaObject()->className()),
                                                          describe(other->geometry()));
    }
    return QString();
}

// Why the text of \a w does not show whole; empty when it does.
QString hiddenText(QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName();
    if (!w->isVisible())
        return name + u" is not shown"_s;
    if (auto *label = qobject_cast<TLabel *>(w)) {
        if (const QString cut = hiddenLabelText(label, name); !cut.isEmpty())
            return cut;
    }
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

// Types \a first and \a second into a window's two boxes, emptied first, and
// clicks its button: the combinatorics window's n and k, the route's two points.
void typeTwoAndClick(TEdit *one, const QString &first, TEdit *two, const QString &second, QWidget *button)
{
    one->clear();
    two->clear();
    QTest::keyClicks(one, first);
    QTest::keyClicks(two, second);
    testkit::click(button);
}

void solve(const QString &n, const QString &k)
{
    typeTwoAndClick(Form7->Edit1, n, Form7->Edit2, k, Form7->Button2);
}

void searchRoute(const QString &start, const QString &end)
{
    typeTwoAndClick(Form5->Edit1, start, Form5->Edit2, end, Form5->Button2);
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
    QTest::newRow("combinatorics: labels") << State([] {
        testkit::click(Form1->Button7);
        return QList<QWidget *>{Form7->Label1, Form7->Label2};
    });
    QTest::newRow("combinatorics: the question") << State([] {
        testkit::click(Form1->Button7);
        testkit::click(Form7->Button3);
        return QList<QWidget *>{Form7->Label3};
    });

    // The route's result after a search: its paths (the longest lines from 1 to
    // 2), or that there are none; the names of the two boxes.
    const struct {
        const char *name;
        QString start, end;
    } routes[] = {
        {"route: 1 to 5", u"1"_s, u"5"_s},
        {"route: 1 to 2", u"1"_s, u"2"_s},
        {"route: not joined", u"1"_s, u"7"_s},
    };
    for (const auto &row : routes)
        QTest::newRow(row.name) << State([start = row.start, end = row.end] {
            testkit::click(Form1->Button6);
            searchRoute(start, end);
            return QList<QWidget *>{Form5->Label1, Form5->Label2, Form5->Label3};
        });

    // The quiz's captions in each of the four rounds (the countdown runs a round
    // out in 100 ticks), and its reminder.
    for (int round = 1; round <= 4; ++round)
        QTest::newRow(qPrintable(u"quiz: round %1"_s.arg(round))) << State([round] {
            testkit::click(Form1->Button5);
            testkit::click(Form6->BitBtn2);
            for (int tick = 0; tick < 100 * (round - 1); ++tick)
                Form6->Timer2->Fire();
            return QList<QWidget *>{Form6->Label2, Form6->Label3};
        });
    QTest::newRow("quiz: the reminder") << State([] {
        testkit::click(Form1->Button5);
        if (Form6->Label1->isHidden())
            Form6->Timer1->Fire();
        return QList<QWidget *>{Form6->Label1};
    });

    QTest::newRow("about: the greeting") << State([] {
        testkit::click(Form1->Button4);
        return QList<QWidget *>{Form4->Label1};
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
