#pragma once
// The combinatorics lab's arithmetic, apart from any window: the lenient reading
// of the two typed numbers (ReadNumber, in number_scan.h), the number of ways to choose k of n items, and the
// line the window adds to its result box ("35  способів", "1,2E2  способів").
//
// Any pair of 32-bit numbers gives its true count. A count is exact while it fits
// 128 bits (up to about 3.4E38); beyond that it is carried by its decimal
// logarithm, which is far more than the two significant digits shown need.

#include "number_scan.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace combinations {

// An unsigned 128-bit integer (a GCC and Clang extension; __extension__ keeps the
// pedantic build quiet).
__extension__ typedef unsigned __int128 Wide;

//! A number of ways: a whole number, exact while it fits Wide, otherwise known by
//! its decimal logarithm only.
class Count
{
public:
    //! Zero ways.
    constexpr Count() = default;
    static constexpr Count exact(Wide value) { return Count(value, 0, true); }
    //! A count too large for Wide, given by log10 of it.
    static constexpr Count fromLog10(long double log10) { return Count(0, log10, false); }

    constexpr bool isExact() const { return m_exact; }
    //! The exact value; 0 for a count known by its logarithm only.
    constexpr Wide value() const { return m_value; }
    //! log10 of a count known by its logarithm only.
    constexpr long double log10() const { return m_log10; }

private:
    constexpr Count(Wide value, long double log10, bool exact)
        : m_value(value), m_log10(log10), m_exact(exact)
    {
    }

    Wide m_value = 0;
    long double m_log10 = 0;
    bool m_exact = true;
};

//! 1 * 2 * ... * m, and 1 for m <= 0. \returns nothing when the product exceeds
//! 128 bits (from 35! on).
std::optional<Wide> Factorial(std::int32_t m);

//! The number of ways to choose \a k of \a n items: n! / (k! (n - k)!), and 0
//! when k < 0 or k > n (which covers every negative n).
Count CountCombinations(std::int32_t n, std::int32_t k);

//! Below 100 the count in decimal ("35"); from 100 up two significant digits,
//! rounded half up, as d1[<separator>d2]E<power of ten>: 120 reads "1,2E2", 495
//! reads "5E2", 995 reads "1E3". The separator is \a locale's decimal point.
QString FormatCount(const Count &count, const QLocale &locale);

//! The result box's line for the typed texts of n and k (n read first):
//! FormatCount(...) followed by two spaces and "способів".
QString SolutionLine(const QString &textN, const QString &textK, const QLocale &locale);

} // namespace combinations
