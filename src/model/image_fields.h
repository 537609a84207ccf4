// Every named field of a whole radio image, found by walking the block layouts: the
// general, DTMF and tuning blocks, the ten test channels, and each of the 16 systems with
// the records of its table in the layout of that system's format (a system that is not
// used has no records). Export, import and diff all walk this one list; what it leaves
// out are the bits no field names, which UnnamedBits gives.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/block_layouts.h"
#include "model/radio_model.h"

namespace rm {

enum class FieldPlace : uint8_t {
  General,
  Dtmf,
  Tuning,
  TestChannel,        // record = test channel 0..9
  System,             // system = 0..15
  TrunkingGroup,      // system, record = group 0..9
  Repeater,           // system, record = repeater 0..19
  ConventionalGroup,  // system, record = group 0..9
};

struct ImageField {
  FieldPlace place;
  int system;          // -1 outside the systems
  int record;          // -1 outside the records
  FieldLayout layout;  // offset within the image
};

// The format of system s as the image holds it (kFormatNotUsed, ...).
int ImageSystemFormat(std::span<const uint8_t> image, int s);

// In image order within each block; no two fields share a bit.
std::vector<ImageField> ImageFields(std::span<const uint8_t> image);

// For each image byte, the bits that none of fields covers.
std::array<uint8_t, kImageSize> UnnamedBits(const std::vector<ImageField>& fields);

}  // namespace rm
