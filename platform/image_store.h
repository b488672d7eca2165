#pragma once
// The pictures compiled into the program. At their design size they are raw
// pixels in the program file, wrapped by a QImage over those bytes, never decoded
// or copied: start-up costs nothing per picture, and the memory pages of a
// picture are read in from the file only when it is painted (a window that is
// never visited never touches its pictures).
//
// Those bytes are read-only. A QImage over read-only data is deep-copied by
// anything that would change it, setting its device pixel ratio included; these
// pictures keep a ratio of 1, so they stay shared. The same pictures drawn at
// twice the resolution, for high-density screens, are raw pixels too, compressed
// (they would quadruple the program's size) and unpacked on request into memory
// of their own, where the ratio of 2 costs no copy.

#include <QImage>
#include <QString>

#include <cstddef>

namespace image_store {

//! One compiled-in picture: \a height rows of \a width 32-bit pixels, no padding.
//! Its double-resolution variant, if drawn, is the resource "name@2x.zst" beside
//! "name.png": twice the width and height, in the same format, in one zstd frame.
struct Embedded {
    const char *path; // the name the windows ask for, ":/pictures/name.png"
    int width;
    int height;
    QImage::Format format; // RGB32, or ARGB32_Premultiplied where it has transparency
    const uchar *bits;
};

//! Adds a table of compiled-in pictures (the generated picture library does this
//! as it is loaded). The table must live as long as the program.
void registerEmbedded(const Embedded *table, std::size_t count);

//! The compiled-in picture \a path, sharing the program's bytes; null when there
//! is none by that name.
QImage embedded(const QString &path);

//! Whether the compiled-in picture \a path has a double-resolution variant.
bool hasDoubled(const QString &path);

//! The compiled-in picture \a path at twice the resolution, with a device pixel
//! ratio of 2, unpacked now; null when there is none. May be called from any thread.
QImage doubled(const QString &path);

//! How many pictures doubled() has unpacked so far, on any thread (for tests).
int unpackedCount();

} // namespace image_store
