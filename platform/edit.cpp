/*
 * An edit box that puts off Qt's handling of font changes until it is first shown: changeEvent()
 * holds them back and event() makes up for them.
 */
#include "edit.h"

#include "control.h"

#include <QEvent>

TEdit::TEdit(QWidget *parent, int left, int top, int width, int height, const QString &text)
    : QLineEdit(text, parent)
{
    controls::place(this, left, top, width, height);
}

bool TEdit::event(QEvent *event)
{
    // However many font changes were held, one replay is enough, as the widget already has its
    // latest font.
    if (m_fontChange.shown(event)) {
        QEvent change(QEvent::FontChange);
        QLineEdit::changeEvent(&change);
    }
    return QLineEdit::event(event);
}

void TEdit::changeEvent(QEvent *event)
{
    // A new font is taken up when the box is first shown.
    if (event->type() != QEvent::FontChange || !m_fontChange.hold())
        QLineEdit::changeEvent(event);
}

void TEdit::setColor(TColor color)
{
    controls::setRoleColor(this, QPalette::Base, color);
}

void TEdit::setFontColor(TColor color)
{
    controls::setRoleColor(this, QPalette::Text, color);
}

void TEdit::setBorder(bool border)
{
    setFrame(border);
    if (!border)
        setTextMargins(0, 0, 0, 0);
}
