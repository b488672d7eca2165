// libFuzzer target: StrictInt on an arbitrary text (the input read as UTF-8).
// Every reading is compared with a second parser of the same grammar written
// here another way (std::from_chars on the ASCII text), and the round trips are
// checked: a value read back from its decimal and "$" hexadecimal spelling, with
// leading spaces, gives the value again; a trailing character always spoils it;
// a refused text raises the conversion error with its own message.
//
// Run: fuzz/run.sh fuzz_strict_int 10000000

#include "route_search.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s\n  text: \"%s\"\n", what, qPrintable(text));
    std::abort();
}

std::optional<std::int32_t> strictIntOrNothing(const QString &text)
{
    try {
        return StrictInt(text);
    } catch (const EConvertError &e) {
        if (e.message() != InvalidIntegerMessage(text))
            fail("wrong conversion message", text);
        return std::nullopt;
    }
}

// The same grammar by another route: everything it accepts is ASCII, so the text
// becomes a std::string; from_chars reads the digit run, and it must reach the end.
std::optional<std::int32_t> referenceReading(const QString &text)
{
    std::string s;
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        s += char(c.unicode());
    }
    std::size_t at = s.find_first_not_of(' ');
    if (at == std::string::npos)
        return std::nullopt;
    bool negative = false;
    if (s[at] == '+' || s[at] == '-') {
        negative = s[at] == '-';
        ++at;
    }
    int base = 10;
    if (s.compare(at, 2, "0x") == 0 || s.compare(at, 2, "0X") == 0) {
        base = 16;
        at += 2;
    } else if (at < s.size() && (s[at] == '$' || s[at] == 'x' || s[at] == 'X')) {
        base = 16;
        at += 1;
    }
    const char *first = s.data() + at;
    const char *last = s.data() + s.size();
    // from_chars would take a sign of its own: the run must start with a digit.
    if (first == last || !std::isxdigit(static_cast<unsigned char>(*first)))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude, base);
    if (error != std::errc() || end != last)
        return std::nullopt;
    if (base == 16) {
        if (magnitude > 0xffffffffu)
            return std::nullopt;
        // A 32-bit pattern, negated modulo 2^32 by a minus.
        const std::uint32_t bits = negative ? std::uint32_t(0u - std::uint32_t(magnitude)) : std::uint32_t(magnitude);
        std::int32_t value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    const std::int64_t signedValue = negative ? -std::int64_t(std::min<std::uint64_t>(magnitude, 1ull << 40))
                                              : std::int64_t(std::min<std::uint64_t>(magnitude, 1ull << 40));
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return std::nullopt;
    return std::int32_t(signedValue);
}

void roundTrips(std::int32_t value, const QString &source)
{
    const std::uint32_t bits = std::uint32_t(value);
    const QString spellings[] = {
        QString::number(value),
        u"   "_s + QString::number(value),
        u"$"_s + QString::number(bits, 16),
        u"0X"_s + QString::number(bits, 16).toUpper(),
        u"-x"_s + QString::number(0u - bits, 16),
    };
    for (const QString &spelling : spellings) {
        const std::optional<std::int32_t> back = strictIntOrNothing(spelling);
        if (!back || *back != value)
            fail("a value does not survive its own spelling", source + u" -> "_s + spelling);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<std::int32_t> value = strictIntOrNothing(text);
    if (value != referenceReading(text))
        fail("StrictInt and the reference reading disagree", text);

    if (value) {
        roundTrips(*value, text);
        if (strictIntOrNothing(u' ' + text) != value)
            fail("a leading space changes the value", text);
        for (const QString &tail : {u" "_s, u"\u0000"_s, u"g"_s, u"\u0663"_s})
            if (strictIntOrNothing(text + tail))
                fail("a trailing character is accepted", text);
    }

    // The first four bytes as a value of their own.
    if (size >= 4) {
        std::int32_t raw;
        std::memcpy(&raw, data, sizeof raw);
        roundTrips(raw, text);
    }
    return 0;
}
