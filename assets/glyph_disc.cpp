#include "glyph_disc.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace assets {

void paintDiscGlyph(QPainter &p, int width, int height, Pointing way)
{
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF centre(width / 2.0, height / 2.0);
    // The glyph is taller (or wider) than it needs: the disc keeps to the middle so
    // a 49-pixel button shows it whole.
    const qreal radius = std::min(width, height) / 2.0 - 5.5;
    const QRectF disc(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    // A soft shadow below and right, then the disc lit from the upper left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 170, 200));
    p.drawEllipse(disc.translated(1.5, 2));
    QRadialGradient body(centre - QPointF(radius * 0.35, radius * 0.45), radius * 1.5);
    body.setColorAt(0.0, QColor(235, 247, 255));
    body.setColorAt(0.45, QColor(140, 200, 245));
    body.setColorAt(1.0, QColor(40, 110, 200));
    p.setBrush(body);
    p.setPen(QPen(QColor(30, 80, 160), 1));
    p.drawEllipse(disc);

    // The triangle, pointing up and turned for the other two.
    const qreal s = radius * 0.62;
    QPainterPath triangle;
    triangle.moveTo(0, -s);
    triangle.lineTo(s * 0.95, s * 0.62);
    triangle.lineTo(-s * 0.95, s * 0.62);
    triangle.closeSubpath();
    p.save();
    p.translate(centre + QPointF(0, way == Pointing::Up ? s * 0.12 : way == Pointing::Down ? -s * 0.12 : 0));
    if (way == Pointing::Down)
        p.rotate(180);
    else if (way == Pointing::Right) {
        p.translate(-s * 0.12, 0);
        p.rotate(90);
    }
    p.setPen(QPen(QColor(0, 20, 90), 1));
    p.setBrush(QColor(10, 40, 140));
    p.drawPath(triangle);
    p.restore();

    // The gloss: a pale crescent over the disc's upper half.
    QPainterPath gloss;
    gloss.addEllipse(QRectF(disc.left() + radius * 0.25, disc.top() + radius * 0.08, radius * 1.5, radius * 0.85));
    QLinearGradient shine(0, disc.top(), 0, disc.top() + radius);
    shine.setColorAt(0.0, QColor(255, 255, 255, 200));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawPath(gloss);
}

} // namespace assets
