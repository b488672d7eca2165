#include "route_search.h"

#include <limits>

namespace {

constexpr QChar CarriageReturn(13);

bool isPoint(std::int64_t value)
{
    return value >= 1 && value <= PointCount;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QString InvalidIntegerMessage(const QString &text)
{
    return u'\'' + text + QStringLiteral("' is not a valid integer value");
}

std::int32_t StrictInt(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }

    // At least one digit, and every character to the end a digit. The value is
    // checked against its limit digit by digit, so no amount of digits can wrap it.
    if (i == n)
        throw EConvertError(InvalidIntegerMessage(text));
    if (hex) {
        std::uint64_t pattern = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(text[i]);
            if (d < 0)
                throw EConvertError(InvalidIntegerMessage(text));
            pattern = pattern * 16 + std::uint64_t(d);
            if (pattern > std::numeric_limits<std::uint32_t>::max())
                throw EConvertError(InvalidIntegerMessage(text));
        }
        // A 32-bit pattern: "$FFFFFFFF" is -1, and a sign negates the pattern in
        // 32-bit arithmetic ("-$80000000" stays the smallest value).
        std::uint32_t bits = std::uint32_t(pattern);
        if (negative)
            bits = 0u - bits;
        return std::int32_t(bits);
    }

    // Decimal: the magnitude may reach 2^31 only for a negative number.
    const std::int64_t limit = negative ? std::int64_t(1) << 31 : (std::int64_t(1) << 31) - 1;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9')
            throw EConvertError(InvalidIntegerMessage(text));
        magnitude = magnitude * 10 + (u - u'0');
        if (magnitude > limit)
            throw EConvertError(InvalidIntegerMessage(text));
    }
    return std::int32_t(negative ? -magnitude : magnitude);
}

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
