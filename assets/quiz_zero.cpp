// "0.bmp": the quiz card showing the digit 0.
#include "asset_registry.h"
#include "quiz_card.h"

namespace {
QImage draw() { return assets::digitCard(89, 73, 0); }
} // namespace

LABWORKS_IMAGE_ASSET(quiz_zero, "0.bmp", "BMP", draw);
