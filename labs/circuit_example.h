#pragma once
// The worked example of the circuit lab: a device with inputs x, y, z and outputs
// F1, F2, F3 given by its truth table, the gate netlist synthesised from it (sums
// of products with 7404 inverters, two-input 7408 ANDs and two-input 7432 ORs),
// and the two ways of running that netlist: steady-state evaluation for one input
// combination, and an event-driven simulation with gate propagation delays driven
// by the three digital clock sources of the schematic.
//
// The three pictures of the viewer are drawn from this one description, so the
// table, the diagram and the waveforms cannot drift apart. No widgets here.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace circuit {

// ---------------------------------------------------------------- truth table

struct TruthRow {
    bool x, y, z;
    std::array<bool, 3> F; // F1, F2, F3
};

//! The eight rows, counting from 000 to 111 with x as the most significant digit.
const std::array<TruthRow, 8> &truthTable();

//! The header texts of the table's six columns: "x", "y", "z", "F1", "F2", "F3".
const std::array<QString, 6> &truthTableHeaders();

// ---------------------------------------------------------------- time

//! Simulation time in picoseconds, so data-sheet delays such as 17.5 ns stay exact.
using Time = std::int64_t;
inline constexpr Time ns = 1000;
inline constexpr Time us = 1000 * ns;

// ---------------------------------------------------------------- netlist

using NetId = int;

enum class PartType { Inverter7404, And7408, Or7432 };

//! "7404", "7408" or "7432": the part number printed under each symbol.
QString partNumber(PartType type);

//! Propagation delays of one part type: tPLH (output rising) and tPHL (falling).
struct Delays {
    Time rise;
    Time fall;
};

//! Delays for each part type.
struct Timing {
    Delays inverter;
    Delays andGate;
    Delays orGate;
    const Delays &of(PartType type) const;
};

//! The delays the worked example is simulated with: the data-sheet maximum
//! propagation delays of the standard TTL 7404, 7408 and 7432 (worst case, as a
//! simulator's timing mode set to maximum uses them).
Timing datasheetMaximum();

//! What one literal input of a product is wired to: an input, its inversion, or
//! the output of the product's first AND gate.
enum class Literal { X, Y, Z, NotX, NotY, NotZ, FirstAnd };

//! One three-literal product as two AND gates in cascade: the first ANDs two
//! literals, the second ANDs its result with the third literal. Pin 1 is the upper
//! input of a gate, pin 2 the lower.
struct ProductWiring {
    int output; //!< 0 = F1, 1 = F2, 2 = F3
    int row;    //!< the truth-table row (0..7) the product stands for
    std::array<Literal, 2> first;
    std::array<Literal, 2> second;
};

//! The products in the order in which they feed the OR gates of their output.
const std::vector<ProductWiring> &productWirings();

struct Part {
    PartType type;
    QString reference;          //!< "U7A": every gate is section A of a package of its own
    std::vector<NetId> inputs;  //!< pin 1 first
    NetId output;
};

//! Where a part sits in the sum-of-products structure (the diagram lays out by it).
struct PartRole {
    enum Kind { InputInverter, FirstAnd, SecondAnd, OrGate } kind;
    int index;  //!< input (0..2), product (position in productWirings) or OR of its output's chain
    int output; //!< 0..2 for ANDs and ORs of that output; -1 for the inverters
};

class Netlist
{
public:
    //! \returns the new net's id.
    NetId addNet(const QString &name);
    //! Adds a part reading \a inputs (pin 1 first) and driving \a output.
    //! \returns its index.
    int addPart(PartType type, const QString &reference, std::vector<NetId> inputs, NetId output,
                PartRole role);

    int netCount() const { return int(m_netNames.size()); }
    const QString &netName(NetId net) const { return m_netNames.at(std::size_t(net)); }
    //! \returns the net of that name, or -1.
    NetId findNet(const QString &name) const;
    const std::vector<Part> &parts() const { return m_parts; }
    const std::vector<PartRole> &roles() const { return m_roles; }
    //! The part driving \a net, or -1 for a primary input.
    int driverOf(NetId net) const;
    //! Indexes of the parts that read \a net.
    const std::vector<int> &readersOf(NetId net) const { return m_readers.at(std::size_t(net)); }

    NetId input(int i) const { return m_inputs.at(std::size_t(i)); }
    NetId output(int i) const { return m_outputs.at(std::size_t(i)); }
    void setInputs(std::array<NetId, 3> inputs) { m_inputs = inputs; }
    void setOutputs(std::array<NetId, 3> outputs) { m_outputs = outputs; }

    //! The level every net settles to with the inputs held at x, y, z. Parts are
    //! kept in an order where each reads only nets already driven.
    std::vector<bool> evaluate(bool x, bool y, bool z) const;

    //! The logic function of a part for its input levels.
    static bool partFunction(PartType type, const std::vector<bool> &inputs);

private:
    std::vector<QString> m_netNames;
    std::vector<Part> m_parts;
    std::vector<PartRole> m_roles;
    std::vector<int> m_drivers;
    std::vector<std::vector<int>> m_readers;
    std::array<NetId, 3> m_inputs{-1, -1, -1};
    std::array<NetId, 3> m_outputs{-1, -1, -1};
};

//! The synthesised netlist: three 7404 inverters (¬x, ¬y, ¬z), two 7408 ANDs per
//! product wired as productWirings() says, products of different outputs built
//! separately, and per output a chain of 7432 ORs taking the products in order.
//! Input nets are named "x", "y", "z", outputs "F1", "F2", "F3".
const Netlist &exampleNetlist();

// ---------------------------------------------------------------- sources

//! A digital clock source: STARTVAL until DELAY, then OPPVAL for ONTIME and
//! STARTVAL for OFFTIME, alternating.
struct ClockSource {
    QString net;
    Time offTime;
    Time onTime;
    Time delay;
    bool startVal;
    bool oppVal;

    bool levelAt(Time t) const;
    //! The times of every change up to and including \a until.
    std::vector<Time> changesUntil(Time until) const;
    //! The five parameter lines printed beside the symbol ("OFFTIME = 20uS" ...).
    std::array<QString, 5> parameterLines() const;
};

//! The sources of x, y and z: they step the inputs through the truth table's rows
//! in order, one row every 5 µs.
const std::array<ClockSource, 3> &exampleSources();

//! The simulated span: 0 to 40 µs, every row once (the edges at 40 µs fall
//! outside it).
inline constexpr Time simulationEnd = 40 * us;

// ---------------------------------------------------------------- simulation

struct Change {
    Time time;
    bool level;
};

//! A net's level over time: its level at time 0 and its changes in time order.
struct Waveform {
    bool initial = false;
    std::vector<Change> changes;

    bool levelAt(Time t) const; //!< the level just after every change at or before t
};

//! A stretch at one level between two changes of a waveform.
struct Pulse {
    Time start;
    Time end;
    bool level;
    Time width() const { return end - start; }
};

//! Every pulse of \a wave narrower than \a maxWidth (the hazards of an output).
std::vector<Pulse> narrowPulses(const Waveform &wave, Time maxWidth);

//! Event-driven simulation of \a netlist from time 0 up to (not including)
//! \a end, the inputs driven by \a sources. The nets start at their steady state
//! for the sources' levels at time 0 (the bias point); a gate output follows its
//! inputs after the part type's rise or fall delay, and a change that is undone
//! before its delay has passed never appears (inertial delay: a gate swallows an
//! input pulse shorter than its own delay). Changes due at the same time are all
//! applied before any gate looks at its inputs. \returns one waveform per net.
std::vector<Waveform> simulate(const Netlist &netlist, const std::array<ClockSource, 3> &sources,
                               const Timing &timing, Time end);

//! The worked example's simulation: exampleNetlist(), exampleSources(),
//! datasheetMaximum(), 0 to 40 µs. Computed once.
const std::vector<Waveform> &exampleSimulation();

} // namespace circuit
