// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(97, 73, 0xffffffff, "1"); }
} // namespace

LABWORKS_IMAGE_ASSET(quiz_one, "11.bmp", "BMP", draw);
