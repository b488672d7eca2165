#include "spinedit.h"

#include "control.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

TSpinEdit::TSpinEdit(QWidget *parent, int left, int top, int width, int height)
    : QSpinBox(parent)
{
    controls::place(this, left, top, width, height);
}

void TSpinEdit::setEditorEnabled(bool enabled)
{
    m_editorEnabled = enabled;
    // The box itself stays writable: a read-only spin box would refuse its arrows too.
    lineEdit()->setReadOnly(!enabled);
}

void TSpinEdit::keyPressEvent(QKeyEvent *event)
{
    // Page keys would jump ten steps: only the arrow keys step a box that cannot be typed in.
    if (!m_editorEnabled && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TSpinEdit::wheelEvent(QWheelEvent *event)
{
    if (!m_editorEnabled) {
        event->ignore();
        return;
    }
    QSpinBox::wheelEvent(event);
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // An input method (an on-screen keyboard, a compose sequence) would write into
    // the read-only box all the same: a box that cannot be typed in takes none.
    if (!m_editorEnabled) {
        event->ignore();
        return;
    }
    QSpinBox::inputMethodEvent(event);
}
