/*
 * Draws a push button by hand and turns its clicks into one guarded call of a stored handler.
 * Mouse, Space and Enter clicks meet in Qt's clicked signal, which the constructor connects to
 * Click(). The key handlers hold m_keyClick true while Qt processes the key, so the handler can
 * ask where its click came from.
 */
#include "button.h"

#include "control.h"
#include "dispatch.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyleOptionButton>
#include <QStylePainter>

TButton::TButton(QWidget *parent, int left, int top, int width, int height, const QString &caption)
    : QPushButton(caption, parent)
{
    controls::place(this, left, top, width, height);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &TButton::Click);
}

void TButton::setFontColor(TColor color)
{
    controls::setRoleColor(this, QPalette::ButtonText, color);
}

void TButton::setClickHandler(std::function<void()> handler)
{
    m_onClick = std::move(handler);
}

void TButton::Click()
{
    // Click() can also be called directly, past Qt's own check, so a disabled button is turned
    // away here.
    if (m_onClick && isEnabled())
        dispatch::guarded(m_onClick);
}

void TButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With no text the style draws the bevel alone; the caption is drawn below, scaled.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    const QString caption = text();
    if (caption.isEmpty())
        return;
    const QRect area = rect().adjusted(3, 2, -3, -2);
    const QFontMetricsF fm(font());
    const QRectF ink = fm.tightBoundingRect(caption);
    const qreal advance = fm.horizontalAdvance(caption);
    const qreal inkWidth = std::max(advance, ink.width());
    // Each axis shrinks on its own and never grows: a caption 120 wide on a button 100 wide has 94
    // pixels, so scaleX is about 0.78.
    qreal scaleX = inkWidth > area.width() ? area.width() / inkWidth : 1.0;
    qreal scaleY = ink.height() > area.height() ? area.height() / ink.height() : 1.0;
    p.save();
    p.setClipRect(area);
    p.translate(area.center().x() + (option.state & QStyle::State_Sunken ? 1 : 0),
                area.center().y() + (option.state & QStyle::State_Sunken ? 1 : 0));
    p.scale(scaleX, scaleY);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // Centre the ink, not the font's nominal box: script faces have tall ascents.
    p.drawText(QPointF(-inkWidth / 2, -ink.center().y()), caption);
    // Drops the clip, shift and scale, which would otherwise distort the focus frame.
    p.restore();
    if (hasFocus())
        controls::drawFocusFrame(p, this);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // click() runs the handler before it returns, so the flag is still set then; every return path
    // restores the earlier value.
    const QScopedValueRollback fromKeyboard(m_keyClick, true);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which must not count as a held modifier.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (!enter || mods != Qt::NoModifier)
        return QPushButton::keyPressEvent(event);
    // Qt leaves Enter to a dialog's default button. A held key does not repeat the
    // click: "Готово" held down would otherwise answer round after round.
    if (!event->isAutoRepeat())
        click();
}

void TButton::keyReleaseEvent(QKeyEvent *event)
{
    // Space clicks as it is let go.
    const QScopedValueRollback fromKeyboard(m_keyClick, true);
    QPushButton::keyReleaseEvent(event);
}
