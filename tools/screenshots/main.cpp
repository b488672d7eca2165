// screenshots OUTDIR [SUFFIX]: starts the program's seven windows, walks through
// them by the program's own buttons, does a little in each lab so it shows what it
// is for, and saves a PNG of every window into OUTDIR (names end with SUFFIX, for
// example "@2x"). Without OUTDIR it only takes the tour and writes nothing, which
// is what the no-writes check runs.

#include "tour.h"

#include "application.h"
#include "sinks.h"
#include "startup.h"

#include <QApplication>
#include <QDir>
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
} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    const QStringList args = QCoreApplication::arguments();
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
