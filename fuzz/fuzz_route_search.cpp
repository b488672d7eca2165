// libFuzzer target: the route lab's button as a pupil can drive it. The input,
// read as UTF-8 and cut at line feeds, gives the 25 grid cells (column by column,
// as ReadAdjacency asks for them) and then the start and end point texts; missing
// pieces are empty. Checked besides the sanitizers' own findings:
//  - ReadAdjacency refuses exactly when a non-empty cell does not convert, naming
//    the first such cell, and otherwise holds StrictInt of every cell;
//  - SearchRoute refuses exactly the starts outside 1..5;
//  - every path it reports starts and ends where asked, visits no point twice and
//    steps only along links present in the matrix, and the list is exactly every
//    such path in lexicographic order (found here by brute force, not by search).
//
// Run: fuzz/run.sh fuzz_route_search 10000000

#include "route_search.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Path = std::vector<int>;

[[noreturn]] void fail(const char *what, const QStringList &texts, const QString &result = {})
{
    std::fprintf(stderr, "%s\n", what);
    for (const QString &t : texts)
        std::fprintf(stderr, "  \"%s\"\n", qPrintable(t));
    std::fprintf(stderr, "  result: \"%s\"\n", qPrintable(QString(result).replace(u'\r', u'|')));
    std::abort();
}

std::optional<std::int32_t> convert(const QString &text)
{
    try {
        return StrictInt(text);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

// Every simple path from start to end along links, by trying every sequence of
// distinct points (at most 5! continuations), sorted.
std::vector<Path> everyPath(const LinkMatrix &links, int start, int end)
{
    std::vector<Path> found;
    Path path{start};
    std::vector<bool> used(PointCount + 1, false);
    used[std::size_t(start)] = true;
    // An explicit stack of "next candidate" per depth instead of recursion.
    std::vector<int> next{1};
    if (start == end) {
        found.push_back(path);
        return found;
    }
    while (!next.empty()) {
        int &candidate = next.back();
        if (candidate > PointCount) {
            next.pop_back();
            used[std::size_t(path.back())] = false;
            path.pop_back();
            continue;
        }
        const int from = path.back();
        const int to = candidate++;
        if (used[std::size_t(to)] || links[std::size_t(from)][std::size_t(to)] == 0)
            continue;
        path.push_back(to);
        if (to == end) {
            found.push_back(path);
            path.pop_back();
            continue;
        }
        used[std::size_t(to)] = true;
        next.push_back(1);
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList texts = input.split(u'\n');
    while (texts.size() < 27)
        texts.append(QString());
    auto cell = [&texts](int column, int row) { return texts.at((column - 1) * PointCount + (row - 1)); };

    // Which cell, if any, must be refused first.
    std::optional<QString> firstBad;
    LinkMatrix expected{};
    for (int column = 1; column <= PointCount && !firstBad; ++column)
        for (int row = 1; row <= PointCount && !firstBad; ++row) {
            const QString text = cell(column, row);
            if (text.isEmpty())
                continue;
            if (const std::optional<std::int32_t> v = convert(text))
                expected[std::size_t(column)][std::size_t(row)] = *v;
            else
                firstBad = text;
        }

    LinkMatrix links;
    try {
        int asked = 0;
        links = ReadAdjacency([&](int column, int row) {
            if (column < 1 || column > PointCount || row < 1 || row > PointCount)
                fail("a cell outside the grid asked for", texts);
            if ((column - 1) * PointCount + (row - 1) != asked++)
                fail("cells asked for out of order", texts);
            return cell(column, row);
        });
    } catch (const EConvertError &e) {
        if (!firstBad || e.message() != InvalidIntegerMessage(*firstBad))
            fail("a refusal that names the wrong cell", texts, e.message());
        return 0;
    }
    if (firstBad)
        fail("a bad cell accepted", texts);
    if (links != expected)
        fail("the matrix differs from the cells", texts);

    const std::optional<std::int32_t> start = convert(texts.at(25));
    const std::optional<std::int32_t> end = convert(texts.at(26));
    if (!start || !end)
        return 0;

    QString result;
    try {
        result = SearchRoute(links, *start, *end);
    } catch (const EStartPointError &) {
        if (*start >= 1 && *start <= PointCount)
            fail("a start on the route refused", texts);
        return 0;
    }
    if (*start < 1 || *start > PointCount)
        fail("a start outside the route accepted", texts, result);

    const std::vector<Path> wanted =
        *end >= 1 && *end <= PointCount ? everyPath(links, *start, *end) : std::vector<Path>{};
    if (wanted.empty()) {
        if (result != u"Точки не поєднані!"_s)
            fail("no path, yet the result is not the refusal", texts, result);
        return 0;
    }
    if (!result.startsWith(u" \r"_s))
        fail("the result does not start with a space and a carriage return", texts, result);
    const QStringList lines = result.mid(2).split(u'\r');
    std::vector<Path> reported;
    for (const QString &line : lines) {
        if (!line.startsWith(u"Шлях:"_s))
            fail("a path line without its word", texts, result);
        Path path;
        for (const QString &point : line.mid(5).split(u' ', Qt::KeepEmptyParts).mid(1)) {
            bool ok = false;
            const int p = point.toInt(&ok);
            if (!ok || p < 1 || p > PointCount || QString::number(p) != point)
                fail("a point that is not one of the five", texts, result);
            path.push_back(p);
        }
        if (path.empty() || path.front() != *start || path.back() != *end)
            fail("a path that does not join the two points", texts, result);
        Path sorted = path;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            fail("a path that visits a point twice", texts, result);
        for (std::size_t i = 1; i < path.size(); ++i)
            if (links[std::size_t(path[i - 1])][std::size_t(path[i])] == 0)
                fail("a path along a missing link", texts, result);
        reported.push_back(path);
    }
    if (reported != wanted)
        fail("the paths are not exactly every path in order", texts, result);
    return 0;
}
