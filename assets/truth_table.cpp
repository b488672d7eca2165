// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(647, 533, 0xffffffff, "truth_table"); }
} // namespace

LABWORKS_IMAGE_ASSET(truth_table, "truth_table.png", "PNG", draw);
