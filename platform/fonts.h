#pragma once
// Fonts of the window designs. Sizes are character heights in pixels (the designs'
// negative heights); the Windows families resolve to the same stand-ins with
// Ukrainian glyphs on every system: on Linux Debian's, through a substitution
// table, on Windows the bundled copies, asked for ahead of the system's own.

#include <QFont>
#include <QString>

namespace fonts {

enum Style { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

//! \a pixelHeight is the character height in pixels at 96 pixels per inch.
QFont make(const QString &family, int pixelHeight, Style style = Regular);

//! "Mistral", "Times New Roman", "MS Sans Serif", "Monotype Corsiva" map to fonts
//! that render Cyrillic. Called once by the application object.
void installSubstitutions();

// The families as the designs name them.
inline QString mistral() { return QStringLiteral("Mistral"); }
inline QString timesNewRoman() { return QStringLiteral("Times New Roman"); }
inline QString msSansSerif() { return QStringLiteral("MS Sans Serif"); }
inline QString monotypeCorsiva() { return QStringLiteral("Monotype Corsiva"); }

} // namespace fonts
