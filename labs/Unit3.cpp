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

    QWidget *c = client();
    Button4 = new TButton(c, 8, 8, 153, 41, QStringLiteral("Назад"));
    Button4->setFont(fonts::make(fonts::timesNewRoman(), 19, fonts::Bold));
    Button4->setOnClick(this, &TForm3::Button4Click);
    setTabOrderChain({Button4});
}

void TForm3::Button4Click(QObject *)
{
    Form3->Hide();
    Form1->Show();
}
