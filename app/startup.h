#pragma once
// Start-up: the seven windows, created in their fixed order.

#include <QByteArray>

class QProcessEnvironment;
class TApplication;

//! The Qt platform the program asks for, from the session it is started in: "xcb"
//! in a Wayland session that offers an X server beside it (XWayland: DISPLAY is
//! set), because under Wayland a program cannot place its own windows and the
//! centring and designed positions would be lost; empty (Qt's own choice) in any
//! other session, and whenever the user chose a platform with QT_QPA_PLATFORM.
QByteArray platformForSession(const QProcessEnvironment &environment);

//! The program's icon in every title bar and on the taskbar.
void InitializeApplication(TApplication &application);

//! Creates Form1, Form2, Form3, Form4, Form6, Form5, Form7, in that order, each
//! running its creation handler as it is made. Form1 becomes the main window.
void CreateForms(TApplication &application);
