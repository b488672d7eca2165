// The program's picture of the default route, compiled in: what the route window
// shows until its grid's links differ from the default route's.

#include "asset_registry.h"
#include "route_drawing.h"

namespace {
void paint(QPainter &p)
{
    drawing::route::paintRoute(p, LinksOf(DefaultRoute));
}
} // namespace

LABWORKS_PAINTED_ASSET(route_drawing, "route_drawing.png", drawing::route::DrawingWidth, drawing::route::DrawingHeight,
                       paint);
