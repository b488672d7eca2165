// The circuit viewer's live inputs without the window: every input row set by
// turns at the sources, against the truth table and the nets' levels; what a
// screen reader hears; and the row the truth table marks.

#include "circuit_example.h"
#include "circuit_inputs.h"

#include <QTest>

using namespace Qt::StringLiterals;

using circuit_view::CircuitInputs;

namespace {

//! Sets the inputs by turns written as "x1", "z0" (input and its new level).
CircuitInputs turned(const QStringList &turns)
{
    CircuitInputs inputs;
    for (const QString &turn : turns)
        inputs.set(int(turn[0].unicode() - u'x'), turn[1] == u'1');
    return inputs;
}

circuit::NetId netNamed(const QString &name)
{
    const circuit::Netlist &n = circuit::exampleNetlist();
    for (circuit::NetId net = 0; net < n.netCount(); ++net)
        if (n.netName(net) == name)
            return net;
    return -1;
}

} // namespace

class TestCircuitInputs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startAtZeroUnset();
    void turnsSettleTheNets_data();
    void turnsSettleTheNets();
    void markedRowFollowsTheTurns_data();
    void markedRowFollowsTheTurns();
};

void TestCircuitInputs::startAtZeroUnset()
{
    const CircuitInputs inputs;
    QCOMPARE(inputs.inputs().row(), 0);
    QCOMPARE(inputs.markedRow(), -1);
    QCOMPARE(inputs.levels(), circuit::exampleNetlist().evaluate(false, false, false));
    QCOMPARE(inputs.levelsText(), u"x = 0, y = 0, z = 0: F1 = 1, F2 = 0, F3 = 0"_s);
}

void TestCircuitInputs::turnsSettleTheNets_data()
{
    QTest::addColumn<QStringList>("turns");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("heard");
    // Every row, each reached its own way: up from 000, down from 111, and over
    // and back again.
    QTest::newRow("000, x over and back") << QStringList{u"x1"_s, u"x0"_s} << 0
                                          << u"x = 0, y = 0, z = 0: F1 = 1, F2 = 0, F3 = 0"_s;
    QTest::newRow("001") << QStringList{u"z1"_s} << 1 << u"x = 0, y = 0, z = 1: F1 = 0, F2 = 0, F3 = 0"_s;
    QTest::newRow("010") << QStringList{u"y1"_s} << 2 << u"x = 0, y = 1, z = 0: F1 = 0, F2 = 0, F3 = 1"_s;
    QTest::newRow("011") << QStringList{u"z1"_s, u"y1"_s} << 3 << u"x = 0, y = 1, z = 1: F1 = 1, F2 = 0, F3 = 0"_s;
    QTest::newRow("100") << QStringList{u"x1"_s} << 4 << u"x = 1, y = 0, z = 0: F1 = 0, F2 = 0, F3 = 0"_s;
    QTest::newRow("101, from 111") << QStringList{u"x1"_s, u"y1"_s, u"z1"_s, u"y0"_s} << 5
                                   << u"x = 1, y = 0, z = 1: F1 = 0, F2 = 1, F3 = 0"_s;
    QTest::newRow("110, z over and back") << QStringList{u"y1"_s, u"x1"_s, u"z1"_s, u"z0"_s} << 6
                                          << u"x = 1, y = 1, z = 0: F1 = 1, F2 = 1, F3 = 0"_s;
    QTest::newRow("111") << QStringList{u"x1"_s, u"y1"_s, u"z1"_s} << 7
                         << u"x = 1, y = 1, z = 1: F1 = 1, F2 = 0, F3 = 1"_s;
    QTest::newRow("a source that is none changes nothing") << QStringList{u"y1"_s, u"w1"_s, u"{0"_s} << 2
                                                           << u"x = 0, y = 1, z = 0: F1 = 0, F2 = 0, F3 = 1"_s;
}

void TestCircuitInputs::turnsSettleTheNets()
{
    QFETCH(QStringList, turns);
    QFETCH(int, row);
    QFETCH(QString, heard);
    const CircuitInputs inputs = turned(turns);
    const circuit_view::Inputs set = inputs.inputs();
    QCOMPARE(set.row(), row);
    QCOMPARE(inputs.levelsText(), heard);
    QCOMPARE(circuit_view::levelsText(set), heard);

    // The outputs are the truth table's for that row, on their nets too.
    const circuit::TruthRow &t = circuit::truthTable()[std::size_t(row)];
    QCOMPARE((std::array{set.x, set.y, set.z}), (std::array{t.x, t.y, t.z}));
    QCOMPARE(inputs.outputs(), t.F);
    const circuit::Netlist &n = circuit::exampleNetlist();
    const std::vector<bool> &levels = inputs.levels();
    QCOMPARE(levels.size(), std::size_t(n.netCount()));
    for (int f = 0; f < 3; ++f)
        QCOMPARE(bool(levels[std::size_t(n.output(f))]), t.F[std::size_t(f)]);
    // The literals: each input and its inversion.
    const bool given[3] = {t.x, t.y, t.z};
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("xyz").at(i);
        QCOMPARE(bool(levels[std::size_t(n.input(i))]), given[i]);
        QCOMPARE(bool(levels[std::size_t(netNamed(u"not_"_s + name))]), !given[i]);
    }
    // Every other net as the netlist settles it.
    QCOMPARE(levels, n.evaluate(t.x, t.y, t.z));
}

void TestCircuitInputs::markedRowFollowsTheTurns_data()
{
    QTest::addColumn<QStringList>("turns");
    QTest::addColumn<int>("marked");
    QTest::newRow("untouched: none") << QStringList() << -1;
    QTest::newRow("no source: none") << QStringList{u"w1"_s} << -1;
    QTest::newRow("one turn") << QStringList{u"x1"_s} << 4;
    QTest::newRow("back at 000: its row") << QStringList{u"x1"_s, u"x0"_s} << 0;
    QTest::newRow("the last of several") << QStringList{u"z1"_s, u"y1"_s, u"z0"_s} << 2;
}

void TestCircuitInputs::markedRowFollowsTheTurns()
{
    QFETCH(QStringList, turns);
    QFETCH(int, marked);
    QCOMPARE(turned(turns).markedRow(), marked);
}

QTEST_APPLESS_MAIN(TestCircuitInputs)
#include "test_circuit_inputs.moc"
