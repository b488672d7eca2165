#include "window_frame.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// A window manager that answers does so within a few milliseconds; one that has
// not answered by then is taken not to answer at all.
constexpr int answerWaitMs = 250;

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_intern_atom_cookie_t askAtom(xcb_connection_t *connection, const char *name)
{
    return xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
}

xcb_atom_t atomAnswer(xcb_connection_t *connection, xcb_intern_atom_cookie_t asked)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, asked, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the running window manager lists \a atom among what it supports.
bool supported(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t netSupported, xcb_atom_t atom)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, netSupported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == atom)
            return true;
    return false;
}

std::optional<QMargins> readExtents(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t extents)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The property is left, right, top, bottom.
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// The window manager running now, by the check window it names on the root
// (_NET_SUPPORTING_WM_CHECK, which names itself too); none when the manager has
// gone (killed or crashed: its property is left behind, naming a window that no
// longer exists).
xcb_window_t liveManager(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t check)
{
    const auto named = [&](xcb_window_t window) -> xcb_window_t {
        // A window gone is an error taken here, not reported to Qt's event reader.
        xcb_generic_error_t *error = nullptr;
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, check, XCB_ATOM_WINDOW, 0, 1), &error));
        std::free(error);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
            return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    };
    const xcb_window_t manager = named(root);
    return manager != XCB_WINDOW_NONE && named(manager) == manager ? manager : xcb_window_t(XCB_WINDOW_NONE);
}

// The window manager that did not answer; it is not asked again, but one started
// after it is.
xcb_window_t s_silentManager = XCB_WINDOW_NONE;

} // namespace

namespace window_frame {

std::optional<QMargins> expected(QWidget *window)
{
    auto *x11App = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11App ? x11App->connection() : nullptr;
    if (!connection)
        return std::nullopt;

    const auto id = static_cast<xcb_window_t>(window->winId());
    // Asked all at once, so that the answers come back in one round trip.
    const xcb_query_tree_cookie_t treeAsked = xcb_query_tree(connection, id);
    const xcb_intern_atom_cookie_t requestAsked = askAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t extentsAsked = askAtom(connection, "_NET_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t checkAsked = askAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_intern_atom_cookie_t supportedAsked = askAtom(connection, "_NET_SUPPORTED");
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, treeAsked, nullptr));
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    const xcb_atom_t request = atomAnswer(connection, requestAsked);
    const xcb_atom_t extents = atomAnswer(connection, extentsAsked);
    const xcb_atom_t check = atomAnswer(connection, checkAsked);
    const xcb_atom_t netSupported = atomAnswer(connection, supportedAsked);
    // With no window manager running nobody would answer, and the window appears
    // without a frame; one started later is asked for the next window.
    const xcb_window_t manager = root ? liveManager(connection, root, check) : xcb_window_t(XCB_WINDOW_NONE);
    if (manager == XCB_WINDOW_NONE || manager == s_silentManager)
        return std::nullopt;
    if (!request || !extents || !supported(connection, root, netSupported, request)) {
        s_silentManager = manager;
        return std::nullopt;
    }
    // A stale answer (the window's hints have changed since) must not be taken.
    xcb_delete_property(connection, id, extents);

    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);

    // Qt's own event reader takes the property notification, so the property is
    // read until it is there rather than waited for.
    const QDeadlineTimer deadline(answerWaitMs);
    while (true) {
        if (const auto answer = readExtents(connection, id, extents))
            return answer;
        if (deadline.hasExpired())
            break;
        QThread::msleep(1);
    }
    s_silentManager = manager;
    return std::nullopt;
}

void keepOuterAt(QWidget *, const QPoint &)
{
    // The window manager has been asked for the frame before, and Qt has placed
    // the window by it.
}

} // namespace window_frame
