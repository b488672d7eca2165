#include "session_platform.h"

#include <QProcessEnvironment>

namespace session_platform {

QByteArray forSession(const QProcessEnvironment &)
{
    // Windows' own plug-in is the only one a Windows build has; under Wine the
    // Linux session's variables (DISPLAY, WAYLAND_DISPLAY) are no choice of ours.
    return {};
}

} // namespace session_platform
