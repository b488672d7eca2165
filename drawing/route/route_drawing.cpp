// The route lab's drawing (227 x 120).

#include "route_drawing.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace drawing::route {

namespace {
constexpr QPointF Centres[PointCount + 1] = {
    {0, 0},                        // unused: points count from 1
    {113.5, 17}, {203, 53}, {24, 53}, {63, 99}, {164, 99},
};
constexpr qreal OvalRx = 15;
constexpr qreal OvalRy = 11.5;
constexpr qreal OutlineWidth = 1.4;
constexpr qreal LineWidth = 1.6;
constexpr qreal TakenWidth = 3.2;
const QColor Ink(Qt::black);
const QColor TakenInk(200, 24, 24);
// The arrowhead of a plain line; a thicker line has a larger one.
constexpr qreal ArrowLength = 10;
constexpr qreal ArrowHalfWidth = 4.5;

//! The line of a link, and its arrowhead when it runs one way only.
void paintLink(QPainter &p, const RouteLinks &links, int a, int b, const QColor &colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(Centres[a], Centres[b]);
    if (links.has(a, b) && links.has(b, a))
        return;
    const int from = links.has(a, b) ? a : b;
    const int to = from == a ? b : a;
    const QPointF tip = arrowTip(from, to);
    const QLineF back(tip, Centres[from]);
    const QPointF along = back.unitVector().p2() - tip;  // from the tip back along the line
    const QPointF across(-along.y(), along.x());
    const qreal size = std::sqrt(width / LineWidth);
    const QPointF base = tip + along * (ArrowLength * size);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + across * (ArrowHalfWidth * size));
    head.lineTo(base - across * (ArrowHalfWidth * size));
    head.closeSubpath();
    p.setPen(QPen(colour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(head);
}
} // namespace

QPointF pointCentre(int point)
{
    return point >= 1 && point <= PointCount ? Centres[point] : QPointF();
}

QPointF arrowTip(int from, int to)
{
    const QPointF centre = pointCentre(to);
    const QLineF line(centre, pointCentre(from));
    if (line.length() == 0)
        return centre;
    const QPointF unit = line.unitVector().p2() - centre;
    // Where the ray from the centre leaves the ellipse, just outside its outline.
    const qreal edge = 1 / std::hypot(unit.x() / OvalRx, unit.y() / OvalRy);
    return centre + unit * (edge + OutlineWidth / 2);
}

void paintRoute(QPainter &p, const RouteLinks &links, const RouteLinks &taken)
{
    p.fillRect(QRect(0, 0, DrawingWidth, DrawingHeight), QColor(196, 228, 250));
    p.setRenderHint(QPainter::Antialiasing);

    // Each pair once, however its cells name it; the links taken over the others.
    for (int a = 1; a <= PointCount; ++a)
        for (int b = a + 1; b <= PointCount; ++b)
            if (links.joins(a, b) && !taken.joins(a, b))
                paintLink(p, links, a, b, Ink, LineWidth);
    for (int a = 1; a <= PointCount; ++a)
        for (int b = a + 1; b <= PointCount; ++b)
            if (links.joins(a, b) && taken.joins(a, b))
                paintLink(p, links, a, b, TakenInk, TakenWidth);

    QFont font(QStringLiteral("DejaVu Sans"));
    // Slight hinting, as Debian's fonts are set up: the same pixels where the
    // font system would hint otherwise (Windows).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    for (int point = 1; point <= PointCount; ++point) {
        p.setPen(QPen(Ink, OutlineWidth));
        p.setBrush(QColor(255, 236, 40));
        p.drawEllipse(Centres[point], OvalRx, OvalRy);
        const QRectF box(Centres[point].x() - OvalRx, Centres[point].y() - OvalRy, 2 * OvalRx, 2 * OvalRy);
        p.drawText(box, Qt::AlignCenter, QString::number(point));
    }
}

QImage drawRoute(const RouteLinks &links, const RouteLinks &taken, qreal ratio)
{
    QImage image(qRound(DrawingWidth * ratio), qRound(DrawingHeight * ratio), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.scale(ratio, ratio);
        paintRoute(p, links, taken);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage drawRoute(std::span<const GridCell> cells)
{
    return drawRoute(LinksOf(cells));
}

} // namespace drawing::route
