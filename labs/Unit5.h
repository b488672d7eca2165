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
// Those rules are the route view's (route_view.h); the window draws what it says.

#include "button.h"
#include "edit.h"
#include "form.h"
#include "grid.h"
#include "image.h"
#include "label.h"
#include "route_search.h"
#include "route_view.h"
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
    const RouteLinks &ShownLinks() const { return m_view.shownLinks(); }
    //! The steps of the paths the last search found, whose links stand out in the
    //! drawing; none after a cell changed.
    const RouteLinks &TakenSteps() const { return m_view.shownTaken(); }

private:
    //! Draws what the view says for the links the cells give, if anything.
    void showRoute();
    //! The links the grid's cells give, as the drawing shows them.
    RouteLinks cellLinks() const;
    //! Draws and names the drawing, and starts the pause before an edit is told,
    //! as \a update says.
    void follow(RouteView::Update update);
    //! Says what changed in the links since it was last said.
    void announceLinkChanges(QObject *Sender);

    // The picture of the default route, compiled in, is shown until the links
    // first differ from it: an untouched window draws nothing.
    RouteView m_view;
    //! An edit is told once the typing has paused, so a cell typed digit by digit
    //! is told once.
    TTimer *m_linkNews = nullptr;
};

extern TForm5 *Form5;
