#include "Unit4.h"

#include "Unit1.h"
#include "accessible.h"
#include "fonts.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4()
{
    setCaption(QStringLiteral("Про автора"));
    setBorderStyle(TBorderStyle::bsSingle);
    setClientSize(958, 434);
    setColor(clGreen);
    setPosition(TPosition::poDesktopCenter);
    setFont(fonts::make(fonts::msSansSerif(), 11));

    QWidget *c = client();
    // The label keeps its design size: the text wraps at word boundaries within
    // its width and whatever does not fit its height is cut off. It paints the
    // window's green behind the text.
    Label1 = new TLabel(c, 16, 112, 417, 193, QString());
    Label1->setAutoSize(false);
    Label1->setWordWrap(true);
    Label1->setTransparent(false);
    Label1->setFont(fonts::make(fonts::monotypeCorsiva(), 21, fonts::BoldItalic));
    // The greeting is the author's own, in Russian.
    Label1->setCaption(QStringLiteral(
        "Привет всем, кто смотрит мой проект! Меня зовут Остап Мельничук (12.04.1989). "
        "Я учусь в 11 классе средней школы №\u00A05 города Тернополя. Мой учитель информатики "
        "Ирина Владимировна Коваль помогла мне сделать этот проект, за что ей огромное спасибо! "
        "Вот, пожалуй, и всё."));
    Button2 = new TButton(c, 24, 384, 153, 41, QStringLiteral("Назад"));
    Button2->setFont(fonts::make(fonts::timesNewRoman(), 19, fonts::Bold));
    Button2->setOnClick(this, &TForm4::Button2Click);
    // The photograph is scaled into the frame whatever its own size.
    Image1 = new TImage(c, 440, 32, 481, 361);
    Image1->setStretch(true);
    Image1->setPicture(QStringLiteral(":/pictures/author_photo.png"));
    // For screen readers (the button is named by its caption).
    Image1->setAccessibleName(QStringLiteral("Фото автора"));
    Image1->setAccessibleDescription(QStringLiteral("Портрет усміхненого школяра на тлі шкільної дошки"));
    // While a screen reader listens, the greeting is a Tab stop too, so that its
    // user hears it. A label draws no focus mark: for everyone else "Назад" stays
    // the only control that takes the focus.
    accessibility::tabStopWhileActive(Label1);
    setTabOrderChain({Button2, Label1});
}

void TForm4::Button2Click(QObject *)
{
    Form4->Hide();
    Form1->Show();
}
