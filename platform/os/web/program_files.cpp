#include "program_files.h"

#include <QDir>

namespace program_files {

QString folder()
{
    // The page's loader puts the site's copies of the files into the working
    // folder of the program's file system, where they are looked for first.
    return QDir::currentPath();
}

} // namespace program_files
