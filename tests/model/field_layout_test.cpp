/*
 * Checks the field tables of the data blocks by walking every field of every layout instead of
 * naming them one by one. OwnedBits turns a table entry into a bit map, which serves both to find
 * overlaps and to tell which bits a write must leave alone. SampleValues supplies the numbers to
 * write. The last two tests compare the tables with the size constants and with a few sums worked
 * out by hand.
 */
#include "model/field_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/block_layouts.h"
#include "model/dtmf_block.h"
#include "model/general_block.h"
#include "model/system_block.h"
#include "model/tuning_block.h"

namespace rm::test {
namespace {

// The bits of a block a field owns, one flag per bit.
std::vector<bool> OwnedBits(const BlockLayout& block, const FieldLayout& f) {
  // Flag i stands for bit i % 8 of byte i / 8, so a field that crosses a byte boundary is still
  // one unbroken run. The field must lie inside the block, because this indexing is unchecked.
  std::vector<bool> bits(block.size * 8, false);
  // Width 0 marks a range of whole bytes, measured by length; otherwise width counts bits.
  if (f.width == 0) {
    for (size_t i = 0; i < f.length * 8u; ++i) bits[f.offset * 8u + i] = true;
  } else {
    // The bit number may exceed 7: offset 8 with bit 13 gives flag 77, which is byte 9 bit 5.
    for (int i = 0; i < f.width; ++i) bits[f.offset * 8u + f.bit + i] = true;
  }
  return bits;
}

std::vector<uint32_t> SampleValues(int width) {
  const uint32_t max = (1u << width) - 1u;
  // Up to 8 bits there are at most 256 values, so all are tried. Wider fields get the edges and
  // alternating patterns, masked so that each value fits.
  if (width <= 8) {
    std::vector<uint32_t> all;
    for (uint32_t v = 0; v <= max; ++v) all.push_back(v);
    return all;
  }
  return {0, 1, max, max - 1, max >> 1, 0x5555u & max, 0xAAAAu & max, 0x7FFFu & max};
}

TEST(FieldLayout, EveryFieldFitsItsBlockAndNoTwoOverlap) {
  for (const BlockLayout* block : layout::kAllLayouts) {
    std::vector<std::string> owner(block->size * 8);
    for (const FieldLayout& f : block->fields) {
      // This has to stop the test before OwnedBits indexes past the end of its flags.
      ASSERT_LE(f.offset + f.Span(), block->size) << block->name << ": " << f.name;
      ASSERT_TRUE(f.width == 0 ? f.length > 0 : f.width <= 16 && f.bit + f.width <= 24) << f.name;
      const std::vector<bool> bits = OwnedBits(*block, f);
      for (size_t i = 0; i < bits.size(); ++i) {
        if (!bits[i]) continue;
        // An expectation, not an assertion, so that one run reports every overlapping bit.
        EXPECT_TRUE(owner[i].empty()) << block->name << " bit " << i / 8 << "." << i % 8 << ": " << f.name << " and "
                                      << owner[i];
        owner[i] = f.name;
      }
    }
  }
}

TEST(FieldLayout, EachFieldTouchesOnlyItsBitsAndEveryValueRoundTrips) {
  for (const BlockLayout* block : layout::kAllLayouts) {
    for (const FieldLayout& f : block->fields) {
      // Byte ranges have no single number to write and read back.
      if (f.width == 0) continue;
      const std::vector<bool> owned = OwnedBits(*block, f);
      for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0xA5}, uint8_t{0x5A}}) {
        for (uint32_t value : SampleValues(f.width)) {
          std::vector<uint8_t> bytes(block->size, fill);
          SetField(bytes, f, value);
          ASSERT_EQ(GetField(bytes, f), value) << block->name << ": " << f.name << " fill " << int(fill);
          for (size_t i = 0; i < owned.size(); ++i) {
            // The round trip above has already judged the owned bits; the others must still match
            // the fill.
            if (owned[i]) continue;
            const bool before = (fill >> (i % 8)) & 1;
            const bool after = (bytes[i / 8] >> (i % 8)) & 1;
            ASSERT_EQ(before, after) << block->name << ": " << f.name << " changed bit " << i / 8 << "." << i % 8;
          }
        }
      }
    }
  }
}

TEST(FieldLayout, YesNoFollowsThePolarity) {
  for (const BlockLayout* block : layout::kAllLayouts) {
    for (const FieldLayout& f : block->fields) {
      if (f.width != 1) continue;
      for (bool yes : {true, false}) {
        std::vector<uint8_t> bytes(block->size, 0xA5);
        SetYes(bytes, f, yes);
        EXPECT_EQ(GetYes(bytes, f), yes) << f.name;
        // Reading the raw bit as well catches a polarity ignored by both SetYes and GetYes, which
        // would still agree with each other. With the inverted polarity, yes must be stored as 0.
        EXPECT_EQ(GetField(bytes, f), (yes == (f.polarity == Polarity::OneIsYes)) ? 1u : 0u) << f.name;
      }
    }
  }
}

TEST(FieldLayout, TablesHaveTheBlocksSizes) {
  EXPECT_EQ(layout::kGeneralBlock.size, kGeneralBlockSize);
  EXPECT_EQ(layout::kSystemBlock.size, kSystemBlockSize);
  EXPECT_EQ(layout::kDtmfBlock.size, kDtmfBlockSize);
  EXPECT_EQ(layout::kTuningBlock.size, kTuningBlockSize);
  EXPECT_EQ(layout::kTrunkingGroup.size, kTrunkingGroupSize);
  EXPECT_EQ(layout::kRepeater.size, kRepeaterSize);
  EXPECT_EQ(layout::kConventionalGroup.size, kConventionalGroupSize);
  EXPECT_EQ(layout::kTestChannel.size, kTestChannelSize);
  EXPECT_EQ(layout::kSysTable.offset + layout::kSysTable.length, kSystemBlockSize);
  EXPECT_EQ(layout::kTestChannels.offset, kTestChannelsOffset);
  EXPECT_EQ(layout::kTestChannels.length, kTestChannelSize * kTestChannelCount);
}

// A field several bytes into a word, and a record row of a table, by hand: the sums
// a property cannot check.
TEST(FieldLayout, WordBitsAndRecordRows) {
  uint8_t bytes[32] = {};
  SetYes(bytes, layout::kConvBusyLockout, false);  // word at 8, bit 13: byte 9 bit 5
  EXPECT_EQ(bytes[9], 0x20);
  // Row 2 of eight-byte records starting at 0x10: 0x10 + 2 * 8 = 0x20.
  const FieldLayout third = layout::kGrpDecodeId.At(2, 8, 0x10);
  EXPECT_EQ(third.offset, 0x20);
  // The field is 15 bits wide, so the top bit of byte 1 stays 0.
  SetField(bytes, layout::kRptReceiveChannel, 0x7FFF);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0x7F);
}

}  // namespace
}  // namespace rm::test
