/*
 * Converts decimal text to a 32-bit integer and back, adding up digits in 64 bits and checking the
 * range before narrowing.
 */
#include "shared/integers.h"

#include "platform/exceptions.h"

std::int32_t StrToInt(const std::string& s) {
    auto fail = [&]() -> std::int32_t { throw EConvertError("'" + s + "' is not a valid integer value"); };
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size()) return fail();
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return fail();
        v = v * 10 + (s[i] - '0');
        // One above the positive maximum, so "-2147483648" gets through; stopping here also keeps
        // v from overflowing on long digit strings.
        if (v > 2147483648LL) return fail();
    }
    if (negative) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return fail();
    return std::int32_t(v);
}

std::string IntToStr(std::int64_t v) { return std::to_string(v); }
