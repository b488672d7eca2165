#pragma once
// The circuit synthesis viewer: three pictures of one worked example (the truth
// table, the logic diagram synthesised from it and the waveforms of its
// simulation), one at a time. The window computes nothing; its only state is
// which picture is visible, kept in the pictures themselves.

#include "button.h"
#include "form.h"
#include "image.h"

class TForm3 : public TForm
{
    Q_OBJECT
public:
    TForm3();

    TImage *Image1;
    TImage *Image2;
    TImage *Image3;
    TButton *Button1;
    TButton *Button2;
    TButton *Button3;
    TButton *Button4;

    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);
};

extern TForm3 *Form3;
