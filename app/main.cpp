// The program entry: platform, windows, loop. Exit code 0, unless the program
// cannot start for want of memory (1, with a message on standard error).
// Only here may the process end before its objects are torn down: when a hung
// sound server holds the sound thread up at the end.

#include "application.h"
#include "allocator.h"
#include "session_bus.h"
#include "session_platform.h"
#include "startup.h"

#include <QApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <new>

int main(int argc, char *argv[])
{
    const QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
    // Chosen before Qt picks a platform by itself.
    if (const QByteArray platform = session_platform::forSession(session); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    // Before Qt's accessibility bridge looks for a bus: without the session's
    // own, none is started (the program starts no other program, so the
    // address set here is the program's alone).
    if (const QByteArray bus = session_bus::guardAddress(session); !bus.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    allocator::tune();
    stopOnQtDeadEnds();
    try {
        QApplication qtApp(argc, argv);
        TApplication application;
        InitializeApplication(application);
        CreateForms(application);
        const int code = application.Run();
        if (!application.EndSounds()) {
            // The windows are gone and nothing is kept: the process ends as it
            // would have ended, without waiting for the sound server.
            qWarning("labworks: the sound player does not stop (a hung sound server?); the program ends without it");
            std::fflush(nullptr);
            std::_Exit(code);
        }
        return code;
    } catch (const std::bad_alloc &) {
        // Left by something outside the handlers, which show their own errors.
        stopForLackOfResources("not enough memory to run");
    }
}
