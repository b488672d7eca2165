// The author's "photograph": a friendly portrait illustration of a schoolboy in
// front of a classroom blackboard, at the size of the original photograph
// (604 x 453, 4 to 3); the About window stretches it to 481 x 361.

#include "asset_registry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// The wall fill is opaque and covers the whole picture, so this has to run before drawPortrait.
// The light comes last because it is a translucent layer over the wall.
void drawBackground(QPainter &p, int w, int h)
{
    QLinearGradient wall(0, 0, 0, h);
    wall.setColorAt(0, QColor(236, 226, 196));
    wall.setColorAt(1, QColor(206, 190, 150));
    p.fillRect(0, 0, w, h, wall);

    // A blackboard behind the left shoulder, with a little of the lesson on it.
    const QRectF board(-20, 40, 250, 230);
    p.setPen(QPen(QColor(120, 84, 40), 10));
    p.setBrush(QColor(38, 74, 56));
    p.drawRect(board);
    QFont chalk(QStringLiteral("DejaVu Sans"));
    // Slight hinting, as Debian's fonts are set up: the same pixels where the
    // font system would hint otherwise (Windows).
    chalk.setHintingPreference(QFont::PreferVerticalHinting);
    chalk.setPixelSize(22);
    chalk.setItalic(true);
    p.setFont(chalk);
    p.setPen(QColor(235, 240, 230, 200));
    p.drawText(QPointF(18, 100), QStringLiteral("F = x\u00B7y + z"));
    p.drawText(QPointF(18, 140), QStringLiteral("C(n,k)"));
    p.setPen(QPen(QColor(235, 240, 230, 170), 2));
    p.drawLine(QPointF(18, 180), QPointF(60, 180));
    p.drawLine(QPointF(60, 180), QPointF(60, 160));
    p.drawLine(QPointF(60, 160), QPointF(100, 160));
    p.drawLine(QPointF(100, 160), QPointF(100, 180));
    p.drawLine(QPointF(100, 180), QPointF(140, 180));

    // Light from a window at the right.
    QRadialGradient light(QPointF(w - 40, 60), 320);
    // The glow fades to zero alpha at its radius and stays so beyond it, so filling the whole
    // rectangle leaves no edge. With w = 604 its centre is at x 564 and it ends at x 244, short of
    // the board's frame, which reaches 235.
    light.setColorAt(0, QColor(255, 255, 240, 150));
    light.setColorAt(1, QColor(255, 255, 240, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawRect(0, 0, w, h);
}

// Paints from back to front, so that later parts hide the joins of earlier ones. Across, points
// are offsets from cx, which is 322 for w = 604; down, they are fixed heights, and only the hems
// and the end of the cloth gradient follow h, so another height would not rescale the figure. The
// hems at h + 10 lie below the picture, out of sight.
void drawPortrait(QPainter &p, int w, int h)
{
    const qreal cx = w / 2.0 + 20;
    const QColor skin(242, 200, 166);
    const QColor skinShade(222, 172, 136);
    const QColor hair(92, 60, 34);

    // Shoulders in a dark blue school jacket, a white shirt and a tie.
    QPainterPath jacket;
    jacket.moveTo(cx - 230, h + 10);
    jacket.cubicTo(cx - 220, 360, cx - 150, 330, cx - 60, 318);
    jacket.lineTo(cx + 60, 318);
    jacket.cubicTo(cx + 150, 330, cx + 220, 360, cx + 230, h + 10);
    jacket.closeSubpath();
    QLinearGradient cloth(0, 318, 0, h);
    cloth.setColorAt(0, QColor(48, 64, 120));
    cloth.setColorAt(1, QColor(26, 36, 76));
    p.setPen(QPen(QColor(20, 28, 60), 2));
    p.setBrush(cloth);
    p.drawPath(jacket);

    QPainterPath shirt;
    shirt.moveTo(cx - 58, 318);
    shirt.lineTo(cx, h + 10);
    shirt.lineTo(cx + 58, 318);
    shirt.closeSubpath();
    p.setBrush(QColor(248, 248, 252));
    p.setPen(QPen(QColor(200, 200, 210), 1.5));
    p.drawPath(shirt);

    // Neck.
    p.setPen(Qt::NoPen);
    p.setBrush(skinShade);
    // Spans y 260 to 330: the head, with its chin at 292, later covers the top, and the tie,
    // starting at 326, overlaps the lower end.
    p.drawRoundedRect(QRectF(cx - 32, 260, 64, 70), 20, 20);

    QPainterPath tie;
    tie.moveTo(cx - 12, 326);
    tie.lineTo(cx + 12, 326);
    tie.lineTo(cx + 20, 420);
    tie.lineTo(cx, h + 10);
    tie.lineTo(cx - 20, 420);
    tie.closeSubpath();
    p.setBrush(QColor(170, 30, 40));
    p.setPen(QPen(QColor(120, 20, 30), 1.5));
    p.drawPath(tie);
    // Collar points.
    p.setBrush(QColor(248, 248, 252));
    p.setPen(QPen(QColor(200, 200, 210), 1.5));
    p.drawPolygon(QPolygonF({QPointF(cx - 40, 306), QPointF(cx - 8, 330), QPointF(cx - 34, 352)}));
    p.drawPolygon(QPolygonF({QPointF(cx + 40, 306), QPointF(cx + 8, 330), QPointF(cx + 34, 352)}));

    // Ears, face.
    p.setPen(QPen(skinShade, 1.5));
    p.setBrush(skin);
    p.drawEllipse(QPointF(cx - 78, 190), 16, 26);
    p.drawEllipse(QPointF(cx + 78, 190), 16, 26);
    QRadialGradient face(QPointF(cx - 20, 160), 130);
    face.setColorAt(0, QColor(250, 214, 184));
    face.setColorAt(1, skin);
    p.setBrush(face);
    QPainterPath head;
    head.moveTo(cx, 80);
    head.cubicTo(cx + 60, 80, cx + 82, 130, cx + 80, 190);
    head.cubicTo(cx + 76, 250, cx + 40, 290, cx, 292);
    head.cubicTo(cx - 40, 290, cx - 76, 250, cx - 80, 190);
    head.cubicTo(cx - 82, 130, cx - 60, 80, cx, 80);
    p.drawPath(head);

    // Hair: a short cut with a side fringe.
    QPainterPath cut;
    // Runs from the left temple over the crown, then back along the fringe, so the filled shape
    // leaves the face open. Drawn before the head, it would lose the fringe.
    cut.moveTo(cx - 84, 190);
    cut.cubicTo(cx - 96, 110, cx - 60, 62, cx, 60);
    cut.cubicTo(cx + 66, 58, cx + 98, 104, cx + 84, 186);
    cut.cubicTo(cx + 78, 150, cx + 70, 132, cx + 52, 124);
    cut.cubicTo(cx + 20, 132, cx - 20, 120, cx - 40, 104);
    cut.cubicTo(cx - 56, 126, cx - 70, 150, cx - 84, 190);
    p.setPen(QPen(hair.darker(130), 1.5));
    p.setBrush(hair);
    p.drawPath(cut);

    // Eyebrows, eyes with a glint, nose, a smile and a little colour.
    p.setPen(QPen(hair.darker(120), 5, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock: 30 to 150 degrees is
    // the top of the ellipse, an arched brow.
    p.drawArc(QRectF(cx - 56, 150, 36, 16), 30 * 16, 120 * 16);
    p.drawArc(QRectF(cx + 20, 150, 36, 16), 30 * 16, 120 * 16);
    for (int side : {-1, 1}) {
        const QPointF eye(cx + side * 36, 182);
        p.setPen(QPen(QColor(90, 60, 40), 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(eye, 13, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 110, 70));
        p.drawEllipse(eye, 6.5, 6.5);
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(eye, 3.2, 3.2);
        p.setBrush(Qt::white);
        // The glint has the same offset in both eyes, as from one light, while the cheek below
        // uses side to move outwards, to cx - 44 and cx + 44.
        p.drawEllipse(eye + QPointF(2, -2), 1.6, 1.6);
        p.setBrush(QColor(240, 140, 130, 70));
        p.drawEllipse(eye + QPointF(side * 8, 36), 16, 10);
    }
    p.setPen(QPen(skinShade.darker(115), 2.5, Qt::SolidLine, Qt::RoundCap));
    // An open path is filled as if closed, so without this the nose would be tinted with the cheek
    // colour left by the loop.
    p.setBrush(Qt::NoBrush);
    QPainterPath nose;
    nose.moveTo(cx - 2, 190);
    nose.cubicTo(cx - 8, 214, cx - 14, 222, cx - 4, 226);
    nose.lineTo(cx + 8, 224);
    p.drawPath(nose);
    QPainterPath smile;
    smile.moveTo(cx - 32, 244);
    // Out along the lower curve and back along the upper one: in the middle they lie at y 260.5
    // and 253, leaving a white crescent 7.5 high.
    smile.cubicTo(cx - 14, 266, cx + 14, 266, cx + 32, 244);
    smile.cubicTo(cx + 14, 256, cx - 14, 256, cx - 32, 244);
    p.setPen(QPen(QColor(150, 60, 60), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::white);
    p.drawPath(smile);
}

constexpr int Width = 604, Height = 453;

void paint(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawBackground(p, Width, Height);
    drawPortrait(p, Width, Height);
}

} // namespace

// The size given here has to be the one paint fills, or the picture would be cropped or left with
// a bare margin.
LABWORKS_PAINTED_ASSET(author_photo, "author_photo.png", Width, Height, paint);
