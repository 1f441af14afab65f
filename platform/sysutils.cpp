#include "platform/sysutils.h"

#include <clocale>
#include <string>

char DecimalSeparator = '.';

void InitDecimalSeparator() {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "")) {
        const std::lconv* lc = std::localeconv();
        DecimalSeparator = (lc && lc->decimal_point && lc->decimal_point[0]) ? lc->decimal_point[0] : '.';
    }
    // Number formatting never depends on the C library's locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    std::setlocale(LC_NUMERIC, "C");
}
