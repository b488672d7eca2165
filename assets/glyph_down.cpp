// The "Пуск" button's glyph: the disc with the triangle pointing down.
#include "asset_registry.h"
#include "glyph_disc.h"

namespace {
QImage draw() { return assets::discGlyph(53, 60, assets::Pointing::Down); }
} // namespace

LABWORKS_IMAGE_ASSET(glyph_down, "glyph_down.png", "PNG", draw);
