// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(921, 521, 0xff1a3a8a, "sets_background"); }
} // namespace

LABWORKS_IMAGE_ASSET(sets_background, "sets_background.png", "PNG", draw);
