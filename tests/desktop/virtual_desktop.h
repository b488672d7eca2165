#pragma once
// A desktop of its own for one test program: a virtual X screen (Xvfb, on a free
// display it picks itself) with a real window manager, the program started on it
// as a user starts it, and the X server watched directly: the windows the window
// manager manages, their frames and places, what it does with them, and the
// pixels on the screen. Input goes in as a user's would, through xdotool and
// wmctrl. Every process started here is ended by the destructor.

#include <QColor>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QStringList>

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <vector>

namespace xcb {

struct FreeDeleter {
    void operator()(void *p) const;
};
//! A reply from the X server, which xcb leaves to the caller to free.
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

//! The atom named \a name on \a connection, or XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t *connection, const char *name);

} // namespace xcb

class VirtualDesktop
{
public:
    VirtualDesktop();
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop &) = delete;
    VirtualDesktop &operator=(const VirtualDesktop &) = delete;

    //! Starts the X server and \a windowManager (a command line) and waits until
    //! the window manager has taken the screen. \returns an empty text, or what went wrong.
    QString start(const QString &windowManager, QSize screen);
    //! ":N", for the processes started on this desktop.
    const QString &display() const { return m_display; }
    //! The environment of a program started on this desktop (X11, no session).
    QProcessEnvironment environment() const;

    //! Ends the window manager as a crash would (SIGKILL), leaving its properties on
    //! the root behind. \returns whether it has gone.
    bool killWindowManager();
    //! Starts the window manager again and waits until it has taken the screen.
    //! \returns an empty text, or what went wrong.
    QString restartWindowManager();
    //! A panel as a desktop's task bar is: a dock window \a width by \a height
    //! pixels in the bottom right corner of the screen that keeps other windows off
    //! the bottom \a height pixels (_NET_WM_STRUT_PARTIAL). Waits until the work
    //! area leaves that strip out. \returns the panel, or 0.
    xcb_window_t addBottomPanel(int width, int height);
    //! Takes the panel away again and waits until the work area is the whole screen.
    bool removePanel(xcb_window_t panel);

    //! Starts the program in \a workingDirectory; the previous one must have ended.
    void startProgram(const QString &path, const QString &workingDirectory);
    //! The same, in \a environment (made from environment()).
    void startProgram(const QString &path, const QString &workingDirectory, const QProcessEnvironment &environment);
    QProcess &program() { return *m_program; }

    //! Waits (up to \a timeoutMs) until \a condition holds, handling X events meanwhile.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000);

    //! The managed, viewable client window titled \a title, or 0.
    xcb_window_t window(const QString &title);
    //! Every managed, viewable client window titled \a title.
    std::vector<xcb_window_t> windows(const QString &title);
    //! Waits for the client window titled \a title to be shown; 0 on time-out.
    xcb_window_t waitForWindow(const QString &title, int timeoutMs = 10000);
    //! The viewable window titled \a title among the root's children and their
    //! children, framed or not: found also while no window manager runs; or 0.
    xcb_window_t anyWindow(const QString &title);
    //! Waits until no window titled \a title is shown.
    bool waitUntilHidden(const QString &title, int timeoutMs = 10000);

    //! The client area on the screen.
    QRect clientGeometry(xcb_window_t window);
    //! The frame extents the window manager reports for \a window.
    QMargins frameExtents(xcb_window_t window);
    //! The outer frame on the screen: the client area and the frame extents.
    QRect frameGeometry(xcb_window_t window) { return clientGeometry(window).marginsAdded(frameExtents(window)); }
    //! The desktop's work area (_NET_WORKAREA), or the whole screen.
    QRect workArea();
    //! The whole screen.
    QRect screen() { return clientGeometry(m_root); }
    //! The window's _NET_WM_STATE atoms by name.
    QStringList netWmState(xcb_window_t window);
    //! The colour of one screen pixel.
    QRgb pixel(QPoint screenPoint);
    //! A rectangle of the screen, row by row.
    std::vector<QRgb> pixels(const QRect &screenRect);

    //! Pings \a window (_NET_WM_PING) and \returns how long its answer took in
    //! milliseconds, or -1 when none came within \a timeoutMs.
    qint64 ping(xcb_window_t window, int timeoutMs);
    //! Kills the X server (SIGKILL): the display is lost to everyone on it.
    void killServer();

    //! Makes sure the program and the window manager have handled everything asked of them
    //! so far: the program answers a ping to \a window, then the window manager a request.
    bool settle(xcb_window_t window);
    //! Every place and size the frame of \a window has had since it was last mapped.
    std::vector<QRect> framesSinceMapped(xcb_window_t window);

    //! Runs a tool (xdotool, wmctrl) on this desktop. \returns whether it succeeded.
    bool run(const QString &tool, const QStringList &arguments);
    //! A left click at a point of \a window's client area, as a user makes it.
    bool click(xcb_window_t window, QPoint clientPoint);
    //! The left button pressed at a screen point, the mouse moved with it held
    //! down, and released: a drag in steps, each to be waited for, since a window
    //! manager takes a drag from the events it has handled, not from those queued.
    bool press(QPoint screenPoint);
    bool moveTo(QPoint screenPoint);
    bool release();

private:
    xcb_atom_t atom(const char *name);
    QByteArray property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
    QString title(xcb_window_t window);
    xcb_window_t frameOf(xcb_window_t window);
    void pump();
    QString startWindowManager();
    //! Whether the window manager answers a request (_NET_REQUEST_FRAME_EXTENTS for
    //! a window of ours): it has handled everything asked of it before.
    bool answered();
    bool viewable(xcb_window_t window);
    void stopProcess(std::unique_ptr<QProcess> &process);

    struct FrameEvent {
        enum Kind { Map, Configure } kind;
        xcb_window_t frame;
        QRect place;
    };

    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    QString m_windowManagerCommand;
    std::unique_ptr<QProcess> m_program;
    QString m_display;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_probe = 0;
    std::vector<FrameEvent> m_frameEvents;
    std::vector<xcb_window_t> m_pongs;
};
