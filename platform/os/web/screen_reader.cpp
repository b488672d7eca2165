// The page's screen readers (Qt for the web has no accessibility bridge but the
// page's own elements, which it fills once a reader asks).

#include "screen_reader.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <emscripten.h>
#include <emscripten/bind.h>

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
// Qt mirrors a text box as an <input> whose name it puts into a "name" attribute
// and whose text it puts inside the element, where a browser reads neither: a
// screen reader met a nameless, empty box. Each such box is given its name as its
// label and its text as its value (its lines joined), whenever Qt changes them.
EM_JS(void, labworks_watch_screen_reader_button, (), {
    const mirrorTextBoxes = function(root) {
        const update = function() {
            for (const box of root.querySelectorAll('.qt-window-a11y-container > input[type=text]')) {
                const name = box.getAttribute('name') || "";
                if (box.getAttribute('aria-label') !== name)
                    box.setAttribute('aria-label', name);
                // One line only: a text box's lines are told apart by semicolons.
                let text = box.textContent;
                for (const code of [13, 8233])
                    text = text.split(String.fromCharCode(code)).join(String.fromCharCode(10));
                text = text.split(String.fromCharCode(10)).map(function(line) { return line.trim(); })
                    .filter(function(line) { return line !== ""; }).join('; ');
                if (box.value !== text)
                    box.value = text;
            }
        };
        new MutationObserver(update).observe(root, { subtree: true, childList: true, characterData: true,
                                                     attributes: true, attributeFilter: ['name'] });
        update();
    };
    document.addEventListener('click', function(event) {
        const path = event.composedPath();
        for (const node of path) {
            if (node.classList && node.classList.contains('hidden-visually-read-by-screen-reader')) {
                Module.labworksScreenReaderEnabled();
                const root = path.find(function(n) { return n instanceof ShadowRoot; });
                if (root && !root.labworksTextBoxes) {
                    root.labworksTextBoxes = true;
                    mirrorTextBoxes(root);
                }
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

void screen_reader::keep()
{
}
