#include "circuit_view.h"

#include "circuit_example.h"
#include "circuit_layout.h"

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

std::array<bool, 3> outputs(Inputs inputs)
{
    const circuit::Netlist &netlist = circuit::exampleNetlist();
    const std::vector<bool> levels = netlist.evaluate(inputs.x, inputs.y, inputs.z);
    std::array<bool, 3> f{};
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

LiveDiagram::LiveDiagram(QImage drawn)
    : m_drawn(std::move(drawn)),
      m_scale(qMax(1, qRound(m_drawn.width() / qreal(circuit_pictures::diagramWidth))))
{
    // The drawing shows both levels at 000 (F1 is 1 there, F2 is 0).
    for (const circuit_pictures::LevelMark &mark : circuit_pictures::diagramLayout().levelMarks) {
        QImage &box = m_box[mark.level ? 1 : 0];
        if (box.isNull()) {
            box = m_drawn.copy(scaled(mark.box, m_scale));
            box.setDevicePixelRatio(1.0);
        }
    }
}

QImage LiveDiagram::withInputs(Inputs inputs) const
{
    const std::vector<bool> levels = circuit::exampleNetlist().evaluate(inputs.x, inputs.y, inputs.z);
    QImage shown = m_drawn;
    const auto &marks = circuit_pictures::diagramLayout().levelMarks;
    const bool changed = std::any_of(marks.begin(), marks.end(), [&](const circuit_pictures::LevelMark &m) {
        return levels[std::size_t(m.net)] != m.level;
    });
    if (!changed)
        return shown;
    paintInPixels(shown, [&](QPainter &p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const circuit_pictures::LevelMark &m : marks) {
            const bool level = levels[std::size_t(m.net)];
            if (level != m.level)
                p.drawImage(m.box.topLeft() * m_scale, m_box[level ? 1 : 0]);
        }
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
