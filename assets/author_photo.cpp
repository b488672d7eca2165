// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(604, 453, 0xffd0b090, "author_photo"); }
} // namespace

LABWORKS_IMAGE_ASSET(author_photo, "author_photo.png", "PNG", draw);
