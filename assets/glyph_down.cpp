// The "Пуск" button's glyph: the disc with the triangle pointing down.
#include "asset_registry.h"
#include "glyph_disc.h"

namespace {
void paint(QPainter &p) { assets::paintDiscGlyph(p, 53, 60, assets::Pointing::Down); }
} // namespace

LABWORKS_PAINTED_ASSET(glyph_down, "glyph_down.png", 53, 60, paint);
