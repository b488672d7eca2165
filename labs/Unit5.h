#pragma once
// The route search lab window: a drawing of the five-point route, the 6 x 6 grid
// of its links under a header row and column, boxes for the start and the end
// point, and "Пошук", which lists every simple path between the two points in the
// result label. Every opening writes the headers and the default route into the
// grid again; the search itself is the route_search model's.

#include "button.h"
#include "edit.h"
#include "form.h"
#include "grid.h"
#include "image.h"
#include "label.h"

class TForm5 : public TForm
{
    Q_OBJECT
public:
    TForm5();

    TButton *Button1;
    TStringGrid *StringGrid1;
    TEdit *Edit1;
    TEdit *Edit2;
    TButton *Button2;
    TImage *Image1;
    TLabel *Label1;
    TLabel *Label2;
    TLabel *Label3;
    TImage *Image2;

    void Button1Click(QObject *Sender);
    void FormActivate(QObject *Sender);
    void Button2Click(QObject *Sender);
    void FormCreate(QObject *Sender);
};

extern TForm5 *Form5;
