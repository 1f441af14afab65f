/*
 * Turns system failures into numbered I/O results with their messages, and floating-point faults
 * into exceptions. An errno value is first mapped to a result code, which then selects the text.
 * The arithmetic checks share the floating-point status flags, so these are cleared before a
 * computation and tested after it.
 */
#include "platform/exceptions.h"

#include <cerrno>
#include <cfenv>
#include <cmath>

std::string InOutMessage(int code)
{
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 15: return "Invalid drive";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
    }
}

int InOutCodeFromErrno(int err)
{
    switch (err) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY: return 5;
    case ENODEV:
    case ENXIO: return 15;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    default: return err;
    }
}

void ClearFPUStatus()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

void CheckFPU()
{
    // Underflow and inexact results are left out, since ordinary rounding raises them.
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (flags == 0)
        return;
    // The flags are sticky: clear them so the next check starts afresh.
    std::feclearexcept(FE_ALL_EXCEPT);
    // Several flags can be set at once; the order of these tests decides which one is reported.
    if (flags & FE_INVALID)
        throw EInvalidOp();
    if (flags & FE_DIVBYZERO)
        throw EZeroDivide();
    throw EOverflow();
}

long double Checked(long double v)
{
    CheckFPU();
    // A quiet nan or an infinity that came in as an operand can pass through without setting a
    // flag, so the value itself is tested too.
    if (std::isnan(v))
        throw EInvalidOp();
    if (std::isinf(v))
        throw EOverflow();
    return v;
}
