// FormatFixed and FormatGeneral on any 80-bit value, precision and decimals:
// finite values read back within what was asked, also padded past 63
// characters, and non-finite ones raise.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/exceptions.h"
#include "platform/sysutils.h"
#include "shared/fuzz/fuzz_check.h"
#include "shared/numbers.h"

namespace {

// Reads text back; false when the rounded text lies beyond the extended range.
bool ReadBack(const std::string& text, long double value, long double& back)
{
    try {
        back = ParseNumber(text);
        // Blanks that carry it past 63 characters are read over, not cut at.
        const std::string blanks(64, ' ');
        FUZZ_CHECK(ParseNumber(blanks + text + blanks) == back);
        return true;
    } catch (const EConvertError&) {
        FUZZ_CHECK(std::fabs(value) > 1e4931L);
        return false;
    }
}

void CheckSign(const std::string& text, long double back)
{
    if (back == 0)
        FUZZ_CHECK(text[0] != '-');
    FUZZ_CHECK(text.find(DecimalSeparator == '.' ? ',' : '.') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 13)
        return 0;
    std::uint8_t raw[16] = {};
    std::memcpy(raw, data, 10);
    // Mostly the magnitudes a calculator meets; extreme exponents format slowly.
    if (data[12] & 2) {
        const unsigned se = raw[8] | unsigned(raw[9]) << 8;
        const unsigned folded = 16383 - 256 + (se & 0x1ff);
        raw[8] = std::uint8_t(folded);
        raw[9] = std::uint8_t((folded >> 8) | (se & 0x8000) >> 8);
    }
    long double v = 0;
    std::memcpy(&v, raw, 10);
    const int precision = int(std::int8_t(data[10])) % 24;  // also beyond 2..18
    const int digits = int(std::int8_t(data[11])) % 24;
    DecimalSeparator = (data[12] & 1) ? ',' : '.';

    if (!std::isfinite(v)) {
        bool raised = false;
        try {
            FormatGeneral(v, precision);
        } catch (const EMathError&) {
            raised = true;
        }
        FUZZ_CHECK(raised);
        return 0;
    }

    const int p = precision < 2 ? 2 : precision > 18 ? 18 : precision;
    const int d = digits < 0 ? 0 : digits > 18 ? 18 : digits;
    const long double scale = v == 0 ? 1 : DecimalScale(v);
    // Rounding to 18 digits first may add half a unit of the 18th digit.
    const long double slack = scale * 5e-18L + std::fabs(v) * 0x1p-62L
        + 2 * std::numeric_limits<long double>::denorm_min();
    const long double general = scale * 0.5L * std::pow(10.0L, -p) * 1.0001L + slack;

    long double back = 0;
    const std::string g = FormatGeneral(v, precision);
    if (ReadBack(g, v, back)) {
        CheckSign(g, back);
        FUZZ_CHECK(std::fabs(back - v) <= general);
    }

    const std::string f = FormatFixed(v, precision, digits);
    if (ReadBack(f, v, back)) {
        CheckSign(f, back);
        long double tol = general;
        if (f.find('E') == std::string::npos) {
            const long double decimals = 0.5L * std::pow(10.0L, -d) * 1.0001L + slack;
            tol = std::max(tol, decimals);
            // Exactly the decimals asked, after the separator.
            const std::size_t sep = f.find(DecimalSeparator);
            FUZZ_CHECK(d == 0 ? sep == std::string::npos : f.size() - sep - 1 == std::size_t(d));
        }
        FUZZ_CHECK(std::fabs(back - v) <= tol);
    }
    return 0;
}
