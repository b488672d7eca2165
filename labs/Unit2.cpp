#include "Unit2.h"

#include "Unit1.h"
#include "accessible.h"
#include "fonts.h"
#include "sets_model.h"

#include <utility>

TForm2 *Form2 = nullptr;

namespace {

//! Lists \a lines into \a memo. The box is away from the button the pupil
//! pressed, so what was listed is also said to a screen reader.
void appendLines(TMemo *memo, const QStringList &lines)
{
    for (const QString &line : lines)
        memo->Lines.Add(line);
    accessibility::announce(memo, lines.join(u'\n'));
}

} // namespace

TForm2::TForm2()
{
    setCaption(QStringLiteral("Застосування операцій на множинах"));
    setBorderStyle(TBorderStyle::bsSingle);
    setBorderIcons(false);
    setBorderWidth(2);
    setClientSize(858, 456);
    setColor(clSilver);
    setFont(fonts::make(fonts::msSansSerif(), 11));
    setPosition(TPosition::poDesktopCenter);

    QWidget *c = client();
    // The picture starts 8 pixels above the client area; only its part from row
    // 8 down is ever seen.
    Image1 = new TImage(c, 0, -8, 921, 521);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPicture(QStringLiteral(":/pictures/sets_background.png"));

    const QFont bigFont = fonts::make(fonts::timesNewRoman(), 19, fonts::Bold);
    const QFont smallFont = fonts::make(fonts::msSansSerif(), 11, fonts::Bold);

    // Each control also carries its design name, as the library's components do.
    struct ButtonDesign {
        TButton *&button;
        const char *name;
        int left, top, width, height;
        QString caption;
        const QFont &font;
        void (TForm2::*handler)(QObject *);
    };
    struct MemoDesign {
        TMemo *&memo;
        const char *name;
        int left, top;
        int width;
        bool readOnly;
    };
    auto makeButton = [this, c](const ButtonDesign &d) {
        d.button = new TButton(c, d.left, d.top, d.width, d.height, d.caption);
        d.button->setObjectName(QLatin1StringView(d.name));
        d.button->setFont(d.font);
        d.button->setOnClick(this, d.handler);
    };
    auto makeMemo = [c, &smallFont](const MemoDesign &d) {
        d.memo = new TMemo(c, d.left, d.top, d.width, 89, QString());
        d.memo->setObjectName(QLatin1StringView(d.name));
        d.memo->setFont(smallFont);
        d.memo->setFontColor(clWindowText);
        d.memo->setColor(clSkyBlue);
        d.memo->setBorder(false);
        d.memo->setScrollBars(false);
        d.memo->setWordWrap(true);
        d.memo->setReadOnly(d.readOnly);
    };

    // In the design's creation order, which is also the stacking order.
    makeButton({Button1, "Button1", 24, 408, 145, 41, QStringLiteral("Назад"), bigFont, &TForm2::Button1Click});
    makeMemo({Memo1, "Memo1", 16, 216, 377, true});
    makeButton({Button2, "Button2", 144, 176, 145, 25, QStringLiteral("Результат"), bigFont, &TForm2::Button2Click});
    makeButton({Button3, "Button3", 144, 40, 145, 25, QStringLiteral("Завдання"), bigFont, &TForm2::Button3Click});
    makeMemo({Memo2, "Memo2", 16, 72, 377, true});
    makeButton({Button4, "Button4", 680, 408, 153, 41, QStringLiteral("Вихід"), bigFont, &TForm2::Button4Click});
    makeMemo({Memo3, "Memo3", 408, 72, 217, false});
    makeButton({Button5, "Button5", 408, 40, 217, 25, QStringLiteral("Гурток з інформатики (1 множина)"), smallFont,
                &TForm2::Button5Click});
    makeMemo({Memo4, "Memo4", 640, 72, 217, false});
    makeButton({Button6, "Button6", 640, 40, 217, 25, QStringLiteral("Гурток з математики (2 множина)"), smallFont,
                &TForm2::Button6Click});
    makeButton({Button7, "Button7", 408, 176, 217, 25, QStringLiteral("Гурток з біології(3 множина)"), smallFont,
                &TForm2::Button7Click});
    makeButton({Button8, "Button8", 640, 176, 217, 25, QStringLiteral("Гурток з хімії (4 множина)"), smallFont,
                &TForm2::Button8Click});
    makeMemo({Memo5, "Memo5", 408, 216, 217, false});
    makeMemo({Memo6, "Memo6", 640, 216, 217, false});

    // For screen readers: each box is named by the button above it, which fills it
    // (the buttons are named by their captions).
    const std::pair<TMemo *, TButton *> memoButtons[] = {{Memo1, Button2}, {Memo2, Button3}, {Memo3, Button5},
                                                         {Memo4, Button6}, {Memo5, Button7}, {Memo6, Button8}};
    for (const auto &[memo, button] : memoButtons)
        memo->setAccessibleName(button->text());
    Image1->setAccessibleName(QStringLiteral("Фон"));
    Image1->setAccessibleDescription(QStringLiteral("Темно-синій фон зі світлими дугами та променями"));

    setTabOrderChain({Button1, Memo1, Button2, Button3, Memo2, Button4, Memo3, Button5, Memo4, Button6,
                      Button7, Button8, Memo5, Memo6});
    OnCreate = [this] { FormCreate(this); };
}

void TForm2::FormCreate(QObject *)
{
    // The task and result boxes are empty by design and left as they are.
    Memo3->Clear();
    Memo4->Clear();
    Memo5->Clear();
    Memo6->Clear();
}

void TForm2::Button1Click(QObject *)
{
    Form2->Hide();
    Form1->Show();
}

void TForm2::Button2Click(QObject *)
{
    appendLines(Memo1, sets::ListMembers(sets::ResultSet()));
}

void TForm2::Button3Click(QObject *)
{
    QStringList lines;
    for (const QStringView line : sets::TaskLines)
        lines << line.toString();
    appendLines(Memo2, lines);
}

void TForm2::Button4Click(QObject *)
{
    // Ends the program; this window is not hidden first.
    Form1->Close();
}

void TForm2::Button5Click(QObject *)
{
    appendLines(Memo3, sets::ListMembers(sets::ClubSets[1]));
}

void TForm2::Button6Click(QObject *)
{
    appendLines(Memo4, sets::ListMembers(sets::ClubSets[2]));
}

void TForm2::Button7Click(QObject *)
{
    appendLines(Memo5, sets::ListMembers(sets::ClubSets[3]));
}

void TForm2::Button8Click(QObject *)
{
    appendLines(Memo6, sets::ListMembers(sets::ClubSets[4]));
}
