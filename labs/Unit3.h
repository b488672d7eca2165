#pragma once
// The circuit synthesis viewer: three pictures of one worked example.

#include "button.h"
#include "form.h"

class TForm3 : public TForm
{
    Q_OBJECT
public:
    TForm3();

    TButton *Button4;

    void Button4Click(QObject *Sender);
};

extern TForm3 *Form3;
