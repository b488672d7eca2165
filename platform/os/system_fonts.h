#pragma once
// The fonts and Qt's translations, as each system brings them: on Linux Debian's
// packages (the stand-ins for the designs' families, which the substitution
// table names, qtbase_uk.qm in Qt's own folder); on Windows the folders the
// program brings along beside itself (fonts/ and translations/), whose fonts
// come ahead of the system's own; on the web the same files compiled in, the
// only fonts a page's program has.

#include <QString>
#include <QStringList>

namespace system_fonts {

//! Adds, as application fonts, the fonts the program brings along. Needs the
//! application object. On the web also keeps text and colours to the desktop's
//! look (its hinting, a light colour scheme), whatever the browser's.
void addBundled();

//! The families a font of the design's \a family asks for, first choice first:
//! on Windows the bundled stand-in, then the design's family; on Linux the
//! design's family alone, which the substitution table maps.
QStringList families(const QString &family);

//! The folder of Qt's own translations (qtbase_uk.qm).
QString qtTranslations();

} // namespace system_fonts
