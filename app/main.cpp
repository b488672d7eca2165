// The program entry: platform, windows, loop. Exit code is always 0.

#include "application.h"
#include "startup.h"

#include <QApplication>
#include <QProcessEnvironment>

int main(int argc, char *argv[])
{
    // Chosen before Qt picks a platform by itself.
    if (const QByteArray platform = platformForSession(QProcessEnvironment::systemEnvironment());
        !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication qtApp(argc, argv);
    TApplication application;
    InitializeApplication(application);
    CreateForms(application);
    return application.Run();
}
