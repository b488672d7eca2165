// assetgen OUTDIR NAME...: writes each named asset of the registry into OUTDIR.
// Run by the build; a name nobody registered is an error, so a missing drawing
// breaks the build instead of the program.

#include "asset_registry.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv); // fonts need a GUI application
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: assetgen OUTDIR NAME...\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    int failures = 0;
    for (const QString &name : args.mid(2)) {
        QByteArray bytes;
        if (name.contains(QStringLiteral("@2x."))) {
            // The double-resolution variant of a picture drawn in design coordinates.
            const auto it = assets::scalableRegistry().find(QString(name).remove(QStringLiteral("@2x")));
            if (it != assets::scalableRegistry().end())
                bytes = assets::encodeImage(it->second(2.0), "PNG");
        } else {
            const auto it = assets::registry().find(name);
            if (it != assets::registry().end())
                bytes = it->second();
        }
        if (bytes.isEmpty()) {
            std::fprintf(stderr, "assetgen: no asset registered as %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        QFile file(out.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(name));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
