#pragma once
// The three pictures of the circuit lab, each drawn from the worked example in
// circuit_example.h: the truth table from its rows, the logic diagram from its
// netlist (with each net's level at time 0 worked out from the netlist), and the
// waveform plot from the event-driven simulation of that netlist. The layouts
// (circuit_layout.h, and the plot's below) are exposed so the tests can check the
// pictures against the model. The diagram's painter (logic_diagram.h) lies in the
// drawing library, beside the layout, as the circuit viewer paints with it too.

#include "circuit_example.h"
#include "circuit_layout.h"
#include "logic_diagram.h"

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>

#include <vector>

class QPainter;

namespace circuit_pictures {

// ---------------------------------------------------------------- truth table

//! Paints the truth table in its design coordinates.
void paintTruthTable(QPainter &p);

// ---------------------------------------------------------------- logic diagram

//! The diagram at its design size (paintLogicDiagram in logic_diagram.h).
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
