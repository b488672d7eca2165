// The route search model: the strict conversion, reading the grid, and the path
// enumeration against the results the lab is known to give and against an
// independent brute-force enumeration on random matrices; the links the drawing
// shows for edited grids, and how they and their changes are named.

#include "route_search.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Texts = std::map<std::pair<int, int>, QString>; // (column, row) -> text

//! The grid as the window leaves it on opening: the default route's ones.
Texts defaultGrid()
{
    // Only cells that hold text are stored. A cell missing from the map is later read as an empty
    // string, which the grid takes as no link.
    Texts texts;
    for (const GridCell &cell : DefaultRoute)
        texts[{cell.column, cell.row}] = u"1"_s;
    return texts;
}

//! Applies edits written as "column,row=text" ("2,5=" empties a cell).
Texts edited(const QStringList &edits)
{
    Texts texts = defaultGrid();
    for (const QString &edit : edits) {
        // The split is at the first '=', and what follows is kept untrimmed, so "5,5= " puts a
        // single space in the cell. An edit needs both numbers and the '=', since at[1] is used
        // without a check.
        const qsizetype eq = edit.indexOf(u'=');
        const QStringList at = edit.left(eq).split(u',');
        // Assignment replaces a default cell or adds a new one, and a later edit of the same cell
        // wins. "2,5=" stores an empty string instead of erasing the key, which reads the same as
        // a missing cell.
        texts[{at[0].toInt(), at[1].toInt()}] = edit.mid(eq + 1);
    }
    return texts;
}

// The strict way from cells to matrix: a text that does not convert makes this throw
// EConvertError, so callers that pass bad cells must expect it. The column is the point a link
// leaves and the row the point it enters.
LinkMatrix read(const Texts &texts)
{
    return ReadAdjacency([&texts](int column, int row) {
        const auto it = texts.find({column, row});
        return it == texts.end() ? QString() : it->second;
    });
}

// Builds the expected text from paths written as "1 2 5", in the order given. The list {"3"} gives
// a space, a carriage return and "Шлях: 3", so a comparison with it also checks the order of the
// paths and the separators.
QString resultText(const QStringList &paths)
{
    if (paths.isEmpty())
        return u"Точки не поєднані!"_s;
    QString text = u" "_s;
    for (const QString &path : paths)
        text += QChar(13) + u"Шлях: "_s + path;
    return text;
}

using Path = std::vector<int>;

//! The paths of a result text; empty for "Точки не поєднані!".
std::vector<Path> parsePaths(const QString &text)
{
    std::vector<Path> paths;
    const QStringList lines = text.split(QChar(13));
    // Piece 0 is the leading space of a result with paths, or the whole message when there are
    // none, so reading starts at piece 1 and the message yields an empty list.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        Path path;
        const QStringList words = lines[i].split(u' ');
        // Word 0 is the "Шлях:" label. The line "Шлях: 1 2 5" therefore gives {1, 2, 5}.
        for (qsizetype w = 1; w < words.size(); ++w)
            path.push_back(words[w].toInt());
        paths.push_back(path);
    }
    return paths;
}

//! Every simple path from start to end, found without any search: each ordering of
//! each set of other points is tried as the middle of a path.
std::vector<Path> bruteForcePaths(const LinkMatrix &m, int start, int end)
{
    std::vector<Path> found;
    // A point reaches itself by a path of one point, whatever the matrix holds, even on its
    // diagonal. Without this case the code below would build paths naming the same point at both
    // ends.
    if (start == end) {
        found.push_back({start});
        return found;
    }
    // Bit p - 1 of the mask stands for point p. From 1 to 5, mask 12 (binary 01100) picks points 3
    // and 4 and so tries 1 3 4 5 and 1 4 3 5.
    for (int mask = 0; mask < (1 << PointCount); ++mask) {
        Path middle;
        for (int p = 1; p <= PointCount; ++p)
            if ((mask & (1 << (p - 1))) && p != start && p != end)
                middle.push_back(p);
        // The start and end never enter the middle, so a mask with either of their bits would
        // repeat the middle of the mask without it and list the same paths twice. The range test
        // on the end comes first because an end of 0 would shift by -1.
        if (mask & (1 << (start - 1)) || (end >= 1 && end <= PointCount && (mask & (1 << (end - 1)))))
            continue; // each set of middle points once
        // The middle was filled in ascending order, which next_permutation needs to go through all
        // the orderings. The body runs before the test, so an empty middle still tries the direct
        // link from start to end.
        do {
            Path path{start};
            path.insert(path.end(), middle.begin(), middle.end());
            path.push_back(end);
            // An end that is no point of the route starts as not linked, which stops the loop
            // below before it uses the end as an index into the matrix.
            bool linked = end >= 1 && end <= PointCount;
            for (size_t i = 0; linked && i + 1 < path.size(); ++i)
                linked = m[path[i]][path[i + 1]] != 0;
            if (linked)
                found.push_back(path);
        } while (std::next_permutation(middle.begin(), middle.end()));
    }
    // Paths come out by mask, not by their points: from 1 to 5 in the default grid, 1 4 5 (mask 8)
    // is found before 1 3 4 5 (mask 12). Sorting gives the order the search is held to.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

// Qt Test calls a slot once for each row of its _data twin. The names and types of the columns
// added there must match the QFETCH lines of the slot, or the test fails at run time.
class TestRouteSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void strictIntAccepts_data();
    void strictIntAccepts();
    void strictIntRefuses_data();
    void strictIntRefuses();
    void search_data();
    void search();
    void firstBadCellInColumnOrder_data();
    void firstBadCellInColumnOrder();
    void startOutsideRouteIsRefused_data();
    void startOutsideRouteIsRefused();
    void randomMatricesMatchBruteForce();
    void linksAndTheirChangesAreNamed_data();
    void linksAndTheirChangesAreNamed();
};

void TestRouteSearch::strictIntAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("digit") << u"7"_s << 7;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("minus zero") << u"-0"_s << 0;
    QTest::newRow("spaces and plus") << u"  +7"_s << 7;
    QTest::newRow("spaces and minus") << u"   -12"_s << -12;
    // Leading zeros do not count towards overflow, however many there are; the limit is on the
    // value, not on the length of the text.
    QTest::newRow("leading zeros") << u"000000000000000000007"_s << 7;
    QTest::newRow("largest") << u"2147483647"_s << INT_MAX;
    QTest::newRow("smallest") << u"-2147483648"_s << INT_MIN;
    // Hex digits fill a 32-bit pattern that is then read as signed, so $FFFFFFFF is -1 and not an
    // overflow, while the decimal 2147483648 is refused.
    QTest::newRow("dollar all ones") << u"$FFFFFFFF"_s << -1;
    QTest::newRow("0x largest") << u"0x7fffffff"_s << INT_MAX;
    QTest::newRow("0X") << u"0X10"_s << 16;
    QTest::newRow("x") << u"x1A"_s << 26;
    QTest::newRow("X mixed case") << u"X1a"_s << 26;
    QTest::newRow("hex sign bit") << u"$80000000"_s << INT_MIN;
    QTest::newRow("hex leading zeros") << u"$0000000000FF"_s << 255;
    QTest::newRow("minus hex") << u"-0x10"_s << -16;
    // The minus applies to the value after the pattern is read: $FFFFFFFF is -1, and its negation
    // is 1.
    QTest::newRow("minus hex all ones") << u"-$FFFFFFFF"_s << 1;
    // $80000000 is INT_MIN, which has no positive counterpart in 32 bits; the expected result is
    // that negating it wraps back to INT_MIN.
    QTest::newRow("minus hex sign bit") << u"-$80000000"_s << INT_MIN;
    QTest::newRow("spaces plus hex") << u" +$a"_s << 10;
}

void TestRouteSearch::strictIntAccepts()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(StrictInt(text), value);
}

void TestRouteSearch::strictIntRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("space") << u" "_s;
    QTest::newRow("spaces") << u"   "_s;
    // Spaces are accepted in front of a number but not behind it.
    QTest::newRow("trailing space") << u"7 "_s;
    QTest::newRow("exponent") << u"1e3"_s;
    QTest::newRow("decimal point") << u"1.0"_s;
    QTest::newRow("thousands") << u"1,000"_s;
    QTest::newRow("just above largest") << u"2147483648"_s;
    QTest::newRow("just below smallest") << u"-2147483649"_s;
    QTest::newRow("many digits") << u"99999999999999999999999999999"_s;
    QTest::newRow("33 bits") << u"$100000000"_s;
    // The zeros in front are dropped, yet 100000000 remains: nine hex digits, or 33 bits, one more
    // than fits.
    QTest::newRow("33 bits after zeros") << u"0x000100000000"_s;
    QTest::newRow("0x alone") << u"0x"_s;
    QTest::newRow("dollar alone") << u"$"_s;
    QTest::newRow("x alone") << u"x"_s;
    QTest::newRow("plus alone") << u"+"_s;
    QTest::newRow("minus alone") << u"-"_s;
    QTest::newRow("two minus") << u"--1"_s;
    QTest::newRow("plus minus") << u"+-1"_s;
    // The order is fixed as spaces, then one sign, then a hex prefix, then digits. This row and
    // the next break it in two places.
    QTest::newRow("space after sign") << u"- 1"_s;
    QTest::newRow("sign after hex prefix") << u"0x-1"_s;
    QTest::newRow("bad hex digit") << u"0x1g"_s;
    QTest::newRow("binary") << u"0b101"_s;
    // Of the white space, only the plain space may lead; this row and the no-break space below
    // show that others are refused.
    QTest::newRow("tab") << u"\t7"_s;
    QTest::newRow("line feed") << u"7\n"_s;
    QTest::newRow("no-break space") << u"\u00a07"_s;
    // Unicode counts these as digits, so a conversion that asked QChar::isDigit instead of
    // comparing with '0' to '9' would let them through.
    QTest::newRow("full-width digits") << u"\uff11\uff12"_s;
    QTest::newRow("arabic-indic digit") << u"\u0663"_s;
    QTest::newRow("cyrillic") << u"один"_s;
}

void TestRouteSearch::strictIntRefuses()
{
    QFETCH(QString, text);
    try {
        StrictInt(text);
        // Reached only when the conversion returns; the failure is recorded and the slot left. An
        // exception of another type is not caught here.
        QFAIL("no error");
    } catch (const EConvertError &e) {
        // The message quotes the text exactly as given, with its spaces and control characters, so
        // '7 ' keeps the space inside the quotes.
        QCOMPARE(e.message(), u'\'' + text + u"' is not a valid integer value"_s);
    }
}

void TestRouteSearch::search_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("paths");

    const QStringList none;
    // Paths are expected in ascending order point by point, as in 1 2 5, 1 3 4 5, 1 4 5, and not
    // by length.
    QTest::newRow("1 to 5") << none << 1 << 5 << QStringList{u"1 2 5"_s, u"1 3 4 5"_s, u"1 4 5"_s};
    QTest::newRow("1 to 2") << none << 1 << 2 << QStringList{u"1 2"_s, u"1 3 4 5 2"_s, u"1 4 5 2"_s};
    QTest::newRow("2 to 3") << none << 2 << 3
                            << QStringList{u"2 1 3"_s, u"2 1 4 3"_s, u"2 5 4 1 3"_s, u"2 5 4 3"_s};
    QTest::newRow("5 to 4") << none << 5 << 4 << QStringList{u"5 2 1 3 4"_s, u"5 2 1 4"_s, u"5 4"_s};
    QTest::newRow("3 to 3") << none << 3 << 3 << QStringList{u"3"_s};
    // An end outside the route is answered with "no paths", unlike a start outside it, which
    // throws.
    QTest::newRow("end 7") << none << 1 << 7 << QStringList();
    QTest::newRow("end 0") << none << 1 << 0 << QStringList();
    QTest::newRow("end -1") << none << 2 << -1 << QStringList();

    // Clearing 2,5 and 4,5 removes 2→5 and 4→5 but leaves 5→2 and 5→4. The same grid thus gives no
    // path from 1 to 5 and three from 5 to 1, which shows that links have a direction.
    const QStringList cut{u"2,5="_s, u"4,5="_s};
    QTest::newRow("links into 5 cut, 1 to 5") << cut << 1 << 5 << QStringList();
    QTest::newRow("links into 5 cut, 5 to 1") << cut << 5 << 1
                                              << QStringList{u"5 2 1"_s, u"5 4 1"_s, u"5 4 3 1"_s};
    QTest::newRow("zero is no link") << QStringList{u"2,5=0"_s, u"4,5=0"_s} << 1 << 5 << QStringList();
    // Any value other than zero is a link, negative ones too. With 3→5 as the only way into 5, the
    // paths are 1 3 5 and 1 4 3 5.
    QTest::newRow("minus one is a link") << QStringList{u"2,5="_s, u"4,5="_s, u"3,5=-1"_s} << 1 << 5
                                         << QStringList{u"1 3 5"_s, u"1 4 3 5"_s};
    QTest::newRow("spaces before digits") << QStringList{u"2,5=  1"_s, u"4,5="_s} << 1 << 5
                                          << QStringList{u"1 2 5"_s};
    QTest::newRow("diagonal has no effect")
        << QStringList{u"3,3=1"_s, u"4,4=1"_s, u"1,1=0"_s, u"2,2="_s} << 1 << 5
        << QStringList{u"1 2 5"_s, u"1 3 4 5"_s, u"1 4 5"_s};
}

void TestRouteSearch::search()
{
    QFETCH(QStringList, edits);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QStringList, paths);
    QCOMPARE(SearchRoute(read(edited(edits)), start, end), resultText(paths));
}

void TestRouteSearch::firstBadCellInColumnOrder_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("message");
    // Column 2 is read before column 3, whatever the rows.
    QTest::newRow("column before row") << QStringList{u"3,1=x"_s, u"2,4=y"_s}
                                       << u"'y' is not a valid integer value"_s;
    QTest::newRow("row within column") << QStringList{u"4,5=b"_s, u"4,2=a"_s}
                                       << u"'a' is not a valid integer value"_s;
    // Only a truly empty cell means no link. A cell with one space goes to the conversion and is
    // refused there.
    QTest::newRow("a space is not empty") << QStringList{u"5,5= "_s} << u"' ' is not a valid integer value"_s;
    QTest::newRow("space after digits") << QStringList{u"1,3=1 "_s} << u"'1 ' is not a valid integer value"_s;
    // Cells outside the default route are converted too, so a bad text in one of them stops the
    // reading even though no default link depends on it.
    QTest::newRow("off-route text") << QStringList{u"5,3=1e3"_s} << u"'1e3' is not a valid integer value"_s;
}

void TestRouteSearch::firstBadCellInColumnOrder()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, message);
    try {
        // The matrix is dropped because reading alone must throw. Where two cells are bad, the
        // message tells which was met first.
        read(edited(edits));
        QFAIL("no error");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestRouteSearch::startOutsideRouteIsRefused_data()
{
    QTest::addColumn<int>("start");
    QTest::newRow("0") << 0;
    QTest::newRow("6") << 6;
    QTest::newRow("-1") << -1;
    QTest::newRow("largest") << INT_MAX;
    QTest::newRow("smallest") << INT_MIN;
}

void TestRouteSearch::startOutsideRouteIsRefused()
{
    QFETCH(int, start);
    // Every entry is filled, row 0 included, and the end is a valid point. Nothing but the check
    // of the start can stop the search, and it has to come before the start is used as an index.
    LinkMatrix all;
    for (auto &row : all)
        row.fill(1);
    try {
        SearchRoute(all, start, 1);
        QFAIL("no error");
    } catch (const EStartPointError &e) {
        QVERIFY2(e.message().contains(QString::number(start)), qPrintable(e.message()));
        QVERIFY(e.message().contains(u"від 1 до 5"_s));
    }
}

void TestRouteSearch::randomMatricesMatchBruteForce()
{
    // The fixed seed gives the same matrices on each run, so the round named in a failure can be
    // reproduced.
    QRandomGenerator dice(20240611);
    // Three of the eight values are zero, so about three in eight entries are no link. The
    // negative values and 7 catch a search that tests for 1 or for a positive number instead of
    // for non-zero.
    const std::int32_t values[] = {0, 0, 0, 1, 1, -1, INT_MIN, 7};
    for (int round = 0; round < 400; ++round) {
        // The braces set row 0 and column 0 to zero; the loops fill only the entries of real
        // points, the diagonal among them.
        LinkMatrix m{};
        for (int a = 1; a <= PointCount; ++a)
            for (int b = 1; b <= PointCount; ++b)
                m[a][b] = values[dice.bounded(int(std::size(values)))];
        for (int start = 1; start <= PointCount; ++start) {
            // The ends run from one below the first point to two above the last, so both sides
            // outside the route are covered.
            for (int end = 0; end <= PointCount + 2; ++end) {
                const QString text = SearchRoute(m, start, end);
                const std::vector<Path> paths = parsePaths(text);
                const QByteArray where = QByteArray::number(round) + ": " + QByteArray::number(start) + " -> "
                                         + QByteArray::number(end);
                if (paths.empty())
                    QVERIFY2(text == u"Точки не поєднані!"_s, where.constData());
                else
                    QVERIFY2(text.startsWith(u" \rШлях:"_s), where.constData());
                for (const Path &path : paths) {
                    QVERIFY2(path.front() == start && path.back() == end, where.constData());
                    // Sorting a copy puts equal points side by side, so adjacent_find reports a
                    // point visited twice while the path keeps its order for the checks below.
                    Path sorted = path;
                    std::sort(sorted.begin(), sorted.end());
                    QVERIFY2(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(), where.constData());
                    for (size_t i = 0; i + 1 < path.size(); ++i)
                        QVERIFY2(m[path[i]][path[i + 1]] != 0, where.constData());
                }
                QVERIFY2(std::is_sorted(paths.begin(), paths.end()), where.constData());
                // The brute force returns a sorted list, so this equality demands the same paths
                // in the same order, with none missing and none twice.
                QVERIFY2(paths == bruteForcePaths(m, start, end), where.constData());
                // The paths as the window takes them to mark their links.
                QVERIFY2(FindRoutes(m, start, end) == paths, where.constData());
                // The steps of the found paths must lie within the matrix's links; the condition
                // below reads "if a step, then a link". A path of a single point adds no steps.
                const RouteLinks steps = StepsOf(FindRoutes(m, start, end));
                for (int a = 1; a <= PointCount; ++a)
                    for (int b = 1; b <= PointCount; ++b)
                        QVERIFY2(!steps.has(a, b) || LinksOf(m).has(a, b), where.constData());
            }
        }
    }
}

void TestRouteSearch::linksAndTheirChangesAreNamed_data()
{
    // Edits of the default grid, "column,row=text", before and after a change.
    QTest::addColumn<QStringList>("before");
    // Both columns are edits of the default grid, each applied to a fresh copy. What "before"
    // changes must be written again in "after" if it is to last.
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("links");  // the links after
    QTest::addColumn<QString>("change"); // what is said of the change
    // The diagonal cell is ignored and -7 is a link just as 1 is, so neither edit counts as a
    // change and the text of the change is empty.
    QTest::newRow("no link changed") << QStringList() << QStringList{u"3,3=1"_s, u"1,2=-7"_s}
                                     << u"Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4, 4–5"_s << QString();
    QTest::newRow("a link one way") << QStringList() << QStringList{u"3,5=1"_s}
                                    << u"Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4, 4–5; лише в один бік: 3→5"_s
                                    << u"Зв'язок 3→5 лише в один бік"_s;
    QTest::newRow("made both ways") << QStringList{u"3,5=1"_s} << QStringList{u"3,5=1"_s, u"5,3=$1"_s}
                                    << u"Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4, 3–5, 4–5"_s
                                    << u"Зв'язок 3–5 в обидва боки"_s;
    QTest::newRow("one way taken away") << QStringList() << QStringList{u"2,5="_s}
                                        << u"Зв'язки: 1–2, 1–3, 1–4, 3–4, 4–5; лише в один бік: 5→2"_s
                                        << u"Зв'язок 5→2 лише в один бік"_s;
    // The drawing does not throw on a cell it cannot convert: "1x" counts as no link. With 2→5 set
    // to zero as well, the pair 2–5 is gone in both directions.
    QTest::newRow("taken away, a bad cell") << QStringList() << QStringList{u"2,5=0"_s, u"5,2=1x"_s}
                                            << u"Зв'язки: 1–2, 1–3, 1–4, 3–4, 4–5"_s << u"Зв'язку 2–5 немає"_s;
    // The pair goes from 5→2 to 2→5. Only its new state is told, not the loss of the old
    // direction.
    QTest::newRow("turned round") << QStringList{u"2,5="_s} << QStringList{u"5,2="_s, u"2,5=1"_s}
                                  << u"Зв'язки: 1–2, 1–3, 1–4, 3–4, 4–5; лише в один бік: 2→5"_s
                                  << u"Зв'язок 2→5 лише в один бік"_s;
    // Pairs are told in the order of their lower point, then the higher, not in the order of the
    // edits. The pair 1–2 comes first although its remaining link is written 2→1.
    QTest::newRow("two pairs") << QStringList() << QStringList{u"3,5=1"_s, u"1,2=0"_s}
                               << u"Зв'язки: 1–3, 1–4, 2–5, 3–4, 4–5; лише в один бік: 2→1, 3→5"_s
                               << u"Зв'язок 2→1 лише в один бік; зв'язок 3→5 лише в один бік"_s;
    QTest::newRow("only one way left")
        << QStringList() << QStringList{u"1,2="_s, u"1,3="_s, u"1,4="_s, u"2,1="_s, u"3,1="_s, u"4,1="_s,
                                        u"2,5="_s, u"3,4="_s, u"4,3="_s, u"4,5="_s, u"5,4="_s}
        << u"Зв'язки лише в один бік: 5→2"_s
        << u"Зв'язку 1–2 немає; зв'язку 1–3 немає; зв'язку 1–4 немає; зв'язок 5→2 лише в один бік; "
           u"зв'язку 3–4 немає; зв'язку 4–5 немає"_s;
    // The pair 1–2 was already gone before, so it is not told again; 2–5 had one direction left
    // and is told as gone.
    QTest::newRow("none left") << QStringList{u"5,2=0"_s, u"2,1=0"_s, u"1,2=0"_s}
                               << QStringList{u"1,2="_s, u"1,3="_s, u"1,4="_s, u"2,1="_s, u"3,1="_s, u"4,1="_s,
                                              u"2,5="_s, u"3,4="_s, u"4,3="_s, u"4,5="_s, u"5,4="_s, u"5,2="_s}
                               << u"Зв'язків немає"_s
                               << u"Зв'язку 1–3 немає; зв'язку 1–4 немає; зв'язку 2–5 немає; зв'язку 3–4 немає; "
                                  u"зв'язку 4–5 немає"_s;
}

void TestRouteSearch::linksAndTheirChangesAreNamed()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, links);
    QFETCH(QString, change);
    auto drawn = [](const Texts &texts) {
        return DrawnLinks([&texts](int column, int row) {
            const auto it = texts.find({column, row});
            return it == texts.end() ? QString() : it->second;
        });
    };
    const RouteLinks was = drawn(edited(before));
    const RouteLinks is = drawn(edited(after));
    QCOMPARE(LinksText(is), links);
    QCOMPARE(LinkChangeText(was, is), change);
    // Comparing a state with itself must say nothing.
    QCOMPARE(LinkChangeText(is, is), QString());
    // Where the grid converts, the drawing shows what the search may step along.
    const Texts texts = edited(after);
    // The check below needs a grid that converts, since read() throws otherwise. Bad cells are
    // known here only by a final 'x', so a new row with a bad cell must end its text that way. The
    // test for empty comes first because back() needs a character.
    if (std::none_of(texts.begin(), texts.end(), [](const auto &cell) {
            return !cell.second.isEmpty() && cell.second.back() == u'x';
        }))
        QVERIFY(is == LinksOf(read(texts)));
}

// The slots need no application object, so none is created. The class with Q_OBJECT lives in this
// source file, which is why the generated moc file is included after it.
QTEST_APPLESS_MAIN(TestRouteSearch)
#include "test_route_search.moc"
