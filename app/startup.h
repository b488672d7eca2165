#pragma once
// Start-up: the seven windows, created in their fixed order.

class TApplication;

//! What comes before the application object: the Qt platform and the session bus
//! the session calls for, the allocator's settings, and how the process ends
//! where Qt cannot go on.
void PrepareProcess();

//! The program's icon in every title bar and on the taskbar, given once the
//! first window has been painted.
void InitializeApplication(TApplication &application);

//! Creates Form1, Form2, Form3, Form4, Form6, Form5, Form7, in that order, each
//! running its creation handler as it is made. Form1 becomes the main window.
void CreateForms(TApplication &application);
