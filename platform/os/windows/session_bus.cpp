#include "session_bus.h"

#include <QProcessEnvironment>

namespace session_bus {

QByteArray guardAddress(const QProcessEnvironment &)
{
    // Qt for Windows reaches screen readers through UI Automation, with no bus;
    // under Wine the Linux session's bus variables are no concern of the program.
    return {};
}

} // namespace session_bus
