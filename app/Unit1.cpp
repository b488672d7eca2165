/*
 * Builds the main menu and moves the user between it and the other windows. The constructor lays a
 * background picture and seven buttons, made from one table, on the client area. Each click
 * handler then hides the menu and shows one window, or closes the menu. The handlers reach every
 * window through its global pointer, so CreateForms must have run before the first click.
 */
#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "fonts.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1()
{
    setCaption(QStringLiteral("Лабораторні роботи Мельничука Остапа Ярославовича"));
    setBorderStyle(TBorderStyle::bsSingle);
    setBorderIcons(false);
    setBorderWidth(1);
    setClientSize(857, 439);
    setColor(clGradientActiveCaption);
    setPosition(TPosition::poDesktopCenter);
    setFont(fonts::make(fonts::msSansSerif(), 11));

    // The picture is created before the buttons, so it stays beneath them in the stacking order.
    QWidget *c = client();
    // The picture is two pixels taller than the client area: its last rows are cut off.
    Image1 = new TImage(c, 0, 0, 857, 441);
    Image1->setPicture(QStringLiteral(":/pictures/menu_background.png"));

    // The button field is a reference to a member pointer: assigning d.button in the loop sets
    // Button1 and the rest, even though the table is const.
    struct Design {
        TButton *&button;
        int left, top, width, height;
        QString caption;
        TColor color;
        void (TForm1::*handler)(QObject *);
    };
    // Some neighbours share a pixel row: Button1 covers rows 8 to 40 and Button3 starts at 40. The
    // one created later lies on top, so the table's order matters.
    const Design designs[] = {
        {Button1, 440, 8, 401, 33, QStringLiteral("Застосування операцій на множинах"), clRed, &TForm1::Button1Click},
        {Button2, 688, 392, 153, 41, QStringLiteral("Вихід"), clWindowText, &TForm1::Button2Click},
        {Button4, 16, 392, 145, 41, QStringLiteral("Про автора"), clRed, &TForm1::Button4Click},
        {Button3, 440, 40, 401, 41, QStringLiteral("Синтез і моделювання в OrCAD 9.2"), clWindowText, &TForm1::Button3Click},
        {Button5, 168, 192, 433, 33, QStringLiteral("Математична логіка"), clWindowText, &TForm1::Button5Click},
        {Button6, 168, 224, 433, 41, QStringLiteral("Пошук шляху на заданому маршруті"), clWindowText, &TForm1::Button6Click},
        {Button7, 168, 264, 433, 41, QStringLiteral("Рішення задач комбінаторного аналізу"), clWindowText, &TForm1::Button7Click},
    };
    const QFont font = fonts::make(fonts::mistral(), 27, fonts::Bold);
    for (const Design &d : designs) {
        d.button = new TButton(c, d.left, d.top, d.width, d.height, d.caption);
        d.button->setFont(font);
        d.button->setFontColor(d.color);
        d.button->setOnClick(this, d.handler);
    }
    // For screen readers (the buttons are named by their captions).
    Image1->setAccessibleName(QStringLiteral("Заставка"));
    Image1->setAccessibleDescription(QStringLiteral(
        "Синій фон із мотивами лабораторних робіт: множини, логічний елемент, маршрут і трикутник Паскаля"));
    // Must follow the loop, because the button members hold no value before it.
    setTabOrderChain({Button1, Button2, Button4, Button3, Button5, Button6, Button7});
}

void TForm1::Button1Click(QObject *)
{
    Form1->Hide();
    Form2->Show();
}

void TForm1::Button2Click(QObject *)
{
    // Form1 is the main window, so closing it ends the program, while hiding it does not.
    Form1->Close();
}

void TForm1::Button3Click(QObject *)
{
    Form1->Hide();
    Form3->Show();
}

void TForm1::Button4Click(QObject *)
{
    Form1->Hide();
    Form4->Show();
}

// The numbers cross here: Button5 opens Form6, the quiz, and Button6 opens Form5, the route
// window.
void TForm1::Button5Click(QObject *)
{
    Form1->Hide();
    Form6->Show();
}

void TForm1::Button6Click(QObject *)
{
    // The route window is shown first: it becomes active (and fills its grid)
    // before the menu goes.
    Form5->Show();
    Form1->Hide();
}

void TForm1::Button7Click(QObject *)
{
    Form1->Hide();
    Form7->Show();
}
