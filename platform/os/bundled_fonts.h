#pragma once
// The fonts a build brings along where the system has not the stand-ins Debian's
// packages give (Windows, the web), and the design's families they stand in for.
// Each such system's system_fonts.cpp says where the files lie.

#include <QString>
#include <QStringList>

namespace bundled_fonts {
//! Adds every bundled font from \a folder as an application font, with a
//! warning for each one missing.
void addFrom(const QString &folder);
//! The bundled stand-in for the design's \a family, then \a family itself; or
//! \a family alone where nothing stands in for it.
QStringList families(const QString &family);
} // namespace bundled_fonts
