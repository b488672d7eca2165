/*
 * Adapts QLineEdit to design placement and colours through its palette: the box's ground is the
 * Base role, its letters the Text role.
 */
#include "edit.h"

#include "control.h"

TEdit::TEdit(QWidget *parent, int left, int top, int width, int height, const QString &text)
    : QLineEdit(text, parent)
{
    controls::place(this, left, top, width, height);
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
