#include "session_platform.h"

#include <QProcessEnvironment>

namespace session_platform {

QByteArray forSession(const QProcessEnvironment &)
{
    // Qt's wasm plug-in is the only one a web build has.
    return {};
}

} // namespace session_platform
