// The route lab's drawing (227 x 120), drawn from DefaultRoute.

#include "route_drawing.h"

#include "asset_registry.h"

#include <QPainter>

#include <set>
#include <utility>

namespace assets::route {

namespace {
// Indexed directly by point number. A larger PointCount would still compile, but leave the added
// points at (0, 0).
constexpr QPointF Centres[PointCount + 1] = {
    {0, 0},                        // unused: points count from 1
    {113.5, 17}, {203, 53}, {24, 53}, {63, 99}, {164, 99},
};
// Radii, not diameters: each oval measures 30 x 23.
constexpr qreal OvalRx = 15;
constexpr qreal OvalRy = 11.5;
} // namespace

QPointF pointCentre(int point)
{
    // A number outside the table gives (0, 0) instead of reading past its end.
    return point >= 1 && point <= PointCount ? Centres[point] : QPointF();
}

QImage drawRoute(std::span<const GridCell> cells)
{
    // The lambda copies the span, not the cells, so the caller's cells must stay alive while it
    // paints.
    return paintScaled(DrawingWidth, DrawingHeight, 1.0, [cells](QPainter &p) { paintRoute(p, cells); });
}

void paintRoute(QPainter &p, std::span<const GridCell> cells)
{
    p.fillRect(QRect(0, 0, DrawingWidth, DrawingHeight), QColor(196, 228, 250));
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
    // Slight hinting, as Debian's fonts are set up: the same pixels where the
    // font system would hint otherwise (Windows).
    font.setHintingPreference(QFont::PreferVerticalHinting);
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
}

} // namespace assets::route

namespace {
void paint(QPainter &p) { assets::route::paintRoute(p, DefaultRoute); }
} // namespace

LABWORKS_PAINTED_ASSET(route_drawing, "route_drawing.png", assets::route::DrawingWidth, assets::route::DrawingHeight,
                       paint);
