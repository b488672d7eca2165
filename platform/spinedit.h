#pragma once
// TSpinEdit: a number box with up and down arrow buttons. With the editor
// disabled nothing can be typed into it: only its arrow buttons and the Up and
// Down keys change the value, one step at a time.

#include <QSpinBox>

class TSpinEdit : public QSpinBox
{
    Q_OBJECT
public:
    TSpinEdit(QWidget *parent, int left, int top, int width, int height);

    int Value() const { return value(); }
    void setRange(int min, int max) { QSpinBox::setRange(min, max); }
    void setIncrement(int step) { setSingleStep(step); }
    void setEditorEnabled(bool enabled);
    bool EditorEnabled() const { return m_editorEnabled; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool m_editorEnabled = true;
    bool m_shown = false;
};
