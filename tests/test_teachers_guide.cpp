// The teacher's guide (docs/uk/teachers-guide.md) against the program's models:
// every answer table in it is worked out here anew from the models and compared
// cell by cell, and every value its sentences state for given n and k, a route
// or a row of inputs is read out of the sentence and worked out likewise, so the
// guide cannot drift from the program. The tables are found by their header
// rows, the sentences by their words; the pictures it shows must exist and be
// installed.

#include "circuit_example.h"
#include "combinations.h"
#include "quiz_rounds.h"
#include "route_search.h"
#include "sets_model.h"

#include <QDir>
#include <QtAlgorithms>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One guide table as cellsOf() cleaned it. Rows keep as many cells as their line holds, in the
// guide's column order, and the tests read them by column number from 0, so moving a column in the
// guide means changing both the header looked up and those numbers.
struct MarkdownTable {
    QStringList header;
    QList<QStringList> rows;
};

//! The cells of one table line: split at every "|" that is not escaped, trimmed,
//! with "\|" read as "|" and code marks dropped.
QStringList cellsOf(const QString &line)
{
    // The line must come trimmed, with its leading bar. A cell is stored when its closing bar is
    // met, so "| a | b |" gives {"a", "b"} and text after the last bar is dropped.
    QStringList cells;
    QString cell;
    for (qsizetype i = 1; i < line.size(); ++i) { // past the leading "|"
        const QChar c = line.at(i);
        // The extra step over the bar keeps it from ending the cell on the next turn: "| a \| b |"
        // is one cell, "a | b".
        if (c == u'\\' && i + 1 < line.size() && line.at(i + 1) == u'|') {
            cell += u'|';
            ++i;
        } else if (c == u'|') {
            // Only the ends are trimmed. Double spaces inside a cell stay, which matters for the
            // answer lines of the combinations, where two spaces stand before the last word.
            cells << cell.trimmed().remove(u'`');
            cell.clear();
        } else {
            cell += c;
        }
    }
    return cells;
}

// Collects the tables in the order of the text. A table begins where a line starting with "|" is
// followed by one starting with "|---", so the separator must have no space or colon after its
// first bar, or the table is not seen.
QList<MarkdownTable> tablesOf(const QString &markdown)
{
    QList<MarkdownTable> tables;
    const QStringList lines = markdown.split(u'\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString head = lines.at(i).trimmed();
        if (!head.startsWith(u'|') || !lines.at(i + 1).trimmed().startsWith(u"|---"_s))
            continue;
        MarkdownTable table{cellsOf(head), {}};
        // Skips the header and the separator, then takes lines up to the first that does not start
        // with a bar. The outer loop's own step passes over that line, which loses nothing, since
        // such a line cannot be a header.
        for (i += 2; i < lines.size() && lines.at(i).trimmed().startsWith(u'|'); ++i)
            table.rows << cellsOf(lines.at(i).trimmed());
        tables << table;
    }
    return tables;
}

//! Card numbers named in a cell ("одна з карток 2, 4" gives {2, 4}).
QSet<int> numbersIn(const QString &cell)
{
    // Each run of digits is one number, and repeats collapse in the set. A cell without digits
    // gives an empty set, which in the quiz test means that no card fits the frame.
    QSet<int> numbers;
    for (const QRegularExpressionMatch &m : QRegularExpression(u"\\d+"_s).globalMatch(cell))
        numbers.insert(m.captured().toInt());
    return numbers;
}

//! The lines after the result label's first (a lone space): the paths without
//! "Шлях:", or the not-connected text as it is.
QString pathsOf(const QString &result)
{
    // The leading space tells a list of paths from a message. For example " \rШлях: 1 2\rШлях: 1 3
    // 2" becomes "1 2; 1 3 2", the form in which the guide's tables write paths; skipping empty
    // parts drops the piece before the first "\r".
    if (!result.startsWith(u' '))
        return result;
    // The prefix is cut by its length, six characters, without being compared, so each line after
    // the first must be a path line at least that long.
    QStringList paths = result.mid(1).split(u'\r', Qt::SkipEmptyParts);
    for (QString &path : paths)
        path = path.sliced(QStringLiteral("Шлях: ").size());
    return paths.join(u"; "_s);
}

// The default route as numbers, indexed [column][row], where a 1 means a link from the column's
// point to the row's. Cells not named in DefaultRoute stay 0, and so does index 0, as points are
// numbered from 1. Each call returns a fresh matrix that a test may edit.
LinkMatrix defaultRoute()
{
    LinkMatrix m{};
    for (const GridCell &cell : DefaultRoute)
        m[cell.column][cell.row] = 1;
    return m;
}

//! A time in picoseconds as the guide writes microseconds: "30,041".
QString microseconds(circuit::Time t)
{
    // Three decimals of a microsecond are whole nanoseconds: 30 µs and 41 ns give "30,041". The
    // comma is put in by hand, so the text does not depend on the locale of the machine.
    return QString::number(double(t) / double(circuit::us), 'f', 3).replace(u'.', u',');
}

} // namespace

// Qt Test runs initTestCase() first, and it fills the two members; the other slots only read them,
// so they do not depend on each other's order. If the loading fails, Qt Test runs none of the
// rest.
class TestTeachersGuide : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void setsAnswers();
    void truthTableAndSimulation();
    void circuitParts();
    void glitchOnF2();
    void circuitRowsOnTheDiagram();
    void quizPlacements();
    void routePaths();
    void editedRoute();
    void combinations();
    void picturesExistAndAreInstalled();
    void routeDrawingExercise();
    // Qt Test pairs the two by the "_data" ending: this one supplies the rows, and statedValues()
    // then runs once for each row.
    void statedValues_data();
    void statedValues();

private:
    //! The one place in the guide that \a pattern matches (a failure where there
    //! is none or more than one).
    QRegularExpressionMatch stated(const QString &pattern) const;

    //! The table whose header row is \a header, if the guide has one.
    std::optional<MarkdownTable> table(const QStringList &header) const;

    // The whole guide as one string. Sentences are searched in it directly, and some patterns
    // reach across line ends, so it is kept unsplit and untrimmed.
    QString m_guide;
    // Made from m_guide once, in initTestCase(), and looked up through table().
    QList<MarkdownTable> m_tables;
};

// Reads the guide from the source tree, whose path the build passes in as a string literal macro,
// so the test checks the text being edited and not an installed copy.
void TestTeachersGuide::initTestCase()
{
    QFile file(QStringLiteral(LABWORKS_SOURCE_DIR "/docs/uk/teachers-guide.md"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    m_guide = QString::fromUtf8(file.readAll());
    m_tables = tablesOf(m_guide);
}

// The header must match cell for cell and in order, after the cleaning done by cellsOf(). The
// first match wins, so two tables with the same header row cannot be told apart here. Callers
// check the result before using it, since a reworded header gives nullopt.
std::optional<MarkdownTable> TestTeachersGuide::table(const QStringList &header) const
{
    for (const MarkdownTable &t : m_tables)
        if (t.header == header)
            return t;
    return std::nullopt;
}

void TestTeachersGuide::setsAnswers()
{
    const auto t = table({u"Множина"_s, u"Гурток"_s, u"Учні"_s});
    QVERIFY2(t, "the guide has no table with this header row");
    // The intersection is gathered from one-pupil sets, using only contains() and the union
    // operator of the model.
    sets::PupilSet both;
    for (int pupil = 0; pupil < sets::PupilCount; ++pupil)
        if (sets::ClubSets[2].contains(pupil) && sets::ClubSets[4].contains(pupil))
            both = both | sets::PupilSet{pupil};
    // The keys are the first cells of the rows exactly as the guide writes them, so renaming a row
    // there needs the same change here. ClubSets is indexed by the club's number, from 1.
    const std::map<QString, sets::PupilSet> expected{
        {u"1"_s, sets::ClubSets[1]},
        {u"2"_s, sets::ClubSets[2]},
        {u"3"_s, sets::ClubSets[3]},
        {u"4"_s, sets::ClubSets[4]},
        {u"2 ∪ 4 (кнопка «Результат»)"_s, sets::ResultSet()},
        {u"2 ∩ 4"_s, both},
    };
    QCOMPARE(t->rows.size(), qsizetype(expected.size()));
    for (const QStringList &row : t->rows) {
        // find() and not operator[], so that a row with an unexpected name fails under that name
        // instead of being compared with an empty set.
        const auto it = expected.find(row.at(0));
        QVERIFY2(it != expected.end(), qPrintable(row.at(0)));
        QCOMPARE(row.at(2), sets::ListMembers(it->second).join(u", "_s));
    }
    // The task as the window shows it, its three lines run together.
    QStringList task;
    for (const QStringView line : sets::TaskLines)
        task << line.toString();
    // The quotation must stand on one line in the guide, between « and », with single spaces where
    // the window breaks the task into lines.
    QVERIFY(m_guide.contains(u"«"_s + task.join(u' ') + u"»"_s));
    // "Only to clubs 2 and 4, to no other": the same three names as the union.
    for (int pupil = 0; pupil < sets::PupilCount; ++pupil)
        if (sets::ResultSet().contains(pupil))
            QVERIFY(!sets::ClubSets[1].contains(pupil) && !sets::ClubSets[3].contains(pupil));
}

// Checks three things against one truth table: the guide's rows, the levels of the simulation
// while each row is on the inputs, and the sentence that writes each output as a sum of products.
void TestTeachersGuide::truthTableAndSimulation()
{
    const auto t = table({u"Час, мкс"_s, u"x"_s, u"y"_s, u"z"_s, u"F1"_s, u"F2"_s, u"F3"_s});
    QVERIFY2(t, "the guide has no table with this header row");
    const auto &rows = circuit::truthTable();
    QCOMPARE(t->rows.size(), qsizetype(rows.size()));
    const circuit::Netlist &netlist = circuit::exampleNetlist();
    const auto &waves = circuit::exampleSimulation();
    for (int i = 0; i < int(rows.size()); ++i) {
        const circuit::TruthRow &r = rows[std::size_t(i)];
        // Each row lasts 5 µs, so row 0 is labelled "0–5" and row 7 "35–40". The cells after the
        // label are x, y, z and then F1 to F3, an order that the offsets 1 + n and 4 + n below
        // rely on.
        const QStringList expected{u"%1–%2"_s.arg(5 * i).arg(5 * i + 5), QString::number(r.x),
                                   QString::number(r.y), QString::number(r.z), QString::number(r.F[0]),
                                   QString::number(r.F[1]), QString::number(r.F[2])};
        QCOMPARE(t->rows.at(i), expected);
        // The simulation shows the row in its 5 µs, once the edges have passed.
        const circuit::Time middle = (5 * i) * circuit::us + 5 * circuit::us / 2;
        // The sample is taken halfway through the row: for row 6 that is 30 + 2.5 = 32.5 µs, long
        // after the gate delays, which are counted in nanoseconds.
        for (int n = 0; n < 3; ++n) {
            QCOMPARE(waves[std::size_t(netlist.input(n))].levelAt(middle), expected.at(1 + n) == u"1"_s);
            QCOMPARE(waves[std::size_t(netlist.output(n))].levelAt(middle), expected.at(4 + n) == u"1"_s);
        }
    }
    // Each output's sum of products, from the rows where it is 1.
    for (int out = 0; out < 3; ++out) {
        // For an output, products and rowNames grow together, one entry for each row where it is
        // 1, in the order of the truth table. The guide must list them in that order too.
        QStringList products, rowNames;
        for (const circuit::TruthRow &r : rows) {
            if (!r.F[std::size_t(out)])
                continue;
            const bool bits[] = {r.x, r.y, r.z};
            const QString names[] = {u"x"_s, u"y"_s, u"z"_s};
            QStringList literals;
            QString digits;
            for (int v = 0; v < 3; ++v) {
                // An input at 0 enters the product negated: the row 011 gives "¬x·y·z" and the
                // digits "011".
                literals << (bits[v] ? names[v] : u"¬"_s + names[v]);
                digits += bits[v] ? u'1' : u'0';
            }
            products << literals.join(u'·');
            rowNames << digits;
        }
        // The two joined lists go in with a single arg() call, which fills both places in one
        // pass, so nothing in the first list can be taken for a place marker. The guide must hold
        // the finished sentence character for character.
        const QString line = u"F%1 = %2 (рядки %3)"_s.arg(out + 1).arg(products.join(u" + "_s), rowNames.join(u", "_s));
        QVERIFY2(m_guide.contains(line), qPrintable(line));
    }
}

// Two tables are checked: how many of each chip the netlist uses, counted from its parts, and the
// delays the simulation takes from the datasheet.
void TestTeachersGuide::circuitParts()
{
    const auto parts = table({u"Мікросхема"_s, u"Елемент"_s, u"Кількість"_s});
    QVERIFY2(parts, "the guide has no table with this header row");
    std::map<QString, int> counted;
    for (const circuit::Part &part : circuit::exampleNetlist().parts())
        ++counted[circuit::partNumber(part.type)];
    // A chip missing from the guide changes the number of rows. In the loop below, operator[]
    // gives 0 for a part number the netlist does not use, so such a row fails on any other count.
    QCOMPARE(parts->rows.size(), qsizetype(counted.size()));
    for (const QStringList &row : parts->rows)
        QCOMPARE(row.at(2).toInt(), counted[row.at(0)]);

    const auto delays = table(
        {u"Мікросхема"_s, u"Затримка перемикання в 1, нс"_s, u"Затримка перемикання в 0, нс"_s});
    QVERIFY2(delays, "the guide has no table with this header row");
    const circuit::Timing timing = circuit::datasheetMaximum();
    // With three rows allowed and three looked up by their full contents, the rows may stand in
    // any order. In the cells the rise delay comes first and the fall delay second, both in
    // nanoseconds.
    QCOMPARE(delays->rows.size(), qsizetype(3));
    for (const circuit::PartType type :
         {circuit::PartType::Inverter7404, circuit::PartType::And7408, circuit::PartType::Or7432}) {
        const QStringList expected{circuit::partNumber(type), QString::number(timing.of(type).rise / circuit::ns),
                                   QString::number(timing.of(type).fall / circuit::ns)};
        QVERIFY2(delays->rows.contains(expected), qPrintable(expected.join(u' ')));
    }
}

// Although the guide's table is about one output, all nets are searched, so a short pulse that
// appeared on an inner net would also have to be listed. The table must equal the found list
// exactly, rows, order and number formats included.
void TestTeachersGuide::glitchOnF2()
{
    // Every pulse shorter than a microsecond on any net of the simulation.
    const auto t = table(
        {u"Вихід"_s, u"Рівень"_s, u"Початок, мкс"_s, u"Кінець, мкс"_s, u"Тривалість, нс"_s});
    QVERIFY2(t, "the guide has no table with this header row");
    const circuit::Netlist &netlist = circuit::exampleNetlist();
    const auto &waves = circuit::exampleSimulation();
    QList<QStringList> pulses;
    // Walking the nets by number fixes the order of the rows: by net first, then as narrowPulses()
    // returns the pulses of that net.
    for (circuit::NetId net = 0; net < netlist.netCount(); ++net)
        for (const circuit::Pulse &p : circuit::narrowPulses(waves[std::size_t(net)], circuit::us))
            pulses << QStringList{netlist.netName(net), QString::number(p.level), microseconds(p.start),
                                  microseconds(p.end), QString::number(p.width() / circuit::ns)};
    QCOMPARE(t->rows, pulses);
}

// Takes the levels from evaluate(), which has no notion of time, and not from the simulation, so
// gate delays and short pulses play no part in these answers.
void TestTeachersGuide::circuitRowsOnTheDiagram()
{
    // The exercise's answers: for every row set on the diagram, the products at 1
    // (the outputs of the second ANDs) and the outputs, as the netlist settles.
    const auto t = table({u"Входи x y z"_s, u"Добутки, що дорівнюють 1"_s, u"F1"_s, u"F2"_s, u"F3"_s});
    QVERIFY2(t, "the guide has no table with this header row");
    const circuit::Netlist &netlist = circuit::exampleNetlist();
    const auto &wirings = circuit::productWirings();
    // Names a product by the truth table row it stands for. x is the highest bit of the row, so
    // row 6, binary 110, on output 0 gives "x·y·¬z (F1)".
    const auto productName = [&](const circuit::ProductWiring &w) {
        const QString names[] = {u"x"_s, u"y"_s, u"z"_s};
        QStringList literals;
        for (int v = 0; v < 3; ++v)
            literals << ((w.row >> (2 - v)) & 1 ? names[v] : u"¬"_s + names[v]);
        return u"%1 (F%2)"_s.arg(literals.join(u'·')).arg(w.output + 1);
    };
    QList<QStringList> expected;
    for (int row = 0; row < 8; ++row) {
        // The three masks turn the row number into x, y and z: row 6 gives true, true, false. The
        // result is indexed by net number.
        const std::vector<bool> levels = netlist.evaluate(row & 4, row & 2, row & 1);
        QStringList products;
        // roles() runs parallel to parts(), so one index serves both, and the role's own index
        // leads to the wiring that names the product. The products in a cell therefore follow the
        // order of the parts in the netlist.
        for (std::size_t index = 0; index < netlist.parts().size(); ++index) {
            const circuit::PartRole &role = netlist.roles()[index];
            if (role.kind == circuit::PartRole::SecondAnd && levels[std::size_t(netlist.parts()[index].output)])
                products << productName(wirings[std::size_t(role.index)]);
        }
        // Row 6 is written "110". A row in which no product is 1 must show a dash in the guide,
        // not an empty cell.
        QStringList line{u"%1%2%3"_s.arg(row >> 2).arg((row >> 1) & 1).arg(row & 1),
                         products.isEmpty() ? u"—"_s : products.join(u", "_s)};
        for (int f = 0; f < 3; ++f)
            line << QString::number(int(levels[std::size_t(netlist.output(f))]));
        expected << line;
    }
    QCOMPARE(t->rows, expected);
}

// Compares the captions and card values of each round with the game's data, then tries all
// placements of the four cards and checks that the guide's rule accepts just those that the game
// accepts.
void TestTeachersGuide::quizPlacements()
{
    const auto t = table({u"Раунд"_s, u"Лівий підпис"_s, u"Значення"_s, u"Правий підпис"_s,
                          u"Значення"_s, u"Картки 1–4"_s, u"У ліву рамку"_s, u"У праву рамку"_s,
                          u"Правильних розміщень"_s});
    QVERIFY2(t, "the guide has no table with this header row");
    QCOMPARE(t->rows.size(), qsizetype(quiz::RoundCount));
    // Two frames side by side with a gap of 100 between them, so a card laid in one cannot touch
    // the other. The positions are the test's own; only where the cards lie relative to the frames
    // matters.
    const std::array<quiz::Rect, 2> frames{{{0, 0, 300, 100}, {400, 0, 300, 100}}};
    for (int round = 1; round <= quiz::RoundCount; ++round) {
        const QStringList row = t->rows.at(round - 1);
        QCOMPARE(row.at(0), QString::number(round));
        QStringList cards;
        // The pictures of all rounds lie in one array, four to a round: round 3 uses entries 8 to
        // 11.
        for (int picture = 0; picture < 4; ++picture)
            cards << QString::number(quiz::PictureValue(quiz::RoundPictures[std::size_t(4 * (round - 1) + picture)]));
        for (int frame = 0; frame < 2; ++frame) {
            // Captions lie two to a round, left before right, so round 3 uses entries 4 and 5. In
            // the guide's row the left caption and its value are cells 1 and 2, the right ones
            // cells 3 and 4.
            const quiz::Caption &caption = quiz::RoundCaptions[std::size_t(2 * (round - 1) + frame)];
            QCOMPARE(row.at(1 + 2 * frame), caption.Text.toString());
            QCOMPARE(row.at(2 + 2 * frame), QString::number(quiz::Evaluate(caption.Logic)));
        }
        QCOMPARE(row.at(5), cards.join(u", "_s));

        // Every way of leaving each card out or putting it into a frame, judged by
        // the game; the guide says: into each frame one or more of the cards it
        // names for that frame, and no other card into any frame.
        const QSet<int> left = numbersIn(row.at(6));
        const QSet<int> right = numbersIn(row.at(7));
        int accepted = 0;
        // Three places for each of four cards make 3 · 3 · 3 · 3 = 81 ways. The number is read in
        // base 3, lowest digit first: way 5 puts card 1 in the right frame (5 % 3 = 2) and card 2
        // in the left (5 / 3 = 1), and leaves the others out.
        for (int way = 0; way < 81; ++way) {
            quiz::Placement placement;
            placement.Frames = frames;
            // How many cards each frame holds so far; it shifts the next card to the right so that
            // cards do not overlap.
            std::array<int, 2> used{};
            QSet<int> inFrame[2];
            for (int picture = 0, w = way; picture < 4; ++picture, w /= 3) {
                const int where = w % 3; // 0 out, 1 or 2 a frame
                if (where == 0) {
                    // Cards left out lie at height 300, well below both frames.
                    placement.Pictures[std::size_t(picture)] = {100 * picture, 300, 80, 60};
                } else {
                    // Cards in a frame start at 10, 105 and 200 from its left edge and are 80
                    // wide, so three fit into 300. A fourth, at 295, sticks out, but then the
                    // other frame is empty and the guide's rule refuses the way in any case.
                    const quiz::Rect &f = frames[std::size_t(where - 1)];
                    placement.Pictures[std::size_t(picture)] = {f.Left + 10 + 95 * used[std::size_t(where - 1)]++,
                                                                f.Top + 10, 80, 60};
                    // The loop counts cards from 0, the guide from 1.
                    inFrame[where - 1].insert(picture + 1);
                }
            }
            const bool counts = quiz::RoundAccepted(round, quiz::ValuesInFrames(round, placement));
            // contains() with a set asks whether it is a subset. An empty set is a subset of any
            // other, hence the separate checks that both frames hold something.
            const bool guideSays = !inFrame[0].isEmpty() && !inFrame[1].isEmpty() && left.contains(inFrame[0])
                && right.contains(inFrame[1]);
            QVERIFY2(counts == guideSays, qPrintable(u"round %1, way %2"_s.arg(round).arg(way)));
            accepted += counts;
        }
        // The stated number must equal the count over all ways. If the guide names cards 2 and 4
        // for the left frame and card 1 for the right, the left can be filled in 3 ways and the
        // right in 1, so 3 placements count.
        QCOMPARE(row.at(8).toInt(), accepted);
    }
}

// Checks the table in the direction it lists, then the same pairs searched from end to start, and
// last the guide's example of how the order of the paths differs between the two.
void TestTeachersGuide::routePaths()
{
    const auto t = table({u"Початок"_s, u"Кінець"_s, u"Шляхи"_s});
    QVERIFY2(t, "the guide has no table with this header row");
    QSet<std::pair<int, int>> pairs;
    for (const QStringList &row : t->rows) {
        const int start = row.at(0).toInt();
        const int end = row.at(1).toInt();
        // Compared as one string, so the order of the paths in the cell must be the order in which
        // the search finds them.
        QCOMPARE(row.at(2), pathsOf(SearchRoute(defaultRoute(), start, end)));
        pairs.insert({start, end});
    }
    // Every pair of points, each once, in one direction.
    for (int a = 1; a <= PointCount; ++a)
        for (int b = a + 1; b <= PointCount; ++b)
            QVERIFY(pairs.contains({a, b}));

    // From the end back to the start: the table's paths walked backwards, which
    // the program lists in another order, as the guide's example shows.
    const auto backwards = [](const QString &paths) {
        // Turns each path round but keeps the order of the paths: "1 2 3; 1 3" becomes {"3 2 1",
        // "3 1"}.
        QStringList reversed;
        for (const QString &path : paths.split(u"; "_s)) {
            QStringList points = path.split(u' ');
            std::reverse(points.begin(), points.end());
            reversed << points.join(u' ');
        }
        return reversed;
    };
    // Works on a copy and lets two lists be compared without regard to order.
    const auto sorted = [](QStringList paths) {
        paths.sort();
        return paths;
    };
    // The same paths must come back in both directions, which holds because the links of the
    // default route lead both ways. Their order is left out of the comparison, as the search may
    // list them otherwise.
    for (const QStringList &row : t->rows) {
        const QStringList back = pathsOf(SearchRoute(defaultRoute(), row.at(1).toInt(), row.at(0).toInt())).split(u"; "_s);
        QCOMPARE(sorted(back), sorted(backwards(row.at(2))));
    }
    // Takes the pair of points and the quoted paths from the sentence. Here the order counts,
    // since the order is what the example is about.
    const QRegularExpressionMatch example =
        QRegularExpression(u"з (\\d) до (\\d) програма виводить «([^»]+)»"_s).match(m_guide);
    QVERIFY(example.hasMatch());
    const int from = example.captured(1).toInt();
    const int to = example.captured(2).toInt();
    const QString listed = pathsOf(SearchRoute(defaultRoute(), from, to));
    QCOMPARE(example.captured(3), listed);
    // The table has the pair the other way round, so the row wanted starts at the example's end.
    const auto there = std::find_if(t->rows.begin(), t->rows.end(), [&](const QStringList &row) {
        return row.at(0).toInt() == to && row.at(1).toInt() == from;
    });
    QVERIFY(there != t->rows.end());
    // The example must really show another order. If simply walking the table's paths backwards
    // gave the same list, the sentence would illustrate nothing.
    QVERIFY(backwards(there->at(2)) != listed.split(u"; "_s));
}

void TestTeachersGuide::editedRoute()
{
    const auto t = table({u"Порожні клітинки (стовпець, рядок)"_s, u"Початок"_s, u"Кінець"_s,
                          u"Результат"_s});
    QVERIFY2(t, "the guide has no table with this header row");
    QVERIFY(!t->rows.isEmpty());
    for (const QStringList &row : t->rows) {
        // Each row starts from the default route again; changes do not carry over from the row
        // above.
        LinkMatrix m = defaultRoute();
        // Cells must be written like "(3, 5)", single digits with one space after the comma,
        // column first, which is also the index order of the matrix. Text in another form is not
        // matched and changes nothing.
        for (const QRegularExpressionMatch &cell :
             QRegularExpression(u"\\((\\d), (\\d)\\)"_s).globalMatch(row.at(0)))
            m[cell.captured(1).toInt()][cell.captured(2).toInt()] = 0;
        QCOMPARE(row.at(3), pathsOf(SearchRoute(m, row.at(1).toInt(), row.at(2).toInt())));
    }
}

void TestTeachersGuide::combinations()
{
    const auto t = table({u"n"_s, u"k"_s, u"C(n, k)"_s, u"Рядок у полі відповіді"_s});
    QVERIFY2(t, "the guide has no table with this header row");
    QVERIFY(!t->rows.isEmpty());
    // The task's own numbers come first.
    QCOMPARE(t->rows.first().mid(0, 2), (QStringList{u"7"_s, u"3"_s}));
    // Named outright, so that the expected answer lines are the Ukrainian ones on a machine with
    // any locale.
    const QLocale ukrainian(QLocale::Ukrainian, QLocale::Ukraine);
    for (const QStringList &row : t->rows) {
        const combinations::Count count = combinations::CountCombinations(row.at(0).toInt(), row.at(1).toInt());
        // The guide's third column shows the number in full, which makes sense only for a count
        // that is known exactly, so a row with larger numbers than that is refused here.
        QVERIFY(count.isExact());
        QCOMPARE(row.at(2), QString::number(quint64(count.value())));
        // The answer line is built from the texts of the cells, as it would be from what is typed
        // into the boxes, and not from the converted numbers.
        QCOMPARE(row.at(3), combinations::SolutionLine(row.at(0), row.at(1), ukrainian));
    }
}

// Follows each picture link of the guide twice: to the file in the source tree, and to its mention
// in the install script, which is searched as plain text.
void TestTeachersGuide::picturesExistAndAreInstalled()
{
    QFile install(QStringLiteral(LABWORKS_SOURCE_DIR "/cmake/install.cmake"));
    QVERIFY(install.open(QIODevice::ReadOnly));
    const QString installed = QString::fromUtf8(install.readAll());
    const QDir guideFolder(QStringLiteral(LABWORKS_SOURCE_DIR "/docs/uk"));
    int pictures = 0;
    // Captures the target of each Markdown image. The description may not contain "]" nor the
    // target ")".
    for (const QRegularExpressionMatch &m : QRegularExpression(u"!\\[[^\\]]*\\]\\(([^)]+)\\)"_s).globalMatch(m_guide)) {
        const QString link = m.captured(1);
        ++pictures;
        QVERIFY2(QFile::exists(guideFolder.filePath(link)), qPrintable(link));
        // Installed where the link finds it: docs/screenshots/x.png beside docs/uk.
        QVERIFY2(link.startsWith(u"../screenshots/"_s), qPrintable(link));
        // The prefix "../screenshots/" is 15 characters long, so "../screenshots/x.png" is looked
        // for as "docs/screenshots/x.png". The script must therefore name each picture by its
        // path; installing the folder as a whole would not satisfy this.
        QVERIFY2(installed.contains(u"docs/screenshots/"_s + link.mid(15)), qPrintable(link));
    }
    // A lower bound, so that the test cannot pass by finding no links at all, for instance after a
    // change in how the guide writes them.
    QVERIFY(pictures >= 7);
}

void TestTeachersGuide::routeDrawingExercise()
{
    // The route drawing exercise: cells changed from the default route, the links
    // the drawing then shows, and the paths and the links they take (or the error
    // that stops the search).
    const auto t = table({u"Змінені клітинки (стовпець, рядок)"_s, u"Зв'язки на малюнку"_s, u"Початок"_s,
                          u"Кінець"_s, u"Шляхи"_s, u"Червоні зв'язки"_s});
    QVERIFY2(t, "the guide has no table with this header row");
    QVERIFY(!t->rows.isEmpty());
    for (const QStringList &row : t->rows) {
        // The grid as texts, keyed by column and row, because the exercise also puts texts into it
        // that are not numbers.
        std::map<std::pair<int, int>, QString> texts;
        for (const GridCell &cell : DefaultRoute)
            texts[{cell.column, cell.row}] = u"1"_s;
        QString badText;
        // Reads changes like "(3, 5) = 1"; the new text runs up to the next comma or space.
        // Assigning through the map replaces a default "1" or adds a new cell.
        for (const QRegularExpressionMatch &cell :
             QRegularExpression(u"\\((\\d), (\\d)\\) = ([^,\\s]+)"_s).globalMatch(row.at(0))) {
            texts[{cell.captured(1).toInt(), cell.captured(2).toInt()}] = cell.captured(3);
            // Remembers the "x" that the error message is expected to quote further down. Another
            // wrong text used in the exercise would have to be recognised here as well.
            if (badText.isEmpty() && cell.captured(3) == u"x"_s)
                badText = cell.captured(3);
        }
        QVERIFY2(!texts.empty(), qPrintable(row.at(0)));
        // Stands in for the window's grid: a cell not in the map reads as an empty box. It refers
        // to texts, which outlives it within this turn of the loop.
        const auto cellText = [&texts](int column, int row) {
            const auto it = texts.find({column, row});
            return it == texts.end() ? QString() : it->second;
        };
        // The drawing is checked before the numbers are read, because a row whose text stops the
        // search still has links to show.
        const RouteLinks links = DrawnLinks(cellText);
        QCOMPARE(u"Зв'язки: "_s + row.at(1), LinksText(links));
        LinkMatrix adjacency{};
        // Reading the grid throws on a text that is not an integer. Such a row must quote the
        // message among its paths and show a dash for the links taken, and the search is then
        // skipped.
        try {
            adjacency = ReadAdjacency(cellText);
        } catch (const EConvertError &e) {
            QVERIFY2(row.at(4).contains(e.message()), qPrintable(row.at(4)));
            QCOMPARE(e.message(), InvalidIntegerMessage(badText));
            QCOMPARE(row.at(5), u"—"_s);
            continue;
        }
        const std::vector<RoutePath> paths = FindRoutes(adjacency, row.at(2).toInt(), row.at(3).toInt());
        QCOMPARE(row.at(4), pathsOf(RouteText(paths)));
        // Only links that are both drawn and used by a step of some path are named. When there are
        // none, the guide writes a dash.
        const QString taken = StepLinksText(links, StepsOf(paths));
        QCOMPARE(row.at(5), taken.isEmpty() ? u"—"_s : taken);
    }
}

QRegularExpressionMatch TestTeachersGuide::stated(const QString &pattern) const
{
    const QRegularExpression re(pattern);
    // QVERIFY2 leaves the function with a bare return, which a function returning a value cannot
    // have, so the checks sit in lambdas. A failure is recorded but does not stop this function:
    // the caller gets an empty match, whose captures read as empty texts and as 0.
    [&] { QVERIFY2(re.isValid(), qPrintable(re.errorString())); }();
    QRegularExpressionMatchIterator all = re.globalMatch(m_guide);
    const QRegularExpressionMatch first = all.hasNext() ? all.next() : QRegularExpressionMatch();
    [&] {
        QVERIFY2(first.hasMatch(), qPrintable(u"the guide no longer says: "_s + pattern));
        QVERIFY2(!all.hasNext(), qPrintable(u"the guide says this more than once: "_s + pattern));
    }();
    return first;
}

namespace {

//! The grid of the default route with some cells given other texts.
std::function<QString(int, int)> routeCells(std::map<std::pair<int, int>, QString> changed)
{
    // The map is copied into the returned function, so it stays valid after the arguments are
    // gone. Changed cells are looked up first and so override the default; a cell in neither place
    // reads as an empty box.
    return [changed](int column, int row) {
        if (const auto it = changed.find({column, row}); it != changed.end())
            return it->second;
        for (const GridCell &cell : DefaultRoute)
            if (cell.column == column && cell.row == row)
                return u"1"_s;
        return QString();
    };
}

// Reads a row such as "110" as binary, x being the highest bit, and gives 6.
int bitsOf(const QString &row) { return row.toInt(nullptr, 2); }

} // namespace

// Each sentence that states a value: what it says is read out of it and worked out
// anew. The rows name the sentences; statedValues() checks each its own way.
void TestTeachersGuide::statedValues_data()
{
    // The row names are also the keys by which statedValues() picks the check, so a name must be
    // changed in both places, and a new row needs a new branch there. The patterns quote the guide
    // word for word; rewording a sentence means updating its pattern.
    QTest::addColumn<QString>("pattern");
    // Combinatorics: n and k.
    QTest::newRow("k > n") << u"для k > n вибрати неможливо, ([^\n]*?)\\.(?:\\s|$)"_s;
    // With n = 7 and k = 3 the groups are 7, 3, then 7, 3, 4 under the factorials, then 5040, 6,
    // 24 and the result 35.
    QTest::newRow("the task worked") << u"C\\((\\d+), (\\d+)\\) = (\\d+)! / \\((\\d+)! · (\\d+)!\\) = (\\d+) / \\((\\d+) · (\\d+)\\) = (\\d+) способів"_s;
    QTest::newRow("arrangements instead") << u"(\\d+) · (\\d+) · (\\d+) = (\\d+) замість (\\d+)"_s;
    // The back reference makes the sentence name the same limit twice. The dot after 10 takes the
    // one character in which the exponent is written. The two samples come in opposite order:
    // first the short form and then its number, afterwards the number and then its short form.
    QTest::newRow("shown in full below") << u"Числа, менші за (\\d+), програма показує повністю, а \\1 і більші — з двома значущими цифрами: ([\\d,]+E\\d) означає [\\d,]+ · 10. = (\\d+) \\(а, наприклад, (\\d+) буде показано як ([\\d,]+E\\d)\\)"_s;
    // The route: the default one, cells changed.
    QTest::newRow("default route") << u"стандартний маршрут: зв'язки ([\\d–, ]+) в обидва боки та одиниці на діагоналі в точках (\\d), (\\d) і (\\d)"_s;
    QTest::newRow("a path line") << u"наприклад «Шлях: ([\\d ]+)»"_s;
    QTest::newRow("all connected") << u"На стандартному маршруті будь-які дві точки поєднані\\."_s;
    // Starts at the header of the edited route's table, steps over the separator and takes the
    // cells, start and end of the first row. It then passes over as few lines as it can to the
    // sentence below, where group 4 is the point and must be named twice.
    QTest::newRow("nothing leads in") << u"Порожні клітинки[^\n]*\n[^\n]*\n\\| ([^|]+) \\| (\\d) \\| (\\d) \\| [^\n]*\n(?:[^\n]*\n)*?\nУ першому рядку до точки (\\d) не веде жоден зв'язок, а з точки \\4 \\(її стовпець не змінено\\) вийти можна\\."_s;
    QTest::newRow("an empty box") << u"для порожнього поля — «([^»]*)»"_s;
    QTest::newRow("an arrow not taken") << u"Обговоріть другий рядок: стрілка (\\d)→(\\d) є на малюнку, але з точки (\\d) нею не пройти, тому вона не червоніє\\."_s;
    QTest::newRow("what changed, said") << u"коротко каже, що змінилося \\(наприклад, «([^»]+)»\\)"_s;
    // The circuit: rows of inputs.
    QTest::newRow("inputs at 0") << u"спочатку всі входи дорівнюють 0, як у момент 0 моделювання \\(тоді (\\d) на виході F1 і (\\d) на F2 та F3\\)"_s;
    QTest::newRow("a row every") << u"Входи проходять рядки таблиці по черзі, по (\\d+) мкс на рядок"_s;
    QTest::newRow("clock periods") << u"x змінюється кожні (\\d+) мкс, y — кожні (\\d+) мкс, z — кожні (\\d+) мкс"_s;
    QTest::newRow("rows at the glitch") << u"у момент (\\d+) мкс входи переходять з рядка ([01]{3}) у рядок ([01]{3}) — y зростає, а z спадає одночасно\\. \\*\\*Чому:\\*\\* за таблицею F2 = (\\d) в обох рядках"_s;
    // Group 1 is the moment of the input change, repeated by the back reference. Groups 2 and 3
    // lead to the start of the pulse in group 4, groups 5 to 8 to its end in group 9.
    QTest::newRow("glitch arithmetic") << u"(\\d+) мкс \\+ (\\d+) нс \\(І\\) \\+ (\\d+) нс \\(АБО\\) = ([\\d,]+) мкс; \\1 мкс \\+ (\\d+) нс \\(перший І; інвертор встигає за (\\d+) нс\\) \\+ (\\d+) нс \\(другий І\\) \\+ (\\d+) нс \\(АБО\\) = ([\\d,]+) мкс"_s;
    QTest::newRow("AND gates") << u"Для (\\S+) добутків потрібно (\\d+) елементів І"_s;
    QTest::newRow("shared products") << u"Однакові добутки різних виходів \\(([^)]+) для F(\\d) і F(\\d), ([^)]+) для F(\\d) і F(\\d)\\)"_s;
    QTest::newRow("one input at a time") << u"Щоб перейти від ([01]{3}) до ([01]{3}) на схемі, треба змінити два входи — по одному, тож між ними схема покаже ще й рядок ([01]{3}) або ([01]{3})\\."_s;
}

void TestTeachersGuide::statedValues()
{
    QFETCH(QString, pattern);
    const QRegularExpressionMatch m = stated(pattern);
    // stated() cannot end this function itself. Without this return, a missing sentence would set
    // off further failures on empty captures and hide the real message.
    if (QTest::currentTestFailed())
        return;
    const auto number = [&m](int i) { return m.captured(i).toInt(); };
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    const QLocale ukrainian(QLocale::Ukrainian, QLocale::Ukraine);
    const circuit::Netlist &netlist = circuit::exampleNetlist();
    const auto &waves = circuit::exampleSimulation();

    if (name == u"k > n"_s) {
        // Whatever the sentence says the program shows, as a line or a number,
        // is what it shows for every k > n, those the sentence names included.
        const QString sentence = m.captured(1);
        // The line for one case with k > n serves as the measure; the loop below shows that the
        // other pairs give the same.
        const QString line = combinations::SolutionLine(u"3"_s, u"7"_s, ukrainian);
        QStringList said;
        for (const QRegularExpressionMatch &quoted : QRegularExpression(u"`([^`]+)`"_s).globalMatch(sentence))
            said << quoted.captured(1);
        QVERIFY2(!said.isEmpty(), qPrintable(u"no line the program shows in: "_s + sentence));
        // A bare number after one of these verbs is completed to a whole answer line, with the two
        // spaces the program puts before the word, so it can be compared like the quoted ones.
        for (const QRegularExpressionMatch &result :
             QRegularExpression(u"(?:показує|виходить|дає|буде)\\s+(\\d+)"_s).globalMatch(sentence))
            said << result.captured(1) + u"  способів"_s;
        QStringList pairs;
        for (const QRegularExpressionMatch &pair :
             QRegularExpression(u"n = (\\d+),? (?:з )?k = (\\d+)((?: або \\d+)*)"_s).globalMatch(sentence)) {
            // One mention may give several k: "n = 3, k = 5 або 6" yields the pairs 3 5 and 3 6.
            QStringList ks{pair.captured(2)};
            ks << pair.captured(3).split(u" або "_s, Qt::SkipEmptyParts);
            for (const QString &k : ks) {
                QVERIFY2(k.toInt() > pair.captured(1).toInt(), qPrintable(sentence));
                pairs << pair.captured(1) + u' ' + k;
            }
        }
        // Adds a sweep of 104 pairs, n from 0 to 12 and k from n + 1 to 14, so the claim is tested
        // well beyond the pairs the sentence names.
        for (int n = 0; n <= 12; ++n)
            for (int k = n + 1; k <= 14; ++k)
                pairs << u"%1 %2"_s.arg(n).arg(k);
        for (const QString &pair : pairs) {
            const QString shown = combinations::SolutionLine(pair.section(u' ', 0, 0), pair.section(u' ', 1, 1), ukrainian);
            QCOMPARE(shown, line);
            for (const QString &s : said)
                QVERIFY2(s == shown, qPrintable(u"n k = %1: the guide says «%2», the program shows «%3»"_s.arg(pair, s, shown)));
        }
    } else if (name == u"the task worked"_s) {
        const int n = number(1), k = number(2);
        // The task the window shows, worked.
        const QRegularExpressionMatch task = stated(u"«Скількома способами із (\\d+) документів можна вибрати (\\d+)\\?»"_s);
        // The worked example must use the numbers of the task as the guide itself quotes it, found
        // by a second search.
        QCOMPARE(QList<int>({task.captured(1).toInt(), task.captured(2).toInt()}), QList<int>({n, k}));
        QCOMPARE(QList<int>({number(3), number(4), number(5)}), QList<int>({n, k, n - k}));
        QCOMPARE(quint64(number(6)), quint64(*combinations::Factorial(n)));
        QCOMPARE(quint64(number(7)), quint64(*combinations::Factorial(k)));
        QCOMPARE(quint64(number(8)), quint64(*combinations::Factorial(n - k)));
        QCOMPARE(quint64(number(9)), quint64(combinations::CountCombinations(n, k).value()));
        QCOMPARE(combinations::SolutionLine(QString::number(n), QString::number(k), ukrainian),
                 u"%1  способів"_s.arg(number(9)));
    } else if (name == u"arrangements instead"_s) {
        // The task's own n = 7, k = 3: n (n - 1) (n - 2) ordered choices.
        QCOMPARE(QList<int>({number(1), number(2), number(3)}), QList<int>({7, 6, 5}));
        // 7 · 6 · 5 = 210 choices where order counts, against 35 where it does not.
        QCOMPARE(number(4), number(1) * number(2) * number(3));
        QCOMPARE(quint64(number(5)), quint64(combinations::CountCombinations(7, 3).value()));
    } else if (name == u"shown in full below"_s) {
        const int limit = number(1);
        const auto shown = [&](int value) { return combinations::FormatCount(combinations::Count::exact(value), ukrainian); };
        // Tests the limit from both sides: one below it is still written in full, while the limit
        // itself already has an exponent.
        QCOMPARE(shown(limit - 1), QString::number(limit - 1));
        QVERIFY(shown(limit).contains(u'E'));
        QCOMPARE(shown(number(3)), m.captured(2));
        QCOMPARE(shown(number(4)), m.captured(5));
    } else if (name == u"default route"_s) {
        LinkMatrix said{};
        for (const QString &link : m.captured(1).split(u", "_s)) {
            const int a = link.section(u'–', 0, 0).toInt(), b = link.section(u'–', 1, 1).toInt();
            // The sentence says that the links lead both ways, so each one fills two cells.
            said[a][b] = said[b][a] = 1;
        }
        for (int i = 2; i <= 4; ++i)
            said[number(i)][number(i)] = 1;
        // The whole matrices are compared, so a link or a diagonal cell that the sentence leaves
        // out fails just as an extra one does.
        QCOMPARE(said, defaultRoute());
    } else if (name == u"a path line"_s) {
        // The ends of the quoted path are the points to search between; the path need only be one
        // of those found.
        const QStringList points = m.captured(1).split(u' ');
        const QString paths = pathsOf(SearchRoute(defaultRoute(), points.first().toInt(), points.last().toInt()));
        QVERIFY2(paths.split(u"; "_s).contains(m.captured(1)), qPrintable(paths));
    } else if (name == u"all connected"_s) {
        // Both directions are tried, and also a point with itself, which the table of paths does
        // not cover.
        for (int a = 1; a <= PointCount; ++a)
            for (int b = 1; b <= PointCount; ++b)
                QVERIFY(!FindRoutes(defaultRoute(), a, b).empty());
    } else if (name == u"nothing leads in"_s) {
        // The first row of the edited route's table: no link into the point, one out.
        LinkMatrix edited = defaultRoute();
        for (const QRegularExpressionMatch &cell : QRegularExpression(u"\\((\\d), (\\d)\\)"_s).globalMatch(m.captured(1)))
            edited[cell.captured(1).toInt()][cell.captured(2).toInt()] = 0;
        // The point named in the sentence must be the end point of the table's first row, since
        // the sentence explains why that search finds nothing.
        const int point = number(4);
        QCOMPARE(point, number(3));
        for (int from = 1; from <= PointCount; ++from)
            QVERIFY(from == point || edited[from][point] == 0);
        // Index 0 is skipped because points count from 1. Together with the next check this bears
        // out the sentence: the point's column is untouched and still leads somewhere.
        QVERIFY(std::any_of(edited[point].begin() + 1, edited[point].end(), [](std::int32_t v) { return v != 0; }));
        QCOMPARE(edited[point], defaultRoute()[point]);
    } else if (name == u"an empty box"_s) {
        QCOMPARE(m.captured(1), InvalidIntegerMessage(QString()));
    } else if (name == u"an arrow not taken"_s) {
        // The exercise's second row: (3, 5) = 1, the search from 5 to 3.
        const int from = number(1), to = number(2), start = number(3);
        // Setting column 3, row 5 adds the link 3→5 without its return, an arrow in one direction.
        const auto cells = routeCells({{{3, 5}, u"1"_s}});
        const RouteLinks drawn = DrawnLinks(cells);
        const QString arrow = u"%1→%2"_s.arg(from).arg(to);
        QVERIFY2(LinksText(drawn).contains(u"лише в один бік: "_s + arrow), qPrintable(LinksText(drawn)));
        const std::vector<RoutePath> paths = FindRoutes(ReadAdjacency(cells), start, from);
        // Needed for the next check to mean anything: with no path found, no link would be taken
        // and the arrow would be absent anyway.
        QVERIFY(!paths.empty());
        QVERIFY2(!StepLinksText(drawn, StepsOf(paths)).contains(arrow), qPrintable(StepLinksText(drawn, StepsOf(paths))));
    } else if (name == u"a row every"_s) {
        // Row i of the table is on the inputs from i periods on; the lesson says the same.
        const circuit::Time period = number(1) * circuit::us;
        QCOMPARE(stated(u"кожні (\\d+) мкс — наступний рядок"_s).captured(1).toInt(), number(1));
        // Samples the middle of each row's period. With 5 µs to a row, row 6 is read at 32.5 µs
        // and must show 1, 1, 0 on x, y, z.
        for (int row = 0; row < 8; ++row)
            for (int input = 0; input < 3; ++input)
                QCOMPARE(waves[std::size_t(netlist.input(input))].levelAt(row * period + period / 2),
                         bool((row >> (2 - input)) & 1));
    } else if (name == u"what changed, said"_s) {
        // Said of the exercise's first change, (3, 5) = 1.
        const QString said = LinkChangeText(DrawnLinks(routeCells({})), DrawnLinks(routeCells({{{3, 5}, u"1"_s}})));
        // The guide may quote only a part of the message. The grid before the change goes first,
        // the one after it second.
        QVERIFY2(said.contains(m.captured(1)), qPrintable(said));
    } else if (name == u"inputs at 0"_s) {
        const std::vector<bool> levels = netlist.evaluate(false, false, false);
        QCOMPARE(number(1), int(levels[std::size_t(netlist.output(0))]));
        QCOMPARE(number(2), int(levels[std::size_t(netlist.output(1))]));
        QCOMPARE(number(2), int(levels[std::size_t(netlist.output(2))]));
    } else if (name == u"clock periods"_s) {
        // Each input starts at 0 and turns over every period, through the 40 µs.
        for (int input = 0; input < 3; ++input) {
            // Sampling half a period in avoids the edges. For a period of 5 µs, t = 15 µs is the
            // fourth stretch, 15 / 5 = 3 is odd, so the input must be 1 at 17.5 µs.
            const circuit::Time period = number(1 + input) * circuit::us;
            for (circuit::Time t = 0; t < 40 * circuit::us; t += period)
                QCOMPARE(waves[std::size_t(netlist.input(input))].levelAt(t + period / 2), (t / period) % 2 == 1);
        }
    } else if (name == u"rows at the glitch"_s) {
        const circuit::Time t = number(1) * circuit::us;
        // Looks one microsecond to each side of the change. For a change at 30 µs from 101 to 110,
        // that is 29 µs in the old row and 31 µs in the new. The level of F2 comes from
        // evaluate(), so it is the settled one for each row.
        for (const auto &[when, row] : {std::pair{t - circuit::us, m.captured(2)}, std::pair{t + circuit::us, m.captured(3)}}) {
            for (int input = 0; input < 3; ++input)
                QCOMPARE(waves[std::size_t(netlist.input(input))].levelAt(when), row.at(input) == u'1');
            const std::vector<bool> levels = netlist.evaluate(row.at(0) == u'1', row.at(1) == u'1', row.at(2) == u'1');
            QCOMPARE(int(levels[std::size_t(netlist.output(1))]), number(4));
        }
        // y rises and z falls.
        QCOMPARE(QList<QChar>({m.captured(2).at(1), m.captured(3).at(1)}), QList<QChar>({u'0', u'1'}));
        QCOMPARE(QList<QChar>({m.captured(2).at(2), m.captured(3).at(2)}), QList<QChar>({u'1', u'0'}));
    } else if (name == u"glitch arithmetic"_s) {
        const circuit::Timing timing = circuit::datasheetMaximum();
        QCOMPARE(number(2) * circuit::ns, timing.andGate.fall);
        QCOMPARE(number(3) * circuit::ns, timing.orGate.fall);
        QCOMPARE(number(5) * circuit::ns, timing.andGate.rise);
        // The guide may give either of the inverter's delays, but it must not exceed that of the
        // first AND; otherwise the inverter would set the time of that step and the sum would be
        // wrong.
        QVERIFY(number(6) * circuit::ns == timing.inverter.fall || number(6) * circuit::ns == timing.inverter.rise);
        QVERIFY(number(6) <= number(5));
        QCOMPARE(number(7) * circuit::ns, timing.andGate.rise);
        QCOMPARE(number(8) * circuit::ns, timing.orGate.rise);
        const circuit::Time at = number(1) * circuit::us;
        const auto pulses = circuit::narrowPulses(waves[std::size_t(netlist.output(1))], circuit::us);
        // Must come before the reads of front() below, which need a pulse to be there.
        QCOMPARE(pulses.size(), std::size_t(1));
        // Both ends are checked twice: the terms of the sentence must add up to its stated time,
        // and that time must be the one in the simulation.
        QCOMPARE(m.captured(4), microseconds(at + (number(2) + number(3)) * circuit::ns));
        QCOMPARE(m.captured(4), microseconds(pulses.front().start));
        QCOMPARE(m.captured(9), microseconds(at + (number(5) + number(7) + number(8)) * circuit::ns));
        QCOMPARE(m.captured(9), microseconds(pulses.front().end));
    } else if (name == u"AND gates"_s) {
        // The number of products is written as a word, which toInt() cannot read, so the word and
        // the size it stands for are checked side by side.
        QCOMPARE(m.captured(1), u"восьми"_s);
        QCOMPARE(circuit::productWirings().size(), std::size_t(8));
        const auto &parts = netlist.parts();
        QCOMPARE(int(std::count_if(parts.begin(), parts.end(), [](const circuit::Part &p) {
                     return p.type == circuit::PartType::And7408;
                 })),
                 number(2));
    } else if (name == u"shared products"_s) {
        // Each product named is one of both outputs' sums.
        const auto productOf = [](const QString &text) {
            // Only the order x, y, z and the negation sign are used: "x·¬y·z" goes 1, 2, 5 and so
            // means row 5 of the truth table.
            const QStringList literals = text.split(u'·');
            int row = 0;
            for (const QString &literal : literals)
                row = 2 * row + (literal.startsWith(u'¬') ? 0 : 1);
            return row;
        };
        // Groups 1 and 4 hold the products, each followed by the numbers of its two outputs, which
        // count from 1 while F counts from 0.
        for (int i : {1, 4}) {
            const int row = productOf(m.captured(i));
            for (int f : {number(i + 1), number(i + 2)})
                QVERIFY2(circuit::truthTable()[std::size_t(row)].F[std::size_t(f - 1)], qPrintable(m.captured(i)));
        }
    } else if (name == u"one input at a time"_s) {
        // The bits in which the two rows differ are the inputs to switch. Going from 101 to 110
        // these are y and z, and switching one of them first gives 111 or 100. A set is compared,
        // so the guide may name the two in either order.
        const int from = bitsOf(m.captured(1)), to = bitsOf(m.captured(2));
        QCOMPARE(qPopulationCount(quint32(from ^ to)), 2);
        // The rows one change away from both.
        QSet<int> between;
        for (int bit : {1, 2, 4})
            if ((from ^ to) & bit)
                between.insert(from ^ bit);
        QCOMPARE(between, (QSet<int>{bitsOf(m.captured(3)), bitsOf(m.captured(4))}));
    } else {
        // Reached when a row was added, or renamed, without a matching branch, so that a sentence
        // cannot pass unchecked.
        QFAIL("a row without a check");
    }
}

// No application object is created, as the tests use only the models and files. The include after
// it brings in the meta-object code that a Q_OBJECT class defined in a .cpp file needs.
QTEST_APPLESS_MAIN(TestTeachersGuide)
#include "test_teachers_guide.moc"
