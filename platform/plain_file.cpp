#include "plain_file.h"

#include "program_files.h"

#include <QDir>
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

QString located(const QString &fileName, const QString &ownFolder)
{
    // Anything of that name in the working folder is the one meant, a broken one
    // too: its error is the one to show, not a copy's found elsewhere.
    if (fileName.isEmpty() || QDir::isAbsolutePath(fileName) || QFileInfo::exists(fileName))
        return fileName;
    const QString own = QDir(ownFolder).filePath(fileName);
    return QFileInfo::exists(own) ? own : fileName;
}

namespace {
QString ownFolder;
} // namespace

QString located(const QString &fileName)
{
    return located(fileName, ownFolder.isEmpty() ? program_files::folder() : ownFolder);
}

void setOwnFolder(const QString &folder)
{
    ownFolder = folder;
}

} // namespace files
