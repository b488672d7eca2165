#include "system_fonts.h"

#include "fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace {

// A folder the program brings along: beside it when installed, one folder up for
// the tests in the build tree (which lie in its tests/ folder).
QString besideProgram(const QString &name)
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &folder : {here.filePath(name), here.filePath(QStringLiteral("../") + name)})
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder);
    return here.filePath(name);
}

} // namespace

namespace system_fonts {

void addMissing()
{
    // "Times New Roman" and "MS Sans Serif" come with Windows, "Monotype Corsiva"
    // and "Mistral" only with Office; a real family is always preferred to its
    // stand-in, which the substitution table then names.
    const struct {
        QString family;
        const char *files[2];
    } table[] = {
        {fonts::mistral(), {"SteveHand.ttf", nullptr}},
        {fonts::monotypeCorsiva(), {"Z003-MediumItalic.otf", nullptr}},
        {fonts::timesNewRoman(), {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf"}},
        {fonts::msSansSerif(), {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"}},
    };
    const QDir folder(besideProgram(QStringLiteral("fonts")));
    for (const auto &row : table) {
        if (QFontDatabase::hasFamily(row.family))
            continue;
        for (const char *file : row.files)
            if (file && QFontDatabase::addApplicationFont(folder.filePath(QString::fromLatin1(file))) < 0)
                qWarning("labworks: the font %s is missing from %s", file, qPrintable(folder.path()));
    }
}

QString qtTranslations()
{
    return besideProgram(QStringLiteral("translations"));
}

} // namespace system_fonts
