#pragma once
// TEdit: a one-line edit box.

#include "colors.h"
#include "control.h"

#include <QLineEdit>

class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    TEdit(QWidget *parent, int left, int top, int width, int height, const QString &text);

    QString Text() const { return text(); }
    void setColor(TColor color);
    void setFontColor(TColor color);
    //! Without a border the box is flat, drawn in its colour only.
    void setBorder(bool border);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    controls::HeldUntilShown m_fontChange;
};
