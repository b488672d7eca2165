#include "program_files.h"

#include <QCoreApplication>

namespace program_files {

QString folder()
{
    // The MSI and the zip hold one flat folder: the files lie beside the program.
    return QCoreApplication::applicationDirPath();
}

} // namespace program_files
