#pragma once
// The class library's exceptions. what() gives the message without the closing
// full stop; the error box adds it.
#include <stdexcept>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

class EConvertError : public Exception { using Exception::Exception; };

class EMathError : public Exception { using Exception::Exception; };
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") {}
};

// The original's I/O result codes and their messages.
std::string InOutMessage(int code);
// Maps an errno value to the I/O result code the user sees.
int InOutCodeFromErrno(int err);

class EInOutError : public Exception {
public:
    explicit EInOutError(int code) : Exception(InOutMessage(code)), ErrorCode(code) {}
    int ErrorCode;
};
inline EInOutError InOutErrorFromErrno(int err) { return EInOutError(InOutCodeFromErrno(err)); }

class EFOpenError : public Exception { using Exception::Exception; };
class EFCreateError : public Exception { using Exception::Exception; };
class EPrinter : public Exception { using Exception::Exception; };

// Checked floating-point arithmetic, as the original's unmasked x87 reported it.
// ClearFPUStatus() before a computation; CheckFPU() after it raises EInvalidOp,
// EZeroDivide or EOverflow from the sticky flags.
void ClearFPUStatus();
void CheckFPU();
// Raises the matching error when v is a nan or an infinity, and checks the flags.
long double Checked(long double v);
