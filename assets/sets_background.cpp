// The set operations lab's wallpaper: light-blue sweeping arcs and fine light
// rays on deep blue, with no text. The window shows it unscaled from 8 pixels
// above its client area, so only columns 0..857 and rows 0..463 are ever seen;
// that part is all that is drawn.

#include "asset_registry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

constexpr int Width = 858;
constexpr int Height = 464;

// A small fixed pseudo-random sequence, so every build draws the same picture.
class Sequence
{
public:
    explicit Sequence(quint32 seed) : m_state(seed) {}
    //! A value in [0, 1).
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 24);
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    quint32 m_state;
};

void drawBackground(QPainter &p)
{
    QLinearGradient deep(0, 0, Width * 0.35, Height);
    deep.setColorAt(0.0, QColor(4, 18, 64));
    deep.setColorAt(0.5, QColor(8, 34, 104));
    deep.setColorAt(1.0, QColor(3, 14, 52));
    p.fillRect(0, 0, Width, Height, deep);

    // A soft bloom where the rays come from, low on the left.
    QRadialGradient bloom(QPointF(150, 500), 520);
    bloom.setColorAt(0.0, QColor(70, 150, 255, 120));
    bloom.setColorAt(0.45, QColor(40, 110, 220, 40));
    bloom.setColorAt(1.0, QColor(20, 60, 160, 0));
    p.fillRect(0, 0, Width, Height, bloom);
}

void drawRays(QPainter &p)
{
    const QPointF origin(150, 520);
    Sequence random(0x5e75u);
    // The pen fades with the distance from the origin.
    QRadialGradient fade(origin, 1000);
    for (int i = 0; i < 90; ++i) {
        const double angle = random.between(-1.75, 0.1); // radians, up and to the right
        const double alpha = random.between(30, 95);
        const double width = random.next() < 0.85 ? 0.6 : 1.4;
        fade.setStops({});
        fade.setColorAt(0.0, QColor(210, 235, 255, int(alpha)));
        fade.setColorAt(random.between(0.5, 1.0), QColor(210, 235, 255, 0));
        p.setPen(QPen(QBrush(fade), width));
        p.drawLine(origin, origin + QPointF(std::cos(angle), std::sin(angle)) * 1100);
    }
}

//! One sweeping arc with a soft glow (a wide faint stroke under a narrow bright
//! one) that fades out towards both of its ends.
void drawGlowingCurve(QPainter &p, const QPainterPath &path, const QColor &colour, double width)
{
    p.setBrush(Qt::NoBrush);
    const struct {
        double widthFactor;
        double strength;
    } passes[] = {{6.0, 0.12}, {3.0, 0.25}, {1.0, 1.0}};
    for (const auto &pass : passes) {
        QLinearGradient along(path.pointAtPercent(0), path.pointAtPercent(1));
        QColor strong = colour, clear = colour;
        strong.setAlphaF(colour.alphaF() * pass.strength);
        clear.setAlpha(0);
        along.setColorAt(0.0, clear);
        along.setColorAt(0.3, strong);
        along.setColorAt(0.7, strong);
        along.setColorAt(1.0, clear);
        p.setPen(QPen(QBrush(along), width * pass.widthFactor, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
    }
}

void drawArcs(QPainter &p)
{
    // Broad arcs of large circles whose centres lie below the picture, so they
    // sweep across it from the lower left towards the upper right.
    const struct {
        QPointF centre;
        double radius, startDeg, spanDeg, width;
        QColor colour;
    } arcs[] = {
        {{520, 1180}, 1000, 95, 60, 5.0, QColor(120, 200, 255, 170)},
        {{560, 1220}, 1000, 100, 50, 2.0, QColor(170, 225, 255, 200)},
        {{420, 1060}, 820, 90, 75, 9.0, QColor(90, 170, 255, 120)},
        {{700, 1300}, 1040, 105, 45, 3.0, QColor(150, 210, 255, 150)},
        {{260, 900}, 760, 60, 70, 1.5, QColor(190, 235, 255, 190)},
        {{980, 820}, 700, 120, 60, 6.0, QColor(100, 180, 255, 110)},
        {{1020, 860}, 690, 118, 55, 1.6, QColor(180, 230, 255, 180)},
        {{-200, 700}, 900, 20, 45, 4.0, QColor(110, 190, 255, 130)},
    };
    for (const auto &a : arcs) {
        QPainterPath path;
        const QRectF box(a.centre.x() - a.radius, a.centre.y() - a.radius, 2 * a.radius, 2 * a.radius);
        path.arcMoveTo(box, a.startDeg);
        path.arcTo(box, a.startDeg, a.spanDeg);
        drawGlowingCurve(p, path, a.colour, a.width);
    }

    // Two ribbons: pairs of fine curves that swing through the middle.
    for (int ribbon = 0; ribbon < 2; ++ribbon) {
        for (int strand = 0; strand < 6; ++strand) {
            const double shift = strand * 7.0 + ribbon * 150.0;
            QPainterPath path;
            path.moveTo(-40, 380 - shift * 0.6);
            path.cubicTo(QPointF(220, 120 + shift), QPointF(560, 470 - shift * 0.8),
                         QPointF(900, 60 + shift * 0.5));
            drawGlowingCurve(p, path, QColor(160, 215, 255, 90 - strand * 10), 0.8);
        }
    }
}

void drawSparkles(QPainter &p)
{
    Sequence random(0xa11cu);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        const QPointF at(random.between(0, Width), random.between(0, Height));
        const double r = random.between(2, 9);
        QRadialGradient glow(at, r);
        glow.setColorAt(0, QColor(230, 245, 255, int(random.between(60, 170))));
        glow.setColorAt(1, QColor(230, 245, 255, 0));
        p.setBrush(glow);
        p.drawEllipse(at, r, r);
    }
}

void paint(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    drawBackground(p);
    drawRays(p);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    drawArcs(p);
    drawSparkles(p);
}

} // namespace

LABWORKS_PAINTED_ASSET(sets_background, "sets_background.png", Width, Height, paint);
