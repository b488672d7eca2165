#include "program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace program_files {

QString folder()
{
    const QDir program(QCoreApplication::applicationDirPath());
    // Installed, the program lies in libexec/labworks and its files in
    // share/labworks under the same prefix.
    const QString installed = QDir::cleanPath(program.filePath(QStringLiteral(LABWORKS_DATA_FROM_PROGRAM)));
    if (QFileInfo(installed).isDir())
        return installed;
    // A build tree holds them beside the program.
    return program.path();
}

} // namespace program_files
