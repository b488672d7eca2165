// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(961, 526, 0xffffffff, "logic_diagram"); }
} // namespace

LABWORKS_IMAGE_ASSET(logic_diagram, "logic_diagram.png", "PNG", draw);
