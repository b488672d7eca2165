#include "bundled_fonts.h"

#include "fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include <array>

namespace {

// The design's families and the bundled fonts that stand in for them, the same
// faces Debian's packages give on Linux, so that every window is laid out as the
// tests and the screenshots have it. Windows' own "MS Sans Serif" is a bitmap
// font of a few sizes with other widths (the sets window's task wrapped out of
// its box in it), "Mistral" and "Monotype Corsiva" come with Office alone and
// not always with Cyrillic, and Liberation Serif has the widths of "Times New
// Roman": the bundled face comes first wherever the system has one too. A
// browser gives a page's program no system font at all.
struct Bundled {
    QString family;   // as the design names it
    QString face;     // the bundled font's family
    const char *files[2];   // without the extension: each build brings the format its system draws as Debian does
};

// The outline formats a bundled file may come in, in the order looked for.
const char *const formats[] = {".ttf", ".otf", ".t1"};

const std::array<Bundled, 5> &bundled()
{
    static const std::array<Bundled, 5> table{{
        {fonts::mistral(), QStringLiteral("Steve"), {"SteveHand", nullptr}},
        {fonts::monotypeCorsiva(), QStringLiteral("Z003"), {"Z003-MediumItalic", nullptr}},
        {fonts::timesNewRoman(), QStringLiteral("Liberation Serif"),
         {"LiberationSerif-Regular", "LiberationSerif-Bold"}},
        {fonts::msSansSerif(), QStringLiteral("Liberation Sans"),
         {"LiberationSans-Regular", "LiberationSans-Bold"}},
        // The route drawing's digits, drawn at run time after a pupil's edit as
        // the build drew the default route's picture.
        {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans"), {"DejaVuSans-Bold", nullptr}},
    }};
    return table;
}

} // namespace

namespace bundled_fonts {

void addFrom(const QString &folder)
{
    const QDir dir(folder);
    for (const Bundled &row : bundled())
        for (const char *file : row.files) {
            if (!file)
                continue;
            bool added = false;
            for (const char *format : formats) {
                const QString path = dir.filePath(QString::fromLatin1(file) + QLatin1String(format));
                if (QFile::exists(path)) {
                    added = QFontDatabase::addApplicationFont(path) >= 0;
                    break;
                }
            }
            if (!added)
                qWarning("labworks: the font %s is missing from %s, or unreadable", file, qPrintable(folder));
        }
}

QStringList families(const QString &family)
{
    for (const Bundled &row : bundled())
        if (row.family == family && row.face != family)
            return {row.face, family};
    return {family};
}

} // namespace bundled_fonts
