#include "session_bus.h"

#include <QFile>
#include <QProcessEnvironment>

#include <sys/stat.h>
#include <unistd.h>

namespace session_bus {

namespace {
//! Whether \a path is a socket of this user's, as libdbus asks before it takes
//! the runtime folder's "bus" for the session bus.
bool userBusSocket(const QString &path)
{
    struct stat status{};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode)
        && status.st_uid == ::getuid();
}
} // namespace

QByteArray guardAddress(const QProcessEnvironment &environment)
{
    // An empty address is no address to libdbus either: it would autolaunch.
    if (!environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        return {};
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && userBusSocket(runtime + QStringLiteral("/bus")))
        return {};
    // libdbus answers "Unknown address type" and GDBus "unsupported transport":
    // no connection, no daemon started, nothing written.
    return QByteArrayLiteral("disabled:");
}

} // namespace session_bus
