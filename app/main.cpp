// The program entry: platform, windows, loop. Exit code 0, unless the program
// cannot start for want of memory (1, with a message on standard error).
// Only here is it decided how the process ends when a hung sound server holds the
// sound thread up at the end: with the loop's exit code, saying so.

#include "application.h"
#include "allocator.h"
#include "session_bus.h"
#include "session_platform.h"
#include "sound_module_sink.h"
#include "startup.h"

#include <QApplication>
#include <QProcessEnvironment>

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
    // Outlives the application object, whose end may need it.
    int code = 0;
    try {
        QApplication qtApp(argc, argv);
        TApplication application;
        // A hung sound server holds the sound thread up as the application object
        // goes: the windows are gone and nothing is kept, so the process ends as
        // it would have ended, with the loop's code, without waiting for the server.
        application.setEndWhenSoundsHang([&code] { SoundModuleSink::endProcess(code); });
        InitializeApplication(application);
        CreateForms(application);
        code = application.Run();
        return code;
    } catch (const std::bad_alloc &) {
        // Left by something outside the handlers, which show their own errors.
        stopForLackOfResources("not enough memory to run");
    }
}
