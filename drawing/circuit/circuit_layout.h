#pragma once
// Where things lie on the circuit lab's pictures, worked out from the example's
// netlist: the logic diagram's parts, wires, level boxes and clock sources, and
// the truth table's rules. The drawings are painted by it at build time, and the
// viewer finds on it at run time the boxes it rewrites and the sources the pupil
// clicks, so the two cannot disagree. Geometry only (Qt Core): no painting here.

#include "circuit_example.h"

#include <QLine>
#include <QPoint>
#include <QRect>

#include <utility>
#include <vector>

namespace circuit_pictures {

// ---------------------------------------------------------------- truth table

inline constexpr int truthTableWidth = 647;
inline constexpr int truthTableHeight = 533;

//! The y of the table's horizontal rule \a r: 0 above the header, 1 below it,
//! up to 9 below the last row. Data rows are 60 pixels apart, counted up from the
//! bottom rule; the header takes what is left at the top.
int truthTableRowRule(int r);
//! The x of the vertical rule \a c, 0 to 6.
int truthTableColumnRule(int c);
//! The inside of the data row for inputs \a row (0 = 000 ... 7 = 111), between
//! its rules, across all six columns.
QRect truthTableRow(int row);

// ---------------------------------------------------------------- logic diagram

inline constexpr int diagramWidth = 961;
inline constexpr int diagramHeight = 526;

//! Where a part's symbol sits: the body's left edge and centre line; its pins.
struct PlacedPart {
    int part;                 //!< index in the netlist's parts
    QPoint origin;            //!< left end of the input pin stubs, at the symbol's centre line
    std::vector<QPoint> pins; //!< pin ends: inputs (pin 1 first), then the output
};

//! A small box showing a net's logic level at time 0.
struct LevelMark {
    circuit::NetId net;
    QRect box;
    bool level;
};

//! The diagram's geometry, worked out from the netlist.
struct DiagramLayout {
    std::vector<PlacedPart> parts;
    std::vector<QPoint> sourcePins;              //!< output pin ends of the x, y, z sources
    //! Per source x, y, z: its symbol with its name, its pin and the level box
    //! on its wire, where a click on the source lands.
    std::vector<QRect> sourceAreas;
    std::vector<std::vector<QLine>> wires;       //!< per net: horizontal and vertical segments
    std::vector<QPoint> junctions;               //!< where a wire branches
    std::vector<LevelMark> levelMarks;
    std::vector<std::pair<circuit::NetId, QPoint>> probes; //!< "V" markers, tip on the wire
    std::vector<std::pair<circuit::NetId, QPoint>> ports;  //!< output ports, tip at the wire's end
};

//! The layout of exampleNetlist(), levels from its evaluation with x = y = z = 0.
const DiagramLayout &diagramLayout();

//! Points where a wire branches: where three or more segment ends of one net
//! meet, or a segment ends on the inside of another of the same net. Crossings
//! of wires are no junctions.
std::vector<QPoint> branchPoints(const std::vector<QLine> &segments);

} // namespace circuit_pictures
