/*
 * Converts between typed text and fixed-size byte fields; the destination's size sets the loop
 * bounds, so longer text is cut.
 */
#include "model/stored_text.h"

namespace rm {

std::string StoredText(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (uint8_t b : bytes) text += (b == 0x00 || b == 0xFF) ? ' ' : static_cast<char>(b);
  return text;
}

void StoreName(std::span<uint8_t> dest, std::string_view text) {
  for (size_t i = 0; i < dest.size(); ++i) dest[i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0x00;
}

void NormalizeGroupName(std::span<uint8_t> name) {
  for (uint8_t b : name)
    if (b != 0x00) return;
  for (uint8_t& b : name) b = 0xFF;
}

void StoreGroupName(std::span<uint8_t> name, std::string_view text) {
  StoreName(name, text);
  // Must follow StoreName: an empty text has just become four NULs, which this turns into 0xFF.
  NormalizeGroupName(name);
}

void StoreMessageLine(std::span<uint8_t> line, std::string_view text) {
  if (text.size() > line.size()) text = text.substr(0, line.size());
  // Only a full-width blank line counts. Three typed spaces stay three spaces, followed by 29
  // bytes of 0xFF.
  if (text.size() == line.size() && text.find_first_not_of(' ') == std::string_view::npos) {
    for (uint8_t& b : line) b = 0xFF;
    return;
  }
  for (size_t i = 0; i < line.size(); ++i) {
    uint8_t b = i < text.size() ? static_cast<uint8_t>(text[i]) : 0x00;
    line[i] = b == 0x00 ? 0xFF : b;
  }
}

}  // namespace rm
