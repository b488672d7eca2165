#pragma once
// The route window's drawing rules, apart from its widgets: which links the
// drawing shows, which of them stand out as the found paths' until the next edit
// or search, when the drawing must be drawn anew, the name a screen reader finds
// it by, and what an edit changed in the links, told once the typing pauses. The
// window forwards its events here (an opening, a cell changed, a search) and
// draws, names and tells what this says; how long the pause lasts is its own.

#include "route_search.h"

#include <QString>

#include <vector>

class RouteView
{
public:
    //! What the window does after an event.
    struct Update {
        //! Draw shownLinks() with shownTaken() at shownRatio(), and name the
        //! drawing drawingName().
        bool redraw = false;
        //! The links changed: the pause before they are told starts again.
        bool restartPause = false;
        bool operator==(const Update &) const = default;
    };

    //! The window starts with the program's picture of the default route, drawn
    //! for device pixel ratio \a ratio: it draws nothing until the links differ.
    explicit RouteView(qreal ratio = 1);

    //! The opening writes the default cells: no drawing until it ends.
    void openingStarts();
    //! The opening has written them: one drawing of \a links at \a ratio, if they
    //! differ from what is shown. Restoring the cells is no edit of the pupil's,
    //! so nothing waits to be told after it, nor is it told later.
    Update openingEnds(const RouteLinks &links, qreal ratio);

    //! A cell changed: the paths found stand for the grid they were found in, so
    //! their links stand out no more. \returns whether the drawing follows now
    //! (not while the opening writes).
    bool cellChanged();
    //! A search starts: the earlier paths' links stand out no more, also when this
    //! search fails.
    void searchStarts();
    //! The search found \a paths: their steps stand out at the next drawing.
    void searchFound(const std::vector<RoutePath> &paths);

    //! The grid's texts give \a links, on a screen of device pixel ratio \a ratio.
    Update show(const RouteLinks &links, qreal ratio);

    const RouteLinks &shownLinks() const { return m_shownLinks; }
    //! The found paths' steps the drawing shows standing out; none after an edit.
    const RouteLinks &shownTaken() const { return m_shownTaken; }
    qreal shownRatio() const { return m_shownRatio; }
    //! The drawing's name: what it is, then the links it shows and those that
    //! stand out.
    QString drawingName() const;

    //! Whether a change of the links waits to be told.
    bool newsPending() const { return m_newsPending; }
    //! What changed in the links since the screen reader last heard of them
    //! (empty when they are back as they were); nothing waits after it.
    QString takeNews();

private:
    RouteLinks m_shownLinks;
    RouteLinks m_shownTaken;
    qreal m_shownRatio;
    //! The steps of the last search's paths, until a cell changes.
    RouteLinks m_taken;
    bool m_opening = false;
    //! The links as the screen reader last heard of them.
    RouteLinks m_heardLinks;
    bool m_newsPending = false;
};
