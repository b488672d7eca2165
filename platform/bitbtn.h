#pragma once
// TBitBtn: a push button with a glyph left of its caption. The glyph's white
// pixels are drawn transparent; glyph and caption are centred together as one
// group, Spacing pixels apart; a disabled button shows its glyph greyed. A glyph
// taller than the button is cut at its top and bottom edges.

#include "button.h"

#include <QPixmap>

class TBitBtn : public TButton
{
    Q_OBJECT
public:
    TBitBtn(QWidget *parent, int left, int top, int width, int height, const QString &caption);

    //! Sets the glyph from a picture on a white ground (a resource or file path).
    void setGlyph(const QString &path);
    void setGlyph(const QImage &picture);
    //! The glyph as drawn: white made transparent.
    const QPixmap &Glyph() const { return m_glyph; }
    //! Pixels between the glyph and the caption (4 unless set).
    void setSpacing(int spacing);
    int Spacing() const { return m_spacing; }

    //! Where the glyph's and the caption's boxes go, for the current font and size.
    struct Layout {
        QRect glyph;
        QRectF caption;
    };
    Layout layout() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_glyph;
    int m_spacing = 4;
};
