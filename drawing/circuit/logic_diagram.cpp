// The logic diagram of the worked example, drawn from its layout
// (circuit_layout.h) in the look of the schematic editor: a dot grid inside a
// drawing frame with zone numbers, the three clock sources with their parameters
// at the left, one inverter per input, the six literals as long vertical wires,
// each product as two cascaded ANDs, the OR chains and the output ports at the
// right. Small boxes on the nets show each net's level at time 0, worked out from
// the netlist; the circuit viewer paints them again for the inputs the pupil sets.

#include "logic_diagram.h"

#include "circuit_example.h"

#include <QPainter>
#include <QPainterPath>

namespace circuit_pictures {

namespace {

using circuit::PartType;

// Where the parameter lines of the sources start.
constexpr int paramLeft = 28;

// ---------------------------------------------------------------- drawing

const QColor partBlue(0, 0, 255);
const QColor partNavy(0, 0, 128);
const QColor pinRed(255, 0, 0);
const QColor wireRed(128, 0, 64);
const QColor junctionMagenta(255, 0, 255);
const QColor gridGrey(192, 192, 192);
const QColor markRed(128, 0, 0);

QFont sansFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Slight hinting, as Debian's fonts are set up: the same pixels where the
    // font system would hint otherwise (Windows).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void drawFrame(QPainter &p)
{
    const QRect frame(10, 10, 940, 510);
    const int strip = 14;
    p.setPen(Qt::black);
    p.drawRect(frame);
    p.drawLine(frame.left(), frame.top() + strip, frame.right(), frame.top() + strip);
    p.setFont(sansFont(10));
    for (int zone = 0; zone < 5; ++zone) {
        const int left = frame.left() + zone * frame.width() / 5;
        const int right = frame.left() + (zone + 1) * frame.width() / 5;
        if (zone > 0)
            p.drawLine(left, frame.top(), left, frame.top() + strip);
        p.drawText(QRect(left, frame.top() + 1, right - left, strip - 1), Qt::AlignCenter,
                   QString::number(5 - zone));
    }
}

void drawText(QPainter &p, const QColor &color, const QFont &font, const QRect &box, int flags, const QString &text)
{
    p.setPen(color);
    p.setFont(font);
    p.drawText(box, flags, text);
}

void drawPinNumber(QPainter &p, QPoint stubLeft, const QString &number)
{
    drawText(p, Qt::black, sansFont(8), QRect(stubLeft.x(), stubLeft.y() - 10, 10, 9),
             Qt::AlignHCenter | Qt::AlignBottom, number);
}

void drawPart(QPainter &p, const circuit::Part &part, const PlacedPart &placed)
{
    const QPoint o = placed.origin;
    const int cx = o.x(), cy = o.y();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    QPainterPath body;
    int stubIn = 10;
    int stubOut = 40;
    if (part.type == PartType::Inverter7404) {
        body.moveTo(cx + 10, cy - 10);
        body.lineTo(cx + 32, cy);
        body.lineTo(cx + 10, cy + 10);
        body.closeSubpath();
        stubOut = 38;
    } else if (part.type == PartType::And7408) {
        body.moveTo(cx + 10, cy - 15);
        body.lineTo(cx + 25, cy - 15);
        body.arcTo(QRectF(cx + 10, cy - 15, 30, 30), 90, -180);
        body.lineTo(cx + 10, cy + 15);
        body.closeSubpath();
    } else {
        body.moveTo(cx + 10, cy - 15);
        body.quadTo(cx + 30, cy - 15, cx + 40, cy);
        body.quadTo(cx + 30, cy + 15, cx + 10, cy + 15);
        body.quadTo(cx + 18, cy, cx + 10, cy - 15);
        stubIn = 12;
    }
    p.setPen(QPen(partBlue, 1));
    p.drawPath(body);
    p.setPen(QPen(pinRed, 1));
    if (part.type == PartType::Inverter7404)
        p.drawEllipse(QPointF(cx + 35, cy), 3, 3);
    p.setRenderHint(QPainter::Antialiasing, false);

    const int inputs = int(part.inputs.size());
    for (int k = 0; k < inputs; ++k) {
        const QPoint pin = placed.pins[std::size_t(k)];
        p.setPen(pinRed);
        p.drawLine(pin, QPoint(cx + stubIn, pin.y()));
        drawPinNumber(p, pin, QString::number(k + 1));
    }
    const QPoint out = placed.pins.back();
    p.setPen(pinRed);
    p.drawLine(QPoint(cx + stubOut, cy), out);
    drawPinNumber(p, QPoint(out.x() - 10, out.y()), QString::number(inputs + 1));

    drawText(p, partNavy, sansFont(9), QRect(cx + 5, cy + 15, 40, 11), Qt::AlignHCenter | Qt::AlignTop,
             circuit::partNumber(part.type));
}

void drawSource(QPainter &p, const circuit::ClockSource &source, int index, QPoint pin)
{
    const int y = pin.y();
    const QRect body(pin.x() - 40, y - 10, 30, 20);
    p.setPen(partBlue);
    p.setBrush(Qt::NoBrush);
    p.drawRect(body);
    // A clock wave inside the symbol.
    p.drawPolyline(QPolygon({QPoint(body.left() + 5, y + 4), QPoint(body.left() + 10, y + 4),
                             QPoint(body.left() + 10, y - 4), QPoint(body.left() + 17, y - 4),
                             QPoint(body.left() + 17, y + 4), QPoint(body.right() - 5, y + 4)}));
    p.setPen(pinRed);
    p.drawLine(QPoint(body.right() + 1, y), pin);
    drawText(p, partNavy, sansFont(9), QRect(body.left() - 10, body.top() - 12, 50, 11),
             Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("DSTM%1").arg(index + 1));

    const auto lines = source.parameterLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        drawText(p, Qt::black, sansFont(10), QRect(paramLeft, y - 29 + int(i) * 11, 90, 11),
                 Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    // The net's name, in red above its wire.
    drawText(p, pinRed, sansFont(11), QRect(pin.x() + 26, y - 14, 14, 12), Qt::AlignHCenter | Qt::AlignBottom,
             source.net);
}

void drawProbe(QPainter &p, QPoint tip)
{
    // A voltage marker: a short stem up and to the right of the wire, and a
    // rounded tag with the letter V.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.drawLine(tip, tip + QPoint(6, -6));
    const QRect tag(tip.x() + 4, tip.y() - 18, 12, 12);
    p.setBrush(QColor(192, 192, 192));
    p.drawRoundedRect(tag, 2, 2);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    drawText(p, QColor(64, 64, 64), sansFont(9, true), tag, Qt::AlignCenter, QStringLiteral("V"));
}

void drawPort(QPainter &p, QPoint tip, const QString &label)
{
    p.setPen(pinRed);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygon({tip, tip + QPoint(8, -6), tip + QPoint(30, -6), tip + QPoint(30, 6),
                            tip + QPoint(8, 6)}));
    drawText(p, Qt::black, sansFont(11), QRect(tip.x() + 34, tip.y() - 7, 30, 14), Qt::AlignLeft | Qt::AlignVCenter,
             label);
}

} // namespace

void paintLogicDiagram(QPainter &p)
{
    const circuit::Netlist &netlist = circuit::exampleNetlist();
    const DiagramLayout &layout = diagramLayout();
    p.setRenderHint(QPainter::TextAntialiasing);

    p.setPen(gridGrey);
    for (int y = 0; y < diagramHeight; y += 10)
        for (int x = 0; x < diagramWidth; x += 10)
            p.drawPoint(x, y);
    drawFrame(p);

    p.setPen(QPen(wireRed, 1));
    for (const auto &wires : layout.wires)
        for (const QLine &w : wires)
            p.drawLine(w);

    const auto &sources = circuit::exampleSources();
    for (std::size_t i = 0; i < sources.size(); ++i)
        drawSource(p, sources[i], int(i), layout.sourcePins[i]);
    for (const PlacedPart &placed : layout.parts)
        drawPart(p, netlist.parts()[std::size_t(placed.part)], placed);

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(junctionMagenta);
    for (const QPoint &j : layout.junctions)
        p.drawEllipse(QPointF(j), 2.5, 2.5);
    p.setRenderHint(QPainter::Antialiasing, false);

    for (const auto &[net, tip] : layout.ports)
        drawPort(p, tip, netlist.netName(net));
    for (const auto &[net, tip] : layout.probes)
        drawProbe(p, tip);

    for (const LevelMark &m : layout.levelMarks)
        paintLevelMark(p, m, m.level);
}

void paintLevelMark(QPainter &p, const LevelMark &mark, bool level)
{
    // The hints the whole diagram's painting has reached here, so that a box
    // painted again on the finished picture comes out as the drawing's own.
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(mark.box, markRed);
    drawText(p, Qt::white, sansFont(9, true), mark.box, Qt::AlignCenter,
             level ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace circuit_pictures
