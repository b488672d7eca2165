#pragma once
// The quiz buttons' glyphs: a glossy light-blue disc bearing a dark-blue triangle,
// on a white ground (the button draws white transparent).

class QPainter;

namespace assets {

enum class Pointing { Up, Down, Right };

//! Paints a \a width x \a height glyph, the disc centred and the triangle pointing
//! \a way, in design coordinates on a white ground, at whatever scale \a p has.
void paintDiscGlyph(QPainter &p, int width, int height, Pointing way);

} // namespace assets
