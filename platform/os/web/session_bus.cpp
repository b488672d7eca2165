#include "session_bus.h"

#include "screen_reader.h"

#include <QProcessEnvironment>

namespace session_bus {

QByteArray guardAddress(const QProcessEnvironment &)
{
    // A page has no message bus; Qt for the web reaches screen readers through
    // the page's own elements (screen_reader.cpp).
    screen_reader::keep();
    return {};
}

} // namespace session_bus
