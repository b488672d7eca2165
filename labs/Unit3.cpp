#include "Unit3.h"

#include "Unit1.h"
#include "accessible.h"
#include "circuit_layout.h"
#include "fonts.h"

#include <QShortcut>

#include <cmath>

TForm3 *Form3 = nullptr;

namespace {

//! Where a rectangle of a stretched picture lies on its control: every control
//! pixel the picture's rectangle reaches.
QRect onControl(const QRect &r, QSize picture, QSize control)
{
    const double sx = double(control.width()) / picture.width();
    const double sy = double(control.height()) / picture.height();
    const QPoint topLeft(int(std::floor(r.left() * sx)), int(std::floor(r.top() * sy)));
    const QPoint end(int(std::ceil((r.right() + 1) * sx)), int(std::ceil((r.bottom() + 1) * sy)));
    return QRect(topLeft, end - QPoint(1, 1));
}

const QString truthTableDescription = QStringLiteral("Таблиця істинності функцій F1, F2, F3 від змінних x, y, z");

} // namespace

TForm3::TForm3()
{
    setCaption(QStringLiteral("Синтез і моделювання комбінаційних пристроїв, заданих в табличній формі, "
                              "за допомогою системи OrCAD 9.2"));
    setBorderStyle(TBorderStyle::bsSizeable);
    setClientSize(1009, 608);
    setColor(clBtnHighlight);
    setPosition(TPosition::poDesktopCenter);
    setFont(fonts::make(fonts::msSansSerif(), 11));

    QWidget *c = client();
    // Each picture is stretched into a rectangle of its own; the diagram and the
    // plot start left of the client area and reach below it, so their left and
    // bottom edges are cut off by the window (a larger window shows more of the
    // bottom, never the left).
    struct PictureDesign {
        TImage *&image;
        int left, top, width, height;
        QString picture;
    };
    const PictureDesign pictures[] = {
        {Image1, 0, 56, 1009, 553, QStringLiteral(":/pictures/truth_table.png")},
        {Image2, -24, 80, 1009, 545, QStringLiteral(":/pictures/logic_diagram.png")},
        {Image3, -112, 96, 1089, 545, QStringLiteral(":/pictures/simulation_plot.png")},
    };
    for (const PictureDesign &d : pictures) {
        d.image = new TImage(c, d.left, d.top, d.width, d.height);
        d.image->setStretch(true);
        d.image->setPicture(d.picture);
        d.image->hide();
    }

    struct ButtonDesign {
        TButton *&button;
        int left, top, width, height;
        QString caption;
        void (TForm3::*handler)(QObject *);
    };
    const ButtonDesign buttons[] = {
        {Button1, 200, 8, 209, 41, QStringLiteral("Таблиця істинності"), &TForm3::Button1Click},
        {Button2, 440, 8, 169, 41, QStringLiteral("Логічна схема"), &TForm3::Button2Click},
        {Button3, 656, 8, 265, 41, QStringLiteral("Результат моделювання"), &TForm3::Button3Click},
        {Button4, 8, 8, 153, 41, QStringLiteral("Назад"), &TForm3::Button4Click},
    };
    const QFont font = fonts::make(fonts::timesNewRoman(), 19, fonts::Bold);
    for (const ButtonDesign &d : buttons) {
        d.button = new TButton(c, d.left, d.top, d.width, d.height, d.caption);
        d.button->setFont(font);
        d.button->setOnClick(this, d.handler);
    }
    // For screen readers (the buttons are named by their captions).
    const struct {
        TImage *image;
        QString name, description;
    } descriptions[] = {
        {Image1, QStringLiteral("Таблиця істинності"),
         truthTableDescription},
        {Image2, QStringLiteral("Логічна схема"),
         QStringLiteral("Схема з логічних елементів, що реалізує функції F1, F2, F3")},
        {Image3, QStringLiteral("Результат моделювання"),
         QStringLiteral("Часові діаграми сигналів X, Y, Z, F1, F2, F3 від 0 до 40 мкс")},
    };
    for (const auto &d : descriptions) {
        d.image->setAccessibleName(d.name);
        d.image->setAccessibleDescription(d.description);
    }

    // The inputs: a switch over each clock source of the diagram, and its key.
    const struct {
        TPictureSwitch *&control;
        QString net;
        Qt::Key key;
    } inputs[] = {
        {Switch1, QStringLiteral("x"), Qt::Key_X},
        {Switch2, QStringLiteral("y"), Qt::Key_Y},
        {Switch3, QStringLiteral("z"), Qt::Key_Z},
    };
    const auto &areas = circuit_pictures::diagramLayout().sourceAreas;
    const QSize drawn(circuit_pictures::diagramWidth, circuit_pictures::diagramHeight);
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        const QRect at = onControl(areas[i], drawn, Image2->size());
        TPictureSwitch *control = new TPictureSwitch(Image2, at.left(), at.top(), at.width(), at.height());
        inputs[i].control = control;
        control->setOnClick(this, &TForm3::SwitchClick);
        control->setAccessibleName(QStringLiteral("Вхід %1").arg(inputs[i].net));
        control->setAccessibleDescription(
            QStringLiteral("Джерело сигналу %1 на схемі: пробіл або клавіша %2 перемикає 0 і 1")
                .arg(inputs[i].net, inputs[i].net.toUpper()));
        // While the diagram is shown, wherever the focus is in the window.
        auto *key = new QShortcut(QKeySequence(inputs[i].key), Image2);
        key->setContext(Qt::WindowShortcut);
        key->setAutoRepeat(false);
        connect(key, &QShortcut::activated, control, &TPictureSwitch::Toggle);
    }
    setTabOrderChain({Button1, Button2, Button3, Button4, Switch1, Switch2, Switch3});
}

circuit_view::Inputs TForm3::Inputs() const
{
    return m_inputs.inputs();
}

void TForm3::SwitchClick(QObject *Sender)
{
    // The switch has turned over already: its state is the input's new level.
    const TPictureSwitch *const switches[] = {Switch1, Switch2, Switch3};
    for (int i = 0; i < int(std::size(switches)); ++i)
        if (Sender == switches[i])
            m_inputs.set(i, switches[i]->Checked());
    // The diagram as drawn is the picture until the first change; kept from then on.
    if (!m_diagram)
        m_diagram = std::make_unique<circuit_view::LiveDiagram>(Image2->Picture().toImage());
    Image2->setPicture(QPixmap::fromImage(m_diagram->withLevels(m_inputs.levels())));
    accessibility::announce(this, m_inputs.levelsText());
}

void TForm3::Button1Click(QObject *)
{
    // Once the pupil has set the inputs, their row is marked.
    const int row = m_inputs.markedRow();
    if (row != m_markedRow) {
        if (m_truthTable.isNull())
            m_truthTable = Image1->Picture().toImage();
        Image1->setPicture(QPixmap::fromImage(circuit_view::markRow(m_truthTable, row)));
        Image1->setAccessibleDescription(truthTableDescription
                                         + QStringLiteral("; позначено рядок %1").arg(m_inputs.levelsText()));
        m_markedRow = row;
    }
    Image1->show();
    Image2->hide();
    Image3->hide();
}

void TForm3::Button2Click(QObject *)
{
    Image1->hide();
    Image2->show();
    Image3->hide();
}

void TForm3::Button3Click(QObject *)
{
    Image1->hide();
    Image2->hide();
    Image3->show();
}

void TForm3::Button4Click(QObject *)
{
    // The pictures are not reset here.
    Form3->Hide();
    Form1->Show();
}
