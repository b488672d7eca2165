// screenshots OUTDIR [SUFFIX]: starts the program's seven windows, walks through
// them by the program's own buttons, does a little in each lab so it shows what it
// is for, and saves a PNG of every window into OUTDIR (names end with SUFFIX, for
// example "@2x"). Without OUTDIR it only takes the tour and writes nothing, which
// is what the no-writes check runs.
//
// screenshots --opened OUTDIR [SUFFIX]: each window as it first opens from the
// main menu instead, nothing done in it; for each one a line of JSON on the
// standard output says where its picture is, its size and, in the window's own
// coordinates, the centres of the menu's button that opens it and of its own
// button back (the browser suite clicks the same buttons and compares).

#include "tour.h"

#include "application.h"
#include "sinks.h"
#include "startup.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace {
class QuietDialogs final : public DialogSink
{
public:
    void error(QWidget *, const QString &caption, const QString &text) override
    {
        std::fprintf(stderr, "error dialog: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
    void information(QWidget *, const QString &, const QString &text) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
};

// The centre of a control in its window's coordinates, or null.
QJsonValue centre(const QWidget *control)
{
    if (!control)
        return QJsonValue::Null;
    const QPoint point = control->mapTo(control->window(), control->rect().center());
    return QJsonArray{point.x(), point.y()};
}

// The picture of a window as a line of JSON (see above); false if not saved.
bool describe(const tour::Opening &opening, const QString &path)
{
    const bool saved = opening.window->grab().save(path);
    const QJsonObject line{{QStringLiteral("name"), opening.name},
                           {QStringLiteral("file"), path},
                           {QStringLiteral("saved"), saved},
                           {QStringLiteral("size"),
                            QJsonArray{opening.window->width(), opening.window->height()}},
                           {QStringLiteral("open"), centre(opening.opener)},
                           {QStringLiteral("back"), centre(opening.back)}};
    std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return saved;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const bool opened = args.size() > 1 && args.at(1) == QStringLiteral("--opened");
    if (opened)
        args.removeAt(1);
    const QString outDir = args.size() > 1 ? args.at(1) : QString();
    const QString suffix = args.size() > 2 ? args.at(2) : QString();
    if (!outDir.isEmpty())
        QDir().mkpath(outDir);

    TApplication application;
    QuietDialogs dialogs;
    application.setDialogSink(&dialogs);
    InitializeApplication(application);
    CreateForms(application);

    int failures = 0;
    QTimer::singleShot(0, &application, [&] {
        if (opened) {
            failures = tour::opened([&](const tour::Opening &opening) {
                if (outDir.isEmpty())
                    return true;
                return describe(opening, QDir(outDir).filePath(opening.name + suffix + QStringLiteral(".png")));
            });
            application.Terminate();
            return;
        }
        failures = tour::run([&](QWidget *window, const QString &name) {
            if (outDir.isEmpty())
                return true;
            const QString path = QDir(outDir).filePath(name + suffix + QStringLiteral(".png"));
            const bool saved = window->grab().save(path);
            std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
            return saved;
        });
        application.Terminate();
    });
    application.Run();
    return failures == 0 ? 0 : 1;
}
