#include "sinks.h"

#include "accessible.h"

#include <QMessageBox>

namespace {
void showBox(QWidget *owner, QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    // What the handler that opens the box announced is said before the box is:
    // a screen reader reads a box as it opens, and that would cut it off.
    accessibility::sayPending();
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    // OK is the default button: Enter closes the box, as Space and Escape do.
    box.exec();
    // The keyboard goes back to the window the box came from, as on the platform
    // the labs were written for; without a window manager nothing else gives it back.
    if (owner && owner->isVisible())
        owner->activateWindow();
}
} // namespace

void QtDialogSink::error(QWidget *owner, const QString &caption, const QString &text)
{
    showBox(owner, QMessageBox::Critical, caption, text);
}

void QtDialogSink::information(QWidget *owner, const QString &caption, const QString &text)
{
    showBox(owner, QMessageBox::Information, caption, text);
}
