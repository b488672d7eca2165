#pragma once
// The combinatorics lab window.

#include "button.h"
#include "form.h"

class TForm7 : public TForm
{
    Q_OBJECT
public:
    TForm7();

    TButton *Button1;

    void Button1Click(QObject *Sender);
    void FormCreate(QObject *Sender);
};

extern TForm7 *Form7;
