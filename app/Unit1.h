#pragma once
// The main menu: a fixed window filled by its background picture, with five
// buttons that open the labs, one for the About window and one that ends the
// program. It holds no data of its own.

#include "button.h"
#include "form.h"
#include "image.h"

class TForm1 : public TForm
{
    Q_OBJECT
public:
    TForm1();

    TButton *Button1;
    TButton *Button2;
    TButton *Button4;
    TImage *Image1;
    TButton *Button3;
    TButton *Button5;
    TButton *Button6;
    TButton *Button7;

    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    void Button6Click(QObject *Sender);
    void Button7Click(QObject *Sender);
};

extern TForm1 *Form1;
