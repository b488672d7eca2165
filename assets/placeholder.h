#pragma once
// A plain labelled picture, used while a lab's real drawing is still to come.

#include <QByteArray>
#include <QImage>

namespace assets {
QImage placeholderPicture(int width, int height, QRgb colour, const char *label);
//! A short silent 16-bit mono PCM WAV file.
QByteArray silentWav(int milliseconds);
} // namespace assets
