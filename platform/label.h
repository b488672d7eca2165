#pragma once
// TLabel: text drawn on the window. Lines break at each carriage return (and line
// feed); with WordWrap also at word boundaries within the width. AutoSize fits the
// label to its text, keeping its top-left corner (a label not shown yet is fitted
// when it first is, before it is painted). A transparent label lets what
// lies below show; otherwise it paints its colour (the window's, by default).
//
// The label lies at its designed rectangle (DesignedRect) and lays its text out
// there, from the top-left corner, and paints its colour only there. Its glyphs'
// ink may reach past that rectangle: an italic letter's lean past the left or the
// right edge, descenders past the lower edge of a rectangle as tall as the line
// or less. The widget reaches that far too, so that the whole text shows; what it
// adds around the designed rectangle is see-through but for that ink. A text
// longer than the label's height (its last line's baseline below the lower edge)
// is cut off at that edge as designed. The design's rectangle is the label's
// for everything else: assistive technology is given it; a press on the ink
// beyond it goes to the label as one on the label itself does (a label takes no
// mouse input, so its window has it).

#include "control.h"

class TLabel : public TGraphicControl
{
    Q_OBJECT
public:
    TLabel(QWidget *parent, int left, int top, int width, int height, const QString &caption);

    const QString &Caption() const { return m_caption; }
    //! Sets the caption; assistive technology hears of the change.
    void setCaption(const QString &caption);
    //! The caption as drawn: its lines joined by line feeds. Its accessible name.
    QString ShownText() const;
    void setFontColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void setColor(TColor color);
    //! The colour painted behind the text unless transparent: its own, or else
    //! its window's.
    TColor Color() const;
    void setTransparent(bool transparent);
    bool Transparent() const { return m_transparent; }
    void setAutoSize(bool autoSize);
    void setWordWrap(bool wrap);
    bool WordWrap() const { return m_wordWrap; }
    void setFont(const QFont &font);

    //! Where the label lies and lays out its text (its parent's coordinates): its
    //! design rectangle, or the one AutoSize fitted to the text. The widget's own
    //! geometry is this and the ink of its text that reaches past it.
    QRect DesignedRect() const { return m_designed; }

    //! The caption's lines as drawn (breaks at CR, CR LF and LF).
    static QStringList splitLines(const QString &text);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    //! Fits the designed rectangle to the text (AutoSize) and the widget to the
    //! ink around it.
    void fitToText();
    //! How far the text's ink reaches past the designed rectangle on each side.
    QMargins inkOverhang() const;

    QRect m_designed;
    QMargins m_overhang;
    QString m_caption;
    bool m_transparent = false;
    bool m_autoSize = true;
    bool m_wordWrap = false;
    bool m_hasOwnColor = false;
    TColor m_color = clBtnFace;
    TColor m_fontColor = clWindowText;
    controls::HeldUntilShown m_fit;
};
