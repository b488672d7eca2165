// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(53, 60, 0xffffffff, "down"); }
} // namespace

LABWORKS_IMAGE_ASSET(glyph_down, "glyph_down.png", "PNG", draw);
