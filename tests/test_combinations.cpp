// The combinations model: the lenient reading, the counts of every size a pair of
// 32-bit numbers can ask for, and the two-significant-digit display. Counts are
// checked against references computed here independently: Pascal's triangle for
// the small ones and a plain decimal big-number product for the large ones.

#include "combinations.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace combinations;
using namespace Qt::StringLiterals;

namespace {

// The two leading spaces belong to the expected text: a result line is the count, two spaces and
// this word, as in "35  способів".
const QString kWays = u"  способів"_s;

// Language and territory are both given, so the expected separator does not depend on the machine
// that runs the tests: a comma here, a point in the next one.
QLocale commaLocale() { return QLocale(QLocale::Ukrainian, QLocale::Ukraine); }
QLocale pointLocale() { return QLocale(QLocale::English, QLocale::UnitedStates); }

// Takes the last digit with % 10 and puts it in front, so 120 grows as "0", "20", "120". It gives
// the tests digits to compare for counts wider than 64 bits.
QString decimal(Wide value)
{
    // The loop below runs no round for zero and would return an empty string.
    if (value == 0)
        return u"0"_s;
    QString digits;
    for (; value != 0; value /= 10)
        digits.prepend(QChar(u'0' + int(value % 10)));
    return digits;
}

//! C(n, k) as decimal digits, by multiplying and dividing a base-10^9 number:
//! C(n - k + i, i) = C(n - k + i - 1, i - 1) * (n - k + i) / i, exact at each step.
QString bigBinomial(std::int64_t n, std::int64_t k)
{
    // Nine decimal digits per limb keep each product within 64 bits and let the limbs be printed
    // directly as decimal text.
    constexpr std::uint64_t base = 1000000000;
    std::vector<std::uint64_t> limbs{1}; // least significant first
    // For C(7, 3) the steps are 1 * 5 / 1 = 5, 5 * 6 / 2 = 15 and 15 * 7 / 3 = 35. The
    // multiplication has to come first: 5 / 2 alone would lose a remainder. With k = 0 no step
    // runs and the result stays 1.
    for (std::int64_t i = 1; i <= k; ++i) {
        std::uint64_t carry = 0;
        for (std::uint64_t &limb : limbs) {
            // A limb is below 10^9 and the factor is at most n. For a 32-bit n the product is
            // about 2.1 * 10^18 at most, and the carry stays below the factor, so the sum fits in
            // 64 bits.
            const std::uint64_t v = limb * std::uint64_t(n - k + i) + carry;
            limb = v % base;
            carry = v / base;
        }
        // The carry left after the top limb can exceed 10^9 when the factor does, so one new limb
        // may not be enough.
        for (; carry != 0; carry /= base)
            limbs.push_back(carry % base);
        // Long division from the most significant limb down. The remainder is below i, so rest *
        // base + limb is below i * base and each quotient is again a valid limb.
        std::uint64_t rest = 0;
        for (auto it = limbs.rbegin(); it != limbs.rend(); ++it) {
            const std::uint64_t v = rest * base + *it;
            *it = v / std::uint64_t(i);
            rest = v % std::uint64_t(i);
        }
        // A remainder would mean that a step was not a whole binomial. The word cannot be mistaken
        // for a count.
        if (rest != 0)
            return u"inexact"_s;
        // Division can empty the top limb. If it stayed, a leading "0" would be printed and the
        // digit count, from which the tests take the exponent, would be too large. One limb is
        // always kept.
        while (limbs.size() > 1 && limbs.back() == 0)
            limbs.pop_back();
    }
    // Only the top limb is printed without padding. The lower ones need all nine digits: limbs {5,
    // 1} mean 1000000005, not 15.
    QString digits = QString::number(limbs.back());
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it)
        digits += u"%1"_s.arg(*it, 9, 10, QChar(u'0'));
    return digits;
}

//! The text a count shows, worked out on its decimal digits: below 100 the
//! number, otherwise two digits rounded half up on the third, and the exponent.
QString expectedText(const QString &digits, const QString &separator)
{
    if (digits.size() <= 2)
        return digits;
    // For "1716" this gives 17 and exponent 3; the third digit, 1, leaves 17 alone, and the text
    // becomes "1,7E3".
    int two = digits.left(2).toInt();
    qsizetype exponent = digits.size() - 1;
    // Only the third digit decides, so 1249999 stays at 12. Rounding digit by digit from the right
    // would wrongly turn it into 13.
    if (digits.at(2) >= u'5')
        ++two;
    // 995 starts as 99 with exponent 2 and rounds to 100, which is written as 10 with exponent 3:
    // "1E3".
    if (two == 100) {
        two = 10;
        ++exponent;
    }
    QString text = QString::number(two / 10);
    // A zero second digit is left out together with the separator: 495 rounds to 50 and shows
    // "5E2", not "5,0E2".
    if (two % 10 != 0)
        text += separator + QString::number(two % 10);
    return text + u'E' + QString::number(exponent);
}

} // namespace

class TestCombinations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds the rows of a test by its name plus "_data", so the two have to be renamed
    // together.
    void readNumber_data();
    void readNumber();
    void solutionLine_data();
    void solutionLine();
    void everySmallCount();
    void largeCounts_data();
    void largeCounts();
    void widestInputsAnswerAtOnce();
    void roundingAtTheSecondDigit_data();
    void roundingAtTheSecondDigit();
    void separatorFollowsTheLocale_data();
    void separatorFollowsTheLocale();
    void factorial_data();
    void factorial();
};

// The rows fix one rule: skip leading spaces, take an optional sign and an optional hex prefix,
// then read digits up to the first character that is not one. A minus counts only if the digits
// reach the end of the text.
void TestCombinations::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << u"7"_s << 7;
    QTest::newRow("leading spaces") << u"   7"_s << 7;
    QTest::newRow("letter after") << u"7a"_s << 7;
    QTest::newRow("space after") << u"7 "_s << 7;
    QTest::newRow("negative") << u"-7"_s << -7;
    QTest::newRow("negative, letter after: sign dropped") << u"-7a"_s << 7;
    QTest::newRow("plus") << u"+12"_s << 12;
    QTest::newRow("spaces then sign") << u"  -12"_s << -12;
    QTest::newRow("leading zeros") << u"007"_s << 7;
    QTest::newRow("lone letter") << u"a"_s << 0;
    QTest::newRow("lone minus") << u"-"_s << 0;
    // A default-constructed QString is null as well as empty, so this row covers both.
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("only spaces") << u"   "_s << 0;
    QTest::newRow("space between sign and digits") << u"- 7"_s << 0;
    QTest::newRow("tab is not a space") << u"\t7"_s << 0;
    QTest::newRow("letter first") << u"a7"_s << 0;
    QTest::newRow("dollar hex") << u"$1F"_s << 31;
    QTest::newRow("x hex") << u"x1f"_s << 31;
    QTest::newRow("X hex") << u"X10"_s << 16;
    QTest::newRow("0x hex") << u"0x10"_s << 16;
    QTest::newRow("0X hex") << u"0X1a"_s << 26;
    QTest::newRow("negative hex") << u"-$10"_s << -16;
    QTest::newRow("negative hex, stopped") << u"-0x10g"_s << 16;
    QTest::newRow("hex prefix alone") << u"0x"_s << 0;
    QTest::newRow("hex digit in decimal") << u"1F"_s << 1;
    // This character is a digit in Unicode, so a check such as QChar::isDigit() would accept it.
    // Only the ASCII digits may count.
    QTest::newRow("non-ASCII digit") << u"٣"_s << 0;
    QTest::newRow("fullwidth digit after digit") << u"1７"_s << 1;
    QTest::newRow("largest") << u"2147483647"_s << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is
    // applied only after the literal is read.
    QTest::newRow("smallest") << u"-2147483648"_s << int(-2147483647 - 1);
    QTest::newRow("one past the largest saturates") << u"2147483648"_s << 2147483647;
    QTest::newRow("many digits saturate") << u"99999999999999999999999999"_s << 2147483647;
    QTest::newRow("many digits, negative") << u"-99999999999999999999999999"_s << int(-2147483647 - 1);
    // The trailing letter drops the sign before the limit is applied, so the result is the largest
    // value and not the smallest.
    QTest::newRow("many digits, stopped") << u"-99999999999999999999x"_s << 2147483647;
    QTest::newRow("wide hex saturates") << u"$FFFFFFFFFFFF"_s << 2147483647;
    // This is 2^32, which needs 33 bits. It is too wide for a 32-bit pattern and saturates, unlike
    // $FFFFFFFF below.
    QTest::newRow("wide hex, negative") << u"-$100000000"_s << int(-2147483647 - 1);
    QTest::newRow("wide hex, stopped") << u"-$100000000g"_s << 2147483647;
    // Up to 32 bits hex is a 32-bit pattern, as the route lab's conversion reads it.
    QTest::newRow("hex all ones") << u"$FFFFFFFF"_s << -1;
    QTest::newRow("hex top bit") << u"$80000000"_s << int(-2147483647 - 1);
    QTest::newRow("hex largest") << u"0x7FFFFFFF"_s << 2147483647;
    // Nine hex digits, but the value still fits in 32 bits. The width has to be judged by value,
    // not by the number of characters.
    QTest::newRow("hex leading zeros are no bits") << u"$0FFFFFFFF"_s << -1;
    // The pattern is -1 before the minus is applied, hence 1.
    QTest::newRow("hex negated in 32 bits") << u"-$FFFFFFFF"_s << 1;
    // In two's complement 32-bit arithmetic the smallest value is its own negation. It must not
    // turn into 2147483647.
    QTest::newRow("hex smallest negated stays") << u"-$80000000"_s << int(-2147483647 - 1);
    QTest::newRow("hex pattern, stopped: sign dropped") << u"-xFFFFFFFFg"_s << -1;
}

void TestCombinations::readNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(ReadNumber(text), value);
}

// The count column leaves out the word after the number; the test itself appends kWays. The
// expected decimals use a comma because the test passes the Ukrainian locale.
void TestCombinations::solutionLine_data()
{
    QTest::addColumn<QString>("textN");
    QTest::addColumn<QString>("textK");
    QTest::addColumn<QString>("count");

    QTest::newRow("7 of 3") << u"7"_s << u"3"_s << u"35"_s;
    QTest::newRow("5 of 2") << u"5"_s << u"2"_s << u"10"_s;
    QTest::newRow("9 of 3") << u"9"_s << u"3"_s << u"84"_s;
    QTest::newRow("9 of 4: 126") << u"9"_s << u"4"_s << u"1,3E2"_s;
    QTest::newRow("10 of 3: 120") << u"10"_s << u"3"_s << u"1,2E2"_s;
    QTest::newRow("10 of 5: 252") << u"10"_s << u"5"_s << u"2,5E2"_s;
    // 495 rounds to 50, so the second digit disappears.
    QTest::newRow("12 of 4: 495") << u"12"_s << u"4"_s << u"5E2"_s;
    QTest::newRow("12 of 6: 924") << u"12"_s << u"6"_s << u"9,2E2"_s;
    QTest::newRow("4 of 4") << u"4"_s << u"4"_s << u"1"_s;
    // Empty text reads as 0, and there is one way to choose nothing from nothing.
    QTest::newRow("both empty") << QString() << QString() << u"1"_s;
    QTest::newRow("3 of 7: none") << u"3"_s << u"7"_s << u"0"_s;
    // Choosing more than there are, or from nothing, cannot be done.
    QTest::newRow("2 of 1: none") << u"1"_s << u"2"_s << u"0"_s;
    // The columns are n first, then k: here n is 0 and k is 1.
    QTest::newRow("1 of 0: none") << u"0"_s << u"1"_s << u"0"_s;
    QTest::newRow("7a of 3") << u"7a"_s << u"3"_s << u"35"_s;
    // A complete "-7" stays negative and gives no ways. In the next row the letter drops the sign,
    // so n is 7 and the count is 35.
    QTest::newRow("-7 of 3") << u"-7"_s << u"3"_s << u"0"_s;
    QTest::newRow("-7a of 3") << u"-7a"_s << u"3"_s << u"35"_s;
    QTest::newRow("7 of -1: none") << u"7"_s << u"-1"_s << u"0"_s;
    QTest::newRow("7 of 0") << u"7"_s << u"0"_s << u"1"_s;
    QTest::newRow("hex n") << u"$A"_s << u"3"_s << u"1,2E2"_s;
    // Past 12 the 32-bit factorials would overflow; the counts stay true.
    QTest::newRow("13 of 6: 1716") << u"13"_s << u"6"_s << u"1,7E3"_s;
    QTest::newRow("20 of 10: 184756") << u"20"_s << u"10"_s << u"1,8E5"_s;
    // The count begins with the digits 100, so it rounds to 1 with nothing after it.
    QTest::newRow("100 of 50") << u"100"_s << u"50"_s << u"1E29"_s;
}

void TestCombinations::solutionLine()
{
    QFETCH(QString, textN);
    QFETCH(QString, textK);
    QFETCH(QString, count);
    QCOMPARE(SolutionLine(textN, textK, commaLocale()), count + kWays);
}

void TestCombinations::everySmallCount()
{
    // Pascal's triangle up to 12, and what each entry shows.
    std::vector<std::vector<int>> pascal(13);
    // Each row needs the one before it. Filling a row with ones sets both edges, and the inner
    // loop replaces only the entries between them; rows 0 and 1 have none.
    for (int n = 0; n <= 12; ++n) {
        pascal[n].assign(std::size_t(n) + 1, 1);
        for (int k = 1; k < n; ++k)
            pascal[n][k] = pascal[n - 1][k - 1] + pascal[n - 1][k];
    }
    for (int n = 0; n <= 12; ++n) {
        for (int k = 0; k <= n; ++k) {
            const Count count = CountCombinations(n, k);
            // Exactness is checked before value() is read. A failed QVERIFY2 leaves the test at
            // once, so the next line never reads the value of an inexact count.
            QVERIFY2(count.isExact(), qPrintable(u"C(%1, %2)"_s.arg(n).arg(k)));
            // The narrowing cast loses nothing for a correct count: the largest entry up to row 12
            // is C(12, 6) = 924.
            QCOMPARE(int(count.value()), pascal[n][k]);
            QCOMPARE(FormatCount(count, commaLocale()), expectedText(QString::number(pascal[n][k]), u","_s));
        }
    }
}

void TestCombinations::largeCounts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");

    QTest::newRow("C(60, 30): past 64-bit signed") << 60 << 30;
    QTest::newRow("C(67, 33): past 64-bit unsigned") << 67 << 33;
    QTest::newRow("C(67, 34): the mirror") << 67 << 34;
    QTest::newRow("C(130, 65): just fits 128 bits") << 130 << 65;
    QTest::newRow("C(131, 65): just past 128 bits") << 131 << 65;
    QTest::newRow("C(1000, 500)") << 1000 << 500;
    QTest::newRow("C(10000, 5000)") << 10000 << 5000;
    QTest::newRow("C(2147483647, 2)") << 2147483647 << 2;
    QTest::newRow("C(2147483647, 4): fits") << 2147483647 << 4;
    QTest::newRow("C(2147483647, 5): by logarithm") << 2147483647 << 5;
    QTest::newRow("C(2147483647, 2147483642)") << 2147483647 << 2147483642;
    QTest::newRow("C(2147483647, 800)") << 2147483647 << 800;
    QTest::newRow("C(1000000, 3000)") << 1000000 << 3000;
}

// The text is checked for each row. After that an exact count is compared digit by digit, and an
// inexact one through its exponent and leading digits.
void TestCombinations::largeCounts()
{
    QFETCH(int, n);
    QFETCH(int, k);
    // C(n, k) equals C(n, n - k), and the reference takes one step per unit of k. The smaller side
    // turns the row with k = 2147483642 into 5 steps instead of about two billion. This relies on
    // 0 <= k <= n in the rows.
    const QString digits = bigBinomial(n, std::min<std::int64_t>(k, std::int64_t(n) - k));
    const Count count = CountCombinations(n, k);
    QCOMPARE(FormatCount(count, commaLocale()), expectedText(digits, u","_s));
    // The largest 128-bit number has 39 digits, so a shorter count certainly fits and has to take
    // the first branch. A 39-digit count may take either.
    if (count.isExact()) {
        QCOMPARE(decimal(count.value()), digits);
    } else {
        // Exact counts are kept whenever they fit: a logarithm only past 2^128.
        QVERIFY(digits.size() >= 39);
        // The leading digits hold to eight places, far beyond the two shown.
        const long double reference = digits.left(18).toDouble() / 1e17;
        // The whole part of the logarithm is the number of digits less one: C(1000, 500) is about
        // 2.7E299 and has 300 digits.
        const long double exponent = std::floor(count.log10());
        QCOMPARE(qint64(exponent), qint64(digits.size() - 1));
        // Raising 10 to the fractional part gives a number from 1 up to 10. The reference has the
        // same scale, since the first 18 digits are divided by 10^17.
        const long double mantissa = std::pow(10.0L, count.log10() - exponent);
        // The ratio is compared with 1, so the tolerance is relative and equally strict for a
        // mantissa near 1 and one near 10.
        QVERIFY2(std::fabs(mantissa / reference - 1) < 1e-8L,
                 qPrintable(u"mantissa %1, expected %2"_s.arg(double(mantissa)).arg(double(reference))));
    }
}

void TestCombinations::widestInputsAnswerAtOnce()
{
    // Too large for any exact computation here; the figures come from a
    // 60-digit evaluation: C(2^31 - 1, 2^30 - 1) = 1.51654622480...E646456988.
    const QString expected = u"1,5E646456988"_s + kWays;
    // The two values of k mirror each other, as 2147483647 - 1073741823 = 1073741824, so both
    // lines must show the same count.
    QCOMPARE(SolutionLine(u"2147483647"_s, u"1073741823"_s, commaLocale()), expected);
    QCOMPARE(SolutionLine(u"2147483647"_s, u"1073741824"_s, commaLocale()), expected);
    const Count count = CountCombinations(2147483647, 1073741823);
    // An error of 1e-7 in the logarithm changes the mantissa by about 2.3e-7 of its value. The
    // reference is summed in long double, because neighbouring doubles near 6.5 * 10^8 lie about
    // 1.2e-7 apart, wider than this tolerance.
    QVERIFY(std::fabs(count.log10() - (646456988 + std::log10(1.5165462248018860802L))) < 1e-7L);
    QCOMPARE(SolutionLine(u"2147483647"_s, u"2147483647"_s, commaLocale()), u"1"_s + kWays);
    // n equals k here, yet the answer is 0: a negative n takes precedence over the rule that
    // choosing all gives 1.
    QCOMPARE(SolutionLine(u"-2147483648"_s, u"-2147483648"_s, commaLocale()), u"0"_s + kWays);
    // n - k would be 4294967295, which overflows an int, so a negative k has to be handled without
    // relying on that difference.
    QCOMPARE(SolutionLine(u"2147483647"_s, u"-2147483648"_s, commaLocale()), u"0"_s + kWays);
}

// The counts are given as text because the widest ones do not fit any standard integer literal.
void TestCombinations::roundingAtTheSecondDigit_data()
{
    QTest::addColumn<QString>("digits"); // the exact count, in decimal
    QTest::addColumn<QString>("text");

    QTest::newRow("99") << u"99"_s << u"99"_s;
    QTest::newRow("100") << u"100"_s << u"1E2"_s;
    QTest::newRow("104") << u"104"_s << u"1E2"_s;
    QTest::newRow("105 rounds up") << u"105"_s << u"1,1E2"_s;
    QTest::newRow("124") << u"124"_s << u"1,2E2"_s;
    QTest::newRow("125 rounds up") << u"125"_s << u"1,3E2"_s;
    QTest::newRow("135 rounds up") << u"135"_s << u"1,4E2"_s;
    QTest::newRow("994") << u"994"_s << u"9,9E2"_s;
    QTest::newRow("995 carries") << u"995"_s << u"1E3"_s;
    QTest::newRow("1049") << u"1049"_s << u"1E3"_s;
    QTest::newRow("1050") << u"1050"_s << u"1,1E3"_s;
    QTest::newRow("1249999") << u"1249999"_s << u"1,2E6"_s;
    QTest::newRow("1250000") << u"1250000"_s << u"1,3E6"_s;
    QTest::newRow("largest 128-bit") << u"340282366920938463463374607431768211455"_s << u"3,4E38"_s;
    // The carry has to work at full width too: 99 becomes 10 and the exponent goes from 37 to 38.
    // One more nine would not fit in 128 bits.
    QTest::newRow("99...9, 38 digits") << QString(38, u'9') << u"1E38"_s;
}

void TestCombinations::roundingAtTheSecondDigit()
{
    QFETCH(QString, digits);
    QFETCH(QString, text);
    // Each digit multiplies the value so far by ten: "105" goes 1, 10, 105. The longest row is
    // exactly the largest 128-bit number, so nothing wraps.
    Wide value = 0;
    for (QChar c : digits)
        value = value * 10 + Wide(c.unicode() - u'0');
    // Building the count directly tests the rounding alone, with no need for an n and k that
    // produce each number.
    QCOMPARE(FormatCount(Count::exact(value), commaLocale()), text);
}

void TestCombinations::separatorFollowsTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("textN");
    QTest::addColumn<QString>("textK");
    QTest::addColumn<QString>("count");

    // Both locales get the same four rows. 35 and 5E2 contain no separator and must read the same
    // in both; the other two differ only in that character.
    for (const auto &[name, locale, sep] : {std::tuple{"comma", commaLocale(), u","_s},
                                           std::tuple{"point", pointLocale(), u"."_s}}) {
        QTest::addRow("%s: 35", name) << locale << u"7"_s << u"3"_s << u"35"_s;
        QTest::addRow("%s: 120", name) << locale << u"10"_s << u"3"_s << (u"1"_s + sep + u"2E2"_s);
        QTest::addRow("%s: 495", name) << locale << u"12"_s << u"4"_s << u"5E2"_s;
        // This count is far beyond 128 bits, so the separator is also checked on a count that is
        // not held exactly.
        QTest::addRow("%s: C(1000, 500)", name) << locale << u"1000"_s << u"500"_s
                                                 << (u"2"_s + sep + u"7E299"_s);
    }
}

void TestCombinations::separatorFollowsTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, textN);
    QFETCH(QString, textK);
    QFETCH(QString, count);
    // The separate steps and the single call on the next line must agree, so the line cannot
    // format its number in a different way.
    QCOMPARE(FormatCount(CountCombinations(ReadNumber(textN), ReadNumber(textK)), locale), count);
    QCOMPARE(SolutionLine(textN, textK, locale), count + kWays);
}

void TestCombinations::factorial_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<QString>("product"); // empty: too large for 128 bits

    // A negative argument gives 1, the same as 0, and not a missing result.
    QTest::newRow("negative") << -5 << u"1"_s;
    QTest::newRow("0") << 0 << u"1"_s;
    QTest::newRow("1") << 1 << u"1"_s;
    QTest::newRow("12, the last 32-bit one") << 12 << u"479001600"_s;
    QTest::newRow("13") << 13 << u"6227020800"_s;
    // 34! is about 2.95 * 10^38, below the 128-bit limit of about 3.4 * 10^38. 35! is about 10^40,
    // so the next row expects no result.
    QTest::newRow("34, the last 128-bit one") << 34 << u"295232799039604140847618609643520000000"_s;
    QTest::newRow("35") << 35 << QString();
    QTest::newRow("largest") << 2147483647 << QString();
}

void TestCombinations::factorial()
{
    QFETCH(int, m);
    QFETCH(QString, product);
    const std::optional<Wide> result = Factorial(m);
    // Whether a result exists is settled first. For rows with an empty product the test ends
    // there, and the guard below keeps an empty optional from being read.
    QCOMPARE(result.has_value(), !product.isEmpty());
    if (result)
        QCOMPARE(decimal(*result), product);
}

// No application object is created; the model needs only strings and locales. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestCombinations)
#include "test_combinations.moc"
