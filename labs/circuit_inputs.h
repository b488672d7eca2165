#pragma once
// The circuit viewer's live inputs, apart from its widgets: the inputs x, y, z the
// pupil sets at the diagram's clock sources (000 until then), the level every net
// of the example's netlist settles to for them, the outputs, what a screen reader
// hears, and the row the truth table marks. The window's switches forward each
// turn here, and its pictures show what this says.

#include <QString>

#include <array>
#include <vector>

namespace circuit_view {

//! Inputs x, y, z; the truth table's row counts them with x as the most
//! significant digit.
struct Inputs {
    bool x = false, y = false, z = false;
    int row() const { return (x ? 4 : 0) + (y ? 2 : 0) + (z ? 1 : 0); }
};

//! The outputs F1, F2, F3 settled for \a inputs, from the example's netlist.
std::array<bool, 3> outputs(Inputs inputs);

//! What a screen reader says for \a inputs: "x = 1, y = 0, z = 1: F1 = 0, F2 = 1, F3 = 0".
QString levelsText(Inputs inputs);

class CircuitInputs
{
public:
    //! Inputs 000, which the pupil has not set yet.
    CircuitInputs();

    Inputs inputs() const { return m_inputs; }
    //! Sets input \a index (0 = x, 1 = y, 2 = z) to \a level, as the pupil does
    //! at its source; any other index is ignored.
    void set(int index, bool level);

    //! The row the truth table marks: the inputs' once the pupil has set one
    //! (000 too, when set back to it), -1 before.
    int markedRow() const { return m_set ? m_inputs.row() : -1; }
    //! The level each net settles to for the inputs, by net id.
    const std::vector<bool> &levels() const { return m_levels; }
    std::array<bool, 3> outputs() const { return circuit_view::outputs(m_inputs); }
    //! What a screen reader hears after a turn (levelsText of the inputs).
    QString levelsText() const { return circuit_view::levelsText(m_inputs); }

private:
    Inputs m_inputs;
    std::vector<bool> m_levels;
    bool m_set = false;
};

} // namespace circuit_view
