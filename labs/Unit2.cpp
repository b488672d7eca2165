#include "Unit2.h"

#include "Unit1.h"
#include "fonts.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2()
{
    setCaption(QStringLiteral("Застосування операцій на множинах"));
    setBorderStyle(TBorderStyle::bsSingle);
    setBorderIcons(false);
    setBorderWidth(2);
    setClientSize(858, 456);
    setColor(clSilver);
    setPosition(TPosition::poDesktopCenter);

    QWidget *c = client();
    const QFont buttonFont = fonts::make(fonts::timesNewRoman(), 19, fonts::Bold);
    Button1 = new TButton(c, 24, 408, 145, 41, QStringLiteral("Назад"));
    Button1->setFont(buttonFont);
    Button1->setOnClick(this, &TForm2::Button1Click);
    Button4 = new TButton(c, 680, 408, 153, 41, QStringLiteral("Вихід"));
    Button4->setFont(buttonFont);
    Button4->setOnClick(this, &TForm2::Button4Click);
    setTabOrderChain({Button1, Button4});
    OnCreate = [this] { FormCreate(this); };
}

void TForm2::FormCreate(QObject *)
{
}

void TForm2::Button1Click(QObject *)
{
    Form2->Hide();
    Form1->Show();
}

void TForm2::Button4Click(QObject *)
{
    // Ends the program; this window is not hidden first.
    Form1->Close();
}
