// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(227, 120, 0xffffffff, "route_drawing"); }
} // namespace

LABWORKS_IMAGE_ASSET(route_drawing, "route_drawing.png", "PNG", draw);
