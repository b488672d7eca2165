#include "route_search.h"

#include <QStringList>

#include <utility>

namespace {

constexpr QChar CarriageReturn(13);

bool isPoint(std::int64_t value)
{
    return value >= 1 && value <= PointCount;
}

//! The working state of one search; SearchRoute makes a fresh one every time.
struct SearchState {
    LinkMatrix Adjacency{};
    //! Path[1] is the start, Path[d] the point taken at step d; 0 marks a free slot.
    std::array<std::int32_t, PointCount + 1> Path{};
    //! 1 for exactly the points on the path under construction.
    std::array<std::uint8_t, PointCount + 1> Visited{};
    //! The paths written so far, in the order found.
    std::vector<RoutePath> Found;
};

//! The recursive step of a search: \a current is the point reached (1..5), \a depth
//! the slot of Path the next point takes (2..6).
void FindPaths(SearchState &state, int current, std::int32_t target, int depth)
{
    if (current == target) {
        state.Found.emplace_back(state.Path.begin() + 1, state.Path.begin() + depth);
        return;
    }
    // Every point on the path is marked visited, so depth never passes
    // PointCount + 1 and Path is written in slots 2..PointCount only. Said here
    // too, for the optimiser, which cannot see it through the recursion.
    if (depth > PointCount)
        return;
    for (int i = 1; i <= PointCount; ++i) {
        if (state.Adjacency[current][i] != 0 && state.Visited[i] == 0) {
            state.Path[depth] = i;
            state.Visited[i] = 1;
            FindPaths(state, i, target, depth + 1);
            state.Visited[i] = 0;
            state.Path[depth] = 0;
        }
    }
}

} // namespace

LinkMatrix ReadAdjacency(const std::function<QString(int column, int row)> &cellText)
{
    LinkMatrix adjacency{};
    for (int column = 1; column <= PointCount; ++column) {
        for (int row = 1; row <= PointCount; ++row) {
            const QString text = cellText(column, row);
            adjacency[column][row] = text.isEmpty() ? 0 : StrictInt(text);
        }
    }
    return adjacency;
}

std::vector<RoutePath> FindRoutes(const LinkMatrix &adjacency, std::int32_t start, std::int32_t end)
{
    // The window does not check the start point, and a start outside the route
    // would index the matrix and the flags out of their bounds: refuse it here.
    if (!isPoint(start))
        throw EStartPointError(QStringLiteral("Точки %1 немає на маршруті: точкою початку може бути лише "
                                              "точка від 1 до %2")
                                   .arg(start)
                                   .arg(PointCount));

    SearchState state;
    state.Adjacency = adjacency;
    state.Path[1] = start;
    state.Visited[start] = 1;
    FindPaths(state, start, end, 2);
    return std::move(state.Found);
}

QString RouteText(const std::vector<RoutePath> &paths)
{
    if (paths.empty())
        return QStringLiteral("Точки не поєднані!");
    QString text = QStringLiteral(" ");
    for (const RoutePath &path : paths) {
        text += CarriageReturn;
        text += QStringLiteral("Шлях:");
        for (int point : path) {
            text += u' ';
            text += QString::number(point);
        }
    }
    return text;
}

QString SearchRoute(const LinkMatrix &adjacency, std::int32_t start, std::int32_t end)
{
    return RouteText(FindRoutes(adjacency, start, end));
}

RouteLinks LinksOf(const LinkMatrix &adjacency)
{
    RouteLinks links;
    for (int from = 1; from <= PointCount; ++from)
        for (int to = 1; to <= PointCount; ++to)
            links.set(from, to, adjacency[from][to] != 0);
    return links;
}

RouteLinks LinksOf(std::span<const GridCell> cells)
{
    RouteLinks links;
    for (const GridCell &cell : cells)
        links.set(cell.column, cell.row);
    return links;
}

RouteLinks DrawnLinks(const std::function<QString(int column, int row)> &cellText)
{
    RouteLinks links;
    for (int column = 1; column <= PointCount; ++column) {
        for (int row = 1; row <= PointCount; ++row) {
            const QString text = cellText(column, row);
            if (column == row || text.isEmpty())
                continue;
            try {
                links.set(column, row, StrictInt(text) != 0);
            } catch (const EConvertError &) {
                // No link: the search would refuse the grid with this error.
            }
        }
    }
    return links;
}

RouteLinks StepsOf(const std::vector<RoutePath> &paths)
{
    RouteLinks steps;
    for (const RoutePath &path : paths)
        for (std::size_t i = 1; i < path.size(); ++i)
            steps.set(path[i - 1], path[i]);
    return steps;
}

namespace {

constexpr QChar EnDash(0x2013);
constexpr QChar Arrow(0x2192);

QString bothWays(int a, int b)
{
    return QString::number(a) + EnDash + QString::number(b);
}

QString oneWay(int from, int to)
{
    return QString::number(from) + Arrow + QString::number(to);
}

//! The pair a < b as \a links has it: "a–b" both ways, "a→b" or "b→a" one way.
QString pairText(const RouteLinks &links, int a, int b)
{
    if (links.has(a, b) && links.has(b, a))
        return bothWays(a, b);
    return links.has(a, b) ? oneWay(a, b) : oneWay(b, a);
}

} // namespace

QString LinksText(const RouteLinks &links)
{
    QStringList both, single;
    for (int a = 1; a <= PointCount; ++a) {
        for (int b = a + 1; b <= PointCount; ++b) {
            if (links.has(a, b) && links.has(b, a))
                both << bothWays(a, b);
            else if (links.joins(a, b))
                single << pairText(links, a, b);
        }
    }
    if (both.isEmpty() && single.isEmpty())
        return QStringLiteral("Зв'язків немає");
    if (both.isEmpty())
        return QStringLiteral("Зв'язки лише в один бік: ") + single.join(QStringLiteral(", "));
    QString text = QStringLiteral("Зв'язки: ") + both.join(QStringLiteral(", "));
    if (!single.isEmpty())
        text += QStringLiteral("; лише в один бік: ") + single.join(QStringLiteral(", "));
    return text;
}

QString LinkChangeText(const RouteLinks &before, const RouteLinks &after)
{
    QStringList changes;
    for (int a = 1; a <= PointCount; ++a) {
        for (int b = a + 1; b <= PointCount; ++b) {
            if (before.has(a, b) == after.has(a, b) && before.has(b, a) == after.has(b, a))
                continue;
            if (!after.joins(a, b))
                changes << QStringLiteral("зв'язку %1 немає").arg(bothWays(a, b));
            else if (after.has(a, b) && after.has(b, a))
                changes << QStringLiteral("зв'язок %1 в обидва боки").arg(bothWays(a, b));
            else
                changes << QStringLiteral("зв'язок %1 лише в один бік").arg(pairText(after, a, b));
        }
    }
    QString text = changes.join(QStringLiteral("; "));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString StepLinksText(const RouteLinks &links, const RouteLinks &steps)
{
    QStringList taken;
    for (int a = 1; a <= PointCount; ++a)
        for (int b = a + 1; b <= PointCount; ++b)
            if (steps.joins(a, b) && links.joins(a, b))
                taken << pairText(links, a, b);
    return taken.join(QStringLiteral(", "));
}
