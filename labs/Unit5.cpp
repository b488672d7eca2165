#include "Unit5.h"

#include "Unit1.h"
#include "fonts.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5()
{
    setCaption(QStringLiteral("Пошук шляху на заданому маршруті"));
    setBorderStyle(TBorderStyle::bsSizeable);
    setBorderIcons(false);
    setClientSize(789, 486);
    setColor(clYellow);
    setPosition(TPosition::poDesigned, 160, 114);

    QWidget *c = client();
    Button1 = new TButton(c, 704, 456, 73, 25, QStringLiteral("Вихід"));
    Button1->setFont(fonts::make(fonts::monotypeCorsiva(), 21, fonts::BoldItalic));
    Button1->setOnClick(this, &TForm5::Button1Click);
    setTabOrderChain({Button1});
    OnCreate = [this] { FormCreate(this); };
    OnActivate = [this] { FormActivate(this); };
}

void TForm5::Button1Click(QObject *)
{
    Form5->Hide();
    Form1->Show();
}

void TForm5::FormActivate(QObject *)
{
}

void TForm5::FormCreate(QObject *)
{
}
