#include "Unit6.h"

#include "Unit1.h"
#include "accessible.h"
#include "application.h"
#include "errors.h"
#include "fonts.h"

#include <QScopeGuard>

#include <algorithm>
#include <optional>

TForm6 *Form6 = nullptr;

namespace {
quiz::Rect rectOf(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}
quiz::Rect rectOf(const QWidget *w)
{
    return rectOf(w->geometry());
}

//! "Залишилося 5 секунд", with the noun in the form its number takes.
QString timeLeftText(int seconds)
{
    const int lastTwo = seconds % 100;
    const int last = seconds % 10;
    const bool teen = lastTwo >= 11 && lastTwo <= 14;
    if (last == 1 && !teen)
        return QStringLiteral("Залишилася %1 секунда").arg(seconds);
    if (last >= 2 && last <= 4 && !teen)
        return QStringLiteral("Залишилося %1 секунди").arg(seconds);
    return QStringLiteral("Залишилося %1 секунд").arg(seconds);
}

// The moments of a round, in ticks left, at which the time left is said: half
// time and near the end. Rarely enough not to drown what else is said.
constexpr int TimeLeftSaidAt[] = {quiz::CountdownFull / 2, quiz::CountdownFull / 5};
} // namespace

TForm6::TForm6()
{
    setCaption(QStringLiteral("Математична логіка"));
    setBorderStyle(TBorderStyle::bsSizeable);
    setBorderIcons(false);
    // Designed as an outer size of 870 x 640 with a sizeable frame (4-pixel edges)
    // and a 19-pixel title bar.
    setClientSize(862, 613);
    setColor(clMoneyGreen);
    setPosition(TPosition::poDesktopCenter, 217, 80);
    setFont(fonts::make(fonts::msSansSerif(), 11));

    QWidget *c = client();
    Label1 = new TLabel(c, 160, 560, 556, 24,
                        QStringLiteral("Обовязково натисніть кнопку \"Готово\" після розміщення!"));
    Label1->setAutoSize(false);
    Label1->setFont(fonts::make(fonts::timesNewRoman(), 21, fonts::Bold));
    Label1->setFontColor(clWindowText);

    Label2 = new TLabel(c, 184, 8, 0, 0, QString());
    Label2->setFont(fonts::make(fonts::msSansSerif(), 16, fonts::Bold));
    Label2->setFontColor(clBtnText);
    Label3 = new TLabel(c, 608, 8, 0, 0, QString());
    Label3->setFont(fonts::make(fonts::msSansSerif(), 16, fonts::Bold));
    Label3->setFontColor(clBlack);

    Gauge1 = new TGauge(c, 32, 424, 809, 25);
    Gauge1->setRange(0, 100);
    Gauge1->setProgress(100);
    Gauge1->setForeColor(clBlack);
    Gauge1->setBackColor(clWhite);

    Image1 = new TImage(c, 88, 192, 89, 73);
    Image2 = new TImage(c, 256, 192, 89, 73);
    Image3 = new TImage(c, 528, 192, 97, 73);
    Image4 = new TImage(c, 688, 192, 97, 73);
    m_images = {Image1, Image2, Image3, Image4};

    using Down = void (TForm6::*)(QObject *, TMouseButton, Qt::KeyboardModifiers, int, int);
    using Move = void (TForm6::*)(QObject *, Qt::KeyboardModifiers, int, int);
    const struct {
        Down down;
        Move move;
        Down up;
    } mouse[] = {
        {&TForm6::Image1MouseDown, &TForm6::Image1MouseMove, &TForm6::Image1MouseUp},
        {&TForm6::Image2MouseDown, &TForm6::Image2MouseMove, &TForm6::Image2MouseUp},
        {&TForm6::Image3MouseDown, &TForm6::Image3MouseMove, &TForm6::Image3MouseUp},
        {&TForm6::Image4MouseDown, &TForm6::Image4MouseMove, &TForm6::Image4MouseUp},
    };
    for (int i = 0; i < 4; ++i) {
        TImage *image = m_images[i];
        image->setStretch(true);
        const auto handlers = mouse[i];
        image->OnMouseDown = [this, h = handlers.down](QObject *s, TMouseButton b, Qt::KeyboardModifiers m, int x, int y) {
            (this->*h)(s, b, m, x, y);
        };
        image->OnMouseMove = [this, h = handlers.move](QObject *s, Qt::KeyboardModifiers m, int x, int y) {
            (this->*h)(s, m, x, y);
        };
        image->OnMouseUp = [this, h = handlers.up](QObject *s, TMouseButton b, Qt::KeyboardModifiers m, int x, int y) {
            (this->*h)(s, b, m, x, y);
        };
    }

    // The frames lie over the pictures: a picture dropped wholly inside one is seen
    // through the hatching and can no longer be picked up.
    Shape1 = new TShape(c, 64, 40, 313, 129);
    Shape2 = new TShape(c, 496, 40, 321, 129);
    for (TShape *shape : {Shape1, Shape2}) {
        shape->setShape(TShapeType::stRoundRect);
        shape->setPenColor(clBlack);
        shape->setBrushColor(clLime);
        shape->setBrushStyle(TBrushStyle::bsFDiagonal);
    }

    SpinEdit1 = new TSpinEdit(c, 768, 384, 49, 22);
    SpinEdit1->setRange(1, 10);
    SpinEdit1->setValue(1);
    SpinEdit1->setIncrement(1);
    SpinEdit1->setEditorEnabled(false);

    MediaPlayer1 = new TMediaPlayer(c, 304, 360, 253, 30);
    MediaPlayer1->setVisible(false);

    const QFont buttonFont = fonts::make(fonts::timesNewRoman(), 19, fonts::Bold);
    const struct {
        TBitBtn *&button;
        int left, width;
        QString caption;
        const char *glyph;
        void (TForm6::*handler)(QObject *);
    } bitButtons[] = {
        {BitBtn1, 40, 161, QStringLiteral("Готово"), ":/pictures/glyph_up.png", &TForm6::BitBtn1Click},
        {BitBtn3, 672, 169, QStringLiteral("Вихід"), ":/pictures/glyph_right.png", &TForm6::BitBtn3Click},
        {BitBtn2, 240, 161, QStringLiteral("Пуск"), ":/pictures/glyph_down.png", &TForm6::BitBtn2Click},
    };
    for (const auto &d : bitButtons) {
        d.button = new TBitBtn(c, d.left, 488, d.width, 49, d.caption);
        d.button->setFont(buttonFont);
        d.button->setFontColor(clBlack);
        d.button->setGlyph(QString::fromLatin1(d.glyph));
        d.button->setSpacing(15);
        d.button->setOnClick(this, d.handler);
    }
    Button1 = new TButton(c, 464, 488, 153, 49, QStringLiteral("Стоп"));
    Button1->setFont(buttonFont);
    Button1->setFontColor(clGreen);
    Button1->setOnClick(this, &TForm6::Button1Click);

    Timer1 = new TTimer(this, 500, true);
    Timer1->setOnTimer(this, &TForm6::Timer1Timer);
    Timer2 = new TTimer(this, 100, false);
    Timer2->setOnTimer(this, &TForm6::Timer2Timer);

    // For screen readers (the buttons are named by their captions).
    SpinEdit1->setAccessibleName(QStringLiteral("Тривалість такту"));
    SpinEdit1->setAccessibleDescription(QStringLiteral("Тривалість одного такту відліку часу, у десятих секунди"));
    Gauge1->setAccessibleName(QStringLiteral("Залишок часу"));
    MediaPlayer1->setAccessibleName(QStringLiteral("Програвач звуків"));
    for (int i = 0; i < 4; ++i) {
        // Renamed after the digit it shows whenever a round loads its picture.
        m_images[i]->setAccessibleName(QStringLiteral("Картка"));
        m_images[i]->setAccessibleDescription(
            QStringLiteral("Картка з цифрою; перетягніть її мишею в рамку або натисніть 1 чи 2"));
    }
    Shape1->setAccessibleName(QStringLiteral("Рамка 1"));
    Shape2->setAccessibleName(QStringLiteral("Рамка 2"));
    Shape1->setAccessibleDescription(QStringLiteral("Ліва рамка, під лівим підписом"));
    Shape2->setAccessibleDescription(QStringLiteral("Права рамка, під правим підписом"));
    setTabOrderChain({SpinEdit1, MediaPlayer1, BitBtn1, BitBtn3, BitBtn2, Button1});

    // Without a mouse: the pictures follow the designed controls in the tab chain,
    // and keys 1 and 2 (or a screen reader's actions) put the focused one into a frame.
    QWidget *previous = Button1;
    for (TImage *image : m_images) {
        image->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(previous, image);
        previous = image;
        for (int frame = 1; frame <= 2; ++frame)
            image->addMove(QStringLiteral("У рамку %1").arg(frame), Qt::Key_0 + frame,
                           [this, image, frame] { putIntoFrame(image, frame); });
    }
    OnCreate = [this] { FormCreate(this); };
}

quiz::Placement TForm6::placement() const
{
    quiz::Placement p;
    for (int i = 0; i < 4; ++i)
        p.Pictures[i] = rectOf(m_images[i]);
    p.Frames = {rectOf(Shape1), rectOf(Shape2)};
    return p;
}

void TForm6::refillGauge()
{
    m_game.FillCountdown();
    Gauge1->setProgress(m_game.Countdown);
}

void TForm6::FormCreate(QObject *)
{
    m_game.Reset();
    Label2->setCaption(QString());
    Label3->setCaption(QString());
    for (TImage *image : m_images)
        image->hide();
    for (int i = 0; i < 4; ++i)
        HomeLeft[i] = m_images[i]->Left();
    for (int i = 0; i < 4; ++i)
        HomeTop[i] = m_images[i]->Top();
    NextRound();
}

void TForm6::NextRound(bool leadKeyboard)
{
    // "Готово" is disabled for the new round; with the focus on it, the focus
    // goes nowhere (the window sees to that). When the keyboard is to go to the
    // new round's first card instead, "Готово" waits until the card has its new
    // name and the focus, so that the focus never passes through nothing.
    if (!leadKeyboard)
        BitBtn1->setEnabled(false);
    const std::optional<quiz::RoundSetup> setup = m_game.NextRound();
    if (!setup) {
        if (leadKeyboard)
            BitBtn2->setFocus(Qt::TabFocusReason);
        BitBtn1->setEnabled(false);
        FinishGame();
        return;
    }
    {
        // Should a picture fail to load, the gauge would stay where it was and, at
        // nought, every further tick would time out and fail again: the countdown
        // stops here, before the error is shown, and "Пуск" starts a new game.
        auto stopCountdown = qScopeGuard([this] {
            Timer2->setEnabled(false);
            BitBtn1->setEnabled(false);
        });
        Label2->setCaption(setup->LeftCaption);
        Label3->setCaption(setup->RightCaption);
        for (int i = 0; i < 4; ++i) {
            m_images[i]->LoadFromFile(setup->Pictures[i]);
            m_images[i]->setAccessibleName(
                QStringLiteral("Картка %1").arg(quiz::PictureValue(setup->Pictures[i])));
        }
        stopCountdown.dismiss();
    }
    Gauge1->setProgress(m_game.Countdown);
    sendPicturesHome();
    if (leadKeyboard && Image1->isVisible())
        Image1->setFocus(Qt::TabFocusReason);
    BitBtn1->setEnabled(false);
    // The captions are far from the focus: each round's are said.
    accessibility::announce(this, QStringLiteral("Раунд %1. Рамка 1: %2. Рамка 2: %3.")
                                      .arg(m_game.RoundNo)
                                      .arg(setup->LeftCaption, setup->RightCaption));
}

void TForm6::sendPicturesHome()
{
    // All the Lefts, then all the Tops, as the rounds were written.
    for (int i = 0; i < 4; ++i)
        m_images[i]->setLeft(HomeLeft[i]);
    for (int i = 0; i < 4; ++i)
        m_images[i]->setTop(HomeTop[i]);
}

void TForm6::FinishGame()
{
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    const quiz::GameResult result = m_game.FinishGame();
    playSound(result.Sound);
    Application->MessageBox(result.Message);
}

void TForm6::playSound(const QString &fileName)
{
    // A missing bell must not cost the pupil the next round or the mark: its
    // error is shown once, here, and the caller goes on.
    MediaPlayer1->setFileName(fileName);
    try {
        MediaPlayer1->Open();
    } catch (const EMediaError &e) {
        // At nought, a tick during the dialog would time out once more.
        const bool counting = Timer2->Enabled();
        Timer2->setEnabled(false);
        Application->ShowException(e.message());
        Timer2->setEnabled(counting);
        return;
    }
    MediaPlayer1->Play();
}

void TForm6::Timer1Timer(QObject *)
{
    Label1->setVisible(Label1->isHidden());
}

void TForm6::Timer2Timer(QObject *)
{
    // The tick length read now counts from the next tick on.
    Timer2->setInterval(SpinEdit1->Value() * 100);
    if (quiz::FramesFilled(placement()))
        BitBtn1->setEnabled(true);
    const bool timedOut = m_game.CountdownTick();
    Gauge1->setProgress(m_game.Countdown);
    if (std::find(std::begin(TimeLeftSaidAt), std::end(TimeLeftSaidAt), m_game.Countdown) != std::end(TimeLeftSaidAt))
        accessibility::announce(this, timeLeftText(m_game.Countdown * Timer2->Interval() / 1000));
    if (!timedOut)
        return;
    accessibility::announce(this, QStringLiteral("Час вийшов."));
    playSound(quiz::TimeoutSound);
    NextRound();
}

void TForm6::BitBtn1Click(QObject *)
{
    const quiz::Placement now = placement();
    m_game.Answer(quiz::ValuesInFrames(m_game.RoundNo, now));
    // A screen reader's user who pressed "Готово" from the keyboard is taken on
    // to the new round. A click is a sighted helper's: Qt moves the focus as the
    // screen shows it.
    NextRound(BitBtn1->ClickedFromKeyboard() && accessibility::isActive());
}

void TForm6::BitBtn2Click(QObject *)
{
    m_game.Reset();
    NextRound();
    for (TImage *image : m_images)
        image->show();
    Timer2->setEnabled(true);
    sendPicturesHome();
    refillGauge();
}

void TForm6::Button1Click(QObject *)
{
    Timer2->setEnabled(false);
}

void TForm6::BitBtn3Click(QObject *)
{
    Form6->Hide();
    Timer2->setEnabled(false);
    m_game.Reset();
    Label2->setCaption(QString());
    Label3->setCaption(QString());
    for (TImage *image : m_images)
        image->hide();
    refillGauge();
    Form1->Show();
}

void TForm6::CloseRequested()
{
    BitBtn3Click(this);
}

void TForm6::grabPicture(TImage *image, int x, int y)
{
    image->Tag = 1;
    GrabX = x;
    GrabY = y;
}

void TForm6::dragPicture(TImage *image, int x, int y)
{
    if (image->Tag != 1)
        return;
    // Top first, then Left: the grabbed point stays under the mouse.
    image->setTop(image->Top() + y - GrabY);
    image->setLeft(image->Left() + x - GrabX);
}

void TForm6::dropPicture(TImage *image)
{
    image->Tag = 0;
}

namespace {
//! Where a picture of \a size can lie wholly inside \a frame without covering any
//! of \a others: first the three places side by side along the frame's middle,
//! then any place, scanned row by row. None when the frame is full.
std::optional<QPoint> freePlace(const QRect &frame, const QSize &size, const std::vector<QRect> &others)
{
    const auto fits = [&](QPoint at) {
        const QRect r(at, size);
        if (!quiz::ImageInShape(rectOf(r), rectOf(frame)))
            return false;
        return std::none_of(others.begin(), others.end(), [&](const QRect &o) { return o.intersects(r); });
    };
    const int top = frame.top() + (frame.height() - size.height()) / 2;
    for (int slot = 0; slot < 3; ++slot) {
        const QPoint at(frame.left() + frame.width() * (2 * slot + 1) / 6 - size.width() / 2, top);
        if (fits(at))
            return at;
    }
    for (int y = frame.top(); y + size.height() <= frame.top() + frame.height(); ++y)
        for (int x = frame.left(); x + size.width() <= frame.left() + frame.width(); ++x)
            if (fits({x, y}))
                return QPoint(x, y);
    return std::nullopt;
}
} // namespace

void TForm6::putIntoFrame(TImage *image, int frame)
{
    const quiz::Rect here = rectOf(image);
    // A picture lying wholly in a frame is out of reach, as it is for the mouse.
    for (const TShape *shape : {Shape1, Shape2})
        if (quiz::ImageInShape(here, rectOf(shape))) {
            accessibility::announce(image, QStringLiteral("%1 уже в рамці %2")
                                               .arg(image->accessibleName())
                                               .arg(shape == Shape1 ? 1 : 2));
            return;
        }
    std::vector<QRect> others;
    for (const TImage *other : m_images)
        if (other != image && other->isVisible())
            others.push_back(other->geometry());
    const TShape *target = frame == 1 ? Shape1 : Shape2;
    // The pupil at the keyboard cannot see where the card went: it is said.
    if (const std::optional<QPoint> at = freePlace(target->geometry(), image->size(), others)) {
        image->move(*at);
        accessibility::announce(image, QStringLiteral("%1 у рамці %2").arg(image->accessibleName()).arg(frame));
    } else {
        accessibility::announce(image, QStringLiteral("У рамці %1 немає місця").arg(frame));
    }
}

void TForm6::Image1MouseDown(QObject *, TMouseButton, Qt::KeyboardModifiers, int X, int Y) { grabPicture(Image1, X, Y); }
void TForm6::Image2MouseDown(QObject *, TMouseButton, Qt::KeyboardModifiers, int X, int Y) { grabPicture(Image2, X, Y); }
void TForm6::Image3MouseDown(QObject *, TMouseButton, Qt::KeyboardModifiers, int X, int Y) { grabPicture(Image3, X, Y); }
void TForm6::Image4MouseDown(QObject *, TMouseButton, Qt::KeyboardModifiers, int X, int Y) { grabPicture(Image4, X, Y); }
void TForm6::Image1MouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y) { dragPicture(Image1, X, Y); }
void TForm6::Image2MouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y) { dragPicture(Image2, X, Y); }
void TForm6::Image3MouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y) { dragPicture(Image3, X, Y); }
void TForm6::Image4MouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y) { dragPicture(Image4, X, Y); }
void TForm6::Image1MouseUp(QObject *, TMouseButton, Qt::KeyboardModifiers, int, int) { dropPicture(Image1); }
void TForm6::Image2MouseUp(QObject *, TMouseButton, Qt::KeyboardModifiers, int, int) { dropPicture(Image2); }
void TForm6::Image3MouseUp(QObject *, TMouseButton, Qt::KeyboardModifiers, int, int) { dropPicture(Image3); }
void TForm6::Image4MouseUp(QObject *, TMouseButton, Qt::KeyboardModifiers, int, int) { dropPicture(Image4); }
