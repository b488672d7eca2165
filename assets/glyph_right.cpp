// The "Вихід" button's glyph: the disc with the triangle pointing right.
#include "asset_registry.h"
#include "glyph_disc.h"

namespace {
void paint(QPainter &p) { assets::paintDiscGlyph(p, 60, 53, assets::Pointing::Right); }
} // namespace

LABWORKS_PAINTED_ASSET(glyph_right, "glyph_right.png", 60, 53, paint);
