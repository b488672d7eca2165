#include "system_fonts.h"

#include "bundled_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

void prepare()
{
    // Qt reads the fonts itself, at the first text.
}

void addBundled()
{
    bundled_fonts::addFrom(besideProgram(QStringLiteral("fonts")));
}

QStringList families(const QString &family)
{
    return bundled_fonts::families(family);
}

QString qtTranslations()
{
    return besideProgram(QStringLiteral("translations"));
}

} // namespace system_fonts
