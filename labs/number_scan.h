#pragma once
// The one integer scanner of the labs and the two readings built on it. The
// grammar: leading spaces, one optional sign, then decimal digits or, after "$",
// "x", "X", "0x" or "0X", hexadecimal digits. The route lab reads its numbers
// strictly (the whole text is a number within 32 bits, or a conversion error);
// the combinatorics lab leniently (never an error: the digits read so far count).

#include "errors.h"

#include <QString>

#include <cstdint>

namespace number_scan {

//! What the scanner found in a text.
struct Scanned {
    bool negative = false;
    bool hex = false;
    //! At least one digit, and the digits run to the end of the text.
    bool toTheEnd = false;
    //! The digits' value, held at Saturated once past 32 bits, so that no amount
    //! of digits wraps it or hides that it was too large.
    std::uint64_t magnitude = 0;
};

inline constexpr std::uint64_t Saturated = std::uint64_t(1) << 32;

//! Scans \a text from its start; stops at the first character that is no digit.
Scanned Scan(const QString &text);

} // namespace number_scan

//! The strict reading: Scan's grammar to the end of the text, decimal digits within
//! the signed 32-bit range or at most 32 bits of hexadecimal digits, read as a
//! signed 32-bit pattern ("$FFFFFFFF" is -1; a sign negates the pattern in 32-bit
//! arithmetic, so "-$80000000" is the smallest value).
//! \throws EConvertError "'<text>' is not a valid integer value" for anything else.
std::int32_t StrictInt(const QString &text);

//! The conversion error's message for \a text.
QString InvalidIntegerMessage(const QString &text);

namespace combinations {

//! The lenient reading; never fails. When the digits run to the end of the text
//! the result is the signed value; when anything else stops them it is the value
//! of the digits read so far, without the sign (so "-7" gives -7 and "-7a" gives
//! 7), and 0 when there were none. Hex digits of at most 32 bits are a 32-bit
//! pattern ("$FFFFFFFF" gives -1, "-$FFFFFFFF" gives 1). A value beyond 32 bits
//! saturates at 2147483647, or -2147483648 after a minus sign.
std::int32_t ReadNumber(const QString &text);

} // namespace combinations
