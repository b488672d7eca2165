// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(158, 46, 0xffffffff, "formula"); }
} // namespace

LABWORKS_IMAGE_ASSET(formula, "formula.png", "PNG", draw);
