// The circuit lab's worked example: the netlist against the truth table and the
// synthesis rules, the clock sources, and the event-driven simulation (time
// table, output lag, the hazards, inertial delay, simultaneous edges).

#include "circuit_example.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

using namespace circuit;

namespace {

//! Readable name of the net on a pin, relative to the product being checked.
QString pinName(const Netlist &n, NetId net, NetId firstAnd)
{
    if (net == firstAnd)
        return u"first"_s;
    return n.netName(net);
}

//! A netlist of one inverter and one AND: out = x AND NOT x.
Netlist pulseGenerator()
{
    Netlist n;
    const NetId x = n.addNet(u"x"_s);
    const NetId y = n.addNet(u"y"_s);
    const NetId z = n.addNet(u"z"_s);
    const NetId notX = n.addNet(u"not_x"_s);
    const NetId out = n.addNet(u"out"_s);
    n.setInputs({x, y, z});
    n.addPart(PartType::Inverter7404, u"U1A"_s, {x}, notX, {PartRole::InputInverter, 0, -1});
    n.addPart(PartType::And7408, u"U2A"_s, {x, notX}, out, {PartRole::FirstAnd, 0, 0});
    n.setOutputs({out, out, out});
    return n;
}

//! A source that steps once from \a from to the other level at \a at and stays.
ClockSource step(const QString &net, Time at, bool from)
{
    return {net, 1000 * us, 1000 * us, at, from, !from};
}

} // namespace

class TestCircuitModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void steadyStateReproducesTruthTable_data();
    void steadyStateReproducesTruthTable();
    void netlistUsesTheSynthesisParts();
    void productsAreWiredAsDesigned_data();
    void productsAreWiredAsDesigned();
    void sumsChainTheProductsInOrder();
    void sourcesStepThroughTheRows();
    void sourceParameterLines();
    void outputsFollowTheTimeTable_data();
    void outputsFollowTheTimeTable();
    void outputEdgesLagInputEdges();
    void hazardsAreExactlyTheF2PulseAt30us();
    void inertialDelay_data();
    void inertialDelay();
    void simultaneousEdgesAreSeenTogether();
    void loopsAndBadWiringAreRefused();
};

void TestCircuitModel::steadyStateReproducesTruthTable_data()
{
    QTest::addColumn<int>("row");
    for (int r = 0; r < 8; ++r)
        QTest::newRow(qPrintable(u"%1"_s.arg(r, 3, 2, QLatin1Char('0')))) << r;
}

void TestCircuitModel::steadyStateReproducesTruthTable()
{
    QFETCH(int, row);
    const TruthRow &t = truthTable()[std::size_t(row)];
    // The rows count up with x as the most significant digit.
    QCOMPARE(int(t.x) * 4 + int(t.y) * 2 + int(t.z), row);
    const Netlist &n = exampleNetlist();
    const std::vector<bool> level = n.evaluate(t.x, t.y, t.z);
    for (int f = 0; f < 3; ++f)
        QCOMPARE(level[std::size_t(n.output(f))], t.F[std::size_t(f)]);
}

void TestCircuitModel::netlistUsesTheSynthesisParts()
{
    const Netlist &n = exampleNetlist();
    int inverters = 0, ands = 0, ors = 0;
    for (const Part &p : n.parts()) {
        inverters += p.type == PartType::Inverter7404;
        ands += p.type == PartType::And7408;
        ors += p.type == PartType::Or7432;
    }
    QCOMPARE(inverters, 3);
    QCOMPARE(ands, 16);
    QCOMPARE(ors, 5);
    // Every gate output feeds exactly one gate (products of different outputs are
    // built separately, never shared), except the three outputs, which feed none.
    std::set<NetId> outputs = {n.output(0), n.output(1), n.output(2)};
    for (const Part &p : n.parts()) {
        if (p.type == PartType::Inverter7404)
            continue;
        const auto expected = outputs.count(p.output) ? 0u : 1u;
        QCOMPARE(n.readersOf(p.output).size(), std::size_t(expected));
    }
    QCOMPARE(n.netName(n.output(0)), u"F1"_s);
    QCOMPARE(n.netName(n.output(2)), u"F3"_s);
    QCOMPARE(partNumber(PartType::And7408), u"7408"_s);
}

void TestCircuitModel::productsAreWiredAsDesigned_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("firstAnd");
    QTest::addColumn<QString>("secondAnd");
    // Pin 1, pin 2 of the first and the second AND, for each product in the
    // order it feeds the OR gates of its output.
    QTest::newRow("F1 000") << 0 << 0 << "not_x not_y" << "first not_z";
    QTest::newRow("F1 011") << 0 << 1 << "not_x y" << "first z";
    QTest::newRow("F1 110") << 0 << 2 << "x y" << "first not_z";
    QTest::newRow("F1 111") << 0 << 3 << "x y" << "z first";
    QTest::newRow("F2 101") << 1 << 0 << "x not_y" << "z first";
    QTest::newRow("F2 110") << 1 << 1 << "x y" << "not_z first";
    QTest::newRow("F3 010") << 2 << 0 << "not_x y" << "not_z first";
    QTest::newRow("F3 111") << 2 << 1 << "x y" << "z first";
}

void TestCircuitModel::productsAreWiredAsDesigned()
{
    QFETCH(int, output);
    QFETCH(int, position);
    QFETCH(QString, firstAnd);
    QFETCH(QString, secondAnd);
    const Netlist &n = exampleNetlist();
    // Walk the output's OR chain back to the products, in OR-input order.
    std::vector<NetId> products;
    NetId sum = n.output(output);
    while (n.parts()[std::size_t(n.driverOf(sum))].type == PartType::Or7432) {
        const Part &orGate = n.parts()[std::size_t(n.driverOf(sum))];
        products.insert(products.begin(), orGate.inputs[1]);
        sum = orGate.inputs[0];
    }
    products.insert(products.begin(), sum);
    QCOMPARE(products.size(), std::size_t(output == 0 ? 4 : 2));

    const Part &second = n.parts()[std::size_t(n.driverOf(products[std::size_t(position)]))];
    QCOMPARE(second.type, PartType::And7408);
    const auto first = std::find_if(second.inputs.begin(), second.inputs.end(), [&](NetId net) {
        const int d = n.driverOf(net);
        return d >= 0 && n.parts()[std::size_t(d)].type == PartType::And7408;
    });
    QVERIFY(first != second.inputs.end());
    const Part &firstPart = n.parts()[std::size_t(n.driverOf(*first))];
    QCOMPARE(pinName(n, firstPart.inputs[0], *first) + u' ' + pinName(n, firstPart.inputs[1], *first), firstAnd);
    QCOMPARE(pinName(n, second.inputs[0], *first) + u' ' + pinName(n, second.inputs[1], *first), secondAnd);
}

void TestCircuitModel::sumsChainTheProductsInOrder()
{
    const Netlist &n = exampleNetlist();
    // F1: three ORs in a chain, each further one taking the chain on pin 1; F2
    // and F3: one OR each, straight from two products.
    const int expectedOrs[] = {3, 1, 1};
    for (int f = 0; f < 3; ++f) {
        int ors = 0;
        NetId sum = n.output(f);
        while (n.parts()[std::size_t(n.driverOf(sum))].type == PartType::Or7432) {
            const Part &orGate = n.parts()[std::size_t(n.driverOf(sum))];
            QCOMPARE(n.parts()[std::size_t(n.driverOf(orGate.inputs[1]))].type, PartType::And7408);
            sum = orGate.inputs[0];
            ++ors;
        }
        QCOMPARE(ors, expectedOrs[f]);
    }
}

void TestCircuitModel::sourcesStepThroughTheRows()
{
    const auto &sources = exampleSources();
    for (int row = 0; row < 8; ++row) {
        const Time middle = row * 5 * us + 2500 * ns;
        const TruthRow &t = truthTable()[std::size_t(row)];
        QCOMPARE(sources[0].levelAt(middle), t.x);
        QCOMPARE(sources[1].levelAt(middle), t.y);
        QCOMPARE(sources[2].levelAt(middle), t.z);
    }
    // The first change comes after DELAY; then ONTIME at 1, OFFTIME at 0.
    QCOMPARE(sources[2].changesUntil(20 * us), (std::vector<Time>{5 * us, 10 * us, 15 * us, 20 * us}));
    QCOMPARE(sources[0].levelAt(20 * us - 1), false);
    QCOMPARE(sources[0].levelAt(20 * us), true);
}

void TestCircuitModel::sourceParameterLines()
{
    const auto &sources = exampleSources();
    const std::array<QString, 5> x = {u"OFFTIME = 20uS"_s, u"ONTIME = 20uS"_s,
                                      u"DELAY = 20uS"_s, u"STARTVAL = 0"_s,
                                      u"OPPVAL = 1"_s};
    QCOMPARE(sources[0].parameterLines(), x);
    QCOMPARE(sources[2].parameterLines()[2], u"DELAY = 5uS"_s);
    QCOMPARE(sources[1].parameterLines()[0], u"OFFTIME = 10uS"_s);
}

void TestCircuitModel::outputsFollowTheTimeTable_data()
{
    QTest::addColumn<int>("output");
    QTest::newRow("F1") << 0;
    QTest::newRow("F2") << 1;
    QTest::newRow("F3") << 2;
}

void TestCircuitModel::outputsFollowTheTimeTable()
{
    QFETCH(int, output);
    const Netlist &n = exampleNetlist();
    const Waveform &wave = exampleSimulation()[std::size_t(n.output(output))];
    QCOMPARE(wave.initial, truthTable()[0].F[std::size_t(output)]);
    // Away from the edges (from 1 µs after each step to the next step) the
    // output is steady at its truth-table value.
    for (int row = 0; row < 8; ++row) {
        const Time from = row * 5 * us + (row == 0 ? 0 : 1 * us);
        const Time to = (row + 1) * 5 * us;
        const bool expected = truthTable()[std::size_t(row)].F[std::size_t(output)];
        QCOMPARE(wave.levelAt(from), expected);
        for (const Change &c : wave.changes)
            QVERIFY2(c.time <= from || c.time >= to,
                     qPrintable(u"change at %1 ps in row %2"_s.arg(c.time).arg(row)));
    }
}

void TestCircuitModel::outputEdgesLagInputEdges()
{
    const Netlist &n = exampleNetlist();
    const auto &waves = exampleSimulation();
    std::set<Time> inputEdges;
    for (int i = 0; i < 3; ++i)
        for (const Change &c : waves[std::size_t(n.input(i))].changes)
            inputEdges.insert(c.time);
    QCOMPARE(inputEdges.size(), std::size_t(7)); // every 5 µs from 5 to 35 µs
    const Timing timing = datasheetMaximum();
    // No output changes sooner than one gate after its input edge, nor later
    // than the longest path (inverter, two ANDs, three ORs).
    const Time shortest = std::min({timing.andGate.rise, timing.andGate.fall});
    const Time longest = timing.inverter.fall + 2 * timing.andGate.fall + 3 * timing.orGate.fall;
    int outputChanges = 0;
    for (int f = 0; f < 3; ++f) {
        for (const Change &c : waves[std::size_t(n.output(f))].changes) {
            const auto edge = std::prev(inputEdges.upper_bound(c.time));
            QVERIFY(*edge < c.time);
            QVERIFY2(c.time - *edge >= shortest && c.time - *edge <= longest,
                     qPrintable(u"F%1 at %2 ps"_s.arg(f + 1).arg(c.time)));
            ++outputChanges;
        }
    }
    // Nine changes the time table asks for, two more for the F2 pulse at 30 µs.
    QCOMPARE(outputChanges, 9 + 2);
}

void TestCircuitModel::hazardsAreExactlyTheF2PulseAt30us()
{
    // At 30 µs y rises as z falls. F2's product x·¬y·z loses z after one AND;
    // its product x·y·¬z needs ¬z (an inverter) and x·y (an AND) and then its
    // second AND, so for a moment neither product is 1. The ORs pass that gap
    // on because it is longer than their own delay. Every other multi-input
    // step (10 and 20 µs) and the single step of F1 at 35 µs give no pulse with
    // these delays: the gaps that open there are shorter than the gates'.
    const Netlist &n = exampleNetlist();
    const auto &waves = exampleSimulation();
    const Timing t = datasheetMaximum();
    std::vector<std::pair<QString, Pulse>> hazards;
    for (NetId net = 0; net < n.netCount(); ++net)
        for (const Pulse &p : narrowPulses(waves[std::size_t(net)], 1 * us))
            hazards.emplace_back(n.netName(net), p);
    QCOMPARE(hazards.size(), std::size_t(1));
    QCOMPARE(hazards[0].first, u"F2"_s);
    const Pulse &p = hazards[0].second;
    QCOMPARE(p.level, false);
    QCOMPARE(p.start, 30 * us + t.andGate.fall + t.orGate.fall);
    QCOMPARE(p.end, 30 * us + std::max(t.inverter.rise, t.andGate.rise) + t.andGate.rise + t.orGate.rise);
}

void TestCircuitModel::inertialDelay_data()
{
    QTest::addColumn<Time>("inverterFall");
    QTest::addColumn<bool>("pulse");
    // x AND NOT x sees both inputs at 1 for the inverter's fall delay after x
    // rises. The AND swallows that only when it is shorter than its rise delay
    // (27 ns); a pulse as long as the delay gets through.
    QTest::newRow("shorter than the AND: swallowed") << Time(15 * ns) << false;
    QTest::newRow("as long as the AND: passes") << Time(27 * ns) << true;
    QTest::newRow("longer than the AND: passes") << Time(40 * ns) << true;
}

void TestCircuitModel::inertialDelay()
{
    QFETCH(Time, inverterFall);
    QFETCH(bool, pulse);
    const Netlist n = pulseGenerator();
    Timing timing = datasheetMaximum();
    timing.inverter.fall = inverterFall;
    const std::array<ClockSource, 3> sources = {step(u"x"_s, 1 * us, false),
                                                step(u"y"_s, 1 * us, false),
                                                step(u"z"_s, 1 * us, false)};
    const auto waves = simulate(n, sources, timing, 5 * us);
    const Waveform &out = waves[std::size_t(n.output(0))];
    QCOMPARE(out.initial, false);
    if (!pulse) {
        QVERIFY(out.changes.empty());
        return;
    }
    QCOMPARE(out.changes.size(), std::size_t(2));
    QCOMPARE(out.changes[0].time, 1 * us + timing.andGate.rise);
    QCOMPARE(out.changes[0].level, true);
    QCOMPARE(out.changes[1].time, 1 * us + inverterFall + timing.andGate.fall);
}

void TestCircuitModel::simultaneousEdgesAreSeenTogether()
{
    // out = x AND y; x rises exactly when y falls: the AND never sees both at 1.
    Netlist n;
    const NetId x = n.addNet(u"x"_s);
    const NetId y = n.addNet(u"y"_s);
    const NetId z = n.addNet(u"z"_s);
    const NetId out = n.addNet(u"out"_s);
    n.setInputs({x, y, z});
    n.setOutputs({out, out, out});
    n.addPart(PartType::And7408, u"U1A"_s, {x, y}, out, {PartRole::FirstAnd, 0, 0});
    Timing zero = datasheetMaximum();
    zero.andGate = {1 * ns, 1 * ns};
    const std::array<ClockSource, 3> sources = {step(u"x"_s, 1 * us, false),
                                                step(u"y"_s, 1 * us, true),
                                                step(u"z"_s, 1 * us, false)};
    const auto waves = simulate(n, sources, zero, 5 * us);
    QCOMPARE(waves[std::size_t(x)].changes.size(), std::size_t(1));
    QCOMPARE(waves[std::size_t(y)].changes.size(), std::size_t(1));
    QVERIFY(waves[std::size_t(out)].changes.empty());
}

void TestCircuitModel::loopsAndBadWiringAreRefused()
{
    Netlist n;
    const NetId a = n.addNet(u"a"_s);
    const NetId b = n.addNet(u"b"_s);
    n.addPart(PartType::Inverter7404, u"U1A"_s, {a}, b, {PartRole::InputInverter, 0, -1});
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             n.addPart(PartType::Inverter7404, u"U2A"_s, {a}, b,
                                       {PartRole::InputInverter, 1, -1}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             n.addPart(PartType::And7408, u"U3A"_s, {a}, a, {PartRole::FirstAnd, 0, 0}));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                             n.addPart(PartType::Inverter7404, u"U4A"_s, {7}, a,
                                       {PartRole::InputInverter, 0, -1}));
    // A ring of two inverters has no steady state to work out.
    n.addPart(PartType::Inverter7404, u"U5A"_s, {b}, a, {PartRole::InputInverter, 0, -1});
    QVERIFY_THROWS_EXCEPTION(std::logic_error, n.evaluate(false, false, false));
}

QTEST_APPLESS_MAIN(TestCircuitModel)
#include "test_circuit_model.moc"
