// TImage::LoadFromFile: pictures read at run time from files.
#include "image.h"

#include "errors.h"

#include <QFileInfo>
#include <QImageReader>

void TImage::LoadFromFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString quoted = u'"' + fileName + u'"';
    if (fileName.isEmpty() || !info.exists())
        throw EFileError(QStringLiteral("Файл %1 не знайдено").arg(quoted));
    // The extension names the format; content of another kind is no such picture.
    QImageReader reader(fileName, info.suffix().toLatin1().toLower());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw EFileError(QStringLiteral("Не вдається прочитати зображення з файлу %1").arg(quoted));
    setPicture(QPixmap::fromImage(image));
}
