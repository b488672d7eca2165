#pragma once
// The session's message bus (D-Bus), which Qt's accessibility bridge asks for.
// A desktop login provides one; without it libdbus would start one itself on
// Linux ("autolaunch" through the X server: a dbus-launch and a dbus-daemon
// that outlive the program, and a file under ~/.dbus), so the program would
// write a file and leave processes behind. A screen reader needs the session's
// own bus anyway, so the program never starts one.

#include <QByteArray>

class QProcessEnvironment;

namespace session_bus {

//! The session bus address the program sets for itself before Qt starts, or
//! empty to leave the environment as it is. Linux: empty when the session has
//! a bus (DBUS_SESSION_BUS_ADDRESS, or the user's bus socket in
//! XDG_RUNTIME_DIR, which libdbus finds by itself); otherwise "disabled:", an
//! address every D-Bus library refuses at once, so none autolaunches a bus.
//! Windows and the web: always empty (Qt talks to no bus there).
QByteArray guardAddress(const QProcessEnvironment &environment);

} // namespace session_bus
