#include "shared/numbers.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/exceptions.h"
#include "platform/sysutils.h"

namespace {

// The raw fields of an 80-bit extended: 64-bit significand with its explicit
// integer bit, 15-bit biased exponent, sign.
struct ExtendedBits {
    std::uint64_t mantissa;
    int exponent;  // biased by 16383
    bool negative;
};

ExtendedBits Split(Extended v)
{
    unsigned char raw[sizeof(Extended)];
    std::memcpy(raw, &v, sizeof v);
    ExtendedBits b{};
    std::memcpy(&b.mantissa, raw, 8);
    const unsigned se = raw[8] | (unsigned(raw[9]) << 8);
    b.exponent = int(se & 0x7fff);
    b.negative = (se & 0x8000) != 0;
    return b;
}

// A decimal number 0.d1d2d3... * 10^e; no leading or trailing zeros in
// digits, and empty digits for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int e = 0;
};

// Multiplies a base-10^9 number (least significant limb first) by m.
void MulSmall(std::vector<std::uint32_t>& n, std::uint64_t m)
{
    std::uint64_t carry = 0;
    for (auto& limb : n) {
        const std::uint64_t t = limb * m + carry;
        limb = std::uint32_t(t % 1000000000u);
        carry = t / 1000000000u;
    }
    while (carry) {
        n.push_back(std::uint32_t(carry % 1000000000u));
        carry /= 1000000000u;
    }
}

// The decimal expansion of a finite value: every binary fraction has a finite
// decimal one, m * 2^-k = m * 5^k / 10^k. With a limb limit the low limbs are
// dropped as the number grows (inexact is then set when one of them held
// anything), which keeps the top digits good to far more than 18 places.
Decimal DecimalExpansion(Extended v, std::size_t maxLimbs, bool& inexact)
{
    Decimal d;
    inexact = false;
    const ExtendedBits b = Split(v);
    d.negative = b.negative;
    if (b.mantissa == 0)
        return d;
    int e2 = (b.exponent == 0 ? 1 : b.exponent) - 16383 - 63;
    std::vector<std::uint32_t> n;
    for (std::uint64_t m = b.mantissa; m; m /= 1000000000u)
        n.push_back(std::uint32_t(m % 1000000000u));
    int p = 0;
    auto trim = [&] {
        if (n.size() <= maxLimbs)
            return;
        const std::size_t drop = n.size() - maxLimbs;
        for (std::size_t i = 0; i < drop; ++i)
            inexact = inexact || n[i] != 0;
        n.erase(n.begin(), n.begin() + std::ptrdiff_t(drop));
        p += int(9 * drop);
    };
    for (; e2 > 0; e2 -= std::min(e2, 29)) {
        MulSmall(n, std::uint64_t(1) << std::min(e2, 29));
        trim();
    }
    static constexpr std::uint64_t kPow5[14] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625,
        1953125, 9765625, 48828125, 244140625, 1220703125};
    for (; e2 < 0; e2 += std::min(-e2, 13)) {
        const int k = std::min(-e2, 13);
        MulSmall(n, kPow5[k]);
        p -= k;
        trim();
    }
    std::string s = std::to_string(n.back());
    for (std::size_t i = n.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(n[i]);
        s.append(9 - limb.size(), '0');
        s += limb;
    }
    d.e = int(s.size()) + p;
    s.erase(s.find_last_not_of('0') + 1);
    d.digits = std::move(s);
    return d;
}

// Whether a cut expansion lies so near a rounding half at the 19th digit that
// the dropped limbs could decide it.
bool NearHalf(const std::string& digits)
{
    std::string tail = digits.substr(std::min<std::size_t>(18, digits.size()), 22);
    tail.resize(22, '0');
    return tail == "4" + std::string(21, '9') || tail == "5" + std::string(21, '0');
}

// Adds one in the last place of digits; returns true on a carry out of the
// first digit (digits are then all zeros).
bool Increment(std::string& digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

void Normalize(Decimal& d)
{
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    if (d.digits.empty()) {
        d.negative = false;
        d.e = 0;
    }
}

// Keeps k significant digits, a following digit of 5 or more rounding up.
void RoundTo(Decimal& d, int k)
{
    if (d.digits.empty() || std::size_t(std::max(k, 0)) >= d.digits.size()) {
        Normalize(d);
        return;
    }
    if (k < 0) {
        d.digits.clear();
        Normalize(d);
        return;
    }
    const bool up = d.digits[std::size_t(k)] >= '5';
    d.digits.resize(std::size_t(k));
    if (up && Increment(d.digits)) {
        d.digits.insert(d.digits.begin(), '1');
        ++d.e;
    }
    Normalize(d);
}

// The value to 18 significant digits, rounded to nearest with ties to even.
Decimal Digits18(Extended v)
{
    if (std::isnan(v))
        throw EInvalidOp();
    if (std::isinf(v))
        throw EOverflow();
    // Eight limbs keep at least 63 digits; the full expansion, slow for the
    // extreme exponents, is needed only next to a half.
    bool inexact = false;
    Decimal d = DecimalExpansion(v, 8, inexact);
    if (inexact && NearHalf(d.digits))
        d = DecimalExpansion(v, std::size_t(-1), inexact);
    if (d.digits.size() > 18) {
        const char next = d.digits[18];
        const bool rest = d.digits.size() > 19 || inexact;
        const bool odd = (d.digits[17] - '0') % 2 != 0;
        const bool up = next > '5' || (next == '5' && (rest || odd));
        d.digits.resize(18);
        if (up && Increment(d.digits)) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.e;
        }
    }
    Normalize(d);
    return d;
}

std::string ExponentForm(const Decimal& d)
{
    std::string s = d.negative ? "-" : "";
    s += d.digits[0];
    if (d.digits.size() > 1) {
        s += DecimalSeparator;
        s.append(d.digits, 1);
    }
    s += 'E';
    s += std::to_string(d.e - 1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void NotAFloat(const std::string& s)
{
    throw EConvertError("'" + s + "' is not a valid floating point value");
}

Extended ParseNumber(const std::string& s)
{
    // The whole text is read, however long: a cut would read a long number
    // short or miss junk at its end.
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';

    std::string mantissa;
    int fractionDigits = 0;
    bool any = false;
    while (i < n && IsDigit(s[i])) {
        mantissa += s[i++];
        any = true;
    }
    if (i < n && s[i] == DecimalSeparator) {
        ++i;
        any = true;
        while (i < n && IsDigit(s[i])) {
            mantissa += s[i++];
            ++fractionDigits;
        }
    }
    if (!any)
        NotAFloat(s);

    int exponent = 0;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            negativeExponent = s[i++] == '-';
        while (i < n && IsDigit(s[i]) && exponent < 500)
            exponent = exponent * 10 + (s[i++] - '0');
        if (i < n && IsDigit(s[i]))
            NotAFloat(s);
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && s[i] == ' ')
        ++i;
    if (i != n)
        NotAFloat(s);

    mantissa.erase(0, mantissa.find_first_not_of('0'));
    if (mantissa.empty())
        return 0.0L;
    // Digits and a power of ten only, so the C library's locale plays no part;
    // strtold rounds correctly.
    const std::string canonical = mantissa + "e" + std::to_string(exponent - fractionDigits);
    std::fexcept_t saved;
    std::fegetexceptflag(&saved, FE_ALL_EXCEPT);
    const Extended v = std::strtold(canonical.c_str(), nullptr);
    std::fesetexceptflag(&saved, FE_ALL_EXCEPT);
    if (std::isinf(v))
        NotAFloat(s);
    return negative ? -v : v;
}

std::string RegionalNumber(const std::string& pointText)
{
    std::string s = pointText;
    std::replace(s.begin(), s.end(), '.', DecimalSeparator);
    return s;
}

std::string PointNumber(const std::string& regionalText)
{
    std::string s = regionalText;
    std::replace(s.begin(), s.end(), DecimalSeparator, '.');
    return s;
}

std::string FormatFixed(Extended value, int precision, int digits)
{
    precision = std::clamp(precision, 2, 18);
    digits = std::clamp(digits, 0, 18);
    Decimal d = Digits18(value);
    if (!d.digits.empty())
        RoundTo(d, std::min(digits + d.e, precision));
    if (!d.digits.empty() && d.e > precision)
        return ExponentForm(d);

    const int len = int(d.digits.size());
    std::string s = d.negative ? "-" : "";
    if (d.e <= 0) {
        s += '0';
    } else {
        s.append(d.digits, 0, std::size_t(std::min(d.e, len)));
        s.append(std::size_t(std::max(d.e - len, 0)), '0');
    }
    if (digits > 0) {
        s += DecimalSeparator;
        for (int pos = d.e; pos < d.e + digits; ++pos)
            s += pos >= 0 && pos < len ? d.digits[std::size_t(pos)] : '0';
    }
    return s;
}

std::string FormatGeneral(Extended value, int precision)
{
    precision = std::clamp(precision, 2, 18);
    Decimal d = Digits18(value);
    RoundTo(d, precision);
    if (d.digits.empty())
        return "0";
    if (d.e > precision || d.e < -3)
        return ExponentForm(d);

    const int len = int(d.digits.size());
    std::string s = d.negative ? "-" : "";
    if (d.e <= 0) {
        s += '0';
        s += DecimalSeparator;
        s.append(std::size_t(-d.e), '0');
        s += d.digits;
    } else {
        s.append(d.digits, 0, std::size_t(std::min(d.e, len)));
        s.append(std::size_t(std::max(d.e - len, 0)), '0');
        if (len > d.e) {
            s += DecimalSeparator;
            s.append(d.digits, std::size_t(d.e));
        }
    }
    return s;
}

Real48::Real48(Extended v)
{
    if (std::isnan(v))
        throw EInvalidOp();
    const ExtendedBits b = Split(v);
    if (b.exponent == 0x7fff)
        throw EOverflow();
    // Zero and every extended denormal lie far below the 6-byte range.
    if (b.exponent == 0 || b.mantissa == 0)
        return;
    std::uint64_t top = b.mantissa >> 24;
    int e = b.exponent - 16383;
    if ((b.mantissa >> 23) & 1) {
        if (++top == (std::uint64_t(1) << 40)) {
            top >>= 1;
            ++e;
        }
    }
    if (e >= 127)
        throw EOverflow();
    if (e < -128)
        return;
    bytes_[0] = std::uint8_t(e + 129);
    const std::uint64_t fraction = top & ((std::uint64_t(1) << 39) - 1);
    for (int i = 0; i < 5; ++i)
        bytes_[std::size_t(1 + i)] = std::uint8_t(fraction >> (8 * i));
    if (b.negative)
        bytes_[5] |= 0x80;
}

Extended Real48::Value() const
{
    if (bytes_[0] == 0)
        return 0.0L;
    std::uint64_t fraction = 0;
    for (int i = 4; i >= 0; --i)
        fraction = (fraction << 8) | bytes_[std::size_t(1 + i)];
    fraction &= (std::uint64_t(1) << 39) - 1;
    const Extended v = std::ldexp(Extended((std::uint64_t(1) << 39) | fraction), int(bytes_[0]) - 129 - 39);
    return (bytes_[5] & 0x80) ? -v : v;
}

Real48 Real48::FromBytes(const std::array<std::uint8_t, 6>& b)
{
    Real48 r;
    r.bytes_ = b;
    return r;
}

Extended Int(Extended v)
{
    return std::trunc(v);
}

Extended Frac(Extended v)
{
    return v - std::trunc(v);
}

namespace {

std::int32_t ToInt32(Extended v)
{
    if (std::isnan(v) || v < -2147483648.0L || v > 2147483647.0L)
        throw EInvalidOp();
    return std::int32_t(v);
}

}  // namespace

std::int32_t Trunc(Extended v)
{
    return ToInt32(std::trunc(v));
}

std::int32_t Round(Extended v)
{
    if (std::isnan(v) || std::isinf(v))
        throw EInvalidOp();
    Extended r = std::floor(v);
    const Extended rest = v - r;  // exact: the fraction of a binary value
    if (rest > 0.5L || (rest == 0.5L && std::fmod(r, 2.0L) != 0))
        r += 1;
    return ToInt32(r);
}

Extended WholeUpToRounding(Extended quotient)
{
    // Sixteen times the 6-byte real's rounding: several stored values may
    // have gone into the quotient, and it is still far below any real size.
    constexpr Extended tolerance = 0x1p-36L;
    if (!std::isfinite(quotient))
        return quotient;
    const Extended whole = std::round(quotient);
    if (whole != 0 && std::fabs(quotient - whole) <= std::fabs(whole) * tolerance)
        return whole;
    return quotient;
}
