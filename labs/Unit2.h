#pragma once
// The set operations lab window.

#include "button.h"
#include "form.h"

class TForm2 : public TForm
{
    Q_OBJECT
public:
    TForm2();

    TButton *Button1;
    TButton *Button4;

    void FormCreate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button4Click(QObject *Sender);
};

extern TForm2 *Form2;
