#pragma once
// The three pictures of the circuit lab, each drawn from the worked example in
// circuit_example.h: the truth table from its rows, the logic diagram from its
// netlist (with each net's level at time 0 worked out from the netlist), and the
// waveform plot from the event-driven simulation of that netlist. The layouts are
// exposed so the tests can check the pictures against the model.

#include "circuit_example.h"

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>

#include <vector>

class QPainter;

namespace circuit_pictures {

// ---------------------------------------------------------------- truth table

inline constexpr int truthTableWidth = 647;
inline constexpr int truthTableHeight = 533;
//! Paints the truth table in its design coordinates.
void paintTruthTable(QPainter &p);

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

void paintLogicDiagram(QPainter &p);
QImage drawLogicDiagram();

// ---------------------------------------------------------------- simulation plot

inline constexpr int plotWidth = 755;
inline constexpr int plotHeight = 364;

//! The plot's scale: where a time falls and where each trace's levels are drawn.
struct PlotGeometry {
    int left = 90;            //!< x of time 0
    int pixelsPerMicrosecond = 16;
    int top = 6;              //!< plot frame top
    int bottom = 314;         //!< plot frame bottom
    int firstTraceLow = 28;   //!< y of level 0 of the first trace
    int traceSpacing = 16;
    int levelHeight = 8;      //!< level 1 is drawn this far above level 0
    int minimumPulse = 2;     //!< narrower pulses are widened to this many pixels

    int right() const { return left + 40 * pixelsPerMicrosecond; }
    //! The column of time \a t, to the nearest pixel.
    int x(circuit::Time t) const;
    int y(int trace, bool level) const
    {
        return firstTraceLow + trace * traceSpacing - (level ? levelHeight : 0);
    }
};

//! The columns at which a waveform's edges are drawn: each change at its time's
//! column, but never closer than minimumPulse to the edge before it, so a hazard
//! shorter than that still shows as a pulse of that width.
std::vector<int> edgeColumns(const circuit::Waveform &wave, const PlotGeometry &geometry);

//! The traces in plot order: X, Y, Z, F1, F2, F3 (label and net).
std::vector<std::pair<QString, circuit::NetId>> plotTraces();

void paintSimulationPlot(QPainter &p);
QImage drawSimulationPlot();

} // namespace circuit_pictures
