// Checks that a one-bit accessor pair works on exactly one bit, with the right polarity,
// leaving every other byte and bit of the block alone.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace rm::test {

struct BitField {
  std::string name;
  size_t offset;   // byte offset within the bytes handed to get/set
  int bit;         // bit within that byte
  bool trueIsOne;  // the stored bit for a `true` value
  std::function<bool(std::span<uint8_t>)> get;
  std::function<void(std::span<uint8_t>, bool)> set;
};

inline void ExpectBitFields(size_t size, const std::vector<BitField>& fields) {
  for (const BitField& f : fields) {
    for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0xA5}}) {
      for (bool value : {true, false}) {
        std::vector<uint8_t> bytes(size, fill);
        std::vector<uint8_t> expected = bytes;
        uint8_t mask = static_cast<uint8_t>(1u << f.bit);
        bool one = value == f.trueIsOne;
        expected[f.offset] = static_cast<uint8_t>(one ? (expected[f.offset] | mask) : (expected[f.offset] & ~mask));
        f.set(bytes, value);
        EXPECT_EQ(bytes, expected) << f.name << " set " << value << " on fill " << int(fill);
        EXPECT_EQ(f.get(bytes), value) << f.name << " on fill " << int(fill);
      }
    }
  }
}

}  // namespace rm::test
