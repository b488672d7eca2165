// The "Готово" button's glyph: the disc with the triangle pointing up.
#include "asset_registry.h"
#include "glyph_disc.h"

namespace {
void paint(QPainter &p) { assets::paintDiscGlyph(p, 53, 60, assets::Pointing::Up); }
} // namespace

LABWORKS_PAINTED_ASSET(glyph_up, "glyph_up.png", 53, 60, paint);
