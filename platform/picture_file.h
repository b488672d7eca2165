#pragma once
// The decoding step of TImage::LoadFromFile, apart from the widget so that it
// links Qt Gui only (and can be fed bytes from memory).

#include <QByteArray>
#include <QImage>

class QIODevice;

//! Decodes one picture of \a format ("bmp", ...) from \a device, opening it for
//! reading if it is not open; the content is not sniffed for another format.
//! An uncompressed BMP must hold every row of its pixels: Qt's reader stops at
//! the end of a cut-off file and hands back the picture with the missing rows
//! never written, which would show whatever the memory held.
//! \returns a null image when the content is not such a picture, or is cut off.
QImage DecodePicture(QIODevice &device, const QByteArray &format);

//! The fewest bytes an uncompressed BMP with \a header (its first 34 bytes)
//! needs for a picture of \a width x \a height; 0 when the header does not say
//! (a compressed or unknown layout, or too short a header).
qint64 UncompressedBmpSize(const QByteArray &header, int width, int height);
