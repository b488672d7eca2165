#include "number_scan.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace number_scan {

namespace {

int digitValue(char16_t c, bool hex)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (hex) {
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
    }
    return -1;
}

} // namespace

Scanned Scan(const QString &text)
{
    Scanned scanned;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && text.at(i) == u' ')
        ++i;
    if (i < size && (text.at(i) == u'+' || text.at(i) == u'-')) {
        scanned.negative = text.at(i) == u'-';
        ++i;
    }
    if (i < size && (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')) {
        scanned.hex = true;
        ++i;
    } else if (i + 1 < size && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        scanned.hex = true;
        i += 2;
    }
    const std::uint64_t base = scanned.hex ? 16 : 10;
    const qsizetype firstDigit = i;
    for (; i < size; ++i) {
        const int digit = digitValue(text.at(i).unicode(), scanned.hex);
        if (digit < 0)
            break;
        scanned.magnitude = std::min(scanned.magnitude * base + std::uint64_t(digit), Saturated);
    }
    scanned.toTheEnd = i == size && i > firstDigit;
    return scanned;
}

} // namespace number_scan

namespace {

constexpr std::int64_t MaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t MinInt = std::numeric_limits<std::int32_t>::min();

//! The value of a number whose digits run to the end of its text, when it is
//! within the strict reading's range.
std::optional<std::int32_t> valueInRange(const number_scan::Scanned &scanned)
{
    if (scanned.hex) {
        if (scanned.magnitude >= number_scan::Saturated)
            return std::nullopt;
        // A 32-bit pattern, negated in 32-bit arithmetic by a minus.
        const auto bits = std::uint32_t(scanned.magnitude);
        return std::int32_t(scanned.negative ? 0u - bits : bits);
    }
    // Decimal: the magnitude may reach 2^31 only for a negative number.
    const auto magnitude = std::int64_t(scanned.magnitude);
    const std::int64_t value = scanned.negative ? -magnitude : magnitude;
    if (value < MinInt || value > MaxInt)
        return std::nullopt;
    return std::int32_t(value);
}

} // namespace

QString InvalidIntegerMessage(const QString &text)
{
    return u'\'' + text + QStringLiteral("' is not a valid integer value");
}

std::int32_t StrictInt(const QString &text)
{
    const number_scan::Scanned scanned = number_scan::Scan(text);
    if (scanned.toTheEnd) {
        if (const std::optional<std::int32_t> value = valueInRange(scanned))
            return *value;
    }
    throw EConvertError(InvalidIntegerMessage(text));
}

namespace combinations {

std::int32_t ReadNumber(const QString &text)
{
    const number_scan::Scanned scanned = number_scan::Scan(text);
    if (scanned.toTheEnd) {
        // The strict value where there is one; beyond it the nearest 32-bit end.
        if (const std::optional<std::int32_t> value = valueInRange(scanned))
            return *value;
        return std::int32_t(scanned.negative ? MinInt : MaxInt);
    }
    // Stopped early: the digits read so far count, their sign does not. Hex of up
    // to 32 bits is still a 32-bit pattern ("$FFFFFFFFg" gives -1).
    if (scanned.hex && scanned.magnitude < number_scan::Saturated)
        return std::int32_t(std::uint32_t(scanned.magnitude));
    return std::int32_t(std::min(std::int64_t(scanned.magnitude), MaxInt));
}

} // namespace combinations
