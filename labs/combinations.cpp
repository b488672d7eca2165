#include "combinations.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace combinations {

namespace {

//! The two significant digits (10..99) of a count of 100 or more, rounded half
//! up, and the power of ten of the first of them.
struct Leading {
    int digits;
    std::int64_t exponent;
};

Leading leadingOfExact(Wide value)
{
    // scale = 10^(exponent - 1): the place of the second significant digit.
    Wide scale = 1;
    std::int64_t exponent = 1;
    while (value / scale >= 100) {
        scale *= 10;
        ++exponent;
    }
    int digits = int(value / scale);
    const Wide rest = value % scale;
    if (rest >= scale - rest) // rest >= scale / 2, without losing an odd half
        ++digits;
    if (digits == 100)
        return {10, exponent + 1};
    return {digits, exponent};
}

Leading leadingOfLog(long double log10)
{
    std::int64_t exponent = std::int64_t(std::floor(log10));
    const long double scaled = std::pow(10.0L, log10 - static_cast<long double>(exponent) + 1);
    int digits = int(std::floor(scaled + 0.5L));
    if (digits >= 100) {
        digits = 10;
        ++exponent;
    }
    return {std::max(digits, 10), exponent};
}

} // namespace

std::optional<Wide> Factorial(std::int32_t m)
{
    Wide product = 1;
    for (std::int32_t j = 2; j <= m; ++j) {
        if (__builtin_mul_overflow(product, Wide(j), &product))
            return std::nullopt;
    }
    return product;
}

Count CountCombinations(std::int32_t n, std::int32_t k)
{
    // Choosing fewer than none or more than there are cannot be done.
    if (k < 0 || k > n)
        return Count::exact(0);
    const std::int64_t m = std::min<std::int64_t>(k, std::int64_t(n) - k);

    // C(n - m + i, i) for i = 1..m grows with i, so once a step overflows the
    // final count does too. Each step multiplies by (n - m + i) / i exactly: the
    // common factor of the running count and i is divided out first, and what is
    // left of i then divides (n - m + i).
    Wide count = 1;
    bool fits = true;
    for (std::int64_t i = 1; i <= m; ++i) {
        const auto factor = std::uint64_t(n - m + i);
        const auto divisor = std::uint64_t(i);
        const std::uint64_t g = std::gcd(std::uint64_t(count % divisor), divisor);
        if (__builtin_mul_overflow(count / g, Wide(factor / (divisor / g)), &count)) {
            fits = false;
            break;
        }
    }
    if (fits)
        return Count::exact(count);

    // Too large for 128 bits: log C = lgamma(n+1) - lgamma(k+1) - lgamma(n-k+1),
    // good to a few parts in 1E9 even for n near 2^31.
    const auto lnFactorial = [](std::int64_t x) { return std::lgamma(static_cast<long double>(x) + 1); };
    const long double ln = lnFactorial(n) - lnFactorial(k) - lnFactorial(std::int64_t(n) - k);
    return Count::fromLog10(ln / std::numbers::ln10_v<long double>);
}

QString FormatCount(const Count &count, const QLocale &locale)
{
    if (count.isExact() && count.value() < 100)
        return QString::number(int(count.value()));
    const Leading leading = count.isExact() ? leadingOfExact(count.value()) : leadingOfLog(count.log10());
    QString text = QString::number(leading.digits / 10);
    if (leading.digits % 10 != 0)
        text += locale.decimalPoint() + QString::number(leading.digits % 10);
    return text + u'E' + QString::number(leading.exponent);
}

QString SolutionLine(const QString &textN, const QString &textK, const QLocale &locale)
{
    const std::int32_t n = ReadNumber(textN);
    const std::int32_t k = ReadNumber(textK);
    return FormatCount(CountCombinations(n, k), locale) + QStringLiteral("  способів");
}

} // namespace combinations
