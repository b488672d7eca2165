#include "quiz_card.h"

#include <QPainter>
#include <QPainterPath>

namespace assets {

QImage digitCard(int width, int height, int digit)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(255, 250, 222));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 6, 6);

    // The digit stands 55 pixels tall in the middle, in a heavy stroke that stays
    // clear when the card is squeezed or stretched to a neighbouring width.
    const qreal h = 55, top = (height - h) / 2, cx = width / 2.0;
    const QColor ink(150, 20, 30);
    if (digit == 0) {
        QPainterPath ring;
        ring.addEllipse(QRectF(cx - 19, top, 38, h));
        ring.addEllipse(QRectF(cx - 9, top + 10, 18, h - 20));
        ring.setFillRule(Qt::OddEvenFill);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(ring);
    } else {
        QPainterPath one;
        one.moveTo(cx + 5, top);               // top of the stem
        one.lineTo(cx + 5, top + h - 8);
        one.lineTo(cx + 15, top + h - 8);      // foot
        one.lineTo(cx + 15, top + h);
        one.lineTo(cx - 15, top + h);
        one.lineTo(cx - 15, top + h - 8);
        one.lineTo(cx - 5, top + h - 8);
        one.lineTo(cx - 5, top + 14);
        one.lineTo(cx - 16, top + 20);         // the flag
        one.lineTo(cx - 16, top + 10);
        one.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(one);
    }
    return image;
}

} // namespace assets
