// The "Вихід" button's glyph: the disc with the triangle pointing right.
#include "asset_registry.h"
#include "glyph_disc.h"

namespace {
QImage draw() { return assets::discGlyph(60, 53, assets::Pointing::Right); }
} // namespace

LABWORKS_IMAGE_ASSET(glyph_right, "glyph_right.png", "PNG", draw);
