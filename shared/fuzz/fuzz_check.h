#pragma once
// What the number fuzzers share: a failed invariant aborts, which libFuzzer
// reports as a finding.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                        \
    do {                                                                        \
        if (!(cond)) {                                                          \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                       \
        }                                                                       \
    } while (0)

// Ten times the power of ten just above |v|'s leading digit, that is 10^E
// with E the count of digits before the point.
inline long double DecimalScale(long double v)
{
    v = std::fabs(v);
    int e = int(std::floor(std::log10(v))) + 1;
    while (std::pow(10.0L, e) <= v)
        ++e;
    while (e > -4950 && std::pow(10.0L, e - 1) > v)
        --e;
    return std::pow(10.0L, e);
}
