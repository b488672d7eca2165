// Start-up to the main menu's first paint, and the memory the program settles at,
// against a bare Qt program that shows one window of the menu's size with one line
// of Cyrillic text (the least any program that shows text pays) and, for the
// record, the same window without text. The three are run in turn, round after
// round (the order rotating), and compared by their medians, in three cases:
//   offscreen   the offscreen platform, scale factor 1
//   x           an X server (a private Xvfb started for the run), scale factor 1
//   scale2      offscreen at a scale factor of 2 (QT_SCALE_FACTOR=2)
//   native      the platform's own windows where the benchmark runs (a Windows
//               build under Wine: the windows platform on Wine's X display)
//
//   bench_startup [runs] [case...]   (from the build folder; default 11 runs, all cases)

#include "Unit1.h"
#include "application.h"
#include "paint_probe.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    double ms = 0;    // from starting the process to its first paint
    long peakKiB = 0; // peak resident memory at the first paint
    long kib = 0;     // resident memory after settling
};

struct Program {
    const char *name;
    QString path;
    QStringList args;
    std::vector<Sample> samples;
};

//! Reads lines from \a child until one starts with \a key; \returns its number.
bool readValue(QProcess &child, QByteArray &pending, const QByteArray &key, long &value)
{
    for (;;) {
        const qsizetype end = pending.indexOf('\n');
        if (end >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line.startsWith(QByteArray(key + ' '))) {
                value = line.mid(key.size() + 1).toLong();
                return true;
            }
            continue;
        }
        if (!child.waitForReadyRead(30000))
            return false;
        pending += child.readAllStandardOutput();
    }
}

bool runOnce(Program &program, const QProcessEnvironment &env)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program.path, program.args);
    QByteArray pending;
    Sample sample;
    // The clock stops when the child reports its first paint, not when it has
    // settled or torn its windows down.
    if (!readValue(child, pending, "painted", sample.peakKiB))
        return false;
    sample.ms = timer.nsecsElapsed() / 1e6;
    if (!readValue(child, pending, "settled", sample.kib))
        return false;
    child.waitForFinished(30000);
    program.samples.push_back(sample);
    return true;
}

template <typename T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double medianMs(const Program &p)
{
    std::vector<double> v;
    for (const Sample &s : p.samples)
        v.push_back(s.ms);
    return median(v);
}

double medianMiB(const Program &p, long Sample::*field)
{
    std::vector<long> v;
    for (const Sample &s : p.samples)
        v.push_back(s.*field);
    return median(v) / 1024.0;
}

//! A private X server for the run; stopped when this goes out of scope.
class VirtualScreen
{
public:
    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        // -displayfd picks a free display and writes its number once it is ready.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1920x1200x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        QByteArray out;
        while (!out.contains('\n')) {
            if (!m_server.waitForReadyRead(10000))
                return false;
            out += m_server.readAllStandardOutput();
        }
        m_display = u':' + QString::fromLatin1(out.trimmed());
        return true;
    }
    ~VirtualScreen()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    const QString &display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

int runCase(const QString &name, int runs, const QString &self, const QString &bare)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    // A private runtime folder (0700) keeps Qt from warning about a missing one.
    const QTemporaryDir runtime;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Where the session has no bus, none for any of the programs: Labworks starts
    // none (session_bus.h), and a bare Qt program would have libdbus start one
    // from its accessibility bridge and then talk to it, which no one would measure.
    if (env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    VirtualScreen screen;
    QString title;
    if (name == QLatin1String("offscreen")) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        title = QStringLiteral("offscreen");
    } else if (name == QLatin1String("x")) {
        if (!screen.start()) {
            std::printf("x: skipped (no Xvfb)\n\n");
            return 0;
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), screen.display());
        title = QStringLiteral("on Xvfb %1, time to the mapped menu's first paint").arg(screen.display());
    } else if (name == QLatin1String("scale2")) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        title = QStringLiteral("offscreen, scale factor 2");
    } else if (name == QLatin1String("native")) {
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        title = QStringLiteral("the platform's own windows, time to the menu's first paint");
    } else {
        std::fprintf(stderr, "unknown case %s (offscreen, x, scale2, native)\n", qPrintable(name));
        return 2;
    }

    Program programs[] = {{"labworks", self, {QStringLiteral("--child")}, {}},
                          {"bare window with text", bare, {QStringLiteral("--text")}, {}},
                          {"bare window", bare, {}, {}}};
    for (int round = 0; round < runs; ++round)
        for (int k = 0; k < 3; ++k) {
            Program &p = programs[(round + k) % 3];
            if (!runOnce(p, env)) {
                std::fprintf(stderr, "%s failed (%s)\n", p.name, qPrintable(name));
                return 1;
            }
        }

    std::printf("%s: median of %d alternating runs\n", qPrintable(title), runs);
    std::printf("  %-22s %10s %14s %12s\n", "", "first paint", "settled memory", "peak memory");
    for (const Program &p : programs)
        std::printf("  %-22s %7.1f ms %10.1f MiB %8.1f MiB\n", p.name, medianMs(p),
                    medianMiB(p, &Sample::kib), medianMiB(p, &Sample::peakKiB));
    const Program &lab = programs[0];
    for (const Program *against : {&programs[1], &programs[2]})
        std::printf("  ratio to %-13s %9.2fx %13.2fx %11.2fx\n",
                    against == &programs[1] ? "text window" : "bare window", medianMs(lab) / medianMs(*against),
                    medianMiB(lab, &Sample::kib) / medianMiB(*against, &Sample::kib),
                    medianMiB(lab, &Sample::peakKiB) / medianMiB(*against, &Sample::peakKiB));
    std::printf("\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) {
        // As the program starts.
        PrepareProcess();
        QApplication qtApp(argc, argv);
        TApplication application;
        InitializeApplication(application);
        CreateForms(application);
        PaintProbe probe(Form1);
        return application.Run();
    }

    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 11;
    if (!args.isEmpty() && args.first().toInt() > 0)
        runs = args.takeFirst().toInt();
    if (args.isEmpty())
        args = QStringList{QStringLiteral("offscreen"), QStringLiteral("x"), QStringLiteral("scale2")};
    const QString self = QCoreApplication::applicationFilePath();
    // Beside this program, with the same suffix (".exe" on Windows).
    const QFileInfo selfInfo(self);
    const QString suffix = selfInfo.suffix().isEmpty() ? QString() : u'.' + selfInfo.suffix();
    const QString bare = selfInfo.absolutePath() + QStringLiteral("/bare_window") + suffix;
    for (const QString &name : args)
        if (const int failed = runCase(name, runs, self, bare))
            return failed;
    return 0;
}
