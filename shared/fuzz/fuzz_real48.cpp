// Real48: any six bytes survive a round trip through the extended value, and
// storing an extended value rounds to within half a unit of 40 bits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/exceptions.h"
#include "shared/fuzz/fuzz_check.h"
#include "shared/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return 0;
    std::array<std::uint8_t, 6> bytes;
    std::memcpy(bytes.data(), data, 6);
    const long double stored = Real48::FromBytes(bytes).Value();
    const auto again = Real48(stored).Bytes();
    if (bytes[0] == 0)
        FUZZ_CHECK(stored == 0 && again == (std::array<std::uint8_t, 6>{}));
    else
        FUZZ_CHECK(again == bytes);

    if (size < 16)
        return 0;
    long double v = 0;
    std::memcpy(&v, data + 6, 10);
    if (std::isnan(v)) {
        bool raised = false;
        try {
            Real48 r(v);
        } catch (const EInvalidOp&) {
            raised = true;
        }
        FUZZ_CHECK(raised);
        return 0;
    }
    const long double top = 0x1p127L - 0x1p86L;  // the first value that rounds to 2^127
    bool overflow = false;
    Real48 r;
    try {
        r = Real48(v);
    } catch (const EOverflow&) {
        overflow = true;
    }
    FUZZ_CHECK(overflow == (std::fabs(v) >= top));
    if (overflow)
        return 0;
    const long double w = r.Value();
    if (std::fabs(v) < 0x1p-128L) {
        FUZZ_CHECK(w == 0 || std::fabs(w) == 0x1p-128L);
        return 0;
    }
    FUZZ_CHECK(std::signbit(w) == std::signbit(v));
    FUZZ_CHECK(std::fabs(w - v) <= std::ldexp(1.0L, std::ilogb(v) - 40));
    // Value is exact: storing it again changes nothing.
    FUZZ_CHECK(Real48(w).Bytes() == r.Bytes());
    return 0;
}
