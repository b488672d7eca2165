#include "Unit4.h"

#include "Unit1.h"
#include "fonts.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4()
{
    setCaption(QStringLiteral("Про автора"));
    setBorderStyle(TBorderStyle::bsSingle);
    setClientSize(958, 434);
    setColor(clGreen);
    setPosition(TPosition::poDesktopCenter);

    QWidget *c = client();
    Label1 = new TLabel(c, 16, 112, 417, 193, QString());
    Label1->setAutoSize(false);
    Label1->setWordWrap(true);
    Label1->setFont(fonts::make(fonts::monotypeCorsiva(), 21, fonts::BoldItalic));
    Button2 = new TButton(c, 24, 384, 153, 41, QStringLiteral("Назад"));
    Button2->setFont(fonts::make(fonts::timesNewRoman(), 19, fonts::Bold));
    Button2->setOnClick(this, &TForm4::Button2Click);
    Image1 = new TImage(c, 440, 32, 481, 361);
    Image1->setStretch(true);
    Image1->setPicture(QStringLiteral(":/pictures/author_photo.png"));
    setTabOrderChain({Button2});
}

void TForm4::Button2Click(QObject *)
{
    Form4->Hide();
    Form1->Show();
}
