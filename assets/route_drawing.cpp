// The route lab's drawing (227 x 120), drawn from DefaultRoute.

#include "route_drawing.h"

#include "asset_registry.h"

#include <QPainter>

#include <set>
#include <utility>

namespace assets::route {

namespace {
constexpr QPointF Centres[PointCount + 1] = {
    {0, 0},                        // unused: points count from 1
    {113.5, 17}, {203, 53}, {24, 53}, {63, 99}, {164, 99},
};
constexpr qreal OvalRx = 15;
constexpr qreal OvalRy = 11.5;
} // namespace

QPointF pointCentre(int point)
{
    return point >= 1 && point <= PointCount ? Centres[point] : QPointF();
}

QImage drawRoute(std::span<const GridCell> cells)
{
    QImage image(DrawingWidth, DrawingHeight, QImage::Format_RGB32);
    image.fill(QColor(196, 228, 250));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A link is drawn once, whichever way and however often the cells name it.
    std::set<std::pair<int, int>> links;
    for (const GridCell &cell : cells) {
        const bool onRoute = cell.column >= 1 && cell.column <= PointCount && cell.row >= 1
                             && cell.row <= PointCount;
        if (onRoute && cell.column != cell.row)
            links.emplace(std::min(cell.column, cell.row), std::max(cell.column, cell.row));
    }
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (const auto &[a, b] : links)
        p.drawLine(Centres[a], Centres[b]);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    for (int point = 1; point <= PointCount; ++point) {
        p.setPen(QPen(Qt::black, 1.4));
        p.setBrush(QColor(255, 236, 40));
        p.drawEllipse(Centres[point], OvalRx, OvalRy);
        const QRectF box(Centres[point].x() - OvalRx, Centres[point].y() - OvalRy, 2 * OvalRx, 2 * OvalRy);
        p.drawText(box, Qt::AlignCenter, QString::number(point));
    }
    return image;
}

} // namespace assets::route

namespace {
QImage draw() { return assets::route::drawRoute(DefaultRoute); }
} // namespace

LABWORKS_IMAGE_ASSET(route_drawing, "route_drawing.png", "PNG", draw);
