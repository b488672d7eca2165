#include "circuit_view.h"

#include "circuit_layout.h"
#include "logic_diagram.h"

#include <QPainter>

#include <algorithm>

namespace circuit_view {

namespace {

QRect scaled(const QRect &r, int scale)
{
    return QRect(r.topLeft() * scale, r.size() * scale);
}

//! Paints on \a image in its device pixels, whatever its pixel ratio.
template <typename Paint>
void paintInPixels(QImage &image, Paint paint)
{
    const qreal ratio = image.devicePixelRatio();
    image.setDevicePixelRatio(1.0);
    {
        QPainter p(&image);
        paint(p);
    }
    image.setDevicePixelRatio(ratio);
}

} // namespace

LiveDiagram::LiveDiagram(QImage drawn)
    : m_drawn(std::move(drawn)),
      m_scale(qMax(1, qRound(m_drawn.width() / qreal(circuit_pictures::diagramWidth))))
{
}

QImage LiveDiagram::withLevels(const std::vector<bool> &levels) const
{
    QImage shown = m_drawn;
    const auto &marks = circuit_pictures::diagramLayout().levelMarks;
    const auto differs = [&](const circuit_pictures::LevelMark &m) { return levels[std::size_t(m.net)] != m.level; };
    // As drawn: the picture itself, shared, not a copy painted over.
    if (std::none_of(marks.begin(), marks.end(), differs))
        return shown;
    paintInPixels(shown, [&](QPainter &p) {
        // The scale the build draws the picture at, so the boxes come out as its own.
        p.scale(m_scale, m_scale);
        for (const circuit_pictures::LevelMark &m : marks)
            if (differs(m))
                circuit_pictures::paintLevelMark(p, m, levels[std::size_t(m.net)]);
    });
    return shown;
}

QImage markRow(const QImage &truthTable, int row)
{
    QImage marked = truthTable;
    const int scale = qMax(1, qRound(truthTable.width() / qreal(circuit_pictures::truthTableWidth)));
    paintInPixels(marked, [&](QPainter &p) {
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillRect(scaled(circuit_pictures::truthTableRow(row), scale), QColor(rowMark));
    });
    return marked;
}

} // namespace circuit_view
