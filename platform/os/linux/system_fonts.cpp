#include "system_fonts.h"

#include <QLibraryInfo>

namespace system_fonts {

void addMissing()
{
    // The stand-ins come from Debian's font packages, which the package depends on.
}

QString qtTranslations()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace system_fonts
