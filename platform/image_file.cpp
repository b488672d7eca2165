// TImage::LoadFromFile: pictures read at run time from files.
#include "image.h"

#include "errors.h"
#include "picture_file.h"
#include "plain_file.h"

#include <QFile>
#include <QFileInfo>

// Each failure throws before setPicture is reached, which is what leaves the old picture in place.
void TImage::LoadFromFile(const QString &fileName)
{
    const QString unreadable =
        QStringLiteral("Не вдається прочитати зображення з файлу %1").arg(files::quoted(fileName));
    const QString path = files::located(fileName);
    if (const QString problem = files::plainFileProblem(path, unreadable); !problem.isEmpty())
        throw EFileError(problem);
    QFile file(path);
    // The format comes from the last suffix in lower case, so "a.b.PNG" is decoded as "png",
    // whatever the file holds.
    const QImage image = DecodePicture(file, QFileInfo(path).suffix().toLatin1().toLower());
    if (image.isNull())
        throw EFileError(unreadable);
    setPicture(QPixmap::fromImage(image));
}
