// Stand-in picture until the lab's own drawing lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QImage draw() { return assets::placeholderPicture(755, 364, 0xff000000, "simulation_plot"); }
} // namespace

LABWORKS_IMAGE_ASSET(simulation_plot, "simulation_plot.png", "PNG", draw);
