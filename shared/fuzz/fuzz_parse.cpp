// ParseNumber on any text: no crash, no other error than the conversion
// error, a finite result that formats and reads back; and the text is read
// whole, so blanks and zeros that carry it past 63 characters change nothing
// and junk after them is still seen.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/exceptions.h"
#include "platform/sysutils.h"
#include "shared/fuzz/fuzz_check.h"
#include "shared/numbers.h"

namespace {

struct Outcome {
    bool ok;
    long double value;
};

// Parses text; a failure must quote the whole text.
Outcome Parse(const std::string& text)
{
    try {
        return {true, ParseNumber(text)};
    } catch (const EConvertError& e) {
        FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid floating point value");
        return {false, 0};
    }
}

void CheckSame(const Outcome& a, const Outcome& b)
{
    FUZZ_CHECK(a.ok == b.ok);
    if (a.ok)
        FUZZ_CHECK(a.value == b.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 256)
        return 0;
    DecimalSeparator = (data[0] & 1) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Outcome base = Parse(text);

    // Padding of 64 to 191 characters puts the text, or its end, past the 63rd.
    const std::string pad(64 + (data[0] >> 1), ' ');
    CheckSame(Parse(pad + text), base);
    CheckSame(Parse(text + pad), base);
    FUZZ_CHECK(!Parse(text + pad + "x").ok);
    std::size_t start = text.find_first_not_of(' ');
    if (start != std::string::npos && (text[start] == '+' || text[start] == '-'))
        ++start;
    if (start < text.size() && ((text[start] >= '0' && text[start] <= '9') || text[start] == DecimalSeparator)) {
        std::string zeros = text;
        zeros.insert(start, std::string(pad.size(), '0'));
        CheckSame(Parse(zeros), base);
    }

    if (!base.ok)
        return 0;
    const long double v = base.value;
    FUZZ_CHECK(std::isfinite(v));
    // Eighteen digits read back to within half a unit of the 18th digit.
    const long double back = ParseNumber(FormatGeneral(v, 18));
    if (v == 0) {
        FUZZ_CHECK(back == 0);
        return 0;
    }
    const long double tol = DecimalScale(v) * 5e-19L * 1.0001L + std::fabs(v) * 0x1p-63L
        + std::numeric_limits<long double>::denorm_min();
    FUZZ_CHECK(std::fabs(back - v) <= tol);
    return 0;
}
