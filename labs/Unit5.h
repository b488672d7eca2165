#pragma once
// The route search lab window: a drawing of the five-point route, the 6 x 6 grid
// of its links under a header row and column, boxes for the start and the end
// point, and "Пошук", which lists every simple path between the two points in the
// result label. Every opening writes the headers and the default route into the
// grid again; the search itself is the route_search model's.
// The drawing follows the grid: it shows the links the cells give (an arrowhead
// where a link runs one way only), and after a search that found paths the links
// they take stand out until a cell changes or the next search. A screen reader
// finds the links in the drawing's name and hears what an edit changed in them.

#include "button.h"
#include "edit.h"
#include "form.h"
#include "grid.h"
#include "image.h"
#include "label.h"
#include "route_search.h"
#include "timer.h"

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
    void StringGrid1CellChange(QObject *Sender, int ACol, int ARow);

    //! The links the drawing shows now.
    const RouteLinks &ShownLinks() const { return m_shownLinks; }
    //! The steps of the paths the last search found, whose links stand out in the
    //! drawing; none after a cell changed.
    const RouteLinks &TakenSteps() const { return m_shownTaken; }

private:
    //! Draws the links the cells give, with the steps taken, unless the drawing
    //! shows them already.
    void showRoute();
    //! Says what changed in the links since it was last said.
    void announceLinkChanges(QObject *Sender);

    // The picture of the default route, compiled in, is shown until the links
    // first differ from it: an untouched window draws nothing.
    RouteLinks m_shownLinks;
    RouteLinks m_shownTaken;
    qreal m_shownRatio = 1;
    //! The steps of the last search's paths, until a cell changes.
    RouteLinks m_taken;
    //! Set while the opening writes the default cells: one drawing at its end.
    bool m_holdDrawing = false;
    //! The links as the screen reader last heard of them; an edit is told once
    //! the typing has paused, so a cell typed digit by digit is told once.
    RouteLinks m_announcedLinks;
    TTimer *m_linkNews = nullptr;
};

extern TForm5 *Form5;
