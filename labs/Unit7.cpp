#include "Unit7.h"

#include "Unit1.h"
#include "accessible.h"
#include "combinations.h"
#include "fonts.h"

#include <QLocale>
#include <QScrollBar>
#include <QTextDocument>

TForm7 *Form7 = nullptr;

namespace {
// The formula picture read out, as a teacher reads it from the board.
const QString FormulaInWords =
    QStringLiteral("Це з ен по ка дорівнює А з ен по ка, поділене на ка факторіал, і дорівнює ен факторіал, "
                   "поділене на ен мінус ка факторіал, помножене на ка факторіал");
} // namespace

TForm7::TForm7()
{
    setCaption(QStringLiteral("Рішення задач комбінаторного аналізу"));
    setBorderStyle(TBorderStyle::bsSizeable);
    setBorderIcons(false);
    setClientSize(809, 541);
    setColor(clOlive);
    setPosition(TPosition::poDesigned, 273, 73);

    const QFont corsiva = fonts::make(fonts::monotypeCorsiva(), 21, fonts::BoldItalic);
    const QFont sans = fonts::make(fonts::msSansSerif(), 11, fonts::Bold);
    QWidget *c = client();

    // Created in design order: later labels and pictures paint over earlier ones.
    Label1 = new TLabel(c, 176, 40, 163, 25, QStringLiteral("Всього документів"));
    Label2 = new TLabel(c, 96, 72, 347, 25, QStringLiteral("Скільки потрібно вибрати документів "));
    Label3 = new TLabel(c, 136, 8, 565, 28,
                        QStringLiteral("Скількома способами із 7 документів можна вибрати 3?"));
    for (TLabel *label : {Label1, Label2, Label3}) {
        // The design's own rectangles: wide enough for the captions, and the
        // last italic letter's lean is not cut off as a fitted box would cut it.
        label->setAutoSize(false);
        label->setFont(corsiva);
        label->setFontColor(clYellow);
    }
    Label3->setFont(fonts::make(fonts::monotypeCorsiva(), 24, fonts::BoldItalic));
    Label3->hide();

    // Both pictures are drawn at their natural size; the photograph's control
    // reaches past the client area, which cuts it off.
    Image1 = new TImage(c, 96, 120, 1041, 633);
    Image1->setPicture(QStringLiteral(":/pictures/car_photo.png"));
    Image2 = new TImage(c, 336, 392, 177, 49);
    Image2->setPicture(QStringLiteral(":/pictures/formula.png"));
    Image2->hide();

    Button1 = new TButton(c, 376, 464, 75, 25, QStringLiteral("Назад"));
    Button1->setFont(sans);
    Button1->setFontColor(clWindowText);
    Button1->setOnClick(this, &TForm7::Button1Click);

    Edit1 = new TEdit(c, 376, 40, 17, 25, QStringLiteral("Edit1"));
    Edit2 = new TEdit(c, 464, 72, 17, 25, QStringLiteral("Edit2"));
    for (TEdit *edit : {Edit1, Edit2}) {
        edit->setBorder(false);
        edit->setColor(cl3DDkShadow);
        edit->setFont(corsiva);
        edit->setFontColor(clYellow);
    }

    Memo1 = new TMemo(c, 528, 344, 89, 33, QStringLiteral("Memo1"));
    Memo1->setBorder(false);
    Memo1->setColor(clMenuBar);
    Memo1->setFont(sans);
    Memo1->setFontColor(clBlack);
    Memo1->setScrollBars(false);
    Memo1->setWordWrap(true);
    // A narrow inner margin, as the library's memo has: a line such as
    // "1,2E2  способів" fits the box's width, and two lines its height.
    Memo1->setDocumentMargin(2);
    // Tab moves on to "Рішення" rather than typing a tab into the answers.
    Memo1->setTabChangesFocus(true);

    Button2 = new TButton(c, 216, 344, 73, 25, QStringLiteral("Рішення"));
    Button2->setFont(sans);
    Button2->setFontColor(clYellow);
    Button2->setOnClick(this, &TForm7::Button2Click);
    Button3 = new TButton(c, 520, 432, 89, 25, QStringLiteral("Умова задачі"));
    Button3->setFont(sans);
    Button3->setFontColor(clWindowText);
    Button3->setOnClick(this, &TForm7::Button3Click);
    Button4 = new TButton(c, 232, 432, 89, 25, QStringLiteral("Формула"));
    Button4->setFont(sans);
    Button4->setFontColor(clWindowText);
    Button4->setOnClick(this, &TForm7::Button4Click);

    TGraphicControl::stackGraphicControlsBelow(c);
    // For screen readers: the boxes are named by the labels beside them (the
    // buttons by their captions).
    Edit1->setAccessibleName(Label1->Caption().trimmed());
    Edit2->setAccessibleName(Label2->Caption().trimmed());
    Memo1->setAccessibleName(QStringLiteral("Відповідь"));
    Image1->setAccessibleName(QStringLiteral("Фото"));
    Image1->setAccessibleDescription(
        QStringLiteral("Чорний легковий автомобіль на стоянці, всипаній осіннім листям"));
    Image2->setAccessibleName(QStringLiteral("Формула"));
    Image2->setAccessibleDescription(QStringLiteral("C з n по k дорівнює A з n по k, поділеному на k факторіал, "
                                                    "і дорівнює n факторіал, поділеному на (n − k) факторіал "
                                                    "на k факторіал"));
    setTabOrderChain({Button1, Edit1, Edit2, Memo1, Button2, Button3, Button4});
    OnCreate = [this] { FormCreate(this); };
}

void TForm7::Button1Click(QObject *)
{
    Form7->Hide();
    Form1->Show();
}

void TForm7::Button2Click(QObject *)
{
    // The separator of the user's regional settings, as the rest of the desktop
    // writes decimals.
    const QString answer = combinations::SolutionLine(Edit1->Text(), Edit2->Text(), QLocale());
    Memo1->Lines.Add(answer);
    accessibility::announce(this, answer);
    // The box has no scroll bars and room for about two lines: keep the newest
    // answer in view.
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

void TForm7::Button3Click(QObject *)
{
    Label3->show();
    accessibility::announce(this, Label3->Caption());
}

void TForm7::FormCreate(QObject *)
{
    Edit1->clear();
    Edit2->clear();
    Memo1->Clear();
}

void TForm7::Button4Click(QObject *)
{
    Image2->show();
    accessibility::announce(this, FormulaInWords);
}
