#include "Unit7.h"

#include "Unit1.h"
#include "fonts.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7()
{
    setCaption(QStringLiteral("Рішення задач комбінаторного аналізу"));
    setBorderStyle(TBorderStyle::bsSizeable);
    setBorderIcons(false);
    setClientSize(809, 541);
    setColor(clOlive);
    setPosition(TPosition::poDesigned, 273, 73);

    QWidget *c = client();
    Button1 = new TButton(c, 376, 464, 75, 25, QStringLiteral("Назад"));
    Button1->setFont(fonts::make(fonts::msSansSerif(), 11, fonts::Bold));
    Button1->setOnClick(this, &TForm7::Button1Click);
    setTabOrderChain({Button1});
    OnCreate = [this] { FormCreate(this); };
}

void TForm7::Button1Click(QObject *)
{
    Form7->Hide();
    Form1->Show();
}

void TForm7::FormCreate(QObject *)
{
}
