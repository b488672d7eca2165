/*
 * Sorts a name into missing, not plain or usable without opening it.
 */
#include "plain_file.h"

#include <QFileInfo>

namespace files {

QString quoted(const QString &fileName)
{
    return u'"' + fileName + u'"';
}

QString plainFileProblem(const QString &fileName, const QString &unreadable)
{
    const QFileInfo info(fileName);
    // A symbolic link to nothing counts as missing too.
    if (fileName.isEmpty() || !info.exists())
        return QStringLiteral("Файл %1 не знайдено").arg(quoted(fileName));
    if (!info.isFile())
        return unreadable;
    return QString();
}

} // namespace files
