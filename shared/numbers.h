#pragma once
// The number rules every calculator shares: text to number, number to text,
// the 6-byte real and the rounding rules.
#include <array>
#include <cfloat>
#include <cstdint>
#include <string>

using Extended = long double;
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "Extended must be the 80-bit x87 format");

// Text to number with DecimalSeparator; throws EConvertError
// "'%s' is not a valid floating point value".
Extended ParseNumber(const std::string& s);
// Raises that conversion error for the text s.
[[noreturn]] void NotAFloat(const std::string& s);

// A number text the program holds with a point ("0.250": a list item, a
// table cell) in the user's decimal separator, so that what a window shows
// reads back as the number it is.
std::string RegionalNumber(const std::string& pointText);
// The other way, for files whose format fixes the point whatever the region
// (a drawing exchange file read by CAD programs).
std::string PointNumber(const std::string& regionalText);

// Fixed-point text: precision significant digits (2..18), digits decimals (0..18).
std::string FormatFixed(Extended value, int precision, int digits);
// Shortest text with precision significant digits (2..18).
std::string FormatGeneral(Extended value, int precision);
// Number to text without arguments.
inline std::string FloatToStr(Extended value) { return FormatGeneral(value, 15); }

// The 6-byte real: byte 0 exponent biased by 129 (0 = zero), bytes 1..5 a
// 39-bit fraction, least significant first, sign in the top bit of byte 5.
class Real48 {
public:
    Real48() = default;
    explicit Real48(Extended v);  // store rounding; throws EOverflow at 2^127 and above
    Extended Value() const;       // exact
    operator Extended() const { return Value(); }
    std::array<std::uint8_t, 6> Bytes() const { return bytes_; }
    static Real48 FromBytes(const std::array<std::uint8_t, 6>& b);

private:
    std::array<std::uint8_t, 6> bytes_{};
};

// Integer part and fraction, toward zero.
Extended Int(Extended v);
Extended Frac(Extended v);
// Truncation to a 32-bit integer, toward zero, and the nearest 32-bit integer
// with halves to even; a value outside the 32-bit range (or a nan) raises
// EInvalidOp, as the x87 store did.
std::int32_t Trunc(Extended v);
std::int32_t Round(Extended v);

// A quotient that is a whole number but for the rounding of the arithmetic
// before it (the 6-byte real holds 1.2 as 1.2000000000007) as that whole
// number; any other value as it is. Counts of what fits (pieces in a bar,
// holes round a circle) take their quotient through this before they cut
// it, so that an exact fit is not one short.
Extended WholeUpToRounding(Extended quotient);
