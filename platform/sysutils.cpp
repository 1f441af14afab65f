#include "platform/sysutils.h"

#include <clocale>
#include <cstring>

char DecimalSeparator = '.';

void InitDecimalSeparator()
{
    std::setlocale(LC_NUMERIC, "");
    const std::lconv* conv = std::localeconv();
    // A separator of more than one byte (a multibyte locale) cannot be held; keep the point.
    if (conv && conv->decimal_point && std::strlen(conv->decimal_point) == 1)
        DecimalSeparator = conv->decimal_point[0];
    else
        DecimalSeparator = '.';
    // Nothing else may depend on the user's numeric locale.
    std::setlocale(LC_NUMERIC, "C");
}
