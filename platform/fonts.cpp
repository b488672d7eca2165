#include "fonts.h"

#include "system_fonts.h"

#include <QStringList>

namespace fonts {

QFont make(const QString &family, int pixelHeight, Style style)
{
    QFont font(family);
    // Where the system puts the program's own face first (Windows).
    if (const QStringList families = system_fonts::families(family); families.size() > 1)
        font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    return font;
}

void installSubstitutions()
{
    system_fonts::addBundled();
    // Each first choice is Debian's metric or look-alike font; the others are
    // fallbacks that still carry Cyrillic.
    const struct {
        QString family;
        const char *substitutes[3];
    } table[] = {
        {mistral(), {"Steve", "Z003", "DejaVu Sans"}},
        {timesNewRoman(), {"Liberation Serif", "DejaVu Serif", nullptr}},
        {msSansSerif(), {"Liberation Sans", "DejaVu Sans", nullptr}},
        {monotypeCorsiva(), {"Z003", "URW Chancery L", "DejaVu Serif"}},
    };
    for (const auto &row : table) {
        QStringList substitutes;
        for (const char *name : row.substitutes)
            if (name)
                substitutes.append(QString::fromLatin1(name));
        QFont::insertSubstitutions(row.family, substitutes);
    }
}

} // namespace fonts
