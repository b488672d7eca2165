#include "Unit6.h"

#include "Unit1.h"
#include "fonts.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6()
{
    setCaption(QStringLiteral("Математична логіка"));
    setBorderStyle(TBorderStyle::bsSizeable);
    setBorderIcons(false);
    // Designed as an outer size of 870 x 640 with a sizeable frame (4-pixel edges)
    // and a 19-pixel title bar.
    setClientSize(862, 613);
    setColor(clMoneyGreen);
    setPosition(TPosition::poDesktopCenter);

    QWidget *c = client();
    BitBtn3 = new TButton(c, 672, 488, 169, 49, QStringLiteral("Вихід"));
    BitBtn3->setFont(fonts::make(fonts::timesNewRoman(), 19, fonts::Bold));
    BitBtn3->setOnClick(this, &TForm6::BitBtn3Click);
    setTabOrderChain({BitBtn3});
    OnCreate = [this] { FormCreate(this); };
}

void TForm6::FormCreate(QObject *)
{
}

void TForm6::BitBtn3Click(QObject *)
{
    Form6->Hide();
    Form1->Show();
}
