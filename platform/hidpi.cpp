/*
 * Finds the picture to show for a path and a device pixel ratio. Above 1 it tries the compiled-in
 * doubled picture, then an "@2x" file beside the path; otherwise, or if both come back null, it
 * uses the compiled-in original and last the plain file.
 */
#include "hidpi.h"

#include "image_store.h"
#include "picture_file.h"

#include <QFile>
#include <QFileInfo>

namespace hidpi {

QString doubledName(const QString &path)
{
    QString doubled = path;
    const qsizetype slash = doubled.lastIndexOf(u'/');
    const qsizetype dot = doubled.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder name, so the mark then goes at the end:
    // "a.b/c" has slash 3 and dot 1 and gives "a.b/c@2x".
    doubled.insert(dot <= slash ? doubled.size() : dot, QStringLiteral("@2x"));
    return doubled;
}

bool hasDoubled(const QString &path)
{
    return image_store::hasDoubled(path) || QFile::exists(doubledName(path));
}

namespace {
QImage decode(const QString &path)
{
    // The format named by the file's extension: no image plug-ins are loaded to
    // guess it.
    QFile file(path);
    return DecodePicture(file, QFileInfo(path).suffix().toLatin1().toLower());
}
} // namespace

QImage loadImage(const QString &path, qreal ratio)
{
    if (ratio > 1.0) {
        QImage sharp = image_store::doubled(path);
        if (sharp.isNull() && QFile::exists(doubledName(path))) {
            sharp = decode(doubledName(path));
            sharp.setDevicePixelRatio(2.0);
        }
        if (!sharp.isNull())
            return sharp;
    }
    const QImage compiledIn = image_store::embedded(path);
    return compiledIn.isNull() ? decode(path) : compiledIn;
}

QPixmap loadPixmap(const QString &path, qreal ratio)
{
    return QPixmap::fromImage(loadImage(path, ratio));
}

} // namespace hidpi
