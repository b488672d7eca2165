// The photograph at the bottom of the combinatorics window, drawn as an
// illustration: a black passenger car seen from the front, parked on an asphalt
// lot strewn with fallen leaves, autumn trees behind it under an overcast sky.
// 630 x 421, the size the window's design leaves for it.
//
// Everything random comes from one fixed-seed generator, so every build draws
// the same picture.

#include "asset_registry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace {

constexpr int kWidth = 630;
constexpr int kHeight = 421;
constexpr qreal kHorizon = 182; // eye level, a little above the car's roof
constexpr qreal kVanishX = 315;
constexpr qreal kKerb = 206;    // where the lot meets the verge

// Own uniform mapping of the generator's raw output: the standard distributions
// may differ between library versions, the engine does not.
class Dice
{
public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}
    qreal uniform(qreal from, qreal to) { return from + (to - from) * (qreal(m_engine()) / 4294967296.0); }
    int below(int n) { return int(uniform(0, n)); }
    bool chance(qreal p) { return uniform(0, 1) < p; }

private:
    std::mt19937 m_engine;
};

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

//! A gradient from \a from to \a to through \a stops.
QLinearGradient linear(QPointF from, QPointF to, std::initializer_list<QGradientStop> stops)
{
    QLinearGradient gradient(from, to);
    for (const QGradientStop &stop : stops)
        gradient.setColorAt(stop.first, stop.second);
    return gradient;
}

//! A gradient from \a top down to \a bottom through \a stops.
QLinearGradient downwards(qreal top, qreal bottom, std::initializer_list<QGradientStop> stops)
{
    return linear({0, top}, {0, bottom}, stops);
}

// Autumn foliage, from deep red through orange to yellow, with a little green
// that has not turned yet.
QColor foliage(Dice &dice)
{
    static const QColor palette[] = {
        QColor(178, 58, 24),  QColor(204, 86, 22),  QColor(226, 128, 30), QColor(236, 168, 46),
        QColor(222, 190, 70), QColor(196, 150, 40), QColor(150, 70, 30),  QColor(128, 140, 52),
    };
    const QColor base = palette[dice.below(int(std::size(palette)))];
    return base.lighter(int(dice.uniform(85, 118)));
}

QColor fallenLeaf(Dice &dice)
{
    static const QColor palette[] = {
        QColor(196, 92, 30),  QColor(214, 140, 42), QColor(224, 178, 60), QColor(160, 84, 36),
        QColor(120, 64, 34),  QColor(186, 60, 32),  QColor(200, 160, 90),
    };
    return palette[dice.below(int(std::size(palette)))].darker(int(dice.uniform(95, 125)));
}

//! A single leaf around the origin, one unit long.
QPainterPath leafShape()
{
    QPainterPath leaf;
    leaf.moveTo(-0.5, 0);
    leaf.cubicTo(-0.3, -0.28, 0.25, -0.3, 0.5, 0);
    leaf.cubicTo(0.25, 0.3, -0.3, 0.28, -0.5, 0);
    return leaf;
}

//! Leaves lying on the ground at \a at, foreshortened by the view.
void drawLyingLeaf(QPainter &p, Dice &dice, QPointF at, qreal size)
{
    static const QPainterPath leaf = leafShape();
    p.save();
    p.translate(at);
    p.scale(1, 0.42 + 0.2 * (at.y() - kKerb) / (kHeight - kKerb));
    p.rotate(dice.uniform(0, 360));
    p.scale(size, size * dice.uniform(0.8, 1.1));
    const QColor colour = fallenLeaf(dice);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(leaf);
    p.setPen(QPen(colour.darker(140), 0.06));
    p.drawLine(QPointF(-0.5, 0), QPointF(0.45, 0));
    p.restore();
}

void drawSky(QPainter &p)
{
    const QLinearGradient sky = downwards(0, kHorizon, {{0, QColor(178, 190, 200)}, {1, QColor(222, 220, 210)}});
    p.fillRect(QRectF(0, 0, kWidth, kHorizon + 10), sky);
}

void drawCanopy(QPainter &p, Dice &dice, QPointF centre, qreal rx, qreal ry, qreal haze)
{
    const QColor hazeColour(200, 198, 190);
    // Clumps of small leaves with sky between them; clumps towards the lower
    // right are in the crown's own shadow.
    const int clumps = std::max(4, int(rx * ry / 130));
    p.setPen(Qt::NoPen);
    for (int c = 0; c < clumps; ++c) {
        const qreal a = dice.uniform(0, 2 * std::numbers::pi);
        const qreal r = std::sqrt(dice.uniform(0, 1));
        const QPointF clump(centre.x() + std::cos(a) * r * rx * 0.9, centre.y() + std::sin(a) * r * ry * 0.9);
        const qreal shade = ((clump.x() - centre.x()) / rx + (clump.y() - centre.y()) / ry + 2) / 4; // 0 lit, 1 dark
        const qreal radius = dice.uniform(11, 21) * (1 - haze * 0.4);
        const QColor clumpColour = foliage(dice);
        const int leaves = int(radius * radius / 3.5);
        for (int i = 0; i < leaves; ++i) {
            const qreal la = dice.uniform(0, 2 * std::numbers::pi);
            const qreal lr = std::sqrt(dice.uniform(0, 1)) * radius;
            const QPointF at(clump.x() + std::cos(la) * lr, clump.y() + std::sin(la) * lr * 0.85);
            // Leaves deeper in the clump and lower down are darker.
            QColor colour = dice.chance(0.25) ? foliage(dice) : clumpColour;
            colour = colour.darker(int(100 + 70 * shade + 40 * (lr / radius) * (la > 0 && la < std::numbers::pi)));
            colour = mix(colour, hazeColour, haze);
            const qreal size = dice.uniform(1.6, 3.6) * (1 - haze * 0.45);
            p.setBrush(withAlpha(colour, 235));
            p.drawEllipse(at, size, size * dice.uniform(0.55, 0.9));
        }
    }
}

void drawTrunk(QPainter &p, Dice &dice, qreal x, qreal top, qreal bottom, qreal width, qreal haze)
{
    const QColor bark = mix(QColor(58, 44, 36), QColor(190, 186, 178), haze);
    p.setPen(Qt::NoPen);
    p.setBrush(bark);
    QPainterPath trunk;
    trunk.moveTo(x - width / 2, bottom);
    trunk.cubicTo(x - width * 0.45, bottom - (bottom - top) * 0.5, x - width * 0.3, top + 10, x - width * 0.2, top);
    trunk.lineTo(x + width * 0.2, top);
    trunk.cubicTo(x + width * 0.3, top + 10, x + width * 0.45, bottom - (bottom - top) * 0.5, x + width / 2, bottom);
    trunk.closeSubpath();
    p.drawPath(trunk);
    // A few branches reaching into the crown.
    p.setPen(QPen(bark, std::max<qreal>(1.2, width * 0.22), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const qreal startY = top + dice.uniform(0, (bottom - top) * 0.35);
        const qreal side = i % 2 == 0 ? -1 : 1;
        p.drawLine(QPointF(x, startY),
                   QPointF(x + side * dice.uniform(14, 40), startY - dice.uniform(14, 38)));
    }
}

void drawTrees(QPainter &p, Dice &dice)
{
    // Far row: small, hazy, along the horizon.
    for (qreal x = -20; x < kWidth + 20; x += dice.uniform(28, 46)) {
        const qreal y = kHorizon - dice.uniform(12, 30);
        drawTrunk(p, dice, x, y, kHorizon + 8, 4, 0.6);
        drawCanopy(p, dice, QPointF(x, y - 6), dice.uniform(22, 32), dice.uniform(20, 30), 0.55);
    }
    // Near row: big crowns that fill the top of the picture.
    struct Tree {
        qreal x, crownY, rx, ry, trunkWidth;
    };
    const Tree trees[] = {
        {30, 60, 95, 85, 16},   {150, 40, 85, 80, 13},  {262, 30, 80, 70, 11},
        {372, 35, 85, 72, 12},  {480, 45, 90, 82, 14},  {600, 55, 95, 90, 17},
    };
    for (const Tree &t : trees)
        drawTrunk(p, dice, t.x + dice.uniform(-6, 6), t.crownY + t.ry * 0.3, kKerb - 8, t.trunkWidth, 0.0);
    for (const Tree &t : trees)
        drawCanopy(p, dice, QPointF(t.x, t.crownY), t.rx, t.ry, 0.0);
}

void drawVerge(QPainter &p, Dice &dice)
{
    // Grass strip and the kerb stones between the trees and the lot.
    const QLinearGradient grass = downwards(kHorizon, kKerb, {{0, QColor(120, 118, 72)}, {1, QColor(88, 92, 48)}});
    p.fillRect(QRectF(0, kHorizon + 4, kWidth, kKerb - kHorizon - 4), grass);
    for (int i = 0; i < 420; ++i) {
        const QPointF at(dice.uniform(0, kWidth), dice.uniform(kHorizon + 6, kKerb - 3));
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(fallenLeaf(dice), 230));
        p.drawEllipse(at, dice.uniform(1.0, 2.4), dice.uniform(0.6, 1.2));
    }
    const QLinearGradient kerb = downwards(kKerb - 4, kKerb + 2, {
        {0, QColor(176, 174, 166)}, {1, QColor(120, 118, 112)}});
    p.fillRect(QRectF(0, kKerb - 4, kWidth, 6), kerb);
    p.setPen(QPen(QColor(96, 94, 90), 1));
    for (qreal x = 14; x < kWidth; x += 46)
        p.drawLine(QPointF(x, kKerb - 4), QPointF(x, kKerb + 2));
}

// A cheap deterministic hash for per-pixel grain.
std::uint32_t hash(std::uint32_t x, std::uint32_t y)
{
    std::uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

void drawAsphalt(QPainter &p)
{
    // Lighter and bluer far away, darker close by, with fine grain and the odd
    // lighter stone. The grain is one per device pixel, so the picture drawn at
    // twice the resolution gets a finer grain, as a sharper photograph would; the
    // shading and the tar patches follow design coordinates.
    const qreal scale = p.worldTransform().m11();
    const int top = qRound((kKerb + 2) * scale);
    const int width = qRound(kWidth * scale);
    QImage ground(width, qRound(kHeight * scale) - top, QImage::Format_RGB32);
    for (int row = 0; row < ground.height(); ++row) {
        const int y = top + row; // device pixels
        const qreal designY = y / scale;
        const qreal depth = (designY - kKerb) / (kHeight - kKerb);
        const QColor base = mix(QColor(112, 114, 118), QColor(64, 64, 66), std::pow(depth, 0.7));
        auto *line = reinterpret_cast<QRgb *>(ground.scanLine(row));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t h = hash(std::uint32_t(x), std::uint32_t(y));
            int grain = int(h % 25) - 12;
            if (h % 97 == 0)
                grain += 40;
            // Broad, faint patches of older and newer tar.
            const qreal designX = x / scale;
            const qreal patch = std::sin(designX * 0.021 + designY * 0.013) * std::cos(designX * 0.007 - designY * 0.031);
            grain += int(patch * 8);
            line[x] = qRgb(std::clamp(base.red() + grain, 0, 255), std::clamp(base.green() + grain, 0, 255),
                           std::clamp(base.blue() + grain + 1, 0, 255));
        }
    }
    p.save();
    p.resetTransform(); // the grain is placed pixel for pixel on the device
    p.drawImage(0, top, ground);
    p.restore();
}

//! A point on the ground: the line from the vanishing point through (xAtBottom,
//! bottom edge), at height \a y.
QPointF groundPoint(qreal xAtBottom, qreal y)
{
    const qreal t = (y - kHorizon) / (kHeight - kHorizon);
    return QPointF(kVanishX + (xAtBottom - kVanishX) * t, y);
}

void drawParkingLines(QPainter &p)
{
    const QColor paint(226, 224, 212, 150);
    const qreal far = kKerb + 14;
    // The stall's back line, then the dividers running towards the viewer.
    p.setPen(Qt::NoPen);
    p.setBrush(paint);
    p.drawPolygon(QPolygonF({groundPoint(-700, far), groundPoint(1330, far), groundPoint(1330, far + 2.5),
                             groundPoint(-700, far + 2.5)}));
    for (qreal xb : {-260.0, 40.0, 590.0, 890.0}) {
        const qreal half = 7;
        p.drawPolygon(QPolygonF({groundPoint(xb - half, far), groundPoint(xb + half, far),
                                 groundPoint(xb + half, kHeight), groundPoint(xb - half, kHeight)}));
    }
}

void drawLeavesOnGround(QPainter &p, Dice &dice, int count)
{
    for (int i = 0; i < count; ++i) {
        // More of them near the kerb and at the sides, where the wind leaves them.
        const qreal depth = std::pow(dice.uniform(0, 1), 1.3);
        const qreal y = kKerb + 3 + depth * (kHeight - kKerb);
        qreal x = dice.uniform(-10, kWidth + 10);
        if (dice.chance(0.35))
            x = dice.chance(0.5) ? dice.uniform(-10, 150) : dice.uniform(480, kWidth + 10);
        const qreal size = 5 + 13 * ((y - kKerb) / (kHeight - kKerb));
        drawLyingLeaf(p, dice, QPointF(x, y), size * dice.uniform(0.7, 1.25));
    }
}

// --- the car, in its own coordinates: centre line x = 315, tyres on y = 372 ---

void drawShadow(QPainter &p)
{
    QRadialGradient shade(QPointF(315, 364), 200);
    shade.setColorAt(0, QColor(10, 10, 12, 230));
    shade.setColorAt(0.75, QColor(10, 10, 12, 170));
    shade.setColorAt(1, QColor(10, 10, 12, 0));
    p.save();
    p.translate(315, 364);
    p.scale(1, 0.1);
    p.translate(-315, -364);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QPointF(315, 364), 200, 200);
    p.restore();
}

void drawTyres(QPainter &p)
{
    for (qreal x : {176.0, 418.0}) {
        const QLinearGradient rubber = linear({x, 0}, {x + 36, 0}, {
            {0, QColor(16, 16, 17)}, {0.5, QColor(34, 34, 36)}, {1, QColor(12, 12, 13)}});
        p.setPen(Qt::NoPen);
        p.setBrush(rubber);
        p.drawRoundedRect(QRectF(x, 318, 36, 55), 7, 7);
        p.setPen(QPen(QColor(48, 48, 50), 1));
        for (qreal y = 330; y < 370; y += 6)
            p.drawLine(QPointF(x + 6, y), QPointF(x + 30, y));
    }
}

QPainterPath bodyOutline()
{
    QPainterPath body;
    body.moveTo(172, 352);
    body.quadTo(164, 330, 166, 300);
    body.quadTo(168, 272, 182, 256);
    body.quadTo(196, 242, 222, 234);
    body.lineTo(408, 234);
    body.quadTo(434, 242, 448, 256);
    body.quadTo(462, 272, 464, 300);
    body.quadTo(466, 330, 458, 352);
    body.quadTo(440, 358, 410, 358);
    body.lineTo(220, 358);
    body.quadTo(190, 358, 172, 352);
    body.closeSubpath();
    return body;
}

void drawBody(QPainter &p)
{
    const QPainterPath body = bodyOutline();
    // At 0.72 the bumper's rounded edge catches the sky.
    const QLinearGradient paint = downwards(234, 358, {
        {0, QColor(46, 50, 56)}, {0.18, QColor(20, 22, 25)}, {0.55, QColor(12, 13, 15)},
        {0.72, QColor(34, 37, 42)}, {0.8, QColor(12, 13, 15)}, {1, QColor(6, 6, 7)}});
    p.setPen(Qt::NoPen);
    p.setBrush(paint);
    p.drawPath(body);

    // Fenders curve away at the sides: darker edges.
    const QLinearGradient sides = linear({166, 0}, {464, 0}, {
        {0, QColor(0, 0, 0, 170)}, {0.12, QColor(0, 0, 0, 0)}, {0.88, QColor(0, 0, 0, 0)},
        {1, QColor(0, 0, 0, 170)}});
    p.setBrush(sides);
    p.drawPath(body);

    // The fenders' upper curves and the bumper's crease catch the light.
    p.setBrush(Qt::NoBrush);
    QPainterPath shoulders;
    shoulders.moveTo(169, 300);
    shoulders.quadTo(171, 270, 185, 255);
    shoulders.quadTo(199, 242, 224, 236);
    shoulders.moveTo(461, 300);
    shoulders.quadTo(459, 270, 445, 255);
    shoulders.quadTo(431, 242, 406, 236);
    p.setPen(QPen(QColor(150, 156, 166, 130), 1.6));
    p.drawPath(shoulders);
    QPainterPath crease;
    crease.moveTo(172, 320);
    crease.quadTo(315, 330, 458, 320);
    p.setPen(QPen(QColor(96, 102, 110, 120), 1.2));
    p.drawPath(crease);
    p.setPen(Qt::NoPen);

    // The hood, sloping away from the viewer, mirrors the sky and the crowns.
    QPainterPath hood;
    hood.moveTo(222, 235);
    hood.lineTo(408, 235);
    hood.quadTo(430, 244, 440, 258);
    hood.quadTo(315, 268, 190, 258);
    hood.quadTo(200, 244, 222, 235);
    const QLinearGradient sheen = downwards(235, 262, {
        {0, QColor(92, 98, 106)}, {0.35, QColor(40, 44, 50)}, {1, QColor(16, 18, 21)}});
    p.setBrush(sheen);
    p.drawPath(hood);
    p.save();
    p.setClipPath(hood);
    p.setBrush(QColor(200, 110, 40, 46));
    p.drawEllipse(QPointF(260, 238), 50, 7);
    p.drawEllipse(QPointF(380, 239), 42, 6);
    p.setPen(QPen(QColor(120, 126, 134, 90), 1.2));
    p.drawLine(QPointF(282, 236), QPointF(270, 262));
    p.drawLine(QPointF(348, 236), QPointF(360, 262));
    p.restore();
}

//! An outline symmetric about the picture's middle (the car's), narrowing upwards: from the
//! bottom corner on the left up its side to \a shoulder, rounded over \a control
//! into the top edge at \a top, and the same mirrored on the right.
QPainterPath carPane(QPointF bottom, QPointF shoulder, QPointF control, QPointF top)
{
    const auto mirrored = [](QPointF at) { return QPointF(kWidth - at.x(), at.y()); };
    QPainterPath pane;
    pane.moveTo(bottom);
    pane.lineTo(shoulder);
    pane.quadTo(control, top);
    pane.lineTo(mirrored(top));
    pane.quadTo(mirrored(control), mirrored(shoulder));
    pane.lineTo(mirrored(bottom));
    pane.closeSubpath();
    return pane;
}

void drawGreenhouse(QPainter &p)
{
    // Pillars and roof.
    const QPainterPath frame = carPane({218, 236}, {246, 164}, {250, 156}, {262, 155});
    p.setPen(Qt::NoPen);
    p.setBrush(downwards(155, 236, {{0, QColor(58, 62, 68)}, {0.06, QColor(18, 19, 22)}, {1, QColor(10, 11, 13)}}));
    p.drawPath(frame);

    // The windscreen: dark glass with the sky and the autumn crowns reflected.
    const QPainterPath glass = carPane({230, 232}, {254, 168}, {257, 163}, {264, 163});
    p.setBrush(downwards(163, 232, {{0, QColor(70, 80, 92)}, {0.5, QColor(34, 42, 52)}, {1, QColor(20, 24, 30)}}));
    p.drawPath(glass);
    p.save();
    p.setClipPath(glass);
    Dice dice(7);
    for (int i = 0; i < 40; ++i) {
        QColor c = foliage(dice);
        c.setAlpha(70);
        p.setBrush(c);
        p.drawEllipse(QPointF(dice.uniform(240, 390), dice.uniform(160, 190)), dice.uniform(6, 14),
                      dice.uniform(4, 9));
    }
    const QLinearGradient glare = linear({250, 160}, {330, 232}, {
        {0, QColor(255, 255, 255, 0)}, {0.45, QColor(255, 255, 255, 0)}, {0.5, QColor(230, 236, 244, 70)},
        {0.62, QColor(230, 236, 244, 40)}, {0.66, QColor(255, 255, 255, 0)}});
    p.setBrush(glare);
    p.drawPath(glass);
    // The dashboard's dark edge behind the glass, and the wipers at rest.
    p.setBrush(QColor(8, 9, 11, 200));
    p.drawRect(QRectF(220, 222, 190, 12));
    p.setPen(QPen(QColor(6, 6, 7), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(246, 230), QPointF(306, 224));
    p.drawLine(QPointF(318, 230), QPointF(378, 224));
    p.restore();

    // Mirrors.
    for (int side : {-1, 1}) {
        QPainterPath mirror;
        const qreal x = 315 + side * 97;
        mirror.moveTo(x, 220);
        mirror.lineTo(x + side * 24, 214);
        mirror.quadTo(x + side * 30, 216, x + side * 29, 226);
        mirror.lineTo(x + side * 4, 232);
        mirror.closeSubpath();
        const QLinearGradient shell = downwards(214, 232, {
            {0, QColor(64, 68, 74)}, {0.3, QColor(18, 19, 22)}, {1, QColor(8, 8, 10)}});
        p.setPen(Qt::NoPen);
        p.setBrush(shell);
        p.drawPath(mirror);
    }
}

void drawHeadlight(QPainter &p, int side)
{
    // Drawn for the left lamp and mirrored for the right one.
    p.save();
    if (side > 0) {
        p.translate(630, 0);
        p.scale(-1, 1);
    }
    QPainterPath lamp;
    lamp.moveTo(184, 266);
    lamp.quadTo(210, 262, 252, 272);
    lamp.lineTo(248, 288);
    lamp.quadTo(214, 290, 190, 282);
    lamp.quadTo(182, 276, 184, 266);
    const QLinearGradient chrome = downwards(264, 290, {
        {0, QColor(214, 220, 228)}, {0.5, QColor(120, 128, 138)}, {1, QColor(60, 64, 70)}});
    p.setPen(QPen(QColor(20, 22, 24), 1.5));
    p.setBrush(chrome);
    p.drawPath(lamp);
    p.setPen(Qt::NoPen);
    QRadialGradient bulb(QPointF(228, 278), 10);
    bulb.setColorAt(0, QColor(255, 255, 255));
    bulb.setColorAt(0.6, QColor(214, 226, 240));
    bulb.setColorAt(1, QColor(140, 150, 164));
    p.setBrush(bulb);
    p.drawEllipse(QPointF(228, 278), 9, 8);
    p.setBrush(QColor(190, 200, 212));
    p.drawEllipse(QPointF(204, 276), 6, 5.5);
    // The daytime running strip along the lamp's lower edge.
    p.setPen(QPen(QColor(246, 250, 255), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(194, 284), QPointF(244, 286));
    p.restore();
}

void drawFront(QPainter &p)
{
    drawHeadlight(p, -1);
    drawHeadlight(p, 1);

    // Grille with chrome surround, slats and a round badge.
    QPainterPath grille;
    grille.moveTo(266, 272);
    grille.lineTo(364, 272);
    grille.quadTo(370, 272, 368, 278);
    grille.lineTo(360, 302);
    grille.quadTo(358, 306, 352, 306);
    grille.lineTo(278, 306);
    grille.quadTo(272, 306, 270, 302);
    grille.lineTo(262, 278);
    grille.quadTo(260, 272, 266, 272);
    p.setPen(QPen(QColor(150, 156, 164), 2));
    p.setBrush(QColor(8, 9, 10));
    p.drawPath(grille);
    p.save();
    p.setClipPath(grille);
    p.setPen(QPen(QColor(84, 90, 98), 1.4));
    for (qreal y = 278; y < 306; y += 6)
        p.drawLine(QPointF(258, y), QPointF(372, y));
    p.restore();
    QRadialGradient badge(QPointF(313, 287), 9);
    badge.setColorAt(0, QColor(236, 240, 246));
    badge.setColorAt(1, QColor(110, 116, 126));
    p.setPen(QPen(QColor(40, 42, 46), 1));
    p.setBrush(badge);
    p.drawEllipse(QPointF(315, 289), 9, 6);

    // Number plate: white, the blue national band on the left.
    const QRectF plate(280, 312, 70, 16);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(242, 242, 238));
    p.drawRect(plate);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 180));
    p.drawRect(QRectF(plate.left() + 0.5, plate.top() + 0.5, 8, plate.height() - 1));
    QFont plateFont;
    // Slight hinting, as Debian's fonts are set up: the same pixels where the
    // font system would hint otherwise (Windows).
    plateFont.setHintingPreference(QFont::PreferVerticalHinting);
    plateFont.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow"),
                           QStringLiteral("DejaVu Sans")});
    plateFont.setPixelSize(10);
    plateFont.setBold(true);
    p.setFont(plateFont);
    p.setPen(QColor(20, 20, 20));
    p.drawText(plate.adjusted(9, 0, 0, 0), Qt::AlignCenter, QStringLiteral("BC 7353 AK"));

    // Lower air intake with a mesh, and the fog lamps at its ends.
    QPainterPath intake;
    intake.moveTo(232, 334);
    intake.lineTo(398, 334);
    intake.lineTo(390, 350);
    intake.lineTo(240, 350);
    intake.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(5, 5, 6));
    p.drawPath(intake);
    p.save();
    p.setClipPath(intake);
    p.setPen(QPen(QColor(30, 32, 36), 1));
    for (qreal x = 220; x < 420; x += 7) {
        p.drawLine(QPointF(x, 334), QPointF(x + 16, 350));
        p.drawLine(QPointF(x + 16, 334), QPointF(x, 350));
    }
    p.restore();
    for (qreal x : {206.0, 424.0}) {
        p.setPen(QPen(QColor(30, 32, 36), 2));
        p.setBrush(QColor(150, 158, 168));
        p.drawEllipse(QPointF(x, 338), 7, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 240, 246));
        p.drawEllipse(QPointF(x - 1, 337), 3, 2.5);
    }
}

void drawCar(QPainter &p, Dice &dice)
{
    // The car is drawn at a convenient scale and enlarged about the ground
    // under its nose, so it stands where it is drawn.
    p.save();
    p.translate(315, 372);
    p.scale(1.12, 1.12);
    p.translate(-315, -372);
    drawShadow(p);
    drawTyres(p);
    drawBody(p);
    drawGreenhouse(p);
    drawFront(p);
    // A couple of leaves have settled on the hood and the roof.
    static const QPainterPath leaf = leafShape();
    for (QPointF at : {QPointF(262, 248), QPointF(352, 242), QPointF(300, 157)}) {
        p.save();
        p.translate(at);
        p.scale(1, 0.5);
        p.rotate(dice.uniform(0, 360));
        p.scale(9, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(fallenLeaf(dice));
        p.drawPath(leaf);
        p.restore();
    }
    p.restore();
}

void paint(QPainter &p)
{
    p.fillRect(QRect(0, 0, kWidth, kHeight), Qt::black);
    Dice dice(20231017);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    drawSky(p);
    drawTrees(p, dice);
    drawVerge(p, dice);
    p.restore();
    drawAsphalt(p);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawParkingLines(p);
    drawLeavesOnGround(p, dice, 900);
    drawCar(p, dice);
    // Leaves blown in front of the car, nearest the viewer.
    for (int i = 0; i < 60; ++i) {
        const qreal y = dice.uniform(380, kHeight + 4);
        drawLyingLeaf(p, dice, QPointF(dice.uniform(-10, kWidth + 10), y), dice.uniform(14, 22));
    }
}

} // namespace

LABWORKS_PAINTED_ASSET(car_photo, "car_photo.png", kWidth, kHeight, paint);
