// ParseNumber on any text: no crash, no other error than the conversion
// error, a finite result that formats and reads back.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/exceptions.h"
#include "platform/sysutils.h"
#include "shared/fuzz/fuzz_check.h"
#include "shared/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 256)
        return 0;
    DecimalSeparator = (data[0] & 1) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    long double v;
    try {
        v = ParseNumber(text);
    } catch (const EConvertError& e) {
        FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid floating point value");
        return 0;
    }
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
