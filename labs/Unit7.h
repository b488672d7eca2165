#pragma once
// The combinatorics lab window: the pupil types how many documents there are and
// how many to choose, and "Рішення" adds the number of ways to the result box,
// one line per click. The problem statement and the formula picture appear on
// demand and stay shown for the rest of the run; the car photograph fills the
// lower part of the window.

#include "button.h"
#include "edit.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "memo.h"

class TForm7 : public TForm
{
    Q_OBJECT
public:
    TForm7();

    TButton *Button1;
    TLabel *Label1;
    TLabel *Label2;
    TLabel *Label3;
    TEdit *Edit1;
    TEdit *Edit2;
    TMemo *Memo1;
    TButton *Button2;
    TButton *Button3;
    TButton *Button4;
    TImage *Image1;
    TImage *Image2;

    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void FormCreate(QObject *Sender);
    void Button4Click(QObject *Sender);
};

extern TForm7 *Form7;
