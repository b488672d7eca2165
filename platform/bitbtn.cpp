/*
 * Paints a push button whose glyph and caption are placed and drawn here, with only the bevel left
 * to the style. setGlyph turns white into transparency once and keeps the result as a pixmap.
 * paintEvent then asks layout() for both boxes at each repaint, so a new font, size or spacing
 * takes effect with no stored positions to refresh.
 */
#include "bitbtn.h"

#include "control.h"
#include "hidpi.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TBitBtn::TBitBtn(QWidget *parent, int left, int top, int width, int height, const QString &caption)
    : TButton(parent, left, top, width, height, caption)
{
}

void TBitBtn::setGlyph(const QString &path)
{
    // The "@2x" glyph on a high-density screen, drawn at the same size.
    setGlyph(hidpi::loadImage(path, devicePixelRatioF()));
}

void TBitBtn::setGlyph(const QImage &picture)
{
    // One 32-bit QRgb per pixel with an alpha channel, which the loop relies on when it casts a
    // scan line and clears pixels.
    QImage glyph = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < glyph.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(glyph.scanLine(y));
        // The mask drops alpha, so white of any opacity is cleared; only exact white counts, and
        // 0xfffffe stays visible.
        for (int x = 0; x < glyph.width(); ++x)
            if ((line[x] & 0xffffff) == 0xffffff)
                line[x] = 0;
    }
    m_glyph = QPixmap::fromImage(glyph);
    update();
}

void TBitBtn::setSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

TBitBtn::Layout TBitBtn::layout() const
{
    const QFontMetricsF fm(font());
    const QString caption = text();
    const qreal textWidth = caption.isEmpty() ? 0 : fm.horizontalAdvance(caption);
    // In device-independent pixels: a glyph drawn at twice the resolution takes
    // the same room as the plain one.
    const QSize glyphSize = m_glyph.deviceIndependentSize().toSize();
    const int glyphWidth = m_glyph.isNull() ? 0 : glyphSize.width();
    // The gap counts only between two things. With a width of 100, a 16-pixel glyph, spacing 4 and
    // a 40-pixel caption, the group is 60 wide, so the glyph starts at 20 and the caption at 40.
    const qreal gap = glyphWidth > 0 && textWidth > 0 ? m_spacing : 0;
    const qreal groupLeft = (width() - (glyphWidth + gap + textWidth)) / 2;
    Layout l;
    l.glyph = QRect(int(groupLeft), (height() - glyphSize.height()) / 2, glyphWidth, glyphSize.height());
    l.caption = QRectF(groupLeft + glyphWidth + gap, (height() - fm.height()) / 2, textWidth, fm.height());
    return l;
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    const Layout l = layout();
    const QPoint shift = option.state & QStyle::State_Sunken ? QPoint(1, 1) : QPoint();
    p.save();
    p.setClipRect(rect().adjusted(2, 2, -2, -2));
    if (!m_glyph.isNull()) {
        QPixmap shown = isEnabled() ? m_glyph : style()->generatedIconPixmap(QIcon::Disabled, m_glyph, &option);
        // The greyed pixmap is given the glyph's pixel ratio, so that it takes the same room as
        // the enabled one.
        shown.setDevicePixelRatio(m_glyph.devicePixelRatio());
        p.drawPixmap(l.glyph.topLeft() + shift, shown);
    }
    p.setFont(font());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (isEnabled()) {
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(l.caption.translated(shift), flags, text());
    } else {
        // Greyed and embossed, whatever the caption's own colour.
        p.setPen(QColor(clBtnHighlight));
        p.drawText(l.caption.translated(1, 1), flags, text());
        p.setPen(QColor(clGray));
        p.drawText(l.caption, flags, text());
    }
    p.restore();
    if (hasFocus())
        controls::drawFocusFrame(p, this);
}
