// The program entry: platform, windows, loop. Exit code is always 0.

#include "application.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    TApplication application;
    InitializeApplication(application);
    CreateForms(application);
    return application.Run();
}
