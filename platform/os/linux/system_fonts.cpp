#include "system_fonts.h"

#include <QLibraryInfo>

namespace system_fonts {

void addBundled()
{
    // The stand-ins come from Debian's font packages, which the package depends on.
}

QStringList families(const QString &family)
{
    // No design family is installed on Debian: the substitution table resolves
    // each to its stand-in.
    return {family};
}

QString qtTranslations()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace system_fonts
