#pragma once
// The circuit viewer's pictures for the inputs the pupil sets (circuit_inputs.h):
// the logic diagram with every level box showing its net's settled level, and the
// truth table with the row of those inputs marked. Both start from the pictures
// as the window holds them (at the resolution the screen takes) and rewrite only
// what changes. A level box is painted by the diagram's own painter, the one the
// build draws the picture with, so every box looks exactly as the drawing's own
// do, and inputs 000 give the drawing back bit for bit.

#include "circuit_inputs.h"

#include <QImage>

#include <vector>

namespace circuit_view {

//! The logic diagram for any inputs, from the diagram as drawn (inputs 000).
class LiveDiagram
{
public:
    //! \a drawn: the diagram picture at one or twice the design resolution.
    explicit LiveDiagram(QImage drawn);

    //! The diagram with each level box showing its net's level in \a levels (by
    //! net id, as CircuitInputs::levels()).
    QImage withLevels(const std::vector<bool> &levels) const;

private:
    QImage m_drawn;
    int m_scale;
};

//! \a truthTable (the picture as drawn, at one or twice the design resolution)
//! with the data row of \a row (0..7) marked by a tint under its digits.
QImage markRow(const QImage &truthTable, int row);

//! The tint that marks a row (white turns to it, black stays black).
inline constexpr QRgb rowMark = qRgb(255, 230, 130);

} // namespace circuit_view
