// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(630, 421, 0xff606060, "car_photo"); }
} // namespace

LABWORKS_IMAGE_ASSET(car_photo, "car_photo.png", "PNG", draw);
