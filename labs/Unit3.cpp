/*
 * Builds a window from tables: the constructor creates the pictures and buttons row by row,
 * storing each new control in the form's own field, then adds screen reader texts and the tab
 * order. After that only the button handlers act, switching the pictures' visibility or swapping
 * this window for Form1. Form1 and Form3 must both point to live forms before the Button4 handler
 * runs.
 */
#include "Unit3.h"

#include "Unit1.h"
#include "fonts.h"

TForm3 *Form3 = nullptr;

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
        // A reference to the form's pointer, so assigning through the row in the loop below sets
        // Image1, Image2 or Image3 itself.
        TImage *&image;
        int left, top, width, height;
        QString picture;
    };
    // Image2, for example, spans -24 to 985 across and 80 to 625 down, so a client area of 608
    // cuts off its last 17 rows. The buttons end at 8 + 41 = 49, above the highest picture top,
    // 56.
    const PictureDesign pictures[] = {
        {Image1, 0, 56, 1009, 553, QStringLiteral(":/pictures/truth_table.png")},
        {Image2, -24, 80, 1009, 545, QStringLiteral(":/pictures/logic_diagram.png")},
        {Image3, -112, 96, 1089, 545, QStringLiteral(":/pictures/simulation_plot.png")},
    };
    for (const PictureDesign &d : pictures) {
        d.image = new TImage(c, d.left, d.top, d.width, d.height);
        d.image->setStretch(true);
        d.image->setPicture(d.picture);
        // All start hidden, so no picture shows until a button is pressed.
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
        // A plain copy of the pointer, unlike the tables above: this table must come after the
        // loop that creates the pictures.
        TImage *image;
        QString name, description;
    } descriptions[] = {
        {Image1, QStringLiteral("Таблиця істинності"),
         QStringLiteral("Таблиця істинності функцій F1, F2, F3 від змінних x, y, z")},
        {Image2, QStringLiteral("Логічна схема"),
         QStringLiteral("Схема з логічних елементів, що реалізує функції F1, F2, F3")},
        {Image3, QStringLiteral("Результат моделювання"),
         QStringLiteral("Часові діаграми сигналів X, Y, Z, F1, F2, F3 від 0 до 40 мкс")},
    };
    for (const auto &d : descriptions) {
        d.image->setAccessibleName(d.name);
        d.image->setAccessibleDescription(d.description);
    }
    setTabOrderChain({Button1, Button2, Button3, Button4});
}

void TForm3::Button1Click(QObject *)
{
    // The three rectangles overlap, so each handler sets the visibility of all three, whichever
    // was shown before.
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
