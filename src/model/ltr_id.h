// LTR IDs: one byte, 1..250; 0xFF means none. Used for group encode/decode IDs, fixed IDs
// and block ID ranges of a trunking system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rm {

constexpr uint8_t kNoId = 0xFF;
constexpr uint8_t kMinId = 1;
constexpr uint8_t kMaxId = 250;

// "%3d", or three spaces for kNoId.
std::string IdText(uint8_t id);

struct IdResult {
  uint8_t id = kMinId;
  bool clamped = false;  // the value was held to 1 or 250: the caller beeps twice
};

// Standard integer conversion of the text (empty gives 0), held to 1..250. The caller
// decides beforehand whether an empty field means kNoId.
IdResult StoreId(std::string_view text);

}  // namespace rm
