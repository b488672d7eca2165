// The program entry: platform, windows, loop. Exit code 0, unless the program
// cannot start for want of memory (1, with a message on standard error).
// Only here is it decided how the process ends when a hung sound server holds the
// sound thread up at the end: with the loop's exit code, saying so.

#include "application.h"
#include "sound_module_sink.h"
#include "startup.h"

#include <QApplication>

#include <new>

int main(int argc, char *argv[])
{
    PrepareProcess();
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
