/*
 * Evaluates the example netlist's steady state, without gate delays, once at construction and
 * again after an accepted input change; outputs are recomputed from the inputs on request.
 */
#include "circuit_inputs.h"

#include "circuit_example.h"

namespace circuit_view {

std::array<bool, 3> outputs(Inputs inputs)
{
    const circuit::Netlist &netlist = circuit::exampleNetlist();
    const std::vector<bool> levels = netlist.evaluate(inputs.x, inputs.y, inputs.z);
    std::array<bool, 3> f{};
    // Levels are indexed by net id, so output number i is first translated to its net.
    for (int i = 0; i < 3; ++i)
        f[std::size_t(i)] = levels[std::size_t(netlist.output(i))];
    return f;
}

QString levelsText(Inputs inputs)
{
    const auto digit = [](bool level) { return level ? QStringLiteral("1") : QStringLiteral("0"); };
    const std::array<bool, 3> f = outputs(inputs);
    return QStringLiteral("x = %1, y = %2, z = %3: F1 = %4, F2 = %5, F3 = %6")
        .arg(digit(inputs.x), digit(inputs.y), digit(inputs.z), digit(f[0]), digit(f[1]), digit(f[2]));
}

CircuitInputs::CircuitInputs() : m_levels(circuit::exampleNetlist().evaluate(false, false, false)) {}

void CircuitInputs::set(int index, bool level)
{
    bool *const inputs[] = {&m_inputs.x, &m_inputs.y, &m_inputs.z};
    if (index < 0 || index >= int(std::size(inputs)))
        return;
    *inputs[index] = level;
    // Set even if the level stays the same: x set to 0 at 000 moves markedRow() from -1 to 0.
    m_set = true;
    m_levels = circuit::exampleNetlist().evaluate(m_inputs.x, m_inputs.y, m_inputs.z);
}

} // namespace circuit_view
