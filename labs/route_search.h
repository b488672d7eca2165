#pragma once
// The route search lab's model: five numbered points, a link matrix read from the
// grid's texts, the default route, the strict integer conversion every number of
// the lab passes through (StrictInt, in number_scan.h), and the depth-first enumeration of every simple path
// between two points, turned into the text the result label shows. It also says
// which links the route drawing shows for the grid's texts, and names them for a
// screen reader.
//
// StrictInt, ReadAdjacency, FindRoutes and SearchRoute are pure functions of their
// arguments: any input either gives a result or raises one of the errors below,
// and nothing is read or written outside the matrices. So are the link functions,
// which raise nothing.

#include "errors.h"
#include "number_scan.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

//! Points are numbered 1 to PointCount.
inline constexpr int PointCount = 5;

//! A cell of the route grid, addressed as (column, row) like the grid itself.
struct GridCell {
    int column;
    int row;
};

//! The cells the window writes "1" into on every opening, in the order written:
//! the links 1–2, 1–3, 1–4, 2–5, 3–4 and 4–5 both ways, plus the diagonal cells of
//! points 1, 2 and 5 (which never yield a step).
inline constexpr std::array<GridCell, 15> DefaultRoute{{
    {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 5}, {3, 1},
    {3, 4}, {4, 1}, {4, 3}, {4, 5}, {5, 2}, {5, 4}, {5, 5},
}};

//! Link matrix indexed [from][to] by point number; row and column 0 are unused so
//! that the indices are the point numbers themselves. A value other than 0 (a
//! negative one too) is a link from the point of the grid column to the point of
//! the grid row.
using LinkMatrix = std::array<std::array<std::int32_t, PointCount + 1>, PointCount + 1>;

//! A start point the search cannot start from (outside 1..PointCount).
class EStartPointError : public EPlatformError
{
public:
    using EPlatformError::EPlatformError;
};

//! Reads the 25 cells, column 1..5 and within each column row 1..5, into a link
//! matrix: an empty text is 0, any other goes through StrictInt.
//! \throws EConvertError for the first cell, in that order, that does not convert.
LinkMatrix ReadAdjacency(const std::function<QString(int column, int row)> &cellText);

//! One simple path, as its points from the start to the end.
using RoutePath = std::vector<int>;

//! Every simple path from \a start to \a end, in lexicographic order (the order the
//! depth-first search finds them in); none when the points are not connected. An
//! end outside 1..5 is simply never reached.
//! \throws EStartPointError when \a start is outside 1..5.
std::vector<RoutePath> FindRoutes(const LinkMatrix &adjacency, std::int32_t start, std::int32_t end);

//! The result label's text for the paths FindRoutes found: a single space, then per
//! path a carriage return (no line feed), "Шлях:" and " <point>" for each point;
//! "Точки не поєднані!" when there is none.
QString RouteText(const std::vector<RoutePath> &paths);

//! Every simple path from \a start to \a end, in lexicographic order, as the result
//! label's text: a single space, then per path a carriage return (no line feed),
//! "Шлях:" and " <point>" for each point; "Точки не поєднані!" when there is none.
//! An end outside 1..5 is simply never reached.
//! \throws EStartPointError when \a start is outside 1..5.
QString SearchRoute(const LinkMatrix &adjacency, std::int32_t start, std::int32_t end);

//! Which point leads to which, one flag per ordered pair of distinct points: what
//! the route drawing shows. A point never leads to itself.
class RouteLinks
{
public:
    //! Whether \a from leads to \a to; false for points outside 1..5.
    bool has(int from, int to) const
    {
        return isPair(from, to) && m_links[std::size_t(from)][std::size_t(to)];
    }
    //! Sets or clears the link from \a from to \a to; the diagonal and points
    //! outside 1..5 are ignored.
    void set(int from, int to, bool linked = true)
    {
        if (isPair(from, to))
            m_links[std::size_t(from)][std::size_t(to)] = linked;
    }
    //! Whether \a a and \a b are linked in either direction.
    bool joins(int a, int b) const { return has(a, b) || has(b, a); }
    bool empty() const { return *this == RouteLinks(); }
    bool operator==(const RouteLinks &) const = default;

private:
    static bool isPair(int from, int to)
    {
        return from >= 1 && from <= PointCount && to >= 1 && to <= PointCount && from != to;
    }
    std::array<std::array<bool, PointCount + 1>, PointCount + 1> m_links{};
};

//! The links of a matrix: every entry off the diagonal that is not 0.
RouteLinks LinksOf(const LinkMatrix &adjacency);
//! The links of grid cells that hold a link, such as DefaultRoute: each cell off the
//! diagonal leads from its column's point to its row's point.
RouteLinks LinksOf(std::span<const GridCell> cells);
//! The links the grid's texts give, as ReadAdjacency reads them, except that a text
//! that does not convert gives no link instead of an error: the drawing shows what
//! a search could use, and the search refuses such a grid.
RouteLinks DrawnLinks(const std::function<QString(int column, int row)> &cellText);
//! The steps the paths take, each from a point to the next.
RouteLinks StepsOf(const std::vector<RoutePath> &paths);

//! The links for a screen reader, pairs in ascending order, those both ways first:
//! "Зв'язки: 1–2, 1–3; лише в один бік: 3→5", or "Зв'язків немає".
QString LinksText(const RouteLinks &links);
//! The pairs of points whose links differ between \a before and \a after, each
//! with what it is now ("Зв'язок 3→5 лише в один бік; зв'язку 2–5 немає"); empty
//! when nothing changed.
QString LinkChangeText(const RouteLinks &before, const RouteLinks &after);
//! The links that \a steps take, written as \a links shows them ("1–2, 3→5").
QString StepLinksText(const RouteLinks &links, const RouteLinks &steps);
