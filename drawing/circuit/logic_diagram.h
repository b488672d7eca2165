#pragma once
// The painter of the circuit lab's logic diagram, laid out by circuit_layout.h.
// The build draws the program's picture with it (every level box at its level at
// time 0), and the circuit viewer paints the level boxes with it again at run
// time for the inputs the pupil sets: a box the pupil sees is always one the
// drawing itself would draw, at whatever resolution the picture has.

#include "circuit_layout.h"

class QPainter;

namespace circuit_pictures {

//! Paints the whole diagram in its design coordinates, at whatever scale \a p has.
void paintLogicDiagram(QPainter &p);

//! Paints the level box \a mark showing \a level over what lies there, in design
//! coordinates, as paintLogicDiagram paints its boxes.
void paintLevelMark(QPainter &p, const LevelMark &mark, bool level);

} // namespace circuit_pictures
