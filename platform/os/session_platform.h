#pragma once
// Which of Qt's platform plug-ins the desktop session asks for. On Linux a
// Wayland session that offers an X server beside it runs the program on X11,
// where a program can place its own windows; Windows and the web have their own
// plug-in alone.

#include <QByteArray>

class QProcessEnvironment;

namespace session_platform {

//! The Qt platform the program asks for, from the session it is started in:
//! empty for Qt's own choice, which is also the answer whenever the user chose
//! a platform with QT_QPA_PLATFORM. Linux: "xcb" in a Wayland session that
//! offers an X server beside it (XWayland: DISPLAY is set), because under
//! Wayland a program cannot place its own windows and the centring and designed
//! positions would be lost. Windows: always empty, also under Wine, which hands
//! the Linux session's variables on to the program.
QByteArray forSession(const QProcessEnvironment &environment);

} // namespace session_platform
