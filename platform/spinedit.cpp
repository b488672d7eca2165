#include "spinedit.h"

#include "control.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <utility>

TSpinEdit::TSpinEdit(QWidget *parent, int left, int top, int width, int height)
{
    // The box that shows the number lays its text out as it is made, and measures
    // its caret again when it is made read-only: in its window's font, either
    // would load that font before any window is shown. So the spin box is made
    // without its window, and its number box keeps the program's default font,
    // already loaded, until it is first shown; it then takes up the window's.
    QFont made = lineEdit()->font();
    made.setResolveMask(QFont::AllPropertiesResolved);
    lineEdit()->setFont(made);
    setParent(parent);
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

bool TSpinEdit::event(QEvent *event)
{
    if (event->type() == QEvent::Show && !std::exchange(m_shown, true))
        lineEdit()->setFont(QFont());
    // An input method (an on-screen keyboard, a compose sequence) would write into
    // the read-only text all the same (the spin box hands its text straight to its
    // line edit): a box that cannot be typed in takes none.
    if (event->type() == QEvent::InputMethod && !m_editorEnabled) {
        event->ignore();
        return true;
    }
    return QSpinBox::event(event);
}
