#pragma once
// The quiz's two picture cards, "0.bmp" and "11.bmp": a pale card with a frame
// and one large digit, drawn from geometry (no font), so they look the same on
// every build machine.

#include <QImage>

namespace assets {

//! A \a width x \a height card showing \a digit (0 or 1).
QImage digitCard(int width, int height, int digit);

} // namespace assets
