/*
 * Converts one-byte IDs to three-character text and typed text back to an ID within the valid
 * range.
 */
#include "model/ltr_id.h"

#include <cstdio>

#include "model/number_text.h"

namespace rm {

std::string IdText(uint8_t id) {
  if (id == kNoId) return "   ";
  char buf[8];
  std::snprintf(buf, sizeof buf, "%3d", id);
  return buf;
}

IdResult StoreId(std::string_view text) {
  // The value stays a long until the range tests, so 256 becomes 250 instead of wrapping to 0.
  long value = ParseIntegerPrefix(text);
  IdResult result;
  if (value < kMinId) {
    result.id = kMinId;
    result.clamped = true;
  } else if (value > kMaxId) {
    result.id = kMaxId;
    result.clamped = true;
  } else {
    result.id = static_cast<uint8_t>(value);
  }
  return result;
}

}  // namespace rm
