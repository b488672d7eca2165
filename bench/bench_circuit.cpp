// bench_circuit: what the circuit lab costs. The pictures are drawn at build time
// (assetgen) and compiled in raw, so at run time building Form3 only wraps them
// (the "@2x" PNGs are decoded on high-density screens only, when first shown);
// the simulation is measured too, to show that drawing from it at build time
// costs next to nothing. And the redraw after the pupil sets an input on the
// diagram (its level boxes rewritten, the picture painted stretched), which has a
// frame's time, 16 ms; run with QT_SCALE_FACTOR=2 for a high-density screen.
// Prints medians; asserts nothing.

#include "Unit3.h"
#include "Unit4.h"
#include "application.h"
#include "circuit_example.h"
#include "hidpi.h"
#include "picture_switch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double medianMicroseconds(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TApplication application;

    const auto &netlist = circuit::exampleNetlist();
    std::size_t events = 0;
    const double simulate = medianMicroseconds(51, [&] {
        const auto waves = circuit::simulate(netlist, circuit::exampleSources(), circuit::datasheetMaximum(),
                                             circuit::simulationEnd);
        events = 0;
        for (const auto &w : waves)
            events += w.changes.size();
    });
    std::printf("simulate 0..40 us, %d nets, %zu net changes: %.1f us (median of 51)\n", netlist.netCount(),
                events, simulate);
    const double evaluate = medianMicroseconds(51, [&] {
        for (const auto &row : circuit::truthTable())
            (void)netlist.evaluate(row.x, row.y, row.z);
    });
    std::printf("evaluate all 8 rows: %.1f us (median of 51)\n", evaluate);

    for (const char *name : {"truth_table", "logic_diagram", "simulation_plot", "author_photo"}) {
        const QString path = QStringLiteral(":/pictures/%1.png").arg(QString::fromLatin1(name));
        QSize size, doubled;
        const double wrap = medianMicroseconds(21, [&] { size = hidpi::loadImage(path, 1.0).size(); });
        const double decode = medianMicroseconds(21, [&] { doubled = hidpi::loadImage(path, 2.0).size(); });
        std::printf("%-16s wrap %4d x %-4d: %.1f us, decode @2x %4d x %-4d: %.0f us (medians of 21)\n", name,
                    size.width(), size.height(), wrap, doubled.width(), doubled.height(), decode);
    }

    const double form3 = medianMicroseconds(11, [] { delete new TForm3(); });
    const double form4 = medianMicroseconds(11, [] { delete new TForm4(); });
    std::printf("build TForm3 (three pictures): %.0f us, TForm4: %.0f us (median of 11)\n", form3, form4);

    // An input set on the diagram: the level boxes rewritten and the picture
    // painted anew, stretched into an image the size of the screen's pixels, as the
    // window's backing store takes it. The first change also keeps the drawing to
    // work from; every row is visited in turn.
    TForm3 *viewer = new TForm3();
    viewer->Show();
    viewer->Button2Click(viewer->Button2);
    const qreal ratio = viewer->devicePixelRatioF();
    QImage screen(viewer->Image2->size() * ratio, QImage::Format_RGB32);
    screen.setDevicePixelRatio(ratio);
    const auto paint = [&] { viewer->Image2->render(&screen); };
    (void)viewer->Image2->Picture(); // the sharp picture decoded, as after its first paint
    paint();
    // The whole window painted once, its buttons' captions too, as the screen shows
    // it before the pupil can click: the fonts are then set up, as in the program.
    QImage window(viewer->size() * ratio, QImage::Format_RGB32);
    window.setDevicePixelRatio(ratio);
    viewer->render(&window);
    TPictureSwitch *const switches[] = {viewer->Switch1, viewer->Switch2, viewer->Switch3};
    QElapsedTimer first;
    first.start();
    viewer->Switch3->Toggle();
    paint();
    const double firstChange = double(first.nsecsElapsed()) / 1000.0;
    int turn = 0;
    const double change = medianMicroseconds(51, [&] {
        switches[turn++ % 3]->Toggle();
        paint();
    });
    const double paintOnly = medianMicroseconds(51, paint);
    std::printf("input set on the diagram at a pixel ratio of %.0f: redraw %.0f us (median of 51; the first %.0f us); "
                "the paint alone %.0f us\n",
                ratio, change, firstChange, paintOnly);
    delete viewer;
    return 0;
}
