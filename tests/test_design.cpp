// The seven windows against their design tables. Each window has one table: a
// row for the window itself (caption, client area, frame, title-bar boxes,
// colour, font) and a row for every control (caption or text, place and size,
// font, colours, visibility, enabled state, tab order), written from the
// designs, and checked against the live windows as start-up leaves them. The
// quiz's round tables and the route's default cells are pinned the same way.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "bitbtn.h"
#include "button.h"
#include "edit.h"
#include "fonts.h"
#include "gauge.h"
#include "grid.h"
#include "image.h"
#include "label.h"
#include "mediaplayer.h"
#include "memo.h"
#include "quiz_rounds.h"
#include "route_search.h"
#include "shape.h"
#include "spinedit.h"
#include "testkit.h"
#include "timer.h"

#include <QFontInfo>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// A row names only what its design gives and leaves the rest at the defaults;
// GCC 12 still counts such designated initializers as missing fields.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

enum class Frame { Fixed, Sizeable };

struct Font {
    //! As the design names it; empty where the design gives no font.
    QString family;
    int pixels = 0;
    fonts::Style style = fonts::Regular;
};

//! One row of a design table: a window or one of its controls.
struct Design {
    QWidget *widget = nullptr;
    //! A control's place and size in client coordinates; a width of 0 when the
    //! control sizes itself to its text (only its place is designed). For the
    //! window: its client area within it, so an inner border shows as the offset.
    QRect geometry;
    //! The caption, or the text shown once the window's creation handler ran;
    //! nothing where the design leaves the text to the implementer.
    std::optional<QString> text;
    Font font;
    //! The text colour (a shape's outline, a gauge's bar).
    std::optional<TColor> fontColor;
    //! The colour behind the text (a box's, a grid's, a label's, a shape's fill,
    //! a gauge's rest); for the window its own colour.
    std::optional<TColor> color;
    bool visible = true;
    bool enabled = true;
    //! -1 for a control that takes no focus.
    int tabOrder = -1;
    bool transparent = false;
    std::optional<bool> stretch;
    std::optional<bool> border;
    std::optional<bool> readOnly;
    //! A shape's outline and fill.
    std::optional<std::pair<TShapeType, TBrushStyle>> shape;
    // The window only.
    Frame frame = Frame::Sizeable;
    bool boxes = true;
    //! Where a window without desktop-centred placement stands.
    std::optional<QPoint> designedAt;
};

// The four Windows families and the installed faces that stand in for them.
const QString Mistral = u"Mistral"_s;
const QString TimesNewRoman = u"Times New Roman"_s;
const QString MsSansSerif = u"MS Sans Serif"_s;
const QString Corsiva = u"Monotype Corsiva"_s;

QString installedFaceOf(const QString &family)
{
    static const QHash<QString, QString> faces{
        {Mistral, u"Steve"_s},
        {TimesNewRoman, u"Liberation Serif"_s},
        {MsSansSerif, u"Liberation Sans"_s},
        {Corsiva, u"Z003"_s},
    };
    return faces.value(family);
}

// The fonts the tables name most often.
const Font Sans11{MsSansSerif, 11};
const Font Sans11Bold{MsSansSerif, 11, fonts::Bold};
const Font Times19Bold{TimesNewRoman, 19, fonts::Bold};
const Font Corsiva21{Corsiva, 21, fonts::BoldItalic};

void row(const char *name, const Design &design)
{
    QTest::newRow(name) << design;
}

//! The window's controls that take part in the tab order (every one that is a
//! window of its own, hidden and disabled ones included), in that order.
QList<QWidget *> tabChain(const TForm *form)
{
    QList<QWidget *> chain;
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (w->parentWidget() == form->client() && !qobject_cast<TGraphicControl *>(w))
            chain.append(w);
    return chain;
}

QString textOf(const QWidget *w)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (auto *label = qobject_cast<const TLabel *>(w))
        return label->Caption();
    if (auto *edit = qobject_cast<const TEdit *>(w))
        return edit->text();
    if (auto *memo = qobject_cast<const TMemo *>(w))
        return memo->toPlainText();
    return {};
}

std::optional<TColor> fontColorOf(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w))
        return w->palette().color(QPalette::ButtonText).rgb();
    if (auto *label = qobject_cast<const TLabel *>(w))
        return label->FontColor();
    if (qobject_cast<const TEdit *>(w) || qobject_cast<const TMemo *>(w))
        return w->palette().color(QPalette::Text).rgb();
    if (auto *grid = qobject_cast<const TStringGrid *>(w))
        return grid->FontColor();
    if (auto *gauge = qobject_cast<const TGauge *>(w))
        return gauge->ForeColor();
    if (auto *shape = qobject_cast<const TShape *>(w))
        return shape->PenColor();
    return std::nullopt;
}

std::optional<TColor> colorOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const TLabel *>(w))
        return label->Color();
    if (qobject_cast<const TEdit *>(w) || qobject_cast<const TMemo *>(w))
        return w->palette().color(QPalette::Base).rgb();
    if (auto *grid = qobject_cast<const TStringGrid *>(w))
        return grid->Color();
    if (auto *gauge = qobject_cast<const TGauge *>(w))
        return gauge->BackColor();
    if (auto *shape = qobject_cast<const TShape *>(w))
        return shape->BrushColor();
    return std::nullopt;
}

void checkFont(const QWidget *w, const Font &font)
{
    if (font.family.isEmpty())
        return;
    // The design's family is asked for (on Windows after the bundled stand-in).
    QVERIFY2(w->font().families().contains(font.family), qPrintable(w->font().families().join(u", "_s)));
    // The face drawn, without the foundry fontconfig may add ("Z003 [urw]").
    QCOMPARE(QFontInfo(w->font()).family().section(u" ["_s, 0, 0), installedFaceOf(font.family));
    QCOMPARE(w->font().pixelSize(), font.pixels);
    QCOMPARE(w->font().bold(), bool(font.style & fonts::Bold));
    QCOMPARE(w->font().italic(), bool(font.style & fonts::Italic));
}

void checkColor(std::optional<TColor> actual, std::optional<TColor> designed)
{
    if (!designed)
        return;
    QVERIFY(actual);
    QCOMPARE(QColor(*actual), QColor(*designed));
}

void checkWindow(TForm *form, const Design &d)
{
    QCOMPARE(form->Caption(), *d.text);
    QCOMPARE(form->client()->geometry(), d.geometry);
    const QSize outer = d.geometry.size() + QSize(2 * d.geometry.left(), 2 * d.geometry.top());
    QCOMPARE(form->size(), outer);
    if (d.frame == Frame::Fixed) {
        QCOMPARE(form->minimumSize(), outer);
        // Window managers offer to maximise only a window that may grow, so a fixed
        // frame with a maximise box has no maximum size; its edges are held instead.
        QCOMPARE(form->maximumSize(), d.boxes ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : outer);
    } else {
        QCOMPARE(form->minimumSize(), QSize(0, 0));
        QCOMPARE(form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    for (Qt::WindowType box : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                               Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        QCOMPARE(flags.testFlag(box), d.boxes);
    QCOMPARE(QColor(form->Color()), QColor(*d.color));
    QCOMPARE(form->client()->palette().color(QPalette::Window), QColor(*d.color));
    checkFont(form, d.font);
    // A designed position is the window's from creation on, also once it is shown.
    if (d.designedAt)
        QCOMPARE(form->pos(), *d.designedAt);
}

void checkControl(TForm *form, const Design &d)
{
    QWidget *w = d.widget;
    QCOMPARE(w->parentWidget(), form->client());
    // A label's widget reaches past its designed rectangle as far as its text's
    // ink does; it lays its text out in the designed one.
    const auto *label = qobject_cast<const TLabel *>(w);
    const QRect geometry = label ? label->DesignedRect() : w->geometry();
    if (d.geometry.width() == 0)
        QCOMPARE(geometry.topLeft(), d.geometry.topLeft());
    else
        QCOMPARE(geometry, d.geometry);
    if (label)
        QCOMPARE(label->geometry().united(geometry), label->geometry());
    if (d.text)
        QCOMPARE(textOf(w), *d.text);
    checkFont(w, d.font);
    checkColor(fontColorOf(w), d.fontColor);
    if (label)
        QCOMPARE(label->Transparent(), d.transparent);
    checkColor(colorOf(w), d.color);
    QCOMPARE(!w->isHidden(), d.visible);
    QCOMPARE(w->isEnabled(), d.enabled);
    QCOMPARE(tabChain(form).indexOf(w), d.tabOrder);
    if (d.tabOrder == 0) {
        // The first in the tab order holds the focus when the window opens.
        const QWidget *focus = form->focusWidget();
        QVERIFY(focus == w || w->isAncestorOf(focus));
    }
    if (d.stretch)
        QCOMPARE(qobject_cast<const TImage *>(w)->Stretch(), *d.stretch);
    if (d.border) {
        if (auto *edit = qobject_cast<const TEdit *>(w))
            QCOMPARE(edit->hasFrame(), *d.border);
        else
            QCOMPARE(qobject_cast<const TMemo *>(w)->frameShape() != QFrame::NoFrame, *d.border);
    }
    if (d.readOnly)
        QCOMPARE(qobject_cast<const TMemo *>(w)->isReadOnly(), *d.readOnly);
    if (d.shape) {
        QCOMPARE(qobject_cast<const TShape *>(w)->Shape(), d.shape->first);
        QCOMPARE(qobject_cast<const TShape *>(w)->BrushStyle(), d.shape->second);
    }
}

} // namespace

Q_DECLARE_METATYPE(Design)

class TestDesign : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void mainMenu_data();
    void mainMenu();
    void setsWindow_data();
    void setsWindow();
    void circuitWindow_data();
    void circuitWindow();
    void aboutWindow_data();
    void aboutWindow();
    void routeWindow_data();
    void routeWindow();
    void quizWindow_data();
    void quizWindow();
    void combinatoricsWindow_data();
    void combinatoricsWindow();

    void quizRounds_data();
    void quizRounds();
    void routeDefaultCells();

private:
    void check(TForm *form);

    std::unique_ptr<TestProgram> m_program;
};

void TestDesign::initTestCase()
{
    // The quiz's reminder blinks only when a test fires its timer.
    TTimer::setEventLoopTicks(false);
    // One program for every table: nothing here changes a window.
    m_program = std::make_unique<TestProgram>();
    QVERIFY(m_program->dialogs.dialogs.empty());
}

void TestDesign::cleanupTestCase()
{
    m_program.reset();
}

void TestDesign::check(TForm *form)
{
    QFETCH(Design, design);
    if (design.widget == form)
        checkWindow(form, design);
    else
        checkControl(form, design);
}

void TestDesign::mainMenu_data()
{
    QTest::addColumn<Design>("design");
    const Font button{Mistral, 27, fonts::Bold};
    row("Form1", {.widget = Form1, .geometry = {1, 1, 857, 439}, // a one-pixel inner border
                  .text = u"Лабораторні роботи Мельничука Остапа Ярославовича"_s, .font = Sans11,
                  .color = clGradientActiveCaption, .frame = Frame::Fixed, .boxes = false});
    row("Image1", {.widget = Form1->Image1, .geometry = {0, 0, 857, 441}, .stretch = false});
    row("Button1", {.widget = Form1->Button1, .geometry = {440, 8, 401, 33},
                    .text = u"Застосування операцій на множинах"_s, .font = button, .fontColor = clRed,
                    .tabOrder = 0});
    row("Button2", {.widget = Form1->Button2, .geometry = {688, 392, 153, 41}, .text = u"Вихід"_s,
                    .font = button, .fontColor = clWindowText, .tabOrder = 1});
    row("Button4", {.widget = Form1->Button4, .geometry = {16, 392, 145, 41}, .text = u"Про автора"_s,
                    .font = button, .fontColor = clRed, .tabOrder = 2});
    row("Button3", {.widget = Form1->Button3, .geometry = {440, 40, 401, 41},
                    .text = u"Синтез і моделювання в OrCAD 9.2"_s, .font = button, .fontColor = clWindowText,
                    .tabOrder = 3});
    row("Button5", {.widget = Form1->Button5, .geometry = {168, 192, 433, 33}, .text = u"Математична логіка"_s,
                    .font = button, .fontColor = clWindowText, .tabOrder = 4});
    row("Button6", {.widget = Form1->Button6, .geometry = {168, 224, 433, 41},
                    .text = u"Пошук шляху на заданому маршруті"_s, .font = button, .fontColor = clWindowText,
                    .tabOrder = 5});
    row("Button7", {.widget = Form1->Button7, .geometry = {168, 264, 433, 41},
                    .text = u"Рішення задач комбінаторного аналізу"_s, .font = button, .fontColor = clWindowText,
                    .tabOrder = 6});
}

void TestDesign::mainMenu()
{
    check(Form1);
}

void TestDesign::setsWindow_data()
{
    QTest::addColumn<Design>("design");
    const auto button = [](TButton *b, QRect geometry, const QString &caption, const Font &font, int tab) {
        return Design{.widget = b, .geometry = geometry, .text = caption, .font = font, .fontColor = clWindowText,
                      .tabOrder = tab};
    };
    const auto memo = [](TMemo *m, QRect geometry, bool readOnly, int tab) {
        return Design{.widget = m, .geometry = geometry, .text = QString(), .font = Sans11Bold,
                      .fontColor = clWindowText, .color = clSkyBlue, .tabOrder = tab, .border = false,
                      .readOnly = readOnly};
    };
    row("Form2", {.widget = Form2, .geometry = {2, 2, 858, 456}, // a two-pixel inner border
                  .text = u"Застосування операцій на множинах"_s, .font = Sans11, .color = clSilver,
                  .frame = Frame::Fixed, .boxes = false});
    row("Image1", {.widget = Form2->Image1, .geometry = {0, -8, 921, 521}, .stretch = false});
    row("Button1", button(Form2->Button1, {24, 408, 145, 41}, u"Назад"_s, Times19Bold, 0));
    row("Memo1", memo(Form2->Memo1, {16, 216, 377, 89}, true, 1));
    row("Button2", button(Form2->Button2, {144, 176, 145, 25}, u"Результат"_s, Times19Bold, 2));
    row("Button3", button(Form2->Button3, {144, 40, 145, 25}, u"Завдання"_s, Times19Bold, 3));
    row("Memo2", memo(Form2->Memo2, {16, 72, 377, 89}, true, 4));
    row("Button4", button(Form2->Button4, {680, 408, 153, 41}, u"Вихід"_s, Times19Bold, 5));
    row("Memo3", memo(Form2->Memo3, {408, 72, 217, 89}, false, 6));
    row("Button5", button(Form2->Button5, {408, 40, 217, 25}, u"Гурток з інформатики (1 множина)"_s, Sans11Bold, 7));
    row("Memo4", memo(Form2->Memo4, {640, 72, 217, 89}, false, 8));
    row("Button6", button(Form2->Button6, {640, 40, 217, 25}, u"Гурток з математики (2 множина)"_s, Sans11Bold, 9));
    row("Button7", button(Form2->Button7, {408, 176, 217, 25}, u"Гурток з біології(3 множина)"_s, Sans11Bold, 10));
    row("Button8", button(Form2->Button8, {640, 176, 217, 25}, u"Гурток з хімії (4 множина)"_s, Sans11Bold, 11));
    row("Memo5", memo(Form2->Memo5, {408, 216, 217, 89}, false, 12));
    row("Memo6", memo(Form2->Memo6, {640, 216, 217, 89}, false, 13));
}

void TestDesign::setsWindow()
{
    check(Form2);
}

void TestDesign::circuitWindow_data()
{
    QTest::addColumn<Design>("design");
    row("Form3", {.widget = Form3, .geometry = {0, 0, 1009, 608},
                  .text = u"Синтез і моделювання комбінаційних пристроїв, заданих в табличній формі, "
                          u"за допомогою системи OrCAD 9.2"_s,
                  .font = Sans11, .color = clBtnHighlight, .frame = Frame::Sizeable, .boxes = true});
    row("Image1", {.widget = Form3->Image1, .geometry = {0, 56, 1009, 553}, .visible = false, .stretch = true});
    row("Image2", {.widget = Form3->Image2, .geometry = {-24, 80, 1009, 545}, .visible = false, .stretch = true});
    row("Image3", {.widget = Form3->Image3, .geometry = {-112, 96, 1089, 545}, .visible = false, .stretch = true});
    row("Button1", {.widget = Form3->Button1, .geometry = {200, 8, 209, 41}, .text = u"Таблиця істинності"_s,
                    .font = Times19Bold, .tabOrder = 0});
    row("Button2", {.widget = Form3->Button2, .geometry = {440, 8, 169, 41}, .text = u"Логічна схема"_s,
                    .font = Times19Bold, .tabOrder = 1});
    row("Button3", {.widget = Form3->Button3, .geometry = {656, 8, 265, 41}, .text = u"Результат моделювання"_s,
                    .font = Times19Bold, .tabOrder = 2});
    row("Button4", {.widget = Form3->Button4, .geometry = {8, 8, 153, 41}, .text = u"Назад"_s,
                    .font = Times19Bold, .tabOrder = 3});
}

void TestDesign::circuitWindow()
{
    check(Form3);
}

void TestDesign::aboutWindow_data()
{
    QTest::addColumn<Design>("design");
    row("Form4", {.widget = Form4, .geometry = {0, 0, 958, 434}, .text = u"Про автора"_s, .font = Sans11,
                  .color = clGreen, .frame = Frame::Fixed, .boxes = true});
    // The greeting's words are the author's own; it paints the window's green.
    row("Label1", {.widget = Form4->Label1, .geometry = {16, 112, 417, 193}, .font = Corsiva21,
                   .fontColor = clWindowText, .color = clGreen});
    row("Button2", {.widget = Form4->Button2, .geometry = {24, 384, 153, 41}, .text = u"Назад"_s,
                    .font = Times19Bold, .fontColor = clWindowText, .tabOrder = 0});
    row("Image1", {.widget = Form4->Image1, .geometry = {440, 32, 481, 361}, .stretch = true});
}

void TestDesign::aboutWindow()
{
    check(Form4);
}

void TestDesign::routeWindow_data()
{
    QTest::addColumn<Design>("design");
    // The labels size themselves to their texts: only their places are designed.
    const auto label = [](TLabel *l, QPoint at, const QString &caption, bool visible) {
        return Design{.widget = l, .geometry = {at.x(), at.y(), 0, 0}, .text = caption, .font = Corsiva21,
                      .fontColor = clYellow, .visible = visible, .transparent = true};
    };
    const auto edit = [](TEdit *e, QRect geometry, int tab) {
        // Designed as "Edit1" and "Edit2", emptied at creation.
        return Design{.widget = e, .geometry = geometry, .text = QString(), .font = Corsiva21,
                      .fontColor = clYellow, .color = clHighlight, .tabOrder = tab, .border = false};
    };
    row("Form5", {.widget = Form5, .geometry = {0, 0, 789, 486}, .text = u"Пошук шляху на заданому маршруті"_s,
                  .color = clYellow, .frame = Frame::Sizeable, .boxes = false, .designedAt = QPoint(160, 114)});
    row("Image1", {.widget = Form5->Image1, .geometry = {-448, -48, 1241, 697}, .stretch = false});
    row("Label1", label(Form5->Label1, {304, 176}, u"Label1"_s, false));
    row("Label2", label(Form5->Label2, {120, 328}, u"Точка початку"_s, true));
    row("Label3", label(Form5->Label3, {120, 376}, u"Точка кінця"_s, true));
    row("Image2", {.widget = Form5->Image2, .geometry = {80, 32, 289, 137}, .stretch = false});
    row("Button1", {.widget = Form5->Button1, .geometry = {704, 456, 73, 25}, .text = u"Вихід"_s,
                    .font = Corsiva21, .fontColor = clWindowText, .tabOrder = 0});
    row("StringGrid1", {.widget = Form5->StringGrid1, .geometry = {112, 176, 153, 137},
                        .font = {Corsiva, 19, fonts::BoldItalic}, .fontColor = clBlack,
                        .color = clInactiveCaption, .tabOrder = 1});
    row("Edit1", edit(Form5->Edit1, {272, 336, 25, 31}, 2));
    row("Edit2", edit(Form5->Edit2, {272, 376, 25, 31}, 3));
    row("Button2", {.widget = Form5->Button2, .geometry = {120, 424, 121, 33}, .text = u"Пошук"_s,
                    .font = Corsiva21, .fontColor = clWindowText, .tabOrder = 4});
}

void TestDesign::routeWindow()
{
    check(Form5);
}

void TestDesign::quizWindow_data()
{
    QTest::addColumn<Design>("design");
    const auto picture = [](TImage *image, QRect geometry) {
        // Loaded with round 1's files at creation, shown only by "Пуск".
        return Design{.widget = image, .geometry = geometry, .visible = false, .stretch = true};
    };
    const auto frame = [](TShape *shape, QRect geometry) {
        // A rounded rectangle, a thin black outline, a lime forward-diagonal hatch.
        return Design{.widget = shape, .geometry = geometry, .fontColor = clBlack, .color = clLime,
                      .shape = std::pair(TShapeType::stRoundRect, TBrushStyle::bsFDiagonal)};
    };
    // Designed as an outer size of 870 x 640: a sizeable frame's 4-pixel edges and
    // a 19-pixel title bar leave a client area of 862 x 613.
    row("Form6", {.widget = Form6, .geometry = {0, 0, 862, 613}, .text = u"Математична логіка"_s, .font = Sans11,
                  .color = clMoneyGreen, .frame = Frame::Sizeable, .boxes = false});
    row("Label1", {.widget = Form6->Label1, .geometry = {160, 560, 556, 24},
                   .text = u"Обовязково натисніть кнопку \"Готово\" після розміщення!"_s,
                   .font = {TimesNewRoman, 21, fonts::Bold}, .fontColor = clWindowText, .color = clMoneyGreen});
    // The captions size themselves to their texts; creation prepares round 1.
    row("Label2", {.widget = Form6->Label2, .geometry = {184, 8, 0, 0}, .text = u"x=0 y=0 (x->y)"_s,
                   .font = {MsSansSerif, 16, fonts::Bold}, .fontColor = clBtnText});
    row("Label3", {.widget = Form6->Label3, .geometry = {608, 8, 0, 0}, .text = u"x=0 y=1 (x->y)"_s,
                   .font = {MsSansSerif, 16, fonts::Bold}, .fontColor = clBlack});
    row("Gauge1", {.widget = Form6->Gauge1, .geometry = {32, 424, 809, 25}, .fontColor = clBlack,
                   .color = clWhite});
    row("Image1", picture(Form6->Image1, {88, 192, 89, 73}));
    row("Image2", picture(Form6->Image2, {256, 192, 89, 73}));
    row("Image3", picture(Form6->Image3, {528, 192, 97, 73}));
    row("Image4", picture(Form6->Image4, {688, 192, 97, 73}));
    row("Shape1", frame(Form6->Shape1, {64, 40, 313, 129}));
    row("Shape2", frame(Form6->Shape2, {496, 40, 321, 129}));
    row("SpinEdit1", {.widget = Form6->SpinEdit1, .geometry = {768, 384, 49, 22}, .font = Sans11, .tabOrder = 0});
    row("MediaPlayer1", {.widget = Form6->MediaPlayer1, .geometry = {304, 360, 253, 30}, .visible = false,
                         .tabOrder = 1});
    // "Готово" waits for the frames to be filled.
    row("BitBtn1", {.widget = Form6->BitBtn1, .geometry = {40, 488, 161, 49}, .text = u"Готово"_s,
                    .font = Times19Bold, .fontColor = clBlack, .enabled = false, .tabOrder = 2});
    row("BitBtn3", {.widget = Form6->BitBtn3, .geometry = {672, 488, 169, 49}, .text = u"Вихід"_s,
                    .font = Times19Bold, .fontColor = clBlack, .tabOrder = 3});
    row("BitBtn2", {.widget = Form6->BitBtn2, .geometry = {240, 488, 161, 49}, .text = u"Пуск"_s,
                    .font = Times19Bold, .fontColor = clBlack, .tabOrder = 4});
    row("Button1", {.widget = Form6->Button1, .geometry = {464, 488, 153, 49}, .text = u"Стоп"_s,
                    .font = Times19Bold, .fontColor = clGreen, .tabOrder = 5});
}

void TestDesign::quizWindow()
{
    check(Form6);
}

void TestDesign::combinatoricsWindow_data()
{
    QTest::addColumn<Design>("design");
    // The labels paint the window's olive behind their texts.
    const auto label = [](TLabel *l, QRect geometry, const QString &caption, const Font &font, bool visible) {
        return Design{.widget = l, .geometry = geometry, .text = caption, .font = font, .fontColor = clYellow,
                      .color = clOlive, .visible = visible};
    };
    const auto edit = [](TEdit *e, QRect geometry, int tab) {
        // Designed as "Edit1" and "Edit2", emptied at creation.
        return Design{.widget = e, .geometry = geometry, .text = QString(), .font = Corsiva21,
                      .fontColor = clYellow, .color = cl3DDkShadow, .tabOrder = tab, .border = false};
    };
    const auto button = [](TButton *b, QRect geometry, const QString &caption, TColor color, int tab) {
        return Design{.widget = b, .geometry = geometry, .text = caption, .font = Sans11Bold, .fontColor = color,
                      .tabOrder = tab};
    };
    row("Form7", {.widget = Form7, .geometry = {0, 0, 809, 541}, .text = u"Рішення задач комбінаторного аналізу"_s,
                  .color = clOlive, .frame = Frame::Sizeable, .boxes = false, .designedAt = QPoint(273, 73)});
    row("Label1", label(Form7->Label1, {176, 40, 163, 25}, u"Всього документів"_s, Corsiva21, true));
    row("Label2", label(Form7->Label2, {96, 72, 347, 25}, u"Скільки потрібно вибрати документів "_s, Corsiva21,
                        true));
    row("Label3", label(Form7->Label3, {136, 8, 565, 28}, u"Скількома способами із 7 документів можна вибрати 3?"_s,
                        {Corsiva, 24, fonts::BoldItalic}, false));
    row("Image1", {.widget = Form7->Image1, .geometry = {96, 120, 1041, 633}, .stretch = false});
    row("Image2", {.widget = Form7->Image2, .geometry = {336, 392, 177, 49}, .visible = false, .stretch = false});
    row("Button1", button(Form7->Button1, {376, 464, 75, 25}, u"Назад"_s, clWindowText, 0));
    row("Edit1", edit(Form7->Edit1, {376, 40, 17, 25}, 1));
    row("Edit2", edit(Form7->Edit2, {464, 72, 17, 25}, 2));
    // Designed holding "Memo1", emptied at creation.
    row("Memo1", {.widget = Form7->Memo1, .geometry = {528, 344, 89, 33}, .text = QString(), .font = Sans11Bold,
                  .fontColor = clBlack, .color = clMenuBar, .tabOrder = 3, .border = false, .readOnly = false});
    row("Button2", button(Form7->Button2, {216, 344, 73, 25}, u"Рішення"_s, clYellow, 4));
    row("Button3", button(Form7->Button3, {520, 432, 89, 25}, u"Умова задачі"_s, clWindowText, 5));
    row("Button4", button(Form7->Button4, {232, 432, 89, 25}, u"Формула"_s, clWindowText, 6));
}

void TestDesign::combinatoricsWindow()
{
    check(Form7);
}

void TestDesign::quizRounds_data()
{
    QTest::addColumn<int>("roundNo");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<int>("codeA");
    QTest::addColumn<int>("codeB");
    const QString zero = u"0.bmp"_s, one = u"11.bmp"_s;
    QTest::newRow("round 1") << 1 << u"x=0 y=0 (x->y)"_s << u"x=0 y=1 (x->y)"_s
                             << QStringList{zero, one, zero, one} << 1 << 4;
    QTest::newRow("round 2") << 2 << u"x=1 y=0 (x->y)"_s << u"x=1 y=1 (x->y)"_s
                             << QStringList{one, zero, one, zero} << 2 << 4;
    QTest::newRow("round 3") << 3 << u"x=0 y=0 (x|y)"_s << u"x=0 y=1 (x|y)"_s
                             << QStringList{zero, one, zero, one} << 2 << 4;
    QTest::newRow("round 4") << 4 << u"x=1 y=0 (x|y)"_s << u"x=1 y=1 (x|y)"_s
                             << QStringList{zero, one, zero, one} << 2 << 3;
}

void TestDesign::quizRounds()
{
    QFETCH(int, roundNo);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QStringList, pictures);
    QFETCH(int, codeA);
    QFETCH(int, codeB);
    QCOMPARE(quiz::RoundCaptions[2 * roundNo - 2].Text, left);
    QCOMPARE(quiz::RoundCaptions[2 * roundNo - 1].Text, right);
    for (int picture = 0; picture < 4; ++picture)
        QCOMPARE(quiz::RoundPictures[4 * roundNo - 4 + picture], pictures[picture]);
    QCOMPARE(quiz::RoundAnswers[roundNo - 1].CodeA, codeA);
    QCOMPARE(quiz::RoundAnswers[roundNo - 1].CodeB, codeB);
}

void TestDesign::routeDefaultCells()
{
    // (column, row), in the order written.
    const QList<QPoint> cells{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 5}, {3, 1},
                              {3, 4}, {4, 1}, {4, 3}, {4, 5}, {5, 2}, {5, 4}, {5, 5}};
    QList<QPoint> stored;
    for (const GridCell &cell : DefaultRoute)
        stored.append({cell.column, cell.row});
    QCOMPARE(stored, cells);

    // Opened, the window writes the headers and exactly these ones.
    m_program->start();
    testkit::click(Form1->Button6);
    QVERIFY(Form5->isVisible());
    for (int column = 0; column <= PointCount; ++column) {
        for (int row = 0; row <= PointCount; ++row) {
            QString expected;
            if (column == 0 && row > 0)
                expected = QString::number(row);
            else if (row == 0 && column > 0)
                expected = QString::number(column);
            else if (cells.contains(QPoint(column, row)))
                expected = u"1"_s;
            QCOMPARE(Form5->StringGrid1->Cells(column, row), expected);
        }
    }
}

QTEST_MAIN(TestDesign)
#include "test_design.moc"
