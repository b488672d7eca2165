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

//! Starts what the system's fonts need before the program's first text, beside
//! the rest of the start: on Linux fontconfig reads its configuration and its
//! cache of the installed fonts (4-5 ms) on a thread of its own while Qt connects
//! to the display. Called before the application object, once the environment
//! is set (the thread reads it); Windows and the web have nothing to start.
void prepare();

//! Adds, as application fonts, the fonts the program brings along. Needs the
//! application object; on Linux it first waits for what prepare() started. On
//! the web also keeps text and colours to the desktop's look (its hinting, a
//! light colour scheme), whatever the browser's.
void addBundled();

//! The families a font of the design's \a family asks for, first choice first:
//! on Windows the bundled stand-in, then the design's family; on Linux the
//! design's family alone, which the substitution table maps.
QStringList families(const QString &family);

//! The folder of Qt's own translations (qtbase_uk.qm).
QString qtTranslations();

} // namespace system_fonts
