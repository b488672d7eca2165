// One navigation step (a menu button pressed, its window shown and painted),
// median over many steps, offscreen. Nothing should be loaded on navigation.
//
//   bench_navigation [steps]    (from the build folder; default 2000)

#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"
#include "Unit7.h"
#include "application.h"
#include "sinks.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
class SilentDialogs final : public DialogSink
{
public:
    void error(QWidget *, const QString &, const QString &) override { ++count; }
    void information(QWidget *, const QString &, const QString &) override { ++count; }
    int count = 0;
};
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    const int steps = argc > 1 ? std::max(10, atoi(argv[1])) : 2000;
    TApplication application;
    SilentDialogs dialogs;
    application.setDialogSink(&dialogs);
    CreateForms(application);
    Form1->Show();
    QCoreApplication::processEvents();

    struct Trip {
        const char *name;
        TButton *open;
        TButton *back;
    };
    const Trip trips[] = {{"sets", Form1->Button1, Form2->Button1},
                          {"about", Form1->Button4, Form4->Button2},
                          {"combinatorics", Form1->Button7, Form7->Button1}};
    std::printf("one navigation step, median of %d (offscreen):\n", steps);
    for (const Trip &trip : trips) {
        std::vector<double> handler, painted;
        for (int i = 0; i < steps; ++i) {
            QElapsedTimer t;
            t.start();
            trip.open->Click();
            handler.push_back(t.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
            painted.push_back(t.nsecsElapsed() / 1e6);
            trip.back->Click();
            QCoreApplication::processEvents();
        }
        std::sort(handler.begin(), handler.end());
        std::sort(painted.begin(), painted.end());
        std::printf("  %-14s handler %.3f ms, shown and painted %.3f ms\n", trip.name,
                    handler[handler.size() / 2], painted[painted.size() / 2]);
    }
    if (dialogs.count)
        std::printf("  (%d error dialogs during the run)\n", dialogs.count);
    application.destroyForms();
    return 0;
}
