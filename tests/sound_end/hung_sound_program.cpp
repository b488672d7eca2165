// Plays one sound through the given hanging sound module and ends without ending
// its sounds, as a program that builds the application object and never ends
// them (a tool, a benchmark) does.
//
//   hung_sound_program MODULE [EXIT-CODE|returns]
//
// With an exit code, the program chooses to end with it when the sound thread
// hangs; with "returns", its choice returns without ending the process; with
// neither, it chooses nothing. Qt's dead-end watch is on, as in the program.

#include "application.h"
#include "sound_module_sink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLibrary>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    stopOnQtDeadEnds();
    QCoreApplication app(argc, argv);
    const QString module = QString::fromLocal8Bit(argv[1]);
    const QString choice = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    SoundModuleSink sink(module);
    if (choice == QLatin1String("returns")) {
        sink.setEndWhenHung([] {});
    } else if (!choice.isEmpty()) {
        const int code = choice.toInt();
        sink.setEndWhenHung([code] { SoundModuleSink::endProcess(code); });
    }
    sink.play(QStringLiteral("ding.wav"));
    // Until the thread hangs in the module's play(), which the module tells.
    using Playing = bool (*)();
    const auto playing = reinterpret_cast<Playing>(QLibrary(module).resolve("labworks_hanging_sound_playing"));
    if (!playing)
        return 3;
    for (QDeadlineTimer deadline(60000); !playing(); QThread::msleep(10))
        if (deadline.hasExpired())
            return 4;
    // Buffered, as a benchmark's figures are: the end must not lose it.
    std::printf("played\n");
    return 0;
}
