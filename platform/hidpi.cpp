#include "hidpi.h"

#include <QFile>

namespace hidpi {

QString doubledName(const QString &path)
{
    QString doubled = path;
    const qsizetype slash = doubled.lastIndexOf(u'/');
    const qsizetype dot = doubled.lastIndexOf(u'.');
    doubled.insert(dot <= slash ? doubled.size() : dot, QStringLiteral("@2x"));
    return doubled;
}

namespace {
template <typename Picture>
Picture load(const QString &path, qreal ratio)
{
    if (ratio > 1.0) {
        const QString doubled = doubledName(path);
        Picture sharp;
        if (QFile::exists(doubled) && sharp.load(doubled)) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    Picture picture;
    picture.load(path);
    return picture;
}
} // namespace

QPixmap loadPixmap(const QString &path, qreal ratio) { return load<QPixmap>(path, ratio); }
QImage loadImage(const QString &path, qreal ratio) { return load<QImage>(path, ratio); }

} // namespace hidpi
