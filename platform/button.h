#pragma once
// TButton: a push button with its own font and font colour; OnClick runs through
// the guarded dispatch. Space and Enter click a focused button, as on the
// platform the labs were written for; a focused button shows a dotted focus frame.

#include "colors.h"

#include <QPushButton>

#include <functional>

class TButton : public QPushButton
{
    Q_OBJECT
public:
    TButton(QWidget *parent, int left, int top, int width, int height, const QString &caption);

    QString Caption() const { return text(); }
    void setFontColor(TColor color);

    //! Wires \a handler of \a form to the click, e.g. setOnClick(this, &TForm2::Button1Click).
    template <typename Form>
    void setOnClick(Form *form, void (Form::*handler)(QObject *))
    {
        setClickHandler([form, handler, this] { (form->*handler)(this); });
    }
    void setClickHandler(std::function<void()> handler);

    //! Runs the click handler as a click would (guarded).
    void Click();

    //! Whether the click now being handled came from the keyboard (Space or
    //! Enter on the focused button), not from the mouse or the program.
    bool ClickedFromKeyboard() const { return m_keyClick; }

protected:
    //! The caption is centred on the whole button. A substitute font wider or
    //! taller than the designed one is squeezed to fit, so no caption is cut.
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    std::function<void()> m_onClick;
    bool m_keyClick = false;
};
