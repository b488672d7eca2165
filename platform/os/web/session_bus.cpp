#include "session_bus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <emscripten.h>
#include <emscripten/bind.h>

namespace session_bus {

QByteArray guardAddress(const QProcessEnvironment &)
{
    // A page has no message bus; Qt for the web reaches screen readers through
    // the page's own elements.
    return {};
}

} // namespace session_bus

// Qt for the web mirrors the windows' controls into hidden elements of the page
// once the visually hidden "Enable Screen Reader" button of a window is pressed,
// but never tells the rest of Qt that a reader now listens: QAccessible::isActive()
// stays false. Qt's widgets then send no text events (a text box's contents never
// reach the page) and the program's controls no name changes (a label keeps the
// text it had when it was first mirrored: the route search's paths were never
// read out). Once the button has done its work, the platform is told that
// assistive technology is active, as a desktop's bridge does when a reader starts.
// The button mirrors what lies under the application object, which Qt makes the
// root only when its event loop starts: a dialog that start-up shows before then
// (a quiz file missing) would be left out, so the root is given at once.

namespace {

void screenReaderEnabled()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility *platform = integration ? integration->accessibility() : nullptr;
    if (platform && !platform->isActive())
        platform->setActive(true);
}

// After the button's own handler (the click bubbles up to the document from the
// window's shadow root; the button is gone by then, but the event's path keeps it).
EM_JS(void, labworks_watch_screen_reader_button, (), {
    document.addEventListener('click', function(event) {
        for (const node of event.composedPath()) {
            if (node.classList && node.classList.contains('hidden-visually-read-by-screen-reader')) {
                Module.labworksScreenReaderEnabled();
                return;
            }
        }
    });
});

void watchScreenReaderButton()
{
    labworks_watch_screen_reader_button();
    // Once the platform exists: the first round of events, a start-up dialog's own.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QAccessible::setRootObject(QCoreApplication::instance()); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchScreenReaderButton)

EMSCRIPTEN_BINDINGS(labworks_screen_reader)
{
    emscripten::function("labworksScreenReaderEnabled", &screenReaderEnabled);
}
