// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(1241, 697, 0xff80c0ff, "route_background"); }
} // namespace

LABWORKS_IMAGE_ASSET(route_background, "route_background.png", "PNG", draw);
