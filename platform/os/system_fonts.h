#pragma once
// The fonts and Qt's translations, as each system brings them: on Linux Debian's
// packages (the stand-ins for the designs' families, qtbase_uk.qm in Qt's own
// folder); on Windows the folders the program brings along beside itself
// (fonts/ and translations/).

#include <QString>

namespace system_fonts {

//! Adds, as application fonts, the stand-ins for the designs' families that the
//! system lacks, where the program brings them along. Needs the application object.
void addMissing();

//! The folder of Qt's own translations (qtbase_uk.qm).
QString qtTranslations();

} // namespace system_fonts
