#include "window_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Windows on the page as on a desktop.
// - Qt for the web shows every window full screen, as on a phone, unless told
//   otherwise, dialogs included (its platform's default for show()). The program
//   never asks for full screen: a window appearing so is put back to its own
//   size and place, the designed ones, before it is first painted, so that the
//   page is a desktop with windows on it, centred as on the desktop.
// - Qt for the web activates a window as soon as it exists, before it is shown
//   (the main menu's is made before its first showing, to know its frame; the
//   others as they are shown). A hidden window's controls are hidden too, so Qt
//   gives the focus not to the control meant to have it but to the next one in
//   the tab order: the main menu opened with "Вихід" focused, the route window
//   with its grid (drawn with a focus frame instead of its selected cell), the
//   quiz without the focus in its spin box. The control the window meant to
//   focus when it was activated gets the focus back as the window is shown, as
//   on the desktop, where a window is activated once it is shown.
class DesktopWindows final : public QObject
{
public:
    static void watch()
    {
        static DesktopWindows *one = nullptr;
        if (!one && QCoreApplication::instance()) {
            one = new DesktopWindows(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(one);
        }
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!object->isWidgetType() || !static_cast<QWidget *>(object)->isWindow())
            return false;
        auto *window = static_cast<QWidget *>(object);
        if (event->type() == QEvent::WindowActivate && !window->isVisible()) {
            // Sent before Qt picks the control to focus: this is still the meant one.
            m_meant = window->focusWidget();
            m_activatedHidden = window;
        } else if (event->type() == QEvent::WindowDeactivate && m_activatedHidden == window) {
            m_activatedHidden = nullptr;   // left before it was ever shown
            m_meant = nullptr;
        } else if (event->type() == QEvent::Show) {
            if (window->windowState().testFlag(Qt::WindowFullScreen))
                window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
            if (m_activatedHidden == window) {
                if (m_meant && window->isActiveWindow() && m_meant->window() == window && m_meant->isEnabled()
                    && m_meant->isVisibleTo(window))
                    m_meant->setFocus(Qt::ActiveWindowFocusReason);
                m_activatedHidden = nullptr;
                m_meant = nullptr;
            }
        }
        return false;
    }

private:
    using QObject::QObject;

    QPointer<QWidget> m_activatedHidden;
    QPointer<QWidget> m_meant;
};

} // namespace

namespace window_frame {

std::optional<QMargins> expected(QWidget *window)
{
    DesktopWindows::watch();
    // Qt for the web draws the frame itself, in the page, as soon as the window
    // exists: its margins are known then.
    window->winId();
    if (!window->windowHandle())
        return std::nullopt;
    return window->windowHandle()->frameMargins();
}

void keepOuterAt(QWidget *, const QPoint &)
{
    // Qt places the frame it draws where it is asked to.
    DesktopWindows::watch();
}

} // namespace window_frame
