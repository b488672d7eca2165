#pragma once
// The circuit viewer's pictures for the inputs the pupil sets: the logic diagram
// with every level box showing its net's settled level, and the truth table with
// the row of those inputs marked. Both start from the pictures as the window
// holds them (at the resolution the screen takes) and rewrite only what changes.
// A level box takes its pixels from a box of the same level on the picture
// itself, so every box looks exactly as the drawing's own do, and inputs 000
// give the drawing back bit for bit.

#include <QImage>
#include <QString>

#include <array>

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

//! The logic diagram for any inputs, from the diagram as drawn (inputs 000).
class LiveDiagram
{
public:
    //! \a drawn: the diagram picture at one or twice the design resolution.
    explicit LiveDiagram(QImage drawn);

    //! The diagram with each level box showing its net's level for \a inputs.
    QImage withInputs(Inputs inputs) const;

private:
    QImage m_drawn;
    int m_scale;
    std::array<QImage, 2> m_box; //!< a "0" box and a "1" box, as drawn
};

//! \a truthTable (the picture as drawn, at one or twice the design resolution)
//! with the data row of \a row (0..7) marked by a tint under its digits.
QImage markRow(const QImage &truthTable, int row);

//! The tint that marks a row (white turns to it, black stays black).
inline constexpr QRgb rowMark = qRgb(255, 230, 130);

} // namespace circuit_view
