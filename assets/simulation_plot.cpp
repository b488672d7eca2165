// The waveforms of the worked example over 0 to 40 µs, drawn from the
// event-driven simulation of the netlist the diagram shows, in the look of the
// simulator's waveform window: black plot area, grey frame, grid and texts,
// bright green digital traces stacked at the top, the time axis at the bottom and
// a status strip with the simulation's tab.

#include "asset_registry.h"
#include "circuit_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace circuit_pictures {

int PlotGeometry::x(circuit::Time t) const
{
    return left + int(std::lround(double(t) * pixelsPerMicrosecond / double(circuit::us)));
}

std::vector<int> edgeColumns(const circuit::Waveform &wave, const PlotGeometry &geometry)
{
    std::vector<int> columns;
    for (const circuit::Change &c : wave.changes) {
        int x = geometry.x(c.time);
        if (!columns.empty())
            x = std::max(x, columns.back() + geometry.minimumPulse);
        columns.push_back(x);
    }
    return columns;
}

std::vector<std::pair<QString, circuit::NetId>> plotTraces()
{
    const circuit::Netlist &n = circuit::exampleNetlist();
    return {{QStringLiteral("X"), n.input(0)},  {QStringLiteral("Y"), n.input(1)},
            {QStringLiteral("Z"), n.input(2)},  {QStringLiteral("F1"), n.output(0)},
            {QStringLiteral("F2"), n.output(1)}, {QStringLiteral("F3"), n.output(2)}};
}

namespace {

const QColor traceGreen(85, 255, 85);
const QColor frameGrey(128, 128, 128);
const QColor textGrey(192, 192, 192);
const QColor gridGrey(96, 96, 96);

void drawStatusStrip(QPainter &p, int top)
{
    const int w = plotWidth, h = plotHeight;
    const QColor face(212, 208, 200);
    p.fillRect(QRect(0, top, w, h - top), face);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, top, w, top);
    p.setPen(Qt::white);
    p.drawLine(0, top + 1, w, top + 1);

    // One tab: a small waveform icon and the simulation's name, cut short.
    const QRect tab(4, top + 2, 120, h - top - 3);
    p.fillRect(tab, Qt::white);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(tab.topLeft(), tab.bottomLeft());
    p.drawLine(tab.topRight(), tab.bottomRight());
    p.drawLine(tab.bottomLeft(), tab.bottomRight());
    const QRect icon(tab.left() + 4, tab.top() + 3, 13, 12);
    p.fillRect(icon, Qt::black);
    p.setPen(traceGreen);
    p.drawPolyline(QPolygon({QPoint(icon.left() + 1, icon.bottom() - 3), QPoint(icon.left() + 4, icon.bottom() - 3),
                             QPoint(icon.left() + 4, icon.top() + 3), QPoint(icon.left() + 8, icon.top() + 3),
                             QPoint(icon.left() + 8, icon.bottom() - 3), QPoint(icon.right() - 1, icon.bottom() - 3)}));
    QFont font(QStringLiteral("Liberation Sans"));
    // Slight hinting, as Debian's fonts are set up: the same pixels where the
    // font system would hint otherwise (Windows).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::black);
    const QRect text(icon.right() + 4, tab.top(), tab.right() - icon.right() - 6, tab.height());
    p.save();
    p.setClipRect(text);
    p.drawText(text.adjusted(0, 0, 200, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("SCHEMATIC1-synthesis (active)"));
    p.restore();
}

} // namespace

void paintSimulationPlot(QPainter &p)
{
    const PlotGeometry g;
    p.fillRect(QRect(0, 0, plotWidth, plotHeight), Qt::black);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Grid: dashed every 2 µs, solid at 10, 20 and 30 µs.
    QPen dashed(gridGrey, 1, Qt::CustomDashLine);
    dashed.setDashPattern({2, 3});
    for (int us = 2; us < 40; us += 2) {
        const int x = g.x(us * circuit::us);
        p.setPen(us % 10 == 0 ? QPen(frameGrey, 1) : dashed);
        p.drawLine(x, g.top + 1, x, g.bottom - 1);
    }
    p.setPen(frameGrey);
    p.drawRect(QRect(QPoint(g.left, g.top), QPoint(g.right(), g.bottom)));

    // Axis labels and title.
    QFont font(QStringLiteral("Liberation Sans"));
    // Slight hinting, as Debian's fonts are set up: the same pixels where the
    // font system would hint otherwise (Windows).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(textGrey);
    const QString labels[] = {QStringLiteral("0s"), QStringLiteral("10us"), QStringLiteral("20us"),
                              QStringLiteral("30us"), QStringLiteral("40us")};
    for (int i = 0; i < 5; ++i) {
        const int x = g.x(i * 10 * circuit::us);
        p.drawLine(x, g.bottom, x, g.bottom + 3);
        p.drawText(QRect(x - 30, g.bottom + 4, 60, 13), Qt::AlignHCenter | Qt::AlignTop, labels[i]);
    }
    p.drawText(QRect(g.left, g.bottom + 17, g.right() - g.left, 13), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Time"));

    // The traces, each at one of two heights with vertical edges at its changes.
    const std::vector<circuit::Waveform> &waves = circuit::exampleSimulation();
    const auto traces = plotTraces();
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const int trace = int(i);
        const circuit::Waveform &wave = waves[std::size_t(traces[i].second)];
        // The names end well left of the frame: the viewer's window cuts off this
        // column (it starts 112 control pixels, 78 picture pixels, to the left).
        p.setPen(textGrey);
        p.drawText(QRect(8, g.y(trace, true) - 4, 64, 16), Qt::AlignRight | Qt::AlignVCenter, traces[i].first);

        const std::vector<int> edges = edgeColumns(wave, g);
        QPolygon line;
        bool level = wave.initial;
        line << QPoint(g.left + 1, g.y(trace, level));
        for (std::size_t k = 0; k < edges.size(); ++k) {
            line << QPoint(edges[k], g.y(trace, level));
            level = wave.changes[k].level;
            line << QPoint(edges[k], g.y(trace, level));
        }
        line << QPoint(g.right() - 1, g.y(trace, level));
        p.setPen(QPen(traceGreen, 1));
        p.drawPolyline(line);
    }

    drawStatusStrip(p, 344);
}

QImage drawSimulationPlot()
{
    return assets::paintScaled(plotWidth, plotHeight, 1.0, paintSimulationPlot);
}

} // namespace circuit_pictures

LABWORKS_PAINTED_ASSET(simulation_plot, "simulation_plot.png", circuit_pictures::plotWidth,
                       circuit_pictures::plotHeight, circuit_pictures::paintSimulationPlot);
