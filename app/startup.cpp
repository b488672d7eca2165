#include "startup.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "application.h"
#include "help_window.h"
#include "image_store.h"

#include <QApplication>
#include <QIcon>
#include <QProcessEnvironment>

#include <utility>

QByteArray platformForSession(const QProcessEnvironment &environment)
{
    const auto set = [&environment](const char *name) {
        return !environment.value(QString::fromLatin1(name)).isEmpty();
    };
    if (set("QT_QPA_PLATFORM") || !set("DISPLAY"))
        return {};
    const bool wayland = set("WAYLAND_DISPLAY")
        || environment.value(QStringLiteral("XDG_SESSION_TYPE")).compare(u"wayland", Qt::CaseInsensitive) == 0;
    return wayland ? QByteArrayLiteral("xcb") : QByteArray();
}

void InitializeApplication(TApplication &)
{
    // Every size wraps the pixels compiled into the program: nothing is decoded,
    // and the window system reads a size only when it shows the icon (offscreen,
    // never).
    QIcon icon;
    // The sizes are the build's list (LABWORKS_ICON_SIZES, set in assets/CMakeLists.txt).
    for (int size : {LABWORKS_ICON_SIZES})
        icon.addPixmap(QPixmap::fromImage(image_store::embedded(QStringLiteral(":/pictures/icon_%1.png").arg(size))));
    QApplication::setWindowIcon(icon);
}

void CreateForms(TApplication &application)
{
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    // The quiz comes before the route window.
    application.CreateForm(Form6);
    application.CreateForm(Form5);
    application.CreateForm(Form7);

    // F1 in each window opens its page of the pupil's help; the main menu's
    // covers the whole program.
    const std::pair<TForm *, QString> helpPages[] = {
        {Form1, QStringLiteral("main-menu")}, {Form2, QStringLiteral("sets")},
        {Form3, QStringLiteral("circuit")},   {Form4, QStringLiteral("about")},
        {Form5, QStringLiteral("route")},     {Form6, QStringLiteral("quiz")},
        {Form7, QStringLiteral("combinatorics")},
    };
    for (const auto &[form, page] : helpPages)
        THelpWindow::attach(form, page);
}
