#pragma once
// The logic quiz window.

#include "button.h"
#include "form.h"

class TForm6 : public TForm
{
    Q_OBJECT
public:
    TForm6();

    TButton *BitBtn3;

    void FormCreate(QObject *Sender);
    void BitBtn3Click(QObject *Sender);
};

extern TForm6 *Form6;
