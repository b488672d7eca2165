#include "system_fonts.h"

#include "bundled_fonts.h"

namespace system_fonts {

void addBundled()
{
    // A page's program sees no font of the browser's: the bundled ones are all
    // it has, compiled in (CMakeLists.txt here).
    bundled_fonts::addFrom(QStringLiteral(":/fonts"));
}

QStringList families(const QString &family)
{
    return bundled_fonts::families(family);
}

QString qtTranslations()
{
    return QStringLiteral(":/translations");
}

} // namespace system_fonts
