#pragma once
// What the program needs from the system it runs on beyond Qt's widgets, one file
// per system: system_files_linux.cpp (Debian's packages bring the fonts and
// Qt's translations, the C library's allocator is tuned), system_files_windows.cpp
// (they lie in folders beside the program: fonts/ and translations/).

#include <QString>

namespace system_files {

//! Sets up the C library's memory allocator before Qt starts.
void tuneAllocator();

//! Whether the desktop session may choose Qt's platform plugin (platformForSession):
//! on Linux an X11 or Wayland session; Windows has its own plugin alone, also
//! under Wine, which hands the Linux session's variables on to the program.
bool sessionChoosesPlatform();

//! Adds, as application fonts, the stand-ins for the designs' families that the
//! system lacks, where the program brings them along. Needs the application object.
void addMissingFonts();

//! The folder of Qt's own translations (qtbase_uk.qm).
QString qtTranslations();

} // namespace system_files
