// The circuit pictures' geometry: the truth table's rules, and the logic
// diagram laid out from the netlist (parts in columns on the 10-pixel grid,
// wires routed orthogonally, level boxes on the nets they show).

#include "circuit_layout.h"

#include <algorithm>
#include <map>

namespace circuit_pictures {

int truthTableRowRule(int r)
{
    if (r == 0)
        return 0;
    const int rowPitch = 60, dataRows = 8;
    return truthTableHeight - 1 - (dataRows + 1 - r) * rowPitch;
}

int truthTableColumnRule(int c)
{
    return c * (truthTableWidth - 1) / 6;
}

QRect truthTableRow(int row)
{
    return QRect(QPoint(truthTableColumnRule(0) + 1, truthTableRowRule(row + 1) + 1),
                 QPoint(truthTableColumnRule(6) - 1, truthTableRowRule(row + 2) - 1));
}

namespace {

using circuit::NetId;
using circuit::PartRole;
using circuit::PartType;

// Columns of the layout (x of pin ends), on the 10-pixel grid.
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
        // From the symbol's name above it to the level box right of its pin,
        // clear of the inverter below and the net's name.
        layout.sourceAreas.push_back(QRect(QPoint(pin.x() - 52, pin.y() - 24), QPoint(pin.x() + 19, pin.y() + 11)));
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

} // namespace circuit_pictures
