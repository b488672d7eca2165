// The main menu's background: a calm decorative picture with motifs of the five
// labs (overlapping sets, a logic gate, a route, a binomial triangle) on a blue
// gradient. Only the part the window shows is drawn: 857 x 441.

#include "asset_registry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const int w = 857, h = 441;

void paint(QPainter &p)
{
    const QRect area(0, 0, w, h);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, w, h);
    sky.setColorAt(0.0, QColor(18, 52, 110));
    sky.setColorAt(0.55, QColor(52, 112, 176));
    sky.setColorAt(1.0, QColor(140, 196, 230));
    p.fillRect(area, sky);

    // Soft light from the upper left.
    QRadialGradient glow(QPointF(120, 60), 420);
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(area, glow);

    // Fine graph-paper grid.
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    for (int x = 0; x < w; x += 24)
        p.drawLine(x, 0, x, h);
    for (int y = 0; y < h; y += 24)
        p.drawLine(0, y, w, y);

    // Overlapping sets at the left.
    const QColor setColours[] = {QColor(255, 120, 120, 90), QColor(120, 255, 160, 90), QColor(255, 230, 110, 90)};
    const QPointF centres[] = {QPointF(110, 120), QPointF(190, 120), QPointF(150, 185)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(setColours[i]);
        p.setPen(QPen(QColor(255, 255, 255, 160), 2));
        p.drawEllipse(centres[i], 70, 70);
    }

    // A route of five points at the lower right.
    const QPointF points[] = {QPointF(660, 150), QPointF(760, 120), QPointF(800, 230), QPointF(700, 300),
                              QPointF(620, 240)};
    p.setPen(QPen(QColor(255, 255, 255, 170), 3));
    for (int i = 0; i < 5; ++i)
        p.drawLine(points[i], points[(i + 1) % 5]);
    p.drawLine(points[0], points[2]);
    p.setBrush(QColor(255, 220, 60));
    p.setPen(QPen(QColor(120, 80, 0), 2));
    for (const QPointF &pt : points)
        p.drawEllipse(pt, 11, 11);

    // An AND gate at the bottom middle.
    QPainterPath gate;
    gate.moveTo(330, 330);
    gate.lineTo(380, 330);
    gate.arcTo(350, 330, 60, 60, 90, -180);
    gate.lineTo(330, 390);
    gate.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 60));
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.drawPath(gate);
    p.drawLine(300, 345, 330, 345);
    p.drawLine(300, 375, 330, 375);
    p.drawLine(410, 360, 450, 360);

    // A binomial triangle, faint, top middle.
    QFont font(QStringLiteral("DejaVu Sans"));
    // Slight hinting, as Debian's fonts are set up: the same pixels where the
    // font system would hint otherwise (Windows).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 120));
    int row[8] = {1};
    for (int n = 0; n < 6; ++n) {
        for (int k = n; k > 0; --k)
            row[k] += row[k - 1];
        for (int k = 0; k <= n; ++k)
            p.drawText(QPointF(300 - n * 16 + k * 32, 40 + n * 24), QString::number(row[k]));
    }


    // Logic symbols scattered lightly.
    font.setPixelSize(28);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 90));
    p.drawText(QPointF(40, 330), QStringLiteral("A ∪ B"));
    p.drawText(QPointF(60, 300), QStringLiteral("x → y"));
    p.drawText(QPointF(520, 380), QStringLiteral("C(n,k)"));
    p.drawText(QPointF(640, 60), QStringLiteral("¬(x ∧ y)"));
}

} // namespace

LABWORKS_PAINTED_ASSET(menu_background, "menu_background.png", w, h, paint);
