// Navigation, offscreen: a window's first visit (a menu button pressed, its
// window shown and painted for the first time, in a freshly started program) and
// a repeat visit (the same after the window has been shown before). The first
// visits are taken in fresh programs, one after another, and reported by their
// median; the repeat visits by the median of many steps in one program. The
// circuit viewer's three pictures are timed too, the first time each is shown.
// Nothing should be loaded on navigation; a first visit pays for the window's
// backing store and for reading its pictures in. The first visits begin once
// start-up has settled: at a scale factor above 1 the pictures drawn at twice the
// resolution are decoded in the background after the menu's first paint, and the
// time that takes is reported too.
//
//   bench_navigation [steps] [programs]    (from the build folder; default 2000
//                                           repeat steps, 11 fresh programs)
// QT_SCALE_FACTOR passes through, so `QT_SCALE_FACTOR=2 bench_navigation` times
// a high-density screen.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "application.h"
#include "image.h"
#include "sinks.h"
#include "startup.h"
#include "window_watch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {
struct Trip {
    const char *name;
    TButton *open;
    QWidget *shown; // what paints when the trip arrives
    TButton *back;
};

std::vector<Trip> trips()
{
    return {{"sets", Form1->Button1, Form2->client(), Form2->Button1},
            {"circuit", Form1->Button3, Form3->client(), Form3->Button4},
            {"about", Form1->Button4, Form4->client(), Form4->Button2},
            {"quiz", Form1->Button5, Form6->client(), Form6->BitBtn3},
            {"route", Form1->Button6, Form5->client(), Form5->Button1},
            {"combinatorics", Form1->Button7, Form7->client(), Form7->Button1}};
}

double timeStep(PaintWatch &watch, TButton *button, QWidget *shown)
{
    QElapsedTimer t;
    t.start();
    watch.arm(shown);
    button->Click();
    watch.wait();
    return t.nsecsElapsed() / 1e6;
}

template <typename T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

//! In a fresh program: every window's first visit, then each circuit picture's
//! first showing. Prints "name ms" lines.
void firstVisits()
{
    PaintWatch watch;
    for (const Trip &trip : trips()) {
        std::printf("%s %.3f\n", trip.name, timeStep(watch, trip.open, trip.shown));
        if (trip.open == Form1->Button3) {
            const struct {
                const char *name;
                TButton *button;
                TImage *image;
            } pictures[] = {{"circuit: truth table", Form3->Button1, Form3->Image1},
                            {"circuit: logic diagram", Form3->Button2, Form3->Image2},
                            {"circuit: simulation", Form3->Button3, Form3->Image3}};
            for (const auto &p : pictures)
                std::printf("%s %.3f\n", p.name, timeStep(watch, p.button, p.image));
        }
        watch.arm(Form1->client());
        trip.back->Click();
        watch.wait();
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication qtApp(argc, argv);
    const bool child = argc > 1 && qstrcmp(argv[1], "--first") == 0;
    TApplication application;
    SilentDialogs dialogs;
    application.setDialogSink(&dialogs);
    InitializeApplication(application);
    CreateForms(application);
    PaintWatch watch;
    watch.arm(Form1->client());
    Form1->Show();
    watch.wait();
    if (child) {
        if (TImage::preparingDoubled()) {
            QElapsedTimer background;
            background.start();
            while (TImage::preparingDoubled())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            std::printf("(pictures ready after the first paint) %.3f\n", background.nsecsElapsed() / 1e6);
        }
        firstVisits();
        application.destroyForms();
        return 0;
    }

    const int steps = argc > 1 ? std::max(10, atoi(argv[1])) : 2000;
    const int programs = argc > 2 ? std::max(1, atoi(argv[2])) : 11;
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> first;
    for (int i = 0; i < programs; ++i) {
        QProcess fresh;
        fresh.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first")});
        if (!fresh.waitForFinished(60000) || fresh.exitCode() != 0) {
            std::fprintf(stderr, "fresh program failed\n");
            return 1;
        }
        for (const QByteArray &line : fresh.readAllStandardOutput().split('\n')) {
            const qsizetype space = line.lastIndexOf(' ');
            if (space <= 0)
                continue;
            const std::string name = line.left(space).toStdString();
            if (first.find(name) == first.end())
                order.push_back(name);
            first[name].push_back(line.mid(space + 1).toDouble());
        }
    }
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    std::printf("first visit, shown and painted, median of %d fresh programs (offscreen%s%s):\n", programs,
                scale.isEmpty() ? "" : ", scale factor ", scale.constData());
    for (const std::string &name : order)
        std::printf("  %-24s %7.2f ms  (worst %.2f)\n", name.c_str(), median(first[name]),
                    *std::max_element(first[name].begin(), first[name].end()));

    // The circuit viewer keeps the picture it showed last: leave it on its
    // largest stretched picture, as a user who looked at it would.
    Form1->Button3->Click();
    Form3->Button1->Click();
    Form3->Button4->Click();
    QCoreApplication::processEvents();
    std::printf("repeat visit, median of %d steps (the circuit viewer showing its truth table):\n", steps);
    for (const Trip &trip : trips()) {
        std::vector<double> handler, painted;
        for (int i = 0; i < steps; ++i) {
            QElapsedTimer t;
            t.start();
            watch.arm(trip.shown);
            trip.open->Click();
            handler.push_back(t.nsecsElapsed() / 1e6);
            watch.wait();
            painted.push_back(t.nsecsElapsed() / 1e6);
            watch.arm(Form1->client());
            trip.back->Click();
            watch.wait();
        }
        std::printf("  %-24s handler %.3f ms, shown and painted %.3f ms\n", trip.name, median(handler),
                    median(painted));
    }
    if (dialogs.count)
        std::printf("  (%d error dialogs during the run)\n", dialogs.count);
    application.destroyForms();
    return 0;
}
