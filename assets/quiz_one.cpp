// "11.bmp": the quiz card showing the digit 1.
#include "asset_registry.h"
#include "quiz_card.h"

namespace {
QImage draw() { return assets::digitCard(97, 73, 1); }
} // namespace

LABWORKS_IMAGE_ASSET(quiz_one, "11.bmp", "BMP", draw);
