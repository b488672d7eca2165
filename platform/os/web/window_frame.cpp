#include "window_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Qt for the web shows every window full screen, as on a phone, unless told
// otherwise, dialogs included (its platform's default for show()). The program
// never asks for full screen: a window appearing so is put back to its own size
// and place, the designed ones, before it is first painted, so that the page
// is a desktop with windows on it, centred as on the desktop.
class NormalWindows final : public QObject
{
public:
    static void watch()
    {
        static NormalWindows *one = nullptr;
        if (!one && QCoreApplication::instance()) {
            one = new NormalWindows(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(one);
        }
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(object);
            if (widget->isWindow() && widget->windowState().testFlag(Qt::WindowFullScreen))
                widget->setWindowState(widget->windowState() & ~Qt::WindowFullScreen);
        }
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace

namespace window_frame {

std::optional<QMargins> expected(QWidget *window)
{
    NormalWindows::watch();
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
    NormalWindows::watch();
}

} // namespace window_frame
