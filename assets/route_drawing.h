#pragma once
// The route lab's drawing of its five points: yellow ovals numbered 1 to 5 on a
// light-blue field, joined by a straight line for every link the grid cells give.
// The program's picture is drawn from the model's default route, so the drawing
// and the grid the window fills can never disagree.

#include "route_search.h"

#include <QImage>
#include <QPointF>

#include <span>

class QPainter;

namespace assets::route {

inline constexpr int DrawingWidth = 227;
inline constexpr int DrawingHeight = 120;

//! Centre of point \a point (1..5) in the drawing: 1 at the top centre, 3 at the
//! left, 2 at the right, 4 at the lower left, 5 at the lower right.
QPointF pointCentre(int point);

//! The drawing for a route given as grid cells (column, row): each cell off the
//! diagonal joins its column's point with its row's point.
QImage drawRoute(std::span<const GridCell> cells);
//! Paints that drawing in design coordinates, at whatever scale \a p has.
void paintRoute(QPainter &p, std::span<const GridCell> cells);

} // namespace assets::route
