// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(60, 53, 0xffffffff, "right"); }
} // namespace

LABWORKS_IMAGE_ASSET(glyph_right, "glyph_right.png", "PNG", draw);
