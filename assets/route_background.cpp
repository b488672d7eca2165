// The route lab's background: a sunflower field under a blue sky with white
// clouds, one large flower head at the right. It stands for a photograph of
// 1600 x 1200 that the window shows from (-448, -48); only the part the picture
// control can ever show exists, its top-left 1241 x 697 pixels. The window's own
// cut-out (x 448..1236, y 48..533) is where the detail is: the text drawn over it
// (the result lines, the point captions) falls on the deep sky, the dark tree
// line and the green of the leaves, not on yellow.

#include "asset_registry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int Width = 1241;
constexpr int Height = 697;
constexpr qreal Horizon = 346;

// A small fixed-seed generator: the picture comes out the same on every build.
class Dice
{
public:
    explicit Dice(std::uint32_t seed) : m_state(seed) {}
    qreal unit()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / qreal(1u << 24);
    }
    qreal range(qreal low, qreal high) { return low + (high - low) * unit(); }

private:
    std::uint32_t m_state;
};

void drawSky(QPainter &p)
{
    QLinearGradient sky(0, 0, 0, Horizon);
    sky.setColorAt(0.0, QColor(18, 66, 156));
    sky.setColorAt(0.6, QColor(38, 104, 190));
    sky.setColorAt(1.0, QColor(66, 134, 204));
    p.fillRect(QRectF(0, 0, Width, Horizon + 20), sky);
}

void drawCloud(QPainter &p, Dice &dice, QPointF centre, qreal size, qreal flatness)
{
    // A cumulus: overlapping puffs, sunlit white on top, grey-blue underneath.
    QPainterPath cloud;
    const int puffs = 7 + int(dice.unit() * 5);
    for (int i = 0; i < puffs; ++i) {
        const qreal t = (i + 0.5) / puffs;
        const qreal x = centre.x() + (t - 0.5) * size * 2.2;
        const qreal hump = std::sin(t * std::numbers::pi);
        const qreal r = size * (0.28 + 0.32 * hump) * dice.range(0.8, 1.15);
        const qreal y = centre.y() - hump * size * 0.35 * flatness + dice.range(-0.06, 0.06) * size;
        cloud.addEllipse(QPointF(x, y), r, r * flatness);
    }
    cloud.addRoundedRect(QRectF(centre.x() - size * 1.1, centre.y() - size * 0.1, size * 2.2, size * 0.35 * flatness),
                         size * 0.15, size * 0.15);
    cloud.setFillRule(Qt::WindingFill);
    const QRectF box = cloud.boundingRect();
    QLinearGradient shade(0, box.top(), 0, box.bottom());
    shade.setColorAt(0.0, QColor(255, 255, 255));
    shade.setColorAt(0.55, QColor(244, 247, 252));
    shade.setColorAt(1.0, QColor(176, 194, 218));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(cloud.simplified());
}

void drawClouds(QPainter &p)
{
    Dice dice(7);
    struct Cloud { qreal x, y, size, flatness; };
    // Photo coordinates; the window's cut-out starts at (448, 48).
    // None lies behind the result lines (x 752..940, y 224..350): they are yellow
    // and need the deep blue.
    const Cloud clouds[] = {
        {470, 70, 60, 0.8},   {860, 112, 80, 0.75}, {1010, 58, 46, 0.7}, {520, 300, 50, 0.4},
        {690, 40, 34, 0.6},   {1160, 160, 70, 0.6}, {300, 150, 70, 0.7}, {1040, 318, 44, 0.4},
    };
    for (const Cloud &c : clouds)
        drawCloud(p, dice, QPointF(c.x, c.y), c.size, c.flatness);
}

void drawTreeLine(QPainter &p)
{
    // A distant line of trees along the horizon, bluish with the distance.
    Dice dice(11);
    QPainterPath trees;
    trees.moveTo(0, Horizon + 14);
    for (qreal x = 0; x <= Width + 20; x += 14) {
        const qreal top = Horizon - 6 - 10 * std::abs(std::sin(x / 97.0)) - dice.range(0, 7);
        trees.lineTo(x, top);
        trees.quadTo(x + 7, top - dice.range(2, 6), x + 14, top + dice.range(-2, 3));
    }
    trees.lineTo(Width + 20, Horizon + 14);
    trees.closeSubpath();
    QLinearGradient shade(0, Horizon - 30, 0, Horizon + 14);
    shade.setColorAt(0, QColor(44, 84, 82));
    shade.setColorAt(1, QColor(30, 62, 48));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(trees);
}

void drawField(QPainter &p)
{
    QLinearGradient ground(0, Horizon, 0, Height);
    ground.setColorAt(0.0, QColor(36, 70, 32));
    ground.setColorAt(0.4, QColor(30, 74, 26));
    ground.setColorAt(1.0, QColor(18, 50, 16));
    p.fillRect(QRectF(0, Horizon + 8, Width, Height - Horizon), ground);
}

void drawSmallSunflower(QPainter &p, Dice &dice, QPointF at, qreal r, qreal depth)
{
    const qreal facing = 0.14 + 0.5 * depth * depth;
    // Stem and a leaf or two, then the head (most heads of a field turn towards
    // the sun, so some are seen from behind, green).
    p.setPen(QPen(QColor(34, 78, 24), std::max<qreal>(1.0, r * 0.18)));
    p.drawLine(at, at + QPointF(dice.range(-0.2, 0.2) * r, r * 3.2));
    p.setPen(Qt::NoPen);
    for (int side : {-1, 1}) {
        if (dice.unit() < 0.35)
            continue;
        QPainterPath leaf;
        const QPointF base = at + QPointF(0, r * dice.range(1.2, 2.4));
        const QPointF tip = base + QPointF(side * r * dice.range(1.3, 2.0), r * dice.range(-0.2, 0.5));
        leaf.moveTo(base);
        leaf.quadTo(QPointF((base.x() + tip.x()) / 2, base.y() - r * 0.7), tip);
        leaf.quadTo(QPointF((base.x() + tip.x()) / 2, base.y() + r * 0.5), base);
        p.setBrush(QColor(40 + int(dice.unit() * 25), 96 + int(dice.unit() * 35), 30));
        p.drawPath(leaf);
    }
    if (dice.unit() > facing) {
        p.setBrush(QColor(58, 104, 34));
        p.drawEllipse(at, r * 0.9, r * 0.75);
        return;
    }
    // Far heads fade towards the green of the field.
    const qreal fade = std::clamp(0.55 - depth, 0.0, 0.5);
    p.setBrush(QColor(int(236 - 60 * fade), int(176 + dice.unit() * 40 - 40 * fade), int(18 + 20 * fade)));
    p.drawEllipse(at, r, r * 0.8);
    p.setBrush(QColor(84, 48, 16));
    p.drawEllipse(at, r * 0.45, r * 0.36);
}

void drawFieldFlowers(QPainter &p)
{
    Dice dice(23);
    // Rows from the horizon to the foreground, far ones first; heads grow with
    // nearness. Fewer, larger heads in front; far off most heads are turned away,
    // so the field behind the captions is mostly green.
    for (qreal y = Horizon + 14; y < Height + 40;) {
        const qreal depth = (y - Horizon) / (Height - Horizon);
        const qreal r = 2.0 + depth * depth * 26;
        const qreal spacing = r * dice.range(3.2, 4.6);
        for (qreal x = -20 + dice.range(0, spacing); x < Width + 20; x += spacing * dice.range(0.8, 1.3))
            drawSmallSunflower(p, dice, QPointF(x, y + dice.range(-r, r) * 0.5), r, depth);
        y += std::max<qreal>(4.0, r * 1.3);
    }
}

void drawBigSunflower(QPainter &p)
{
    const QPointF centre(1230, 400);
    const qreal outer = 330;
    const qreal disc = 150;

    // Petals: two rings, the back ring darker and offset by half a petal.
    for (int ring = 0; ring < 2; ++ring) {
        const int petals = 30;
        const qreal offset = ring == 0 ? 0.5 : 0.0;
        for (int i = 0; i < petals; ++i) {
            const qreal angle = (i + offset) * 360.0 / petals + (i % 3) * 2.0;
            const qreal length = (outer - disc * 0.85) * (ring == 0 ? 1.0 : 0.9) * (0.92 + 0.08 * ((i * 7) % 5) / 4.0);
            p.save();
            p.translate(centre);
            p.rotate(angle);
            QPainterPath petal;
            const qreal base = disc * 0.85;
            const qreal half = ring == 0 ? 27 : 24;
            petal.moveTo(base, -half * 0.55);
            petal.cubicTo(base + length * 0.35, -half * 1.15, base + length * 0.8, -half * 0.7, base + length, 0);
            petal.cubicTo(base + length * 0.8, half * 0.7, base + length * 0.35, half * 1.15, base, half * 0.55);
            petal.closeSubpath();
            QLinearGradient tone(base, 0, base + length, 0);
            if (ring == 0) {
                tone.setColorAt(0, QColor(214, 128, 10));
                tone.setColorAt(0.5, QColor(244, 186, 20));
                tone.setColorAt(1, QColor(252, 214, 60));
            } else {
                tone.setColorAt(0, QColor(232, 150, 12));
                tone.setColorAt(0.5, QColor(252, 204, 30));
                tone.setColorAt(1, QColor(255, 226, 84));
            }
            p.setPen(QPen(QColor(170, 110, 10, 150), 1.2));
            p.setBrush(tone);
            p.drawPath(petal);
            // The midrib.
            p.setPen(QPen(QColor(200, 130, 10, 110), 1.5));
            p.drawLine(QPointF(base + 6, 0), QPointF(base + length * 0.8, 0));
            p.restore();
        }
    }

    // The disc: dark brown, lighter towards its rim, seeds along golden-angle spirals.
    QRadialGradient brown(centre, disc);
    brown.setColorAt(0.0, QColor(52, 30, 12));
    brown.setColorAt(0.75, QColor(76, 44, 16));
    brown.setColorAt(1.0, QColor(120, 74, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(brown);
    p.drawEllipse(centre, disc, disc);
    const qreal golden = std::numbers::pi * (3.0 - std::sqrt(5.0));
    const int seeds = 1400;
    for (int n = 1; n <= seeds; ++n) {
        const qreal rr = disc * 0.96 * std::sqrt(n / qreal(seeds));
        const qreal a = n * golden;
        const QPointF at = centre + QPointF(rr * std::cos(a), rr * std::sin(a));
        const qreal rim = rr / disc;
        const int shade = 60 + int(50 * rim) + (n % 3) * 10;
        p.setBrush(QColor(shade + 20, shade - 10, 14));
        p.drawEllipse(at, 2.0 + rim * 1.3, 2.0 + rim * 1.3);
    }
    // Florets opening at the rim.
    for (int n = 0; n < 90; ++n) {
        const qreal a = n * 2 * std::numbers::pi / 90;
        const QPointF at = centre + QPointF((disc - 4) * std::cos(a), (disc - 4) * std::sin(a));
        p.setBrush(QColor(196, 140, 20));
        p.drawEllipse(at, 3.2, 3.2);
    }
}

void drawLight(QPainter &p)
{
    // Sunlight from the upper left, and a little depth at the bottom.
    QRadialGradient light(QPointF(420, -80), 620);
    light.setColorAt(0, QColor(255, 255, 240, 55));
    light.setColorAt(1, QColor(255, 255, 240, 0));
    p.fillRect(QRectF(0, 0, Width, Height), light);
    QLinearGradient dusk(0, Height - 160, 0, Height);
    dusk.setColorAt(0, QColor(0, 0, 0, 0));
    dusk.setColorAt(1, QColor(0, 20, 0, 70));
    p.fillRect(QRectF(0, Height - 160, Width, 160), dusk);
}

void paint(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    drawSky(p);
    drawClouds(p);
    drawTreeLine(p);
    drawField(p);
    drawFieldFlowers(p);
    drawBigSunflower(p);
    drawLight(p);
}

} // namespace

LABWORKS_PAINTED_ASSET(route_background, "route_background.png", Width, Height, paint);
