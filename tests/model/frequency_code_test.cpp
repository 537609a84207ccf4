/*
 * Checks how frequency texts become channel numbers in the records and how they are read back. A
 * channel counts steps of 12.5 or 10 kHz up from 300 MHz; it takes the low 15 bits of a word, and
 * a flag elsewhere in the record tells which step applies. The tests store a text, look at the raw
 * record, and format it again. Later ones push every channel through both rasters, then cover the
 * band limits of the variants and the transmit offset, which builds on a stored receive frequency.
 */
#include "model/frequency_code.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "model/model_variant.h"
#include "model/number_text.h"

namespace rm {
namespace {

using Conv = std::array<uint8_t, 14>;
using Rep = std::array<uint8_t, 6>;

// Words are stored low byte first, whatever the byte order of the machine running the test.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

TEST(FrequencyCode, StoreChoosesRasterAndChannel) {
  struct Case {
    const char* text;
    uint16_t channel;
    bool step12k5;
    const char* readBack;
  };
  // 460.0125 MHz lies 160.0125 MHz above the base: 160.0125 / 0.0125 = 12801. For 460.0100 the 10
  // kHz raster fits, and 160.01 / 0.01 = 16001.
  const Case cases[] = {
      {"460.0125", 12801, true, "460.01250"},
      {"460.0100", 16001, false, "460.01000"},
      {"460.0000", 12800, true, "460.00000"},   // on both rasters: 12.5 kHz wins
      {"460.0130", 12801, true, "460.01250"},   // on neither: rounded down, smaller rest
      {"460.0110", 16001, false, "460.01000"},  // 10 kHz rest 1 kHz, 12.5 kHz rest 11
      {"460.0180", 12801, true, "460.01250"},   // 12.5 kHz rest 5.5 kHz, 10 kHz rest 8
      {"450", 12000, true, "450.00000"},
      {"327.01", 2701, false, "327.01000"},
      {"549.9875", 19999, true, "549.98750"},
      {"460.01250", 12801, true, "460.01250"},  // the editors' own nine-character text
  };
  for (const Case& c : cases) {
    Conv rec;
    rec.fill(0xFF);
    ASSERT_EQ(StoreFrequency(RecordKind::ConventionalGroup, rec, FrequencyWhich::Receive, c.text), kFrequencyStored)
        << c.text;
    FrequencyCode code = ReadFrequency(RecordKind::ConventionalGroup, rec, FrequencyWhich::Receive);
    EXPECT_EQ(code.channel, c.channel) << c.text;
    EXPECT_EQ(code.step12k5, c.step12k5) << c.text;
    // The text read back is rebuilt from the channel, so it shows the frequency actually stored,
    // always with five decimals, and not what was typed.
    EXPECT_EQ(FormatFrequency(RecordKind::ConventionalGroup, rec, FrequencyWhich::Receive), c.readBack) << c.text;
  }
}

TEST(FrequencyCode, StepFlagsAndBit15SitWhereEachRecordKindKeepsThem) {
  // Conventional: flags word at +8, rx bit 15, tx bit 14; repeater and test channel:
  // word at +4, rx bit 7, tx bit 6. Bit 15 of a frequency word is never touched.
  struct Case {
    RecordKind kind;
    FrequencyWhich which;
    size_t wordOffset;
    size_t flagWord;
    // Counted within the 16-bit word, so bit 15 lies in the second byte.
    int flagBit;
  };
  const Case cases[] = {
      {RecordKind::ConventionalGroup, FrequencyWhich::Receive, 0, 8, 15},
      {RecordKind::ConventionalGroup, FrequencyWhich::Transmit, 2, 8, 14},
      {RecordKind::Repeater, FrequencyWhich::Receive, 0, 4, 7},
      {RecordKind::Repeater, FrequencyWhich::Transmit, 2, 4, 6},
  };
  for (const Case& c : cases) {
    // Both fills are needed: a bit forced to 0 would go unnoticed on zeros, and a bit forced to 1
    // on ones.
    for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
      // Sized for the longest record here. For a repeater the span below covers only the first
      // part, and the bytes behind it must stay unchanged as well.
      std::array<uint8_t, 14> rec;
      rec.fill(fill);
      std::array<uint8_t, 14> before = rec;
      std::span<uint8_t> r(rec.data(), RecordSize(c.kind));
      ASSERT_EQ(StoreFrequency(c.kind, r, c.which, "460.0100"), kFrequencyStored);
      uint16_t w = Word(rec.data() + c.wordOffset);
      EXPECT_EQ(w & 0x7FFF, 16001);
      EXPECT_EQ(w & 0x8000, fill ? 0x8000 : 0);
      uint16_t flags = Word(rec.data() + c.flagWord);
      EXPECT_EQ((flags >> c.flagBit) & 1, 0) << "10 kHz flag";
      // Nothing else in the record changed.
      for (size_t i = 0; i < rec.size(); ++i) {
        // The two bytes of the frequency word were compared above, bit 15 included.
        if (i == c.wordOffset || i == c.wordOffset + 1) continue;
        // Only one bit of this byte may change. For a conventional receive flag, 8 + 15 / 8 gives
        // byte 9 and 15 % 8 gives bit 7.
        if (i == c.flagWord + size_t(c.flagBit / 8)) {
          uint8_t mask = static_cast<uint8_t>(1u << (c.flagBit % 8));
          EXPECT_EQ(rec[i] & ~mask, before[i] & ~mask) << i;
          continue;
        }
        EXPECT_EQ(rec[i], before[i]) << "byte " << i;
      }
      // The flag is 0 after the first store, so this second one must actively set it, not just
      // leave it.
      ASSERT_EQ(StoreFrequency(c.kind, r, c.which, "460.0125"), kFrequencyStored);
      EXPECT_EQ((Word(rec.data() + c.flagWord) >> c.flagBit) & 1, 1) << "12.5 kHz flag";
    }
  }
}

TEST(FrequencyCode, EmptyTextClearsAndSetsTheStepFlag) {
  Conv rec;
  rec.fill(0x00);  // bit 15 clear, both step flags 10 kHz
  ASSERT_EQ(StoreFrequency(RecordKind::ConventionalGroup, rec, FrequencyWhich::Transmit, ""), kFrequencyStored);
  // The blank marker is all fifteen channel bits set; bit 15 keeps the 0 it had.
  EXPECT_EQ(Word(rec.data() + 2), 0x7FFF);
  // Clearing also selects 12.5 kHz, but only for the transmit side: bit 14 is set while the
  // receive flag in bit 15 stays 0.
  EXPECT_EQ(Word(rec.data() + 8), 0x4000);
  EXPECT_EQ(FormatFrequency(RecordKind::ConventionalGroup, rec, FrequencyWhich::Transmit), "         ");
}

TEST(FrequencyCode, SpaceInFirstNineCharactersStoresNothing) {
  // In the last text the space is the ninth character, the final position that is checked.
  for (const char* text : {"460 0125", " 460.012", "46 ", "460.0125 "}) {
    Conv rec;
    rec.fill(0xAA);
    Conv before = rec;
    EXPECT_EQ(StoreFrequency(RecordKind::ConventionalGroup, rec, FrequencyWhich::Receive, text), kFrequencyHasSpace)
        << text;
    EXPECT_EQ(rec, before) << text;
  }
  // A space after the ninth character is not looked at.
  Conv rec;
  rec.fill(0xFF);
  EXPECT_EQ(StoreFrequency(RecordKind::ConventionalGroup, rec, FrequencyWhich::Receive, "460.01250 "),
            kFrequencyStored);
}

TEST(FrequencyCode, TestChannelAcceptsOnly12k5Raster) {
  Rep rec = {0x34, 0x12, 0x78, 0x56, 0x00, 0x00};
  Rep before = rec;
  // This frequency needs the 10 kHz raster, which a test channel refuses. The refusal comes before
  // any write, so neither the word nor the flag changes.
  EXPECT_EQ(StoreFrequency(RecordKind::TestChannel, rec, FrequencyWhich::Receive, "460.0100"), kFrequencyRasterRefused);
  EXPECT_EQ(rec, before);
  EXPECT_EQ(StoreFrequency(RecordKind::TestChannel, rec, FrequencyWhich::Transmit, "465.0125"), kFrequencyStored);
  // 165.0125 MHz / 12.5 kHz = 13201.
  EXPECT_EQ(Word(rec.data() + 2), 13201);
  EXPECT_EQ(rec[4], 0x40);  // tx flag set, rx flag untouched
}

TEST(FrequencyCode, FormatUsesTheRecordsRaster) {
  EXPECT_EQ(FrequencyText({0, true}), "300.00000");
  // The highest channel is 32766, one below the blank marker: 300 + 32766 * 0.0125 = 709.575 MHz,
  // or 627.66 MHz in 10 kHz steps.
  EXPECT_EQ(FrequencyText({kMaxChannel, true}), "709.57500");
  EXPECT_EQ(FrequencyText({kMaxChannel, false}), "627.66000");
  EXPECT_EQ(FrequencyText({kBlankChannel, true}), "         ");
  Rep rec = {0x01, 0xB2, 0xFF, 0xFF, 0x80, 0x00};  // rx 0x3201 with bit 15 set, 12.5 kHz
  EXPECT_EQ(FormatFrequency(RecordKind::Repeater, rec, FrequencyWhich::Receive), "460.01250");
  // The transmit word is 0xFFFF, which counts as blank because bit 15 is ignored.
  EXPECT_EQ(FormatFrequency(RecordKind::Repeater, rec, FrequencyWhich::Transmit), "         ");
}

TEST(FrequencyCode, UnclampedTextsCannotOverflowTheChannel) {
  // The editors clamp first; a direct call must still not reach the blank marker,
  // bit 15, or undefined conversions.
  EXPECT_EQ(ParseFrequencyText("100").channel, 0);
  EXPECT_EQ(ParseFrequencyText("999999999").channel, kMaxChannel);
  EXPECT_EQ(ParseFrequencyText("712.0").channel, kMaxChannel);
  // Parsing alone turns empty text into channel 0. The blank marker for an empty entry comes from
  // StoreFrequency.
  EXPECT_EQ(ParseFrequencyText("").channel, 0);
}

// Every channel number on both rasters: the text the program shows must store back as
// the same frequency, on the same raster unless the frequency also lies on the 12.5 kHz
// one; and within each variant's band ClampToBand must leave the text alone while
// outside it the text becomes the nearer edge.
TEST(FrequencyCode, EveryChannelRoundTripsOnBothRasters) {
  // With tens of thousands of codes, failures are counted and only the first is kept, so that one
  // mistake doesn't flood the output.
  int failures = 0;
  std::string first;
  auto fail = [&](const std::string& what) {
    if (failures++ == 0) first = what;
  };
  for (bool step12k5 : {true, false}) {
    for (uint32_t n = 0; n <= kMaxChannel; ++n) {
      FrequencyCode code{static_cast<uint16_t>(n), step12k5};
      std::string text = FrequencyText(code);
      FrequencyCode back = ParseFrequencyText(text);
      FrequencyCode want = code;
      // Five 10 kHz steps equal four 12.5 kHz steps, so every fifth channel lies on both rasters
      // and comes back as 12.5 kHz: 16000 becomes 12800. The text is the same either way.
      if (!step12k5 && n % 5 == 0) want = {static_cast<uint16_t>(n / 5 * 4), true};
      if (!(back == want)) fail("parse " + text);
      if (FrequencyText(back) != text) fail("text " + text);
      double mhz = FrequencyMHz(code);
      for (int v = 0; v < kVariantCount; ++v) {
        const ModelVariantInfo& info = VariantInfo(v);
        std::string clamped = text;
        bool changed = ClampToBand(clamped, v);
        // Both limits belong to the band.
        bool inside = mhz >= info.lowerMHz && mhz <= info.upperMHz;
        // The flag must be the exact opposite of inside, so equality is the failure.
        if (changed == inside) fail("clamp flag " + text);
        if (inside && clamped != text) fail("clamp text " + text);
        // For a frequency inside the band this edge has no meaning; the next line uses it only
        // when outside.
        std::string edge = FormatFixed(mhz < info.lowerMHz ? info.lowerMHz : info.upperMHz, 9, 5);
        if (!inside && clamped != edge) fail("clamp edge " + text);
      }
    }
  }
  EXPECT_EQ(failures, 0) << "first failure: " << first;
}

}  // namespace
}  // namespace rm

namespace rm {
namespace {

TEST(FrequencyCode, ClampToBandHoldsToTheVariantsLimits) {
  struct Case {
    ModelVariant variant;
    const char* text;
    const char* result;
    bool changed;
  };
  const Case cases[] = {
      {kVariantF1, "449", "450.00000", true},
      {kVariantF1, "471.5", "470.00000", true},
      {kVariantF1, "450", "450.00000", false},  // both limits included
      {kVariantF1, "470", "470.00000", false},
      {kVariantF1, "  460.0125", "460.01250", false},  // leading spaces skipped
      {kVariantF1, "460.013", "460.01300", false},     // not put on a raster here
      {kVariantF2, "469.9999", "470.00000", true},
      {kVariantF3, "520.1", "520.00000", true},
      {kVariantF4, "430.0001", "430.00000", true},
      {kVariantF4, "399", "400.00000", true},
      {kVariantSp, "327", "327.00000", false},
      {kVariantSp, "326.99", "327.00000", true},
      {kVariantSp, "550", "550.00000", false},
      {kVariantSp, "551", "550.00000", true},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // The result says whether the frequency was moved, not whether the text changed: "450" is
    // rewritten as "450.00000" and still returns false.
    EXPECT_EQ(ClampToBand(text, c.variant), c.changed) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
  }
  // Nine characters and the terminator fill this buffer exactly.
  char buf[10] = "449";
  EXPECT_TRUE(ClampToBand(buf, sizeof buf, kVariantF1));
  EXPECT_STREQ(buf, "450.00000");
}

// The sum is held to the variant's band before it is stored: under F1, 468 + 5 = 473 MHz becomes
// 470 and is reported as clamped.
TEST(FrequencyCode, AddTxOffsetDerivesTransmitFromReceive) {
  struct Case {
    RecordKind kind;
    const char* rx;
    TxOffset offset;
    const char* tx;
    bool clamped;
  };
  const Case cases[] = {
      {RecordKind::ConventionalGroup, "460.0125", TxOffset::Plus5MHz, "465.01250", false},
      {RecordKind::ConventionalGroup, "460.0125", TxOffset::Plus3MHz, "463.01250", false},
      {RecordKind::ConventionalGroup, "468.0", TxOffset::Plus5MHz, "470.00000", true},
      {RecordKind::ConventionalGroup, "460.01", TxOffset::Plus5MHz, "465.01000", false},
      {RecordKind::Repeater, "466.5", TxOffset::Plus3MHz, "469.50000", false},
      {RecordKind::TestChannel, "460.0125", TxOffset::Plus5MHz, "465.01250", false},
      {RecordKind::TestChannel, "468.0", TxOffset::Plus5MHz, "470.00000", true},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 14> rec;
    rec.fill(0xFF);
    std::span<uint8_t> r(rec.data(), RecordSize(c.kind));
    ASSERT_EQ(StoreFrequency(c.kind, r, FrequencyWhich::Receive, c.rx), kFrequencyStored);
    TxOffsetResult result = AddTxOffset(c.kind, r, c.offset, kVariantF1);
    EXPECT_TRUE(result.applied);
    EXPECT_EQ(result.clamped, c.clamped) << c.rx;
    EXPECT_EQ(result.stored, kFrequencyStored);
    EXPECT_EQ(FormatFrequency(c.kind, r, FrequencyWhich::Transmit), c.tx) << c.rx;
    // The receive side must be unchanged. Its expected text goes through parse and format because
    // inputs such as "468.0" are shorter than the stored form.
    EXPECT_EQ(FormatFrequency(c.kind, r, FrequencyWhich::Receive), FrequencyText(ParseFrequencyText(c.rx)));
  }
  // Without a receive frequency nothing happens.
  Rep rec;
  rec.fill(0xFF);
  Rep before = rec;
  // A blank receive word can't serve as a base, so the record is left alone and applied tells the
  // caller.
  EXPECT_FALSE(AddTxOffset(RecordKind::Repeater, rec, TxOffset::Plus5MHz, kVariantF1).applied);
  EXPECT_EQ(rec, before);
}

}  // namespace
}  // namespace rm
