#include "session_bus.h"

#include <QProcessEnvironment>

namespace session_bus {

QByteArray guardAddress(const QProcessEnvironment &)
{
    // A page has no message bus; Qt for the web reaches screen readers through
    // the page's own elements.
    return {};
}

} // namespace session_bus
