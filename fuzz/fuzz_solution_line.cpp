// libFuzzer target: SolutionLine with two arbitrary texts (the input split at its
// first line feed, each half read as UTF-8). Besides the sanitizers' own checks it
// verifies what the line says: the reading against a second, regular-expression
// reading of the same grammar, the shape of the text, and every count small
// enough for Pascal's triangle in 64 bits against that triangle.
//
// Run: fuzz/run.sh fuzz_solution_line 1000000

#include "combinations.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

void fail(const char *what, const QString &n, const QString &k, const QString &line)
{
    std::fprintf(stderr, "%s\n  n: \"%s\"\n  k: \"%s\"\n  line: \"%s\"\n", what, qPrintable(n), qPrintable(k),
                 qPrintable(line));
    std::abort();
}

// The grammar once more, by a different route: a regular expression for the
// prefix and the digit run, Qt's own conversion for the value.
std::int32_t referenceReading(const QString &text)
{
    static const QRegularExpression shape(u"^ *([+-]?)(\\$|0[xX]|[xX])?"_s);
    static const QRegularExpression decimalRun(u"^[0-9]*"_s);
    static const QRegularExpression hexRun(u"^[0-9A-Fa-f]*"_s);
    const QRegularExpressionMatch prefix = shape.match(text);
    const bool negative = prefix.captured(1) == u"-"_s;
    const bool hex = !prefix.captured(2).isEmpty();
    const QString rest = text.mid(prefix.capturedEnd());
    const QString digits = (hex ? hexRun : decimalRun).match(rest).captured();
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, hex ? 16 : 10);
    const std::int64_t magnitude = ok ? std::int64_t(std::min<qulonglong>(value, 1ull << 32)) : (1ll << 32);
    if (digits.isEmpty())
        return 0;
    if (hex && magnitude < (1ll << 32)) {
        const auto bits = std::uint32_t(magnitude);
        return std::int32_t(negative && digits.size() == rest.size() ? 0u - bits : bits);
    }
    if (digits.size() == rest.size())
        return negative ? std::int32_t(-std::min<std::int64_t>(magnitude, 2147483648ll))
                        : std::int32_t(std::min<std::int64_t>(magnitude, 2147483647ll));
    return std::int32_t(std::min<std::int64_t>(magnitude, 2147483647ll));
}

// C(n, k) for 0 <= k <= n <= 67, all of which fit 64 bits unsigned.
std::optional<std::uint64_t> pascal(std::int32_t n, std::int32_t k)
{
    static const auto table = [] {
        static std::uint64_t rows[68][68] = {};
        for (int i = 0; i < 68; ++i) {
            rows[i][0] = rows[i][i] = 1;
            for (int j = 1; j < i; ++j)
                rows[i][j] = rows[i - 1][j - 1] + rows[i - 1][j];
        }
        return &rows;
    }();
    if (n < 0 || n > 67 || k < 0 || k > n)
        return std::nullopt;
    return (*table)[n][k];
}

QString shownAs(std::uint64_t value)
{
    const QString digits = QString::number(value);
    if (digits.size() <= 2)
        return digits;
    int two = digits.left(2).toInt() + (digits.at(2) >= u'5' ? 1 : 0);
    qsizetype exponent = digits.size() - 1;
    if (two == 100) {
        two = 10;
        ++exponent;
    }
    return QString::number(two / 10) + (two % 10 ? u","_s + QString::number(two % 10) : QString()) + u'E'
        + QString::number(exponent);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QLocale comma(QLocale::Ukrainian, QLocale::Ukraine);
    static const QString ways = u"  способів"_s;
    static const QRegularExpression count(u"^(0|[1-9][0-9]?|[1-9](,[1-9])?E[1-9][0-9]*)$"_s);

    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\n');
    const QString textN = QString::fromUtf8(split < 0 ? input : input.left(split));
    const QString textK = split < 0 ? QString() : QString::fromUtf8(input.mid(split + 1));

    const QString line = combinations::SolutionLine(textN, textK, comma);
    if (!line.endsWith(ways))
        fail("the line does not end with the word", textN, textK, line);
    const QString shown = line.chopped(ways.size());
    if (!count.match(shown).hasMatch())
        fail("malformed count", textN, textK, line);

    const std::int32_t n = combinations::ReadNumber(textN);
    const std::int32_t k = combinations::ReadNumber(textK);
    if (n != referenceReading(textN) || k != referenceReading(textK))
        fail("the two readings disagree", textN, textK, line);
    if (k < 0 || k > n) {
        if (shown != u"0"_s)
            fail("an impossible choice counted", textN, textK, line);
    } else if (const std::optional<std::uint64_t> exact = pascal(n, k)) {
        if (shown != shownAs(*exact))
            fail("count differs from Pascal's triangle", textN, textK, line);
    }
    return 0;
}
