#pragma once
// The set operations lab window: over its wallpaper, a task button and a result
// button on the left and four club buttons on the right, each appending the
// lines of the club sets model to a text box of its own. The boxes are the
// window's only state; they keep their text while the window is hidden.

#include "button.h"
#include "form.h"
#include "image.h"
#include "memo.h"

class TForm2 : public TForm
{
    Q_OBJECT
public:
    TForm2();

    TImage *Image1;
    TButton *Button1;
    TMemo *Memo1;
    TButton *Button2;
    TButton *Button3;
    TMemo *Memo2;
    TButton *Button4;
    TMemo *Memo3;
    TButton *Button5;
    TMemo *Memo4;
    TButton *Button6;
    TButton *Button7;
    TButton *Button8;
    TMemo *Memo5;
    TMemo *Memo6;

    void FormCreate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    void Button6Click(QObject *Sender);
    void Button7Click(QObject *Sender);
    void Button8Click(QObject *Sender);
};

extern TForm2 *Form2;
