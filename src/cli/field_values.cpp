/*
 * Translates field values between the screens' code page 437 text and the JSON or UTF-8 used
 * outside. ValueToJson goes outward; JsonToTyped and TextToTyped go inward and produce text to be
 * typed, without judging whether the field accepts it. Their error texts do not name the field, so
 * the caller has to add that.
 */
#include "cli/field_values.h"

#include <cmath>
#include <cstdio>

#include "platform/cp437.h"

namespace rm {

namespace {

// Only digits and at most one dot pass, so signs, exponents and spaces leave a value as text, and
// "." fails for want of a digit. The limit of 12 characters keeps whole numbers far inside what a
// double holds exactly and int64_t can take.
bool IsNumber(const std::string& s, double& value) {
  if (s.empty() || s.size() > 12) return false;
  size_t digits = 0, dots = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9')
      ++digits;
    else if (c == '.')
      ++dots;
    else
      return false;
  }
  if (digits == 0 || dots > 1) return false;
  value = std::strtod(s.c_str(), nullptr);
  return true;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view text) {
  std::string s;
  for (char c : text) {
    char utf8[4];
    s.append(utf8, EncodeUtf8(Cp437ToUnicode(static_cast<uint8_t>(c)), utf8));
  }
  return s;
}

std::string Printable(std::string_view text) {
  std::string s;
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable. The unsigned copy
    // matters: as a signed char they would compare below 0x20 and be escaped.
    if (b >= 0x20 && b != 0x7F) {
      s += c;
      continue;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", b);
    s += hex;
  }
  return s;
}

bool Utf8ToCp437(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    // The lead byte's high bits give the length. For 0xC3 0xA9, 0xC3 >> 5 is 6, so n is 2; 0xC3 &
    // 0x1F is 3, and (3 << 6) | 0x29 is 0xE9. A stray continuation byte gives 0 and is refused, as
    // is a sequence cut off by the end of the text.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) {
      const uint8_t c = static_cast<uint8_t>(text[i + k]);
      if ((c >> 6) != 2) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    const int ch = UnicodeToCp437(cp);
    if (ch < 0) return false;
    out += static_cast<char>(ch);
    i += n;
  }
  return true;
}

Json ValueToJson(const FieldDescriptor& field, const std::string& shown) {
  if (shown.empty()) return nullptr;
  double number = 0;
  switch (field.kind) {
    case ValueKind::YesNo:
      return shown == "Yes" || shown == "Enable";
    case ValueKind::Id:
    case ValueKind::Number:
      // "Off" becomes the number 0, so it does not turn into text among numbers. Other text that
      // is not a plain number falls through and is exported as a string.
      if (shown == "Off") return 0;
      if (IsNumber(shown, number)) {
        // A whole value loses its decimals: "67.0" becomes 67, while "67.5" stays a floating-point
        // number.
        if (number == std::floor(number)) return static_cast<int64_t>(number);
        return number;
      }
      break;
    default:
      break;
  }
  return Cp437ToUtf8(shown);
}

bool JsonToTyped(const FieldDescriptor& field, const Json& value, std::string& typed, std::string& error) {
  typed.clear();
  if (value.is_null()) return true;
  // Leaving this switch by break means the JSON type does not suit the field; the second switch
  // then names the type that was expected. A null has already returned as an empty text, for any
  // kind of field.
  switch (field.kind) {
    case ValueKind::YesNo:
      if (!value.is_boolean()) break;
      typed = value.get<bool>() ? "Yes" : "No";
      return true;
    case ValueKind::Id:
    case ValueKind::Number:
      if (value.is_number_unsigned()) {
        typed = std::to_string(value.get<uint64_t>());
        return true;
      }
      if (value.is_number_float()) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value.get<double>());
        typed = text;
        return true;
      }
      if (value.is_number_integer()) {
        typed = std::to_string(value.get<int64_t>());  // negative: the field refuses it
        return true;
      }
      break;
    default:
      if (!value.is_string()) break;
      if (!Utf8ToCp437(value.get<std::string>(), typed)) {
        error = "has a character the radio's screens cannot show";
        return false;
      }
      return true;
  }
  switch (field.kind) {
    case ValueKind::YesNo:
      error = "expected true or false";
      break;
    case ValueKind::Id:
    case ValueKind::Number:
      error = "expected a number";
      break;
    default:
      error = "expected text";
      break;
  }
  error += ", not " + value.dump();
  return false;
}

bool TextToTyped(const FieldDescriptor& field, std::string_view value, std::string& typed, std::string& error) {
  if (field.kind == ValueKind::YesNo) {
    // Only these spellings are translated. Any other word goes on as it is, for the field to
    // accept or refuse.
    if (value == "true" || value == "yes" || value == "YES") value = "Yes";
    if (value == "false" || value == "no" || value == "NO") value = "No";
  }
  if (!Utf8ToCp437(value, typed)) {
    error = "has a character the radio's screens cannot show";
    return false;
  }
  return true;
}

}  // namespace rm
