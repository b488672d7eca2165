#pragma once
// The logic quiz window: four timed rounds in which the player drags pictures of
// 0 and 1 into two hatched frames under the round's two captions and confirms with
// "Готово". The rules live in quiz_rounds; this window feeds them the places of
// its pictures and frames and carries out what they decide: captions, picture
// files, the countdown in the gauge, sounds and the final message. Without a
// mouse, keys 1 and 2 (or a screen reader's actions) put a focused picture into
// frame 1 or 2.

#include "bitbtn.h"
#include "button.h"
#include "form.h"
#include "gauge.h"
#include "image.h"
#include "label.h"
#include "mediaplayer.h"
#include "quiz_rounds.h"
#include "shape.h"
#include "spinedit.h"
#include "timer.h"

#include <array>

class TForm6 : public TForm
{
    Q_OBJECT
public:
    TForm6();

    TLabel *Label1;
    TLabel *Label2;
    TLabel *Label3;
    TGauge *Gauge1;
    TImage *Image1;
    TImage *Image2;
    TImage *Image3;
    TImage *Image4;
    TShape *Shape1;
    TShape *Shape2;
    TSpinEdit *SpinEdit1;
    TMediaPlayer *MediaPlayer1;
    TBitBtn *BitBtn1;
    TBitBtn *BitBtn3;
    TBitBtn *BitBtn2;
    TButton *Button1;
    TTimer *Timer1;
    TTimer *Timer2;

    void FormCreate(QObject *Sender);
    void Timer1Timer(QObject *Sender);
    void Timer2Timer(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void Button1Click(QObject *Sender);
    void BitBtn3Click(QObject *Sender);

    void Image1MouseDown(QObject *Sender, TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image2MouseDown(QObject *Sender, TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image3MouseDown(QObject *Sender, TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image4MouseDown(QObject *Sender, TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image1MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image2MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image3MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image4MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image1MouseUp(QObject *Sender, TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image2MouseUp(QObject *Sender, TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image3MouseUp(QObject *Sender, TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image4MouseUp(QObject *Sender, TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    //! Sets up the next round, or ends the game after the fourth. With
    //! \a leadKeyboard, the focus goes from "Готово" to the new round's first
    //! card once the round is set up, or to "Пуск" before the mark is shown.
    void NextRound(bool leadKeyboard = false);
    //! Stops both timers, plays the end sound and shows the mark.
    void FinishGame();

    //! The pictures' places at creation, where each round's set-up brings them back.
    std::array<int, 4> HomeLeft{};
    std::array<int, 4> HomeTop{};
    //! The point within a picture where it was grabbed (one pair for all four).
    int GrabX = 0;
    int GrabY = 0;

    //! Round, score and countdown of the game; the gauge shows the countdown.
    const quiz::Game &game() const { return m_game; }
    //! The current places of the four pictures and the two frames.
    quiz::Placement placement() const;

protected:
    //! A close request from the window system leaves the quiz as "Вихід" does.
    void CloseRequested() override;

private:
    void grabPicture(TImage *image, int x, int y);
    void dragPicture(TImage *image, int x, int y);
    void dropPicture(TImage *image);
    //! Puts the four pictures back at HomeLeft / HomeTop.
    void sendPicturesHome();
    //! Puts \a image into frame 1 or 2 from the keyboard: to a free place wholly
    //! inside it; a picture already lying in a frame stays where it is.
    void putIntoFrame(TImage *image, int frame);
    void refillGauge();
    //! Opens and plays \a fileName. A sound that cannot be opened shows its error,
    //! with the countdown held while the dialog is open, and the game goes on as
    //! if it had been heard.
    void playSound(const QString &fileName);

    std::array<TImage *, 4> m_images{};
    quiz::Game m_game;
};

extern TForm6 *Form6;
