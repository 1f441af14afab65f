#pragma once
// Whole numbers typed into boxes.
#include <cstdint>
#include <string>

// Text to a 32-bit whole number: leading blanks, a sign and digits. Anything
// else, or a value outside the range, raises EConvertError
// "'%s' is not a valid integer value".
std::int32_t StrToInt(const std::string& s);
std::string IntToStr(std::int64_t v);
