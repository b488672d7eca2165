#pragma once
// The About window: the author's greeting beside his photograph, and "Назад".

#include "button.h"
#include "form.h"
#include "image.h"
#include "label.h"

class TForm4 : public TForm
{
    Q_OBJECT
public:
    TForm4();

    TLabel *Label1;
    TButton *Button2;
    TImage *Image1;

    void Button2Click(QObject *Sender);
};

extern TForm4 *Form4;
