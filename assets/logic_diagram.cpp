// The logic diagram of the worked example, laid out and drawn from the netlist in
// the look of the schematic editor: a dot grid inside a drawing frame with zone
// numbers, the three clock sources with their parameters at the left, one
// inverter per input, the six literals as long vertical wires, each product as
// two cascaded ANDs, the OR chains and the output ports at the right. Small boxes
// on the nets show each net's level at time 0, worked out from the netlist.

#include "asset_registry.h"
#include "circuit_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>

namespace circuit_pictures {

namespace {

using circuit::NetId;
using circuit::PartRole;
using circuit::PartType;

// Columns of the layout (x of pin ends), on the 10-pixel grid.
constexpr int paramLeft = 28;
constexpr int sourcePinX = 160;      // output pin end of the sources
constexpr int branchX = 180;         // where each input turns off to its inverter
constexpr int inverterX = 190;       // inverter input pin end
constexpr int busX[6] = {270, 290, 310, 330, 350, 370}; // x, y, z, ¬x, ¬y, ¬z
constexpr int firstAndX = 420;
constexpr int secondAndX = 490;
constexpr int jogX = 480;            // where a literal passing under a first AND climbs to its pin
constexpr int orX = 580;             // first OR column; each further one 80 to the right
constexpr int orPitch = 80;
constexpr int portX = 860;
constexpr int partSpan = 50;         // input pin end to output pin end
// The rows of the sources and inverters are chosen clear of every tap row, so
// no literal's wire runs along another's.
constexpr int sourceY[3] = {110, 250, 370};
constexpr int inverterDrop = 20;

// Vertical placement of the products: 50 apart within an output, 70 between
// outputs, 20 more where a product's literal comes in from above after one
// whose literal ran below (that keeps the part number clear of the wire).
constexpr int firstProductY = 60;

bool firstAndOnPin1(const circuit::ProductWiring &w)
{
    return w.second[0] == circuit::Literal::FirstAnd;
}

std::vector<QPoint> pinsAt(PartType type, QPoint origin)
{
    if (type == PartType::Inverter7404)
        return {origin, origin + QPoint(partSpan, 0)};
    return {origin + QPoint(0, -10), origin + QPoint(0, 10), origin + QPoint(partSpan, 0)};
}

void addSegment(std::vector<QLine> &wires, QPoint a, QPoint b)
{
    if (a != b)
        wires.emplace_back(a, b);
}

//! An orthogonal route from an output to an input pin: along, across at \a turnX,
//! and along into the pin.
void addRoute(std::vector<QLine> &wires, QPoint from, QPoint to, int turnX)
{
    if (from.y() == to.y()) {
        addSegment(wires, from, to);
        return;
    }
    addSegment(wires, from, QPoint(turnX, from.y()));
    addSegment(wires, QPoint(turnX, from.y()), QPoint(turnX, to.y()));
    addSegment(wires, QPoint(turnX, to.y()), to);
}

DiagramLayout buildLayout(const circuit::Netlist &netlist)
{
    DiagramLayout layout;
    const auto &parts = netlist.parts();
    const auto &roles = netlist.roles();
    const auto &wirings = circuit::productWirings();
    layout.wires.resize(std::size_t(netlist.netCount()));

    std::vector<int> productY(wirings.size());
    for (std::size_t p = 0; p < wirings.size(); ++p) {
        if (p == 0) {
            productY[p] = firstProductY;
            continue;
        }
        int gap = wirings[p].output == wirings[p - 1].output ? 50 : 70;
        if (firstAndOnPin1(wirings[p - 1]) && !firstAndOnPin1(wirings[p]))
            gap += 20;
        productY[p] = productY[p - 1] + gap;
    }

    // The literal nets and the bus column each runs down.
    std::map<NetId, int> busOf;
    for (int i = 0; i < 3; ++i)
        busOf[netlist.input(i)] = busX[i];

    std::map<NetId, QPoint> driverPin;
    for (int i = 0; i < 3; ++i) {
        const QPoint pin(sourcePinX, sourceY[i]);
        layout.sourcePins.push_back(pin);
        driverPin[netlist.input(i)] = pin;
    }

    // Place every part; parts come in an order where each one's inputs are
    // already placed, so an OR can sit midway between the two nets it joins.
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const circuit::Part &part = parts[index];
        const PartRole &role = roles[index];
        QPoint origin;
        switch (role.kind) {
        case PartRole::InputInverter:
            origin = QPoint(inverterX, sourceY[role.index] + inverterDrop);
            busOf[part.output] = busX[3 + role.index];
            break;
        case PartRole::FirstAnd:
            origin = QPoint(firstAndX, productY[std::size_t(role.index)]);
            break;
        case PartRole::SecondAnd:
            origin = QPoint(secondAndX, productY[std::size_t(role.index)]
                                            + (firstAndOnPin1(wirings[std::size_t(role.index)]) ? 10 : -10));
            break;
        case PartRole::OrGate: {
            const int a = driverPin.at(part.inputs[0]).y();
            const int b = driverPin.at(part.inputs[1]).y();
            origin = QPoint(orX + role.index * orPitch, (a + b + 10) / 20 * 10);
            break;
        }
        }
        PlacedPart placed{int(index), origin, pinsAt(part.type, origin)};
        driverPin[part.output] = placed.pins.back();
        layout.parts.push_back(std::move(placed));
    }

    // Wires into every input pin, and the taps on the literal buses.
    std::map<NetId, std::vector<int>> busTaps;
    for (const PlacedPart &placed : layout.parts) {
        const circuit::Part &part = parts[std::size_t(placed.part)];
        const PartRole &role = roles[std::size_t(placed.part)];
        for (std::size_t k = 0; k < part.inputs.size(); ++k) {
            const NetId net = part.inputs[k];
            const QPoint pin = placed.pins[k];
            auto &wires = layout.wires[std::size_t(net)];
            if (role.kind == PartRole::InputInverter) {
                // Off the input's wire just right of its source, down to the inverter.
                const QPoint source = driverPin.at(net);
                addSegment(wires, QPoint(branchX, source.y()), QPoint(branchX, pin.y()));
                addSegment(wires, QPoint(branchX, pin.y()), pin);
            } else if (busOf.count(net)) {
                const int bus = busOf.at(net);
                const bool underFirstAnd = role.kind == PartRole::SecondAnd
                                           && pin.y() > productY[std::size_t(role.index)] + 10;
                if (underFirstAnd) {
                    // Runs below the first AND's part number, then climbs to the pin.
                    const int y = pin.y() + 10;
                    addSegment(wires, QPoint(bus, y), QPoint(jogX, y));
                    addSegment(wires, QPoint(jogX, y), QPoint(jogX, pin.y()));
                    addSegment(wires, QPoint(jogX, pin.y()), pin);
                    busTaps[net].push_back(y);
                } else {
                    addSegment(wires, QPoint(bus, pin.y()), pin);
                    busTaps[net].push_back(pin.y());
                }
            } else {
                addRoute(wires, driverPin.at(net), pin, pin.x() - (k == 0 ? 10 : 20));
            }
        }
    }

    // Each literal from its source or inverter to its bus, and the bus itself.
    for (const auto &[net, bus] : busOf) {
        const QPoint from = driverPin.at(net);
        auto &wires = layout.wires[std::size_t(net)];
        addSegment(wires, from, QPoint(bus, from.y()));
        std::vector<int> ys = busTaps[net];
        ys.push_back(from.y());
        const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
        addSegment(wires, QPoint(bus, *lo), QPoint(bus, *hi));
    }

    // Outputs run to their ports.
    for (int f = 0; f < 3; ++f) {
        const NetId net = netlist.output(f);
        const QPoint from = driverPin.at(net);
        addSegment(layout.wires[std::size_t(net)], from, QPoint(portX, from.y()));
        layout.ports.emplace_back(net, QPoint(portX, from.y()));
        layout.probes.emplace_back(net, QPoint(portX - 40, from.y()));
    }
    for (int i = 0; i < 3; ++i)
        layout.probes.emplace_back(netlist.input(i), QPoint(sourcePinX + 60, sourceY[i]));

    for (const auto &wires : layout.wires)
        for (const QPoint &j : branchPoints(wires))
            layout.junctions.push_back(j);

    // Levels at time 0: the sources' starting values through the netlist. A box
    // sits on every literal, every product and every OR output, a few pixels
    // along the wire from the pin that drives it.
    const auto &sources = circuit::exampleSources();
    const std::vector<bool> level =
        netlist.evaluate(sources[0].levelAt(0), sources[1].levelAt(0), sources[2].levelAt(0));
    auto mark = [&](NetId net, int along) {
        const QPoint centre = driverPin.at(net) + QPoint(along, 0);
        layout.levelMarks.push_back({net, QRect(centre - QPoint(5, 5), QSize(11, 11)), level[std::size_t(net)]});
    };
    for (int i = 0; i < 3; ++i)
        mark(netlist.input(i), 10);
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const PartRole &role = roles[index];
        if (role.kind == PartRole::InputInverter)
            mark(parts[index].output, 12);
        else if (role.kind != PartRole::FirstAnd)
            mark(parts[index].output, 10);
    }
    return layout;
}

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

std::vector<QPoint> branchPoints(const std::vector<QLine> &segments)
{
    std::map<std::pair<int, int>, int> ends;
    for (const QLine &s : segments) {
        ++ends[{s.p1().x(), s.p1().y()}];
        ++ends[{s.p2().x(), s.p2().y()}];
    }
    auto inside = [](const QLine &s, QPoint pt) {
        const int x0 = std::min(s.x1(), s.x2()), x1 = std::max(s.x1(), s.x2());
        const int y0 = std::min(s.y1(), s.y2()), y1 = std::max(s.y1(), s.y2());
        const bool on = x0 <= pt.x() && pt.x() <= x1 && y0 <= pt.y() && pt.y() <= y1
                        && (s.x1() == s.x2() || s.y1() == s.y2());
        return on && pt != s.p1() && pt != s.p2();
    };
    std::vector<QPoint> points;
    for (const auto &[xy, count] : ends) {
        const QPoint pt(xy.first, xy.second);
        const bool tee = std::any_of(segments.begin(), segments.end(),
                                     [&](const QLine &s) { return inside(s, pt); });
        if (count >= 3 || tee)
            points.push_back(pt);
    }
    return points;
}

const DiagramLayout &diagramLayout()
{
    static const DiagramLayout layout = buildLayout(circuit::exampleNetlist());
    return layout;
}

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

    for (const LevelMark &m : layout.levelMarks) {
        p.fillRect(m.box, markRed);
        drawText(p, Qt::white, sansFont(9, true), m.box, Qt::AlignCenter,
                 m.level ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

QImage drawLogicDiagram()
{
    return assets::paintScaled(diagramWidth, diagramHeight, 1.0, paintLogicDiagram);
}

} // namespace circuit_pictures

LABWORKS_PAINTED_ASSET(logic_diagram, "logic_diagram.png", circuit_pictures::diagramWidth,
                       circuit_pictures::diagramHeight, circuit_pictures::paintLogicDiagram);
