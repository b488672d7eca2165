// TImage::LoadFromFile: pictures read at run time from files.
#include "image.h"

#include "errors.h"
#include "picture_file.h"

#include <QFile>
#include <QFileInfo>

void TImage::LoadFromFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString quoted = u'"' + fileName + u'"';
    if (fileName.isEmpty() || !info.exists())
        throw EFileError(QStringLiteral("Файл %1 не знайдено").arg(quoted));
    const QString unreadable = QStringLiteral("Не вдається прочитати зображення з файлу %1").arg(quoted);
    // Only a plain file: opening a named pipe would wait for a writer for ever.
    if (!info.isFile())
        throw EFileError(unreadable);
    QFile file(fileName);
    const QImage image = DecodePicture(file, info.suffix().toLatin1().toLower());
    if (image.isNull())
        throw EFileError(unreadable);
    setPicture(QPixmap::fromImage(image));
}
