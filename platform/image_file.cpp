// TImage::LoadFromFile: pictures read at run time from files.
#include "image.h"

#include "errors.h"
#include "picture_file.h"
#include "plain_file.h"

#include <QFile>
#include <QFileInfo>

void TImage::LoadFromFile(const QString &fileName)
{
    const QString unreadable =
        QStringLiteral("Не вдається прочитати зображення з файлу %1").arg(files::quoted(fileName));
    if (const QString problem = files::plainFileProblem(fileName, unreadable); !problem.isEmpty())
        throw EFileError(problem);
    QFile file(fileName);
    const QImage image = DecodePicture(file, QFileInfo(fileName).suffix().toLatin1().toLower());
    // Both throws come before setPicture, so a failed load leaves the old picture in place.
    // Setting a pixmap also clears the pending path, so a doubled picture still being decoded
    // cannot replace this one.
    if (image.isNull())
        throw EFileError(unreadable);
    setPicture(QPixmap::fromImage(image));
}
