#include "route_search.h"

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
    bool Found = false;
    QString RouteText;
};

//! The recursive step of a search: \a current is the point reached (1..5), \a depth
//! the slot of Path the next point takes (2..6).
void FindPaths(SearchState &state, int current, std::int32_t target, int depth)
{
    if (current == target) {
        state.Found = true;
        state.RouteText += CarriageReturn;
        state.RouteText += QStringLiteral("Шлях:");
        for (int slot = 1; slot < depth; ++slot) {
            state.RouteText += u' ';
            state.RouteText += QString::number(state.Path[slot]);
        }
        return;
    }
    // Every point on the path is marked visited, so depth never passes
    // PointCount + 1 and Path is written in slots 2..PointCount only.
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

QString SearchRoute(const LinkMatrix &adjacency, std::int32_t start, std::int32_t end)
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
    state.RouteText = QStringLiteral(" ");
    state.Path[1] = start;
    state.Visited[start] = 1;
    FindPaths(state, start, end, 2);
    return state.Found ? state.RouteText : QStringLiteral("Точки не поєднані!");
}
