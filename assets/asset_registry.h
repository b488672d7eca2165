#pragma once
// Registry of the program's generated assets. Each drawing or synthesis routine
// lives in a file of its own under assets/ and registers itself by file name;
// tools/assetgen writes whichever names the build asks for.

#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;

#include <functional>
#include <map>

namespace assets {

using Maker = std::function<QByteArray()>;

//! The table of every registered asset, by file name.
std::map<QString, Maker> &registry();

//! Draws a picture at a scale factor (1 for the design size, 2 for "@2x").
using ScalableMaker = std::function<QImage(qreal scale)>;

//! Pictures that can be drawn at any scale, by file name (the 1x name).
std::map<QString, ScalableMaker> &scalableRegistry();

struct Registrar {
    Registrar(const char *fileName, Maker maker);
    Registrar(const char *fileName, ScalableMaker maker);
};

//! A transparent-free picture of \a width x \a height design pixels at \a scale, with
//! \a paint drawing in design coordinates.
QImage paintScaled(int width, int height, qreal scale, const std::function<void(QPainter &)> &paint);

//! Encodes a picture in the format its file name asks for (png, bmp, jpg).
QByteArray encodeImage(const QImage &image, const char *format);

} // namespace assets

// Registers an image-drawing function `QImage fn()` under `fileName`.
#define LABWORKS_IMAGE_ASSET(id, fileName, format, fn)                                    \
    static const assets::Registrar id##_registrar(fileName, [] { return assets::encodeImage(fn(), format); })
// Registers a picture painted in design coordinates, `void fn(QPainter &)`, of
// width x height design pixels; the build draws it at 1x and, as "name@2x.png", at 2x.
#define LABWORKS_PAINTED_ASSET(id, fileName, width, height, fn)                                 \
    static const assets::Registrar id##_registrar(                                              \
        fileName, assets::ScalableMaker([](qreal scale) { return assets::paintScaled(width, height, scale, fn); }))
// Registers a byte-producing function `QByteArray fn()` (sounds) under `fileName`.
#define LABWORKS_BYTES_ASSET(id, fileName, fn) static const assets::Registrar id##_registrar(fileName, fn)
