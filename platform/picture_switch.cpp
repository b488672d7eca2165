/*
 * Clicks, keys and a screen reader's actions all end in Toggle(), which turns the state over
 * through setChecked() and then runs the click handler. setChecked() keeps the state in m_checked
 * and reports each real change to accessibility. The accessible interface holds no copy: it reads
 * Checked() from the widget whenever it is asked.
 */
#include "picture_switch.h"

#include "accessible.h"
#include "dispatch.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

class AccessibleSwitch final : public QAccessibleWidget
{
public:
    explicit AccessibleSwitch(TPictureSwitch *control) : QAccessibleWidget(control, QAccessible::CheckBox) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = control()->Checked();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return control()->Checked() ? QStringLiteral("1") : QStringLiteral("0");
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // Offered on the same condition under which Toggle() acts, so a listed toggle does
        // something.
        if (control()->isVisible() && control()->isEnabled())
            names << toggleAction();
        if (control()->focusPolicy() != Qt::NoFocus)
            names << setFocusAction();
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == toggleAction() || actionName == pressAction())
            control()->Toggle();
        else if (actionName == setFocusAction())
            control()->setFocus(Qt::OtherFocusReason);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == toggleAction())
            return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        return {};
    }

private:
    TPictureSwitch *control() const { return static_cast<TPictureSwitch *>(widget()); }
};

// Qt asks with the object's class name and then those of its base classes; a null answer leaves
// the object to other factories.
QAccessibleInterface *switchFactory(const QString &className, QObject *object)
{
    if (className == QLatin1StringView("TPictureSwitch"))
        return new AccessibleSwitch(static_cast<TPictureSwitch *>(object));
    return nullptr;
}

} // namespace

TPictureSwitch::TPictureSwitch(QWidget *parent, int left, int top, int width, int height)
    : TGraphicControl(parent)
{
    // The initialiser of the static runs for the first switch only, so the factory is installed
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(switchFactory);
        return true;
    }();
    Q_UNUSED(installed);
    accessibility::registerControls();
    controls::place(this, left, top, width, height);
    // Tab reaches it; a click leaves the focus where it was, as on a picture.
    setFocusPolicy(Qt::TabFocus);
}

void TPictureSwitch::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    // No repaint is needed, since paintEvent() draws nothing that depends on the state.
    m_checked = checked;
    accessibility::checkedChanged(this);
}

void TPictureSwitch::Toggle()
{
    // doAction() comes here directly, without the filtering Qt does for mouse and keys, so a
    // hidden or disabled switch is refused here.
    if (!isVisible() || !isEnabled())
        return;
    // The state changes before the handler runs: turning on a switch that is off, the handler
    // already reads Checked() as true.
    setChecked(!m_checked);
    if (m_onClick)
        dispatch::guarded(m_onClick);
}

void TPictureSwitch::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    // The focus mark of a picture: white under a black dashed line, so it shows
    // on any drawing.
    QPainter p(this);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3));
    // Inset so the 3-pixel pen stays inside: at width 40 the side lines run at x = 1 and 38,
    // covering 0 to 2 and 37 to 39.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void TPictureSwitch::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad's Enter carries KeypadModifier, which is masked out; Ctrl+Space and the like go
    // to the base class.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key turns the switch once; its repeats are swallowed.
        if (!event->isAutoRepeat())
            Toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPictureSwitch::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left is held cancels the click.
    m_pressed = event->button() == Qt::LeftButton;
}

void TPictureSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // A click: pressed and released on the switch (a finger's tap comes as one).
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Toggle();
}
