// Start-up to the main menu's first paint, and peak memory, against a bare Qt
// program that shows one empty window. The two are run alternately, offscreen,
// and compared by their medians. A third run, the bare window with one line of
// text, shows how much of the difference is the first text any program shows.
//
//   bench_startup [runs]        (from the build folder; default 11 runs each)

#include "Unit1.h"
#include "application.h"
#include "paint_probe.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    double ms;
    long kib;
};

bool runOnce(const QString &program, const QStringList &args, Sample &sample)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    child.start(program, args);
    // The clock stops when the child reports its first paint, not when it has
    // finished tearing its windows down.
    QByteArray out;
    while (!out.contains('\n')) {
        if (!child.waitForReadyRead(30000))
            return false;
        out += child.readAllStandardOutput();
    }
    sample.ms = timer.nsecsElapsed() / 1e6;
    child.waitForFinished(30000);
    const qsizetype at = out.indexOf("painted ");
    if (at < 0)
        return false;
    sample.kib = out.mid(at + 8).trimmed().toLong();
    return true;
}

template <typename T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) {
        QApplication qtApp(argc, argv);
        TApplication application;
        InitializeApplication(application);
        CreateForms(application);
        PaintProbe probe(Form1);
        return application.Run();
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QFileInfo(self).absolutePath() + QStringLiteral("/bare_window");
    std::vector<double> msLab, msBare, msText;
    std::vector<long> kibLab, kibBare, kibText;
    for (int i = 0; i < runs; ++i) {
        Sample s{};
        if (!runOnce(self, {QStringLiteral("--child")}, s)) {
            std::fprintf(stderr, "labworks child failed\n");
            return 1;
        }
        msLab.push_back(s.ms);
        kibLab.push_back(s.kib);
        if (!runOnce(bare, {}, s)) {
            std::fprintf(stderr, "bare_window failed\n");
            return 1;
        }
        msBare.push_back(s.ms);
        kibBare.push_back(s.kib);
        if (!runOnce(bare, {QStringLiteral("--text")}, s)) {
            std::fprintf(stderr, "bare_window --text failed\n");
            return 1;
        }
        msText.push_back(s.ms);
        kibText.push_back(s.kib);
    }
    const double tl = median(msLab), tb = median(msBare);
    const long ml = median(kibLab), mb = median(kibBare);
    std::printf("start-up to first paint, median of %d (offscreen):\n", runs);
    std::printf("  labworks     %8.1f ms  %7.1f MiB peak\n", tl, ml / 1024.0);
    std::printf("  bare window  %8.1f ms  %7.1f MiB peak\n", tb, mb / 1024.0);
    std::printf("  ratio        %8.2fx    %7.2fx\n", tl / tb, double(ml) / double(mb));
    const double tt = median(msText);
    const long mt = median(kibText);
    std::printf("  bare window with one line of text %8.1f ms  %7.1f MiB peak\n", tt, mt / 1024.0);
    std::printf("  ratio to that %7.2fx    %7.2fx\n", tl / tt, double(ml) / double(mt));
    return 0;
}
