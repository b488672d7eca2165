// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(89, 73, 0xffffffff, "0"); }
} // namespace

LABWORKS_IMAGE_ASSET(quiz_zero, "0.bmp", "BMP", draw);
