#pragma once
// Pictures for high-density screens: the build draws each picture of the program
// also at twice the resolution. Controls that show a picture take that variant
// when their device pixel ratio is above 1, so it stays sharp at the same size in
// device-independent pixels. Compiled-in pictures keep both in the picture store
// (image_store.h); a picture file may have its variant beside it, "name@2x.png"
// for "name.png".

#include <QImage>
#include <QPixmap>
#include <QString>

namespace hidpi {

//! The "@2x" name of a picture path ("a/b.png" -> "a/b@2x.png").
QString doubledName(const QString &path);

//! Whether the picture at \a path has a variant drawn at twice the resolution.
bool hasDoubled(const QString &path);

//! The picture at \a path for a device pixel ratio of \a ratio: its "@2x" variant
//! (with a device pixel ratio of 2) when the ratio is above 1 and one exists,
//! else the picture itself. A picture that cannot be decoded gives a null one.
//! Pictures are decoded by the format their name gives, never sniffed.
QPixmap loadPixmap(const QString &path, qreal ratio);
QImage loadImage(const QString &path, qreal ratio);

} // namespace hidpi
