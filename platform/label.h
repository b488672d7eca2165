#pragma once
// TLabel: text drawn on the window. Lines break at each carriage return (and line
// feed); with WordWrap also at word boundaries within the width. AutoSize fits the
// label to its text, keeping its top-left corner (a label not shown yet is fitted
// when it first is, before it is painted). A transparent label lets what
// lies below show; otherwise it paints its colour (the window's, by default).
// Whatever does not fit is cut off at the label's edges.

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
    //! design rectangle, or the one AutoSize fitted to the text.
    QRect DesignedRect() const { return geometry(); }

    //! The caption's lines as drawn (breaks at CR, CR LF and LF).
    static QStringList splitLines(const QString &text);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitToText();

    QString m_caption;
    bool m_transparent = false;
    bool m_autoSize = true;
    bool m_wordWrap = false;
    bool m_hasOwnColor = false;
    TColor m_color = clBtnFace;
    TColor m_fontColor = clWindowText;
    controls::HeldUntilShown m_fit;
};
