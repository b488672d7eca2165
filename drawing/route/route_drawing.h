#pragma once
// The route lab's drawing of its five points: yellow ovals numbered 1 to 5 on a
// light-blue field, joined by a straight line for every pair of linked points.
// A link one way only ends in an arrowhead at the point it leads to. Links that
// found paths took stand out, thicker and in red.
// The build draws the program's picture of the default route with it, and the
// route window draws the links its grid gives at run time, so the drawing and the
// grid beside it can never disagree.

#include "route_search.h"

#include <QImage>
#include <QPointF>

#include <span>

class QPainter;

namespace drawing::route {

inline constexpr int DrawingWidth = 227;
inline constexpr int DrawingHeight = 120;

//! Centre of point \a point (1..5) in the drawing: 1 at the top centre, 3 at the
//! left, 2 at the right, 4 at the lower left, 5 at the lower right.
QPointF pointCentre(int point);

//! Where the arrowhead of a link from \a from to \a to has its point: on the
//! outline of the oval of \a to, on the line from the oval of \a from.
QPointF arrowTip(int from, int to);

//! Paints the drawing of \a links in design coordinates, at whatever scale \a p
//! has; the links that \a taken steps along (either way) stand out.
void paintRoute(QPainter &p, const RouteLinks &links, const RouteLinks &taken = {});

//! The drawing of \a links at \a ratio device pixels a design pixel, with that
//! device pixel ratio, opaque.
QImage drawRoute(const RouteLinks &links, const RouteLinks &taken = {}, qreal ratio = 1.0);
//! The drawing of a route given as the grid cells that hold a link.
QImage drawRoute(std::span<const GridCell> cells);

} // namespace drawing::route
