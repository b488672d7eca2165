/*
 * Answers from the passed environment alone; a preset platform or missing X display settles it
 * before Wayland is considered.
 */
#include "session_platform.h"

#include <QProcessEnvironment>

namespace session_platform {

QByteArray forSession(const QProcessEnvironment &environment)
{
    // A variable present but empty counts as unset.
    const auto set = [&environment](const char *name) {
        return !environment.value(QString::fromLatin1(name)).isEmpty();
    };
    if (set("QT_QPA_PLATFORM") || !set("DISPLAY"))
        return {};
    // Either sign suffices: XDG_SESSION_TYPE "Wayland" matches even without WAYLAND_DISPLAY.
    const bool wayland = set("WAYLAND_DISPLAY")
        || environment.value(QStringLiteral("XDG_SESSION_TYPE")).compare(u"wayland", Qt::CaseInsensitive) == 0;
    return wayland ? QByteArrayLiteral("xcb") : QByteArray();
}

} // namespace session_platform
