// The truth table of the worked example, drawn from the model's rows: a white
// table of six columns and nine rows (the header and the eight input
// combinations) with thin light-grey rules, as a word processor shows it.

#include "asset_registry.h"
#include "circuit_pictures.h"

#include <QPainter>

namespace circuit_pictures {

void paintTruthTable(QPainter &p)
{
    const int w = truthTableWidth, h = truthTableHeight;
    p.setRenderHint(QPainter::TextAntialiasing);

    const int columns = 6, dataRows = 8;
    int rowRule[dataRows + 2];
    for (int r = 0; r <= dataRows + 1; ++r)
        rowRule[r] = truthTableRowRule(r);
    int columnRule[columns + 1];
    for (int c = 0; c <= columns; ++c)
        columnRule[c] = truthTableColumnRule(c);

    p.setPen(QPen(QColor(192, 192, 192), 1));
    for (int y : rowRule)
        p.drawLine(0, y, w - 1, y);
    for (int x : columnRule)
        p.drawLine(x, 0, x, h - 1);

    QFont font(QStringLiteral("Liberation Sans"));
    // Slight hinting, as Debian's fonts are set up: the same pixels where the
    // font system would hint otherwise (Windows).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setPixelSize(34);
    QFont bold = font;
    bold.setBold(true);
    p.setPen(Qt::black);
    auto cell = [&](int row, int column) {
        return QRect(QPoint(columnRule[column] + 1, rowRule[row] + 1),
                     QPoint(columnRule[column + 1] - 1, rowRule[row + 1] - 1));
    };
    p.setFont(bold);
    const auto &headers = circuit::truthTableHeaders();
    for (int c = 0; c < columns; ++c)
        p.drawText(cell(0, c), Qt::AlignCenter, headers[std::size_t(c)]);
    p.setFont(font);
    const auto &rows = circuit::truthTable();
    for (int r = 0; r < dataRows; ++r) {
        const circuit::TruthRow &row = rows[std::size_t(r)];
        const bool values[columns] = {row.x, row.y, row.z, row.F[0], row.F[1], row.F[2]};
        for (int c = 0; c < columns; ++c)
            p.drawText(cell(r + 1, c), Qt::AlignCenter, values[c] ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

} // namespace circuit_pictures

LABWORKS_PAINTED_ASSET(truth_table, "truth_table.png", circuit_pictures::truthTableWidth,
                       circuit_pictures::truthTableHeight, circuit_pictures::paintTruthTable);
