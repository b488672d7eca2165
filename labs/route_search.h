#pragma once
// The route search lab's model: five numbered points, a link matrix read from the
// grid's texts, the default route, the strict integer conversion every number of
// the lab passes through (StrictInt, in number_scan.h), and the depth-first enumeration of every simple path
// between two points, turned into the text the result label shows.
//
// StrictInt, ReadAdjacency and SearchRoute are pure functions of their arguments:
// any input either gives a result or raises one of the errors below, and nothing
// is read or written outside the matrices.

#include "errors.h"
#include "number_scan.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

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

//! Every simple path from \a start to \a end, in lexicographic order, as the result
//! label's text: a single space, then per path a carriage return (no line feed),
//! "Шлях:" and " <point>" for each point; "Точки не поєднані!" when there is none.
//! An end outside 1..5 is simply never reached.
//! \throws EStartPointError when \a start is outside 1..5.
QString SearchRoute(const LinkMatrix &adjacency, std::int32_t start, std::int32_t end);
