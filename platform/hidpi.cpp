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
    doubled.insert(dot <= slash ? doubled.size() : dot, QStringLiteral("@2x"));
    return doubled;
}

bool hasDoubled(const QString &path)
{
    return QFile::exists(doubledName(path));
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
    if (ratio > 1.0 && hasDoubled(path)) {
        QImage sharp = decode(doubledName(path));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    const QImage compiledIn = image_store::embedded(path);
    return compiledIn.isNull() ? decode(path) : compiledIn;
}

QPixmap loadPixmap(const QString &path, qreal ratio)
{
    return QPixmap::fromImage(loadImage(path, ratio));
}

} // namespace hidpi
