// Interim number rules; the exact engine replaces this file.
#include "shared/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/exceptions.h"
#include "platform/sysutils.h"

Extended ParseNumber(const std::string& s) {
    std::string t = s.substr(0, 63);
    size_t b = t.find_first_not_of(' ');
    size_t e = t.find_last_not_of(' ');
    if (b == std::string::npos) throw EConvertError("'" + s + "' is not a valid floating point value");
    t = t.substr(b, e - b + 1);
    for (char& c : t)
        if (c == DecimalSeparator) c = '.';
    char* end = nullptr;
    Extended v = std::strtold(t.c_str(), &end);
    if (end == t.c_str() || *end) throw EConvertError("'" + s + "' is not a valid floating point value");
    return v;
}

std::string FormatFixed(Extended value, int precision, int digits) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*Lf", digits, value);
    (void)precision;
    return buf;
}

std::string FormatGeneral(Extended value, int precision) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*Lg", precision, value);
    return buf;
}

Real48::Real48(Extended v) {
    (void)v;
}
Extended Real48::Value() const { return 0; }
Real48 Real48::FromBytes(const std::array<std::uint8_t, 6>& b) {
    Real48 r;
    r.bytes_ = b;
    return r;
}
Extended Int(Extended v) { return std::trunc(v); }
Extended Frac(Extended v) { return v - std::trunc(v); }
std::int32_t Trunc(Extended v) { return std::int32_t(v); }
std::int32_t Round(Extended v) { return std::int32_t(std::nearbyint(v)); }
