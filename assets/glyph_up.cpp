// The "Готово" button's glyph: the disc with the triangle pointing up.
#include "asset_registry.h"
#include "glyph_disc.h"

namespace {
QImage draw() { return assets::discGlyph(53, 60, assets::Pointing::Up); }
} // namespace

LABWORKS_IMAGE_ASSET(glyph_up, "glyph_up.png", "PNG", draw);
