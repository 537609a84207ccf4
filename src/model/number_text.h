// Number conversions for the texts typed into fields and shown on screen. They behave
// like the C library's atof/atoi/printf("%*.*f") but never depend on the locale, so a
// program that switches LC_NUMERIC still reads and writes "460.01250".
#pragma once

#include <string>
#include <string_view>

namespace rm {

// Standard decimal conversion: leading white space skipped, optional sign, digits with an
// optional point and exponent; stops at the first character that cannot continue the
// number (a NUL ends the text). No number gives 0.0. Hex, "inf" and "nan" are not read.
double ParseDecimalPrefix(std::string_view text);

// Standard integer conversion: leading white space, optional sign, digits. No digits
// gives 0. Very long digit strings saturate instead of overflowing.
long ParseIntegerPrefix(std::string_view text);

// printf("%<width>.<precision>f", value), right-aligned with spaces.
std::string FormatFixed(double value, int width, int precision);

}  // namespace rm
