/*
 * Turns a table of product terms into a gate netlist and runs that netlist in two ways.
 * buildExample() creates nets first and parts second, because addPart() accepts only existing
 * nets, and it sets the inputs before the inverters look them up. evaluate() settles every net for
 * fixed inputs; simulate() uses that result as its starting state and then works through timed
 * events, finding affected gates through the reader lists that addPart() fills. Both take gate
 * logic from partFunction(), so they agree on what a gate does. The example's tables, netlist and
 * waveforms are function-local statics, each built on first use and then shared by reference.
 */
#include "circuit_example.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <stdexcept>

namespace circuit {

// ---------------------------------------------------------------- truth table

const std::array<TruthRow, 8> &truthTable()
{
    // The row index is x*4 + y*2 + z, so {true, true, false} sits at index 6. buildExample() does
    // not read this table: each true F entry has its counterpart in productWirings(), and a change
    // here needs the matching change there.
    static const std::array<TruthRow, 8> rows = {{
        {false, false, false, {true, false, false}},
        {false, false, true, {false, false, false}},
        {false, true, false, {false, false, true}},
        {false, true, true, {true, false, false}},
        {true, false, false, {false, false, false}},
        {true, false, true, {false, true, false}},
        {true, true, false, {true, true, false}},
        {true, true, true, {true, false, true}},
    }};
    return rows;
}

const std::array<QString, 6> &truthTableHeaders()
{
    static const std::array<QString, 6> headers = {
        QStringLiteral("x"),  QStringLiteral("y"),  QStringLiteral("z"),
        QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3")};
    return headers;
}

// ---------------------------------------------------------------- parts

QString partNumber(PartType type)
{
    switch (type) {
    case PartType::Inverter7404: return QStringLiteral("7404");
    case PartType::And7408: return QStringLiteral("7408");
    case PartType::Or7432: return QStringLiteral("7432");
    }
    // Reached only for a value outside the enumerators; the result is then a null string.
    return {};
}

// The reference points into this Timing, so it must not outlive the object.
const Delays &Timing::of(PartType type) const
{
    switch (type) {
    case PartType::Inverter7404: return inverter;
    case PartType::And7408: return andGate;
    case PartType::Or7432: return orGate;
    }
    return andGate;
}

Timing datasheetMaximum()
{
    // Standard TTL, VCC 5 V, 15 pF, 400 ohm: maximum tPLH / tPHL.
    return Timing{
        {22 * ns, 15 * ns}, // 7404
        {27 * ns, 19 * ns}, // 7408
        {22 * ns, 22 * ns}, // 7432
    };
}

// Only the literals decide the logic; row serves to name the nets. FirstAnd may appear only in the
// second pair: in the first pair it resolves to net -1, which addPart() rejects with an exception.
const std::vector<ProductWiring> &productWirings()
{
    using L = Literal;
    // The order within each output is the order of its OR inputs; where the
    // first AND's result goes to pin 2 of the second AND, the drawing lets the
    // literal come in from above.
    static const std::vector<ProductWiring> wirings = {
        {0, 0b000, {L::NotX, L::NotY}, {L::FirstAnd, L::NotZ}},
        {0, 0b011, {L::NotX, L::Y}, {L::FirstAnd, L::Z}},
        {0, 0b110, {L::X, L::Y}, {L::FirstAnd, L::NotZ}},
        {0, 0b111, {L::X, L::Y}, {L::Z, L::FirstAnd}},
        {1, 0b101, {L::X, L::NotY}, {L::Z, L::FirstAnd}},
        {1, 0b110, {L::X, L::Y}, {L::NotZ, L::FirstAnd}},
        {2, 0b010, {L::NotX, L::Y}, {L::NotZ, L::FirstAnd}},
        {2, 0b111, {L::X, L::Y}, {L::Z, L::FirstAnd}},
    };
    return wirings;
}

// Names, drivers and readers grow in step, so one id indexes all three vectors. Ids run from 0
// without gaps, and a driver of -1 marks a net that no part drives yet.
NetId Netlist::addNet(const QString &name)
{
    m_netNames.push_back(name);
    m_drivers.push_back(-1);
    m_readers.emplace_back();
    return NetId(m_netNames.size() - 1);
}

// All checks come before the first change to the members, so a rejected part leaves the netlist as
// it was.
int Netlist::addPart(PartType type, const QString &reference, std::vector<NetId> inputs, NetId output,
                     PartRole role)
{
    const std::size_t pins = type == PartType::Inverter7404 ? 1 : 2;
    if (inputs.size() != pins)
        throw std::invalid_argument("wrong number of inputs for the part type");
    auto valid = [this](NetId net) { return net >= 0 && net < netCount(); };
    if (!valid(output) || !std::all_of(inputs.begin(), inputs.end(), valid))
        throw std::out_of_range("no such net");
    // One driver per net is the rule that lets m_drivers hold a single index and gives each net
    // one defined level.
    if (m_drivers[std::size_t(output)] != -1)
        throw std::invalid_argument("net already driven");
    const int index = int(m_parts.size());
    m_parts.push_back({type, reference, std::move(inputs), output});
    m_roles.push_back(role);
    m_drivers[std::size_t(output)] = index;
    // The parameter has been moved from by now, so the pins are read from the stored part. A part
    // with the same net on both pins is entered twice in that net's reader list.
    for (NetId in : m_parts.back().inputs)
        m_readers[std::size_t(in)].push_back(index);
    return index;
}

// Linear search; names are not checked for uniqueness, and with duplicates the net added first is
// returned.
NetId Netlist::findNet(const QString &name) const
{
    const auto it = std::find(m_netNames.begin(), m_netNames.end(), name);
    return it == m_netNames.end() ? -1 : NetId(it - m_netNames.begin());
}

int Netlist::driverOf(NetId net) const
{
    // A negative id becomes a huge unsigned index, so at() throws for it just as for an id past
    // the end.
    return m_drivers.at(std::size_t(net));
}

bool Netlist::partFunction(PartType type, const std::vector<bool> &inputs)
{
    switch (type) {
    case PartType::Inverter7404: return !inputs.at(0);
    case PartType::And7408: return inputs.at(0) && inputs.at(1);
    case PartType::Or7432: return inputs.at(0) || inputs.at(1);
    }
    return false;
}

std::vector<bool> Netlist::evaluate(bool x, bool y, bool z) const
{
    // Each net is worked out from its driver's inputs, depth first; a net with no
    // driver other than the three inputs is read as 0 (an open input of nothing).
    enum State : char { Unknown, Busy, Done };
    std::vector<State> state(std::size_t(netCount()), Unknown);
    std::vector<bool> level(std::size_t(netCount()), false);
    const std::array<bool, 3> in = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        if (m_inputs[std::size_t(i)] >= 0) {
            level[std::size_t(m_inputs[std::size_t(i)])] = in[std::size_t(i)];
            // Marking an input Done up front makes settle() take its level as given, without
            // looking for a driver.
            state[std::size_t(m_inputs[std::size_t(i)])] = Done;
        }
    }
    // A std::function, because the lambda has to call itself by name. Results are kept in level,
    // so a net read by several gates is worked out once.
    std::function<bool(NetId)> settle = [&](NetId net) -> bool {
        const std::size_t n = std::size_t(net);
        if (state[n] == Done)
            return level[n];
        // Meeting a Busy net means the search has come back to a net whose own inputs are still
        // being settled, which without this check would recurse without end.
        if (state[n] == Busy)
            throw std::logic_error("the netlist has a loop; it is not combinational");
        state[n] = Busy;
        const int driver = m_drivers[n];
        bool value = false;
        if (driver >= 0) {
            const Part &part = m_parts[std::size_t(driver)];
            std::vector<bool> ins;
            for (NetId i : part.inputs)
                ins.push_back(settle(i));
            value = partFunction(part.type, ins);
        }
        level[n] = value;
        state[n] = Done;
        return value;
    };
    // Starting from every net, not just the outputs, also covers nets nobody reads. The order does
    // not matter, since settle() fetches whatever it needs first.
    for (NetId net = 0; net < netCount(); ++net)
        settle(net);
    return level;
}

namespace {

Netlist buildExample()
{
    Netlist n;
    const NetId x = n.addNet(QStringLiteral("x"));
    const NetId y = n.addNet(QStringLiteral("y"));
    const NetId z = n.addNet(QStringLiteral("z"));
    n.setInputs({x, y, z});
    int packages = 0;
    // Numbers follow the order of construction: inverters are U1A to U3A, the sixteen ANDs U4A to
    // U19A and the five ORs U20A to U24A. Inserting a part renumbers those after it.
    auto reference = [&packages] { return QStringLiteral("U%1A").arg(++packages); };

    const std::array<QString, 3> names = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    std::array<NetId, 3> inverted{};
    for (int i = 0; i < 3; ++i) {
        inverted[std::size_t(i)] = n.addNet(QStringLiteral("not_") + names[std::size_t(i)]);
        n.addPart(PartType::Inverter7404, reference(), {n.input(i)}, inverted[std::size_t(i)],
                  {PartRole::InputInverter, i, -1});
    }
    // The firstAnd argument matters only for Literal::FirstAnd; callers wiring the first gate pass
    // -1 because no such net exists for them yet.
    auto literalNet = [&](Literal l, NetId firstAnd) -> NetId {
        switch (l) {
        case Literal::X: return x;
        case Literal::Y: return y;
        case Literal::Z: return z;
        case Literal::NotX: return inverted[0];
        case Literal::NotY: return inverted[1];
        case Literal::NotZ: return inverted[2];
        case Literal::FirstAnd: return firstAnd;
        }
        return -1;
    };

    // The products first, each output's own (shared products are built twice).
    std::vector<NetId> productNet;
    const auto &wirings = productWirings();
    for (std::size_t p = 0; p < wirings.size(); ++p) {
        const ProductWiring &w = wirings[p];
        // The row is written as three binary digits: output 0 with row 3 gives "F1_011", and its
        // first AND drives "F1_011_a".
        const QString stem = QStringLiteral("F%1_%2").arg(w.output + 1).arg(w.row, 3, 2, QLatin1Char('0'));
        const NetId first = n.addNet(stem + QStringLiteral("_a"));
        n.addPart(PartType::And7408, reference(), {literalNet(w.first[0], -1), literalNet(w.first[1], -1)},
                  first, {PartRole::FirstAnd, int(p), w.output});
        const NetId product = n.addNet(stem);
        n.addPart(PartType::And7408, reference(),
                  {literalNet(w.second[0], first), literalNet(w.second[1], first)}, product,
                  {PartRole::SecondAnd, int(p), w.output});
        productNet.push_back(product);
    }

    // Per output, a chain of ORs: the first takes its first two products, every
    // further one the chain so far on pin 1 and the next product on pin 2.
    std::array<NetId, 3> outputs{};
    for (int f = 0; f < 3; ++f) {
        std::vector<NetId> products;
        for (std::size_t p = 0; p < wirings.size(); ++p)
            if (wirings[p].output == f)
                products.push_back(productNet[p]);
        // An output without products makes at(0) throw. With exactly one product the loop below
        // adds no OR, and the output is the product's own net, with no net named after the output.
        NetId sum = products.at(0);
        for (std::size_t k = 1; k < products.size(); ++k) {
            // Only the last OR drives the net with the plain output name. F1 has four products, so
            // its chain runs F1_or1, F1_or2, F1; F2 has two, so its single OR drives F2 directly.
            const bool last = k + 1 == products.size();
            const NetId next = last ? n.addNet(QStringLiteral("F%1").arg(f + 1))
                                    : n.addNet(QStringLiteral("F%1_or%2").arg(f + 1).arg(k));
            n.addPart(PartType::Or7432, reference(), {sum, products[k]}, next,
                      {PartRole::OrGate, int(k - 1), f});
            sum = next;
        }
        outputs[std::size_t(f)] = sum;
    }
    n.setOutputs(outputs);
    return n;
}

} // namespace

const Netlist &exampleNetlist()
{
    static const Netlist netlist = buildExample();
    return netlist;
}

// ---------------------------------------------------------------- sources

bool ClockSource::levelAt(Time t) const
{
    // From the delay on, the phase within the period decides. For a delay, on time and off time of
    // 10 us, t = 25 us gives (25 - 10) % 20 = 15, which is not below 10, so the level is startVal.
    // The period must not be zero once t reaches the delay, as it is the divisor.
    if (t < delay)
        return startVal;
    const Time period = onTime + offTime;
    return (t - delay) % period < onTime ? oppVal : startVal;
}

std::vector<Time> ClockSource::changesUntil(Time until) const
{
    std::vector<Time> times;
    Time t = delay;
    bool on = true;
    // The test for a positive period keeps the loop from standing still when both times are zero.
    while (t <= until && onTime + offTime > 0) {
        times.push_back(t);
        t += on ? onTime : offTime;
        on = !on;
    }
    return times;
}

std::array<QString, 5> ClockSource::parameterLines() const
{
    auto micro = [](Time t) {
        // Whole microseconds print as uS, anything else as nS: 20 us gives "20uS" and 2.5 us gives
        // "2500nS". The integer division drops any fraction of a nanosecond.
        return t % us == 0 ? QStringLiteral("%1uS").arg(t / us) : QStringLiteral("%1nS").arg(t / ns);
    };
    return {QStringLiteral("OFFTIME = ") + micro(offTime), QStringLiteral("ONTIME = ") + micro(onTime),
            QStringLiteral("DELAY = ") + micro(delay),
            QStringLiteral("STARTVAL = %1").arg(startVal ? 1 : 0),
            QStringLiteral("OPPVAL = %1").arg(oppVal ? 1 : 0)};
}

const std::array<ClockSource, 3> &exampleSources()
{
    // Each source's delay equals its half period, and the half periods are 20, 10 and 5 us, so the
    // three levels count in binary from 000. At 25 us x is 1, y is 0 and z is 1, which is row 5.
    static const std::array<ClockSource, 3> sources = {{
        {QStringLiteral("x"), 20 * us, 20 * us, 20 * us, false, true},
        {QStringLiteral("y"), 10 * us, 10 * us, 10 * us, false, true},
        {QStringLiteral("z"), 5 * us, 5 * us, 5 * us, false, true},
    }};
    return sources;
}

// ---------------------------------------------------------------- simulation

bool Waveform::levelAt(Time t) const
{
    bool level = initial;
    for (const Change &c : changes) {
        // Stopping here relies on the changes being in ascending time order; a change exactly at t
        // still counts.
        if (c.time > t)
            break;
        level = c.level;
    }
    return level;
}

std::vector<Pulse> narrowPulses(const Waveform &wave, Time maxWidth)
{
    std::vector<Pulse> pulses;
    // Pairs each change with the one before it, so the stretches before the first change and after
    // the last are not reported, and fewer than two changes give an empty result. The width test
    // is strict: a 19 ns pulse is found with a limit of 20 ns but not with 19 ns.
    for (std::size_t i = 1; i < wave.changes.size(); ++i) {
        const Pulse p{wave.changes[i - 1].time, wave.changes[i].time, wave.changes[i - 1].level};
        if (p.width() < maxWidth)
            pulses.push_back(p);
    }
    return pulses;
}

std::vector<Waveform> simulate(const Netlist &netlist, const std::array<ClockSource, 3> &sources,
                               const Timing &timing, Time end)
{
    const std::size_t netCount = std::size_t(netlist.netCount());
    // levelAt(0) already includes an edge at time 0, which is why only edges later than 0 are
    // queued below.
    std::vector<bool> level =
        netlist.evaluate(sources[0].levelAt(0), sources[1].levelAt(0), sources[2].levelAt(0));
    std::vector<Waveform> waves(netCount);
    for (std::size_t n = 0; n < netCount; ++n)
        waves[n].initial = level[n];

    // One queue of pending net changes. A gate's change carries a ticket; when the
    // gate's inputs undo the change before it falls due, the ticket is withdrawn
    // and the stale entry is skipped when it comes up.
    struct Event {
        Time time;
        std::uint64_t order; // ties at one time run in the order they were made
        NetId net;
        bool level;
        int part;            // -1 for a source edge
        std::uint64_t ticket;
    };
    auto later = [](const Event &a, const Event &b) {
        // A priority_queue puts the greatest element on top, so the comparison is reversed to
        // bring up the earliest event, and the lowest order among equals.
        return a.time != b.time ? a.time > b.time : a.order > b.order;
    };
    std::priority_queue<Event, std::vector<Event>, decltype(later)> queue(later);
    std::uint64_t order = 0;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const NetId net = netlist.input(int(s));
        for (Time t : sources[s].changesUntil(end))
            if (t > 0)
                queue.push({t, order++, net, sources[s].levelAt(t), -1, 0});
    }

    // Each gate has at most one live output change. Its ticket tells that change from older queue
    // entries of the same gate, which cannot be removed from the middle of the queue.
    struct Pending {
        bool active = false;
        bool level = false;
        std::uint64_t ticket = 0;
    };
    const auto &parts = netlist.parts();
    std::vector<Pending> pending(parts.size());
    std::uint64_t tickets = 0;

    std::vector<int> touched;
    // Changes due at or after the end are left in the queue and never reach a waveform.
    while (!queue.empty() && queue.top().time < end) {
        const Time now = queue.top().time;
        // Apply every change due now before any gate looks at its inputs, so
        // simultaneous input edges are seen together.
        touched.clear();
        while (!queue.empty() && queue.top().time == now) {
            // Copied, because pop() destroys the element that top() refers to.
            const Event e = queue.top();
            queue.pop();
            if (e.part >= 0) {
                Pending &p = pending[std::size_t(e.part)];
                // An AND input pulse from 100 to 110 ns queues a rise for 127 ns and then
                // withdraws it. If the inputs return at 115 ns, a new rise is due at 142 ns; the
                // entry at 127 ns then finds the gate active but with a different ticket, and is
                // skipped.
                if (!p.active || p.ticket != e.ticket)
                    continue; // withdrawn
                p.active = false;
            }
            const std::size_t n = std::size_t(e.net);
            // Keeps the waveforms to real changes; a source whose two levels are equal produces
            // edges that stop here.
            if (level[n] == e.level)
                continue;
            level[n] = e.level;
            waves[n].changes.push_back({now, e.level});
            for (int reader : netlist.readersOf(e.net))
                touched.push_back(reader);
        }
        // A gate with both inputs changed is listed twice and needs only one look. Going by part
        // index also makes the order numbers of new events repeatable.
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        for (int index : touched) {
            const Part &part = parts[std::size_t(index)];
            std::vector<bool> ins;
            for (NetId in : part.inputs)
                ins.push_back(level[std::size_t(in)]);
            const bool value = Netlist::partFunction(part.type, ins);
            Pending &p = pending[std::size_t(index)];
            // A pending level is the opposite of the present output, so a differing new value
            // equals that output and nothing needs queuing. If the value is the same, the change
            // keeps its original due time.
            if (p.active) {
                if (p.level != value)
                    p.active = false; // undone before it fell due: swallowed
                continue;
            }
            if (value == level[std::size_t(part.output)])
                continue;
            const Delays &d = timing.of(part.type);
            p = {true, value, ++tickets};
            // The new output level picks the delay, not the direction of the input: a 7404 whose
            // input rises uses its fall time.
            queue.push({now + (value ? d.rise : d.fall), order++, part.output, value, index, p.ticket});
        }
    }
    return waves;
}

const std::vector<Waveform> &exampleSimulation()
{
    // Waveforms are indexed by the net ids of exampleNetlist(). As a worked case, z rises at 5 us,
    // the inverter falls after 15 ns, the second AND after 19 ns and the three ORs after 22 ns
    // each, so F1 falls 100 ns after the edge.
    static const std::vector<Waveform> waves =
        simulate(exampleNetlist(), exampleSources(), datasheetMaximum(), simulationEnd);
    return waves;
}

} // namespace circuit
