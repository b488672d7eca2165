#pragma once
// The route search lab window.

#include "button.h"
#include "form.h"

class TForm5 : public TForm
{
    Q_OBJECT
public:
    TForm5();

    TButton *Button1;

    void Button1Click(QObject *Sender);
    void FormActivate(QObject *Sender);
    void FormCreate(QObject *Sender);
};

extern TForm5 *Form5;
