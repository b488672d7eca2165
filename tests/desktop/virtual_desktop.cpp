/*
 * Runs a private X display for a desktop test and inspects it over an xcb connection of its own.
 * start() brings up Xvfb, connects, selects events on the root window and then launches the window
 * manager, so the other calls depend on it having succeeded. Questions about windows are answered
 * by round trips to the server, while pump() drains queued events into m_frameEvents and m_pongs,
 * which framesSinceMapped() and ping() read. waitFor() ties the two together by pumping before
 * each look at its condition. Mouse input comes from a separate tool process, so its effects have
 * to be waited for.
 */
#include "virtual_desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>
#include <cstring>

#include <poll.h>

using namespace Qt::StringLiterals;

void xcb::FreeDeleter::operator()(void *p) const
{
    // xcb allocates replies with malloc, so they must go back through free; the default deleter of
    // unique_ptr would use delete.
    std::free(p);
}

xcb_atom_t xcb::atom(xcb_connection_t *connection, const char *name)
{
    // The 0 means the atom is created if it does not exist yet, so XCB_ATOM_NONE comes back only
    // when there is no reply at all.
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

using xcb::Reply;

VirtualDesktop::VirtualDesktop() = default;

VirtualDesktop::~VirtualDesktop()
{
    // The program and the window manager are clients of the server, so they end first, while their
    // display still exists. The server goes last, after our own connection is closed.
    stopProcess(m_program);
    stopProcess(m_windowManager);
    if (m_connection)
        xcb_disconnect(m_connection);
    stopProcess(m_server);
}

// Asks politely first and kills after 3 seconds, so a stuck process holds this up for about 6
// seconds at most. The pointer is null afterwards, which makes a second call do nothing.
void VirtualDesktop::stopProcess(std::unique_ptr<QProcess> &process)
{
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
    process.reset();
}

// Each step needs the one before it: the display number, then the connection, then the root and
// probe windows the window manager check uses. A failure returns at once and leaves what was
// already started to the destructor.
QString VirtualDesktop::start(const QString &windowManager, QSize screen)
{
    // The server writes the number of the display it found free, so parallel
    // tests never share one.
    m_server = std::make_unique<QProcess>();
    // The display number arrives on standard output, so error text must stay out of that channel.
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    m_server->start(u"Xvfb"_s,
                    {u"-displayfd"_s, u"1"_s, u"-nolisten"_s,
                     u"tcp"_s, u"-screen"_s, u"0"_s,
                     u"%1x%2x24"_s.arg(screen.width()).arg(screen.height())});
    if (!m_server->waitForStarted(10000))
        return u"Xvfb does not start (package xvfb)"_s;
    QByteArray number;
    const QDeadlineTimer serverDeadline(20000);
    // The number may arrive in pieces, such as "1" and then "2\n"; only the newline shows that it
    // is complete. The loop also ends when the server exits, so a failed start does not use up the
    // 20 seconds.
    while (!number.contains('\n') && !serverDeadline.hasExpired()
           && m_server->state() == QProcess::Running) {
        m_server->waitForReadyRead(100);
        number += m_server->readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return u"Xvfb names no display: "_s + QString::fromLocal8Bit(m_server->readAllStandardError());
    m_display = u':' + QString::fromLatin1(number.trimmed());

    int screenNumber = 0;
    m_connection = xcb_connect(m_display.toLatin1().constData(), &screenNumber);
    // xcb_connect returns a connection object even on failure, so the error has to be asked for.
    // The destructor disconnects that object too.
    if (xcb_connection_has_error(m_connection))
        return u"cannot connect to "_s + m_display;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // The setup lists the screens in order, and xcb reaches the wanted one only by stepping. For
    // screen 0 the loop does not run and the first root is taken.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    // Frames are the root's children: their maps and moves are what the user sees.
    // Answers to pings come to the root as structure notifications.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    // The probe is never mapped. It exists so that answered() has a window to ask the window
    // manager about, and so must be created before startWindowManager() runs.
    m_probe = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_probe, m_root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_flush(m_connection);

    m_windowManagerCommand = windowManager;
    return startWindowManager();
}

// Serves both the first start and a restart, so it reads the command from m_windowManagerCommand.
// That text must hold at least a program name, since takeFirst() needs an element.
QString VirtualDesktop::startWindowManager()
{
    m_windowManager = std::make_unique<QProcess>();
    m_windowManager->setProcessEnvironment(environment());
    m_windowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager->setStandardOutputFile(QProcess::nullDevice());
    QStringList command = QProcess::splitCommand(m_windowManagerCommand);
    const QString program = command.takeFirst();
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    // A window manager that went away leaves its check window's id behind.
    xcb_delete_property(m_connection, m_root, check);
    // Without the flush the deletion could sit in the buffer until after the new manager has set
    // the property, and would then erase the fresh value.
    xcb_flush(m_connection);
    m_windowManager->start(program, command);
    if (!m_windowManager->waitForStarted(10000))
        return m_windowManagerCommand + u" does not start"_s;
    // The check window the root names names itself while its manager runs; one
    // left behind by a manager that was killed no longer exists.
    const auto running = [&] {
        const QByteArray named = property(m_root, check, XCB_ATOM_WINDOW);
        // One window id is 32 bits, so a valid value is exactly 4 bytes. A missing property gives
        // 0 bytes and counts as not running.
        if (named.size() != 4)
            return false;
        const xcb_window_t manager = *reinterpret_cast<const xcb_window_t *>(named.constData());
        // If the root names window W, W must carry the same property with the value W. For a
        // destroyed W property() returns nothing, which cannot equal the 4 bytes.
        return property(manager, check, XCB_ATOM_WINDOW) == named;
    };
    // It names its check window early in its start-up; it handles what other
    // clients ask once it answers.
    if (!waitFor(running, 20000) || !answered())
        return m_windowManagerCommand + u" does not take the screen"_s;
    return {};
}

bool VirtualDesktop::killWindowManager()
{
    if (!m_windowManager)
        return false;
    m_windowManager->kill();
    const bool gone = m_windowManager->waitForFinished(10000);
    // The command line is kept, so restartWindowManager() works after this: its stopProcess()
    // finds a null pointer and goes straight on to the start.
    m_windowManager.reset();
    return gone;
}

QString VirtualDesktop::restartWindowManager()
{
    stopProcess(m_windowManager);
    return startWindowManager();
}

// On a 1280 by 800 screen a 400 by 40 panel lies at (880, 760), reserves 40 pixels at the bottom
// from x 880 to 1279, and the expected work area is 1280 by 760.
xcb_window_t VirtualDesktop::addBottomPanel(int width, int height)
{
    const QRect screen = this->screen();
    const xcb_window_t panel = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, panel, m_root, int16_t(screen.width() - width),
                      int16_t(screen.height() - height), uint16_t(width), uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // The type and the struts are set before the window is mapped, so the window manager finds
    // them when it handles the map request.
    const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                        32, 1, &dock);
    // left, right, top, bottom, then the start and end of each strip along its edge
    const uint32_t strut[12] = {0, 0, 0, uint32_t(height), 0, 0, 0, 0, 0, 0,
                                uint32_t(screen.width() - width), uint32_t(screen.width() - 1)};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    // The older property holds just the four widths, which are the first four values of the same
    // array.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32,
                        4, strut);
    xcb_map_window(m_connection, panel);
    xcb_flush(m_connection);
    const QRect expected(screen.topLeft(), QSize(screen.width(), screen.height() - height));
    return waitFor([&] { return workArea() == expected; }) ? panel : 0;
}

void VirtualDesktop::killServer()
{
    // m_server stays set, but its process no longer runs, so the destructor skips terminating it.
    // Requests on the connection now get no reply, and the query methods return their empty
    // results.
    m_server->kill();
    m_server->waitForFinished(5000);
}

bool VirtualDesktop::removePanel(xcb_window_t panel)
{
    xcb_destroy_window(m_connection, panel);
    xcb_flush(m_connection);
    return waitFor([&] { return workArea() == screen(); });
}

QProcessEnvironment VirtualDesktop::environment() const
{
    // Starts from the test's own environment, then drops the variables that could steer a program
    // to another platform or session. DISPLAY replaces an inherited value, so m_display must
    // already be known.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    env.insert(u"DISPLAY"_s, m_display);
    return env;
}

void VirtualDesktop::startProgram(const QString &path, const QString &workingDirectory)
{
    startProgram(path, workingDirectory, environment());
}

void VirtualDesktop::startProgram(const QString &path, const QString &workingDirectory,
                                  const QProcessEnvironment &environment)
{
    m_program = std::make_unique<QProcess>();
    m_program->setProcessEnvironment(environment);
    m_program->setWorkingDirectory(workingDirectory);
    m_program->setProcessChannelMode(QProcess::ForwardedChannels);
    m_program->start(path, {});
    // Failure to start is not returned; the caller can read it from the state and error of
    // program().
    m_program->waitForStarted(10000);
}

// The condition is tested at least once, even with a time-out of 0, and always after a pump, so it
// sees the events that have arrived. The deadline is checked only after a failed test, so a
// condition that came true during the last sleep still counts.
bool VirtualDesktop::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        pump();
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        // Lets the test's own Qt objects, such as its processes and timers, do their work while it
        // waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
}

xcb_atom_t VirtualDesktop::atom(const char *name)
{
    return xcb::atom(m_connection, name);
}

QByteArray VirtualDesktop::property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    // The length is counted in 32-bit units, so up to 262144 bytes are read. A property that is
    // missing or of another type gives an empty value, and a window that no longer exists gives no
    // reply; callers see an empty array in each case.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 1 << 16), nullptr));
    if (!reply)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QString VirtualDesktop::title(xcb_window_t window)
{
    return QString::fromUtf8(property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING")));
}

std::vector<xcb_window_t> VirtualDesktop::windows(const QString &wanted)
{
    std::vector<xcb_window_t> found;
    const QByteArray list = property(m_root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    const auto *clients = reinterpret_cast<const xcb_window_t *>(list.constData());
    // The list is packed 4-byte ids, so 12 bytes are three windows. Managed windows may be
    // minimised and still be listed, hence the extra check that they are viewable.
    for (qsizetype i = 0; i < list.size() / qsizetype(sizeof(xcb_window_t)); ++i)
        if (title(clients[i]) == wanted && viewable(clients[i]))
            found.push_back(clients[i]);
    return found;
}

xcb_window_t VirtualDesktop::window(const QString &wanted)
{
    const std::vector<xcb_window_t> found = windows(wanted);
    return found.empty() ? 0 : found.front();
}

xcb_window_t VirtualDesktop::waitForWindow(const QString &title, int timeoutMs)
{
    xcb_window_t found = 0;
    // The condition stores each result in found, so after a time-out it holds the 0 of the last
    // look.
    waitFor([&] { return (found = window(title)) != 0; }, timeoutMs);
    return found;
}

bool VirtualDesktop::viewable(xcb_window_t window)
{
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    // Viewable means that the window and all its ancestors are mapped, so a client inside an
    // unmapped frame does not count. A destroyed window gives no reply and is not viewable.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_window_t VirtualDesktop::anyWindow(const QString &wanted)
{
    // The children lie inside the reply's own memory, so they are copied out before the reply is
    // freed. A window that vanished meanwhile simply has none.
    const auto children = [&](xcb_window_t parent) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr));
        std::vector<xcb_window_t> out;
        if (tree)
            out.assign(xcb_query_tree_children(tree.get()),
                       xcb_query_tree_children(tree.get()) + xcb_query_tree_children_length(tree.get()));
        return out;
    };
    for (xcb_window_t top : children(m_root)) {
        // Nothing inside an unmapped top window can be viewable, so its children need no look.
        if (!viewable(top))
            continue;
        if (title(top) == wanted)
            return top;
        for (xcb_window_t inner : children(top))
            if (title(inner) == wanted && viewable(inner))
                return inner;
    }
    return 0;
}

bool VirtualDesktop::waitUntilHidden(const QString &title, int timeoutMs)
{
    // Also true at once if no such window was ever shown, so wait for the window first where that
    // matters.
    return waitFor([&] { return window(title) == 0; }, timeoutMs);
}

QRect VirtualDesktop::clientGeometry(xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // The geometry reply gives a position relative to the parent, which is usually the frame.
    // Translating the window's own (0, 0) to the root gives the place on the screen: a client at
    // (5, 30) in a borderless frame at (100, 100) lies at (105, 130).
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

QMargins VirtualDesktop::frameExtents(xcb_window_t window)
{
    const QByteArray value = property(window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (value.size() != 16)
        return {};
    const auto *v = reinterpret_cast<const uint32_t *>(value.constData());
    // The property is ordered left, right, top, bottom, but QMargins takes left, top, right,
    // bottom. The values 5, 6, 30, 7 become QMargins(5, 30, 6, 7).
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

QRect VirtualDesktop::workArea()
{
    const QByteArray value = property(m_root, atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    // The property holds four numbers for each virtual desktop, so it may be longer than 16 bytes;
    // the first desktop's are used.
    if (value.size() >= 16) {
        const auto *v = reinterpret_cast<const uint32_t *>(value.constData());
        return QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
    }
    return clientGeometry(m_root);
}

QStringList VirtualDesktop::netWmState(xcb_window_t window)
{
    const QByteArray value = property(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    const auto *atoms = reinterpret_cast<const xcb_atom_t *>(value.constData());
    QStringList names;
    for (qsizetype i = 0; i < value.size() / qsizetype(sizeof(xcb_atom_t)); ++i) {
        // The state is a list of atoms, and each name costs a round trip. Without the property the
        // loop does not run and the list is empty.
        const Reply<xcb_get_atom_name_reply_t> name(
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atoms[i]), nullptr));
        if (name)
            names.append(QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                             xcb_get_atom_name_name_length(name.get())));
    }
    return names;
}

std::vector<QRgb> VirtualDesktop::pixels(const QRect &r)
{
    const Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(r.x()), int16_t(r.y()),
                      uint16_t(r.width()), uint16_t(r.height()), ~0u),
        nullptr));
    std::vector<QRgb> out;
    // The server refuses a rectangle that reaches outside the screen and sends no image, so the
    // result is empty. Otherwise 4 bytes a pixel are needed: 10 by 2 pixels take 80.
    if (!image || xcb_get_image_data_length(image.get()) < r.width() * r.height() * 4)
        return out;
    // A 24-bit screen keeps each pixel in 32 bits, blue first.
    const auto *data = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image.get()));
    out.reserve(size_t(r.width() * r.height()));
    // The top byte carries no colour at this depth, so it is masked off and replaced by full
    // opacity: 0x00ff0000 becomes 0xffff0000.
    for (int i = 0; i < r.width() * r.height(); ++i)
        out.push_back(0xff000000u | (data[i] & 0x00ffffffu));
    return out;
}

QRgb VirtualDesktop::pixel(QPoint p)
{
    const std::vector<QRgb> one = pixels(QRect(p, QSize(1, 1)));
    // A failed read gives 0, which is fully transparent and so differs from a black pixel,
    // 0xff000000.
    return one.empty() ? 0 : one.front();
}

// Takes what is queued without blocking. Frame events are appended to a history that is kept, in
// arrival order, which framesSinceMapped() relies on.
void VirtualDesktop::pump()
{
    if (!m_connection)
        return;
    const xcb_atom_t protocols = atom("WM_PROTOCOLS");
    const xcb_atom_t ping = atom("_NET_WM_PING");
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        // The top bit marks an event sent by another client. Pongs arrive that way, as 161 instead
        // of 33, and would match no case without the mask.
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto *e = reinterpret_cast<xcb_create_notify_event_t *>(event);
            // Creation is stored as a Configure, so the frame's first place is known before its
            // first map even if it is never moved.
            m_frameEvents.push_back({FrameEvent::Configure, e->window, QRect(e->x, e->y, e->width, e->height)});
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *e = reinterpret_cast<xcb_configure_notify_event_t *>(event);
            if (e->event == m_root)
                m_frameEvents.push_back({FrameEvent::Configure, e->window, QRect(e->x, e->y, e->width, e->height)});
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto *e = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (e->event == m_root)
                m_frameEvents.push_back({FrameEvent::Map, e->window, QRect()});
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto *e = reinterpret_cast<xcb_client_message_event_t *>(event);
            // An answered ping comes back with the data it was sent with, so the third value is
            // the window ping() put there.
            if (e->type == protocols && e->data.data32[0] == ping)
                m_pongs.push_back(e->data.data32[2]);
            break;
        }
        default:
            break;
        }
        // xcb hands over each event to be freed by the caller, including the ones the switch
        // ignores.
        std::free(event);
    }
}

// Climbs parent by parent until the next one up is the root. A window without a frame is its own
// result, and if a lookup fails the last window reached is returned.
xcb_window_t VirtualDesktop::frameOf(xcb_window_t window)
{
    xcb_window_t current = window;
    while (true) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, current), nullptr));
        if (!tree || tree->parent == m_root || tree->parent == XCB_WINDOW_NONE)
            return current;
        current = tree->parent;
    }
}

qint64 VirtualDesktop::ping(xcb_window_t window, int timeoutMs)
{
    // An answer left from an earlier ping of the same window would otherwise end this one at once.
    m_pongs.clear();
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("_NET_WM_PING");
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = window;
    QElapsedTimer took;
    took.start();
    // With an empty event mask the server delivers the message to the client that created the
    // window, which is the program itself.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(m_connection);
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        pump();
        // The answer is looked for before the deadline is checked, so one that arrives during the
        // last wait still counts. Because pump() has emptied the queue, the poll below waits for
        // new data only.
        if (std::find(m_pongs.begin(), m_pongs.end(), window) != m_pongs.end())
            return took.elapsed();
        if (deadline.hasExpired())
            return -1;
        // Wait on the connection itself: a pong is timed to the millisecond.
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&fd, 1, 1);
    }
}

bool VirtualDesktop::settle(xcb_window_t window)
{
    // The program answers a ping only once it has handled every event before it.
    if (ping(window, 10000) < 0)
        return false;
    // The window manager answers a request only once it has handled the program's
    // requests, which reached it before ours.
    return answered();
}

bool VirtualDesktop::answered()
{
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    // The answer is the property appearing on the probe, so the value from an earlier request has
    // to go first.
    xcb_delete_property(m_connection, m_probe, extents);
    message.window = m_probe;
    message.type = atom("_NET_REQUEST_FRAME_EXTENTS");
    // Asked again now and then: a window manager that is still starting may not
    // listen yet, and the request is then lost.
    QDeadlineTimer again;
    return waitFor([&] {
        if (again.hasExpired()) {
            xcb_send_event(m_connection, 0, m_root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char *>(&message));
            xcb_flush(m_connection);
            again.setRemainingTime(500);
        }
        return !property(m_probe, extents, XCB_ATOM_CARDINAL).isEmpty();
    });
}

// Replays the stored events for the window's present frame. Created at A, mapped, moved to B,
// reported at B again and moved back to A gives A, B, A: repeats in a row are dropped, returns are
// kept.
std::vector<QRect> VirtualDesktop::framesSinceMapped(xcb_window_t window)
{
    pump();
    const xcb_window_t frame = frameOf(window);
    std::vector<QRect> places;
    QRect last;
    bool known = false;
    for (const FrameEvent &e : m_frameEvents) {
        if (e.frame != frame)
            continue;
        if (e.kind == FrameEvent::Map) {
            // Each map starts the list afresh with the place the frame had at that moment. Earlier
            // moves only update last, since the list is still empty then.
            places.assign(1, last);
            continue;
        }
        last = e.place;
        known = true;
        if (!places.empty() && places.back() != e.place)
            places.push_back(e.place);
    }
    // A map without any known place would have put an empty rectangle in the list, which is not a
    // place the frame had.
    if (!known)
        places.clear();
    return places;
}

bool VirtualDesktop::run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(tool, arguments);
    // Blocks for up to 20 seconds. The exit code means something only after a normal exit, so that
    // is checked first.
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

bool VirtualDesktop::click(xcb_window_t window, QPoint clientPoint)
{
    // The point is relative to the client area: (10, 5) in a client at (105, 130) clicks at (115,
    // 135).
    const QPoint p = clientGeometry(window).topLeft() + clientPoint;
    return run(u"xdotool"_s, {u"mousemove"_s,
                                           QString::number(p.x()), QString::number(p.y()),
                                           u"click"_s, u"1"_s});
}

bool VirtualDesktop::press(QPoint p)
{
    // The button stays down after the tool has exited, so the pointer is dragging until release()
    // is called.
    return run(u"xdotool"_s, {u"mousemove"_s, QString::number(p.x()),
                                           QString::number(p.y()), u"mousedown"_s, u"1"_s});
}

bool VirtualDesktop::moveTo(QPoint p)
{
    return run(u"xdotool"_s, {u"mousemove"_s, QString::number(p.x()), QString::number(p.y())});
}

bool VirtualDesktop::release()
{
    // Lets go wherever the pointer is, so the last moveTo() decides where the drag ends.
    return run(u"xdotool"_s, {u"mouseup"_s, u"1"_s});
}
