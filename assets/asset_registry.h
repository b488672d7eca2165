#pragma once
// Registry of the program's generated assets. Each drawing or synthesis routine
// lives in a file of its own under assets/ and registers itself by file name;
// tools/assetgen writes whichever names the build asks for.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <map>

namespace assets {

using Maker = std::function<QByteArray()>;

//! The table of every registered asset, by file name.
std::map<QString, Maker> &registry();

struct Registrar {
    Registrar(const char *fileName, Maker maker);
};

//! Encodes a picture in the format its file name asks for (png, bmp, jpg).
QByteArray encodeImage(const QImage &image, const char *format);

} // namespace assets

// Registers an image-drawing function `QImage fn()` under `fileName`.
#define LABWORKS_IMAGE_ASSET(id, fileName, format, fn)                                    \
    static const assets::Registrar id##_registrar(fileName, [] { return assets::encodeImage(fn(), format); })
// Registers a byte-producing function `QByteArray fn()` (sounds) under `fileName`.
#define LABWORKS_BYTES_ASSET(id, fileName, fn) static const assets::Registrar id##_registrar(fileName, fn)
