#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace rm {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view UpToNul(std::string_view text) {
  size_t nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Where the number starts after leading blanks and a sign, as the C library reads them.
size_t SkipBlanksAndSign(std::string_view text, bool& negative) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  return i;
}

}  // namespace

double ParseDecimalPrefix(std::string_view text) {
  text = UpToNul(text);
  bool negative = false;
  size_t i = SkipBlanksAndSign(text, negative);
  const size_t start = i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    ++i;
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      ++i;
      ++digits;
    }
  }
  if (digits == 0) return 0.0;
  size_t end = i;
  // An exponent counts only when at least one digit follows it.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      end = j;
    }
  }
  double value = 0.0;
  auto result = std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone when it does not fit; atof gives HUGE_VAL on
    // overflow and 0 on underflow. A negative exponent is the only way to underflow.
    std::string_view number = text.substr(start, end - start);
    size_t e = number.find_first_of("eE");
    bool tiny = e != std::string_view::npos && number.substr(e + 1).find('-') == 0;
    value = tiny ? 0.0 : HUGE_VAL;
  }
  return negative ? -value : value;
}

long ParseIntegerPrefix(std::string_view text) {
  text = UpToNul(text);
  bool negative = false;
  size_t i = SkipBlanksAndSign(text, negative);
  constexpr long kLimit = 1000000000L;
  long value = 0;
  while (i < text.size() && IsDigit(text[i])) {
    if (value < kLimit) value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (value > kLimit) value = kLimit;
  return negative ? -value : value;
}

std::string FormatFixed(double value, int width, int precision) {
  char buf[400];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
  std::string text(buf, result.ec == std::errc() ? result.ptr : buf);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace rm
