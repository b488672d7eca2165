// The program entry: platform, windows, loop. Exit code 0, unless the program
// cannot start for want of memory (1, with a message on standard error).

#include "application.h"
#include "startup.h"

#include <QApplication>
#include <QProcessEnvironment>

#include <new>

#include <malloc.h>

int main(int argc, char *argv[])
{
    // Chosen before Qt picks a platform by itself.
    if (const QByteArray platform = platformForSession(QProcessEnvironment::systemEnvironment());
        !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    // One malloc arena for all threads: each further arena reserves 64 MiB of
    // address space, and under a memory limit the sound library's threads then
    // fail to allocate and crash; this program's threads hardly ever allocate at once.
    mallopt(M_ARENA_MAX, 1);
    stopOnQtDeadEnds();
    try {
        QApplication qtApp(argc, argv);
        TApplication application;
        InitializeApplication(application);
        CreateForms(application);
        return application.Run();
    } catch (const std::bad_alloc &) {
        // Left by something outside the handlers, which show their own errors.
        stopForLackOfResources("not enough memory to run");
    }
}
