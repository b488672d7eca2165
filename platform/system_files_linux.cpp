#include "system_files.h"

#include <QLibraryInfo>

#include <malloc.h>

namespace system_files {

void tuneAllocator()
{
    // One malloc arena for all threads: each further arena reserves 64 MiB of
    // address space, and under a memory limit the sound library's threads then
    // fail to allocate and crash; this program's threads hardly ever allocate at once.
    mallopt(M_ARENA_MAX, 1);
}

bool sessionChoosesPlatform()
{
    return true;
}

void addMissingFonts()
{
    // The stand-ins come from Debian's font packages, which the package depends on.
}

QString qtTranslations()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace system_files
