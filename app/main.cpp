// The program entry: platform, windows, loop. Exit code 0, unless the program
// cannot start for want of memory (1, with a message on standard error).

#include "application.h"
#include "startup.h"
#include "system_files.h"

#include <QApplication>
#include <QProcessEnvironment>

#include <new>

int main(int argc, char *argv[])
{
    // Chosen before Qt picks a platform by itself.
    if (const QByteArray platform = platformForSession(QProcessEnvironment::systemEnvironment());
        !platform.isEmpty() && system_files::sessionChoosesPlatform())
        qputenv("QT_QPA_PLATFORM", platform);
    system_files::tuneAllocator();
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
