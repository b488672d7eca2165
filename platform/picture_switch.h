#pragma once
// TPictureSwitch: a switch that the picture below it draws (a signal source on a
// schematic): a transparent area that the pupil turns over with a click or a tap,
// or with Space or Enter while it has the keyboard focus. It draws nothing but a
// focus mark, so a picture with switches on it looks as it does without them; a
// click does not take the focus. To screen readers it is a check box named by its
// window, checked while on, with "1" or "0" as its value and a toggle action.

#include "control.h"

#include <functional>

class TPictureSwitch : public TGraphicControl
{
    Q_OBJECT
public:
    TPictureSwitch(QWidget *parent, int left, int top, int width, int height);

    bool Checked() const { return m_checked; }
    //! Sets the state without running the click handler.
    void setChecked(bool checked);
    //! Turns the switch over and runs the click handler (guarded), as a click does,
    //! while the switch is shown and enabled.
    void Toggle();

    //! Wires \a handler of \a form to every turn, e.g. setOnClick(this, &TForm3::SwitchClick).
    template <typename Form>
    void setOnClick(Form *form, void (Form::*handler)(QObject *))
    {
        m_onClick = [form, handler, this] { (form->*handler)(this); };
    }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onClick;
    bool m_checked = false;
    bool m_pressed = false;
};
