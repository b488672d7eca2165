#include "window_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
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
        if (!object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        if (!widget->isWindow())
            return false;
        if (event->type() == QEvent::WindowActivate && widget->isHidden() && widget->focusWidget()) {
            // Qt for the web activates a window as its native window is made,
            // which the program does before showing it (to know its frame). Qt
            // then finds the designed first control hidden, as the whole window
            // is, and gives the focus to the one after it: "Вихід" in the main
            // menu, where the pupil's first Space would end the program. The
            // first control is given the focus back once the window shows.
            m_focusOnShow[widget] = widget->focusWidget();
        } else if (event->type() == QEvent::Show) {
            if (widget->windowState().testFlag(Qt::WindowFullScreen))
                widget->setWindowState(widget->windowState() & ~Qt::WindowFullScreen);
            const QPointer<QWidget> first = m_focusOnShow.take(widget);
            if (first && first->isVisibleTo(widget) && widget->isActiveWindow())
                first->setFocus(Qt::ActiveWindowFocusReason);
        }
        return false;
    }

private:
    using QObject::QObject;

    QHash<QWidget *, QPointer<QWidget>> m_focusOnShow;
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
