// bench_route_drawing: what an edit of the route grid costs now that the drawing
// follows it. Offscreen, in a program whose route window is open: a cell's text
// changed (the handler reads the 25 cells, draws the route anew at the screen's
// pixel ratio and renames the drawing) until the drawing has been painted; an edit
// that changes no link (nothing is drawn); a search whose paths stand out; and the
// drawing alone. A frame is 16.7 ms at 60 Hz. Prints medians and the worst of
// each; asserts nothing.
//
//   bench_route_drawing [steps]    (default 1000)
// QT_SCALE_FACTOR passes through: `QT_SCALE_FACTOR=2 bench_route_drawing` times a
// high-density screen.

#include "Unit1.h"
#include "Unit5.h"
#include "application.h"
#include "route_drawing.h"
#include "sinks.h"
#include "startup.h"
#include "window_watch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Figures {
    std::vector<double> handler, painted;
};

void report(const char *name, Figures f)
{
    std::sort(f.handler.begin(), f.handler.end());
    std::printf("  %-40s handler %.3f ms (worst %.3f)", name, f.handler[f.handler.size() / 2], f.handler.back());
    if (f.painted.empty()) {
        std::printf(", the drawing not painted again\n");
        return;
    }
    std::sort(f.painted.begin(), f.painted.end());
    std::printf(", painted %.3f ms (worst %.3f)\n", f.painted[f.painted.size() / 2], f.painted.back());
}

//! Times \a step from its start to its end, and on until the drawing has painted
//! when \a paints (else until the events it raised are handled).
Figures timeSteps(int steps, bool paints, const std::function<void(int)> &step)
{
    Figures f;
    PaintWatch watch;
    for (int i = 0; i < steps; ++i) {
        QElapsedTimer t;
        t.start();
        watch.arm(Form5->Image2);
        step(i);
        f.handler.push_back(t.nsecsElapsed() / 1e6);
        if (paints) {
            watch.wait();
            f.painted.push_back(t.nsecsElapsed() / 1e6);
        } else {
            QCoreApplication::processEvents();
            watch.wait(0);
        }
    }
    return f;
}

double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication qtApp(argc, argv);
    const int steps = argc > 1 ? std::max(10, atoi(argv[1])) : 1000;
    TApplication application;
    SilentDialogs dialogs;
    application.setDialogSink(&dialogs);
    InitializeApplication(application);
    CreateForms(application);
    Form1->Show();
    QCoreApplication::processEvents();
    Form1->Button6->Click();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    std::printf("route window, median and worst of %d steps (offscreen%s%s, pixel ratio %.1f):\n", steps,
                scale.isEmpty() ? "" : ", scale factor ", scale.constData(), Form5->Image2->devicePixelRatioF());
    TStringGrid *grid = Form5->StringGrid1;
    report("edit that adds or takes a link", timeSteps(steps, true, [grid](int i) {
               grid->setCells(3, 5, i % 2 ? QString() : QStringLiteral("1"));
           }));
    grid->setCells(3, 5, QStringLiteral("1"));
    report("edit that changes no link", timeSteps(steps, false, [grid](int i) {
               grid->setCells(3, 5, i % 2 ? QStringLiteral("1") : QStringLiteral("7"));
           }));
    Form5->Edit1->setText(QStringLiteral("1"));
    Form5->Edit2->setText(QStringLiteral("5"));
    report("search, its paths' links standing out", timeSteps(steps, true, [grid](int i) {
               // Every second step an edit, so that each search has a mark to draw.
               if (i % 2)
                   grid->setCells(3, 3, i % 4 == 1 ? QStringLiteral("1") : QString());
               else
                   Form5->Button2->Click();
           }));

    const RouteLinks links = Form5->ShownLinks();
    RouteLinks all;
    for (int a = 1; a <= PointCount; ++a)
        for (int b = 1; b <= PointCount; ++b)
            all.set(a, b);
    std::printf("the drawing alone, median of %d:\n", steps);
    for (const qreal ratio : {1.0, 2.0})
        std::printf("  at pixel ratio %.0f: %.3f ms; every link, all standing out: %.3f ms\n", ratio,
                    medianMs(steps, [&] { (void)drawing::route::drawRoute(links, {}, ratio); }),
                    medianMs(steps, [&] { (void)drawing::route::drawRoute(all, all, ratio); }));
    if (dialogs.count)
        std::printf("  (%d error dialogs during the run)\n", dialogs.count);
    application.destroyForms();
    return 0;
}
