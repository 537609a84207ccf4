/*
 * Checks digit packing and the 128-byte DTMF block against hand-written bytes, so a wrong nibble
 * order, offset or bit shows up as a byte mismatch. The DtmfDigits tests call the pack and unpack
 * functions directly on small arrays. The DtmfBlock tests fill a buffer, wrap it through View and
 * compare what the setters left in it. Each test builds its own buffers, so their order doesn't
 * matter.
 */
#include "model/dtmf_block.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tests/model/field_check.h"

namespace rm {
namespace {

using test::BitField;
using test::ExpectBitFields;

// The span's own length is not consulted, so b must hold at least 128 bytes.
DtmfBlockView View(std::span<uint8_t> b) { return DtmfBlockView(DtmfBytes(b.data(), 128)); }

// Digits go in low nibble first, so "12" becomes 0x21. Decode codes have their own digit values: D
// is 0, the digit 0 is 0xA, and C is 0xF, the same as the filler.
TEST(DtmfDigits, DecodeCodesPackBothWays) {
  struct Case {
    const char* text;
    uint8_t length;
    std::array<uint8_t, 4> bytes;
  };
  const Case cases[] = {
      {"12", 2, {0x21, 0xFF, 0xFF, 0xFF}},      {"0*#D", 4, {0xBA, 0x0C, 0xFF, 0xFF}},
      {"1234567", 7, {0x21, 0x43, 0x65, 0xF7}},  // high half of byte 3 stays 0xF
      {"ABC", 3, {0xED, 0xFF, 0xFF, 0xFF}},     {"", kNoCode, {0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    uint8_t length = 0;
    // Starting from zeros proves that the packer itself writes the 0xF filler.
    std::array<uint8_t, 4> bytes = {0, 0, 0, 0};
    ASSERT_TRUE(PackDecodeCode(c.text, length, bytes)) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
    EXPECT_EQ(bytes, c.bytes) << c.text;
    EXPECT_EQ(UnpackDecodeCode(length, bytes), c.text);
  }
  uint8_t length = 0;
  std::array<uint8_t, 4> bytes = {0, 0, 0, 0};
  // Lower case is accepted but not kept, so the text reads back in capitals.
  ASSERT_TRUE(PackDecodeCode("abcd", length, bytes));
  EXPECT_EQ(UnpackDecodeCode(length, bytes), "ABCD");
}

TEST(DtmfDigits, FillerIsADigitOnlyInsideTheLength) {
  const std::array<uint8_t, 4> bytes = {0x21, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(UnpackDecodeCode(2, bytes), "12");
  // C and the filler are both 0xF, so only the length separates them: the third nibble is a C at
  // length 3 and padding at length 2.
  EXPECT_EQ(UnpackDecodeCode(3, bytes), "12C");
  EXPECT_EQ(UnpackDecodeCode(0xFF, bytes), "");
  // A code holds at most seven digits, so length 8 reads as empty, just as 0xFF does.
  EXPECT_EQ(UnpackDecodeCode(8, bytes), "");
  const std::array<uint8_t, 8> dial = {0xA1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(UnpackAutodial(3, dial), "1A*");
  EXPECT_EQ(UnpackAutodial(4, dial), "1A*#");
  EXPECT_EQ(UnpackAutodial(17, dial), "");
}

TEST(DtmfDigits, RefusedTextsWriteNothing) {
  // One text for each reason to refuse: a space, an eighth digit, a letter past D and a foreign
  // character. The odd starting values would reveal a partial write.
  for (const char* text : {"1 2", "12345678", "E", "1-2"}) {
    uint8_t length = 5;
    std::array<uint8_t, 4> bytes = {1, 2, 3, 4};
    EXPECT_FALSE(PackDecodeCode(text, length, bytes)) << text;
    EXPECT_EQ(length, 5);
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{1, 2, 3, 4}));
  }
  uint8_t length = 5;
  std::array<uint8_t, 8> dial = {};
  EXPECT_FALSE(PackAutodial("12345678901234567", length, dial));
  EXPECT_EQ(length, 5);
}

TEST(DtmfDigits, AutodialPacksBothWays) {
  uint8_t length = 0;
  std::array<uint8_t, 8> dial = {};
  ASSERT_TRUE(PackAutodial("1A*", length, dial));
  EXPECT_EQ(length, 3);
  EXPECT_EQ(dial, (std::array<uint8_t, 8>{0xA1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  // Autodial uses plain hexadecimal values for 0 to D, then * as 0xE and # as 0xF. Sixteen digits
  // fill all eight bytes and leave no room for filler.
  ASSERT_TRUE(PackAutodial("0123456789ABCD*#", length, dial));
  EXPECT_EQ(length, 16);
  EXPECT_EQ(dial, (std::array<uint8_t, 8>{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE}));
  EXPECT_EQ(UnpackAutodial(length, dial), "0123456789ABCD*#");
  // Every decode digit survives a round trip too.
  std::array<uint8_t, 4> code = {};
  // A code holds seven digits, so the sixteen are split 7 + 7 + 2.
  for (const char* text : {"1234567", "890*#AB", "CD"}) {
    ASSERT_TRUE(PackDecodeCode(text, length, code));
    EXPECT_EQ(UnpackDecodeCode(length, code), text);
  }
}

TEST(DtmfBlock, CodesAndMemoriesSitAtTheirOffsets) {
  std::array<uint8_t, 128> b;
  b.fill(0xFF);
  DtmfBlockView v = View(b);
  EXPECT_FALSE(v.CodesExist());
  ASSERT_TRUE(v.SetCodeText(DecodeCode::Secondary, "12"));
  EXPECT_EQ(b[0x04], 2);
  EXPECT_EQ(b[0x0A], 0x21);
  EXPECT_TRUE(v.CodesExist());
  EXPECT_EQ(v.CodeText(DecodeCode::Secondary), "12");
  EXPECT_EQ(v.CodeText(DecodeCode::Primary), "");
  ASSERT_TRUE(v.SetCodeText(DecodeCode::Dbd, "9"));
  EXPECT_EQ(b[0x05], 1);
  EXPECT_EQ(b[0x0E], 0xF9);
  ASSERT_TRUE(v.SetAutodialText(8, "5"));
  // Each memory has one length byte from 0x1B on and eight digit bytes from 0x28 on, so memory 8
  // has its digits at 0x28 + 8 * 8.
  EXPECT_EQ(b[0x1B + 8], 1);
  EXPECT_EQ(b[0x28 + 64], 0xF5);
  EXPECT_EQ(v.AutodialText(8), "5");
  ASSERT_TRUE(v.SetCodeText(DecodeCode::Secondary, ""));
  EXPECT_EQ(b[0x04], 0xFF);
  // The Dbd code "9" is still stored here, so CodesExist does not count it.
  EXPECT_FALSE(v.CodesExist());
}

TEST(DtmfBlock, BitsUseTheirOwnPlaces) {
  std::vector<BitField> fields = {
      {"DbdResponseTxInhibitOnly", 0x00, 2, true, [](auto b) { return View(b).DbdResponseTxInhibitOnly(); },
       [](auto b, bool v) { View(b).SetDbdResponseTxInhibitOnly(v); }},
      {"AutoReset", 0x00, 3, false, [](auto b) { return View(b).AutoReset(); },
       [](auto b, bool v) { View(b).SetAutoReset(v); }},
      {"ManualDial", 0x14, 0, true, [](auto b) { return View(b).ManualDial(); },
       [](auto b, bool v) { View(b).SetManualDial(v); }},
      {"Autodial", 0x14, 1, true, [](auto b) { return View(b).Autodial(); },
       [](auto b, bool v) { View(b).SetAutodial(v); }},
      {"Key12", 0x15, 0, true, [](auto b) { return View(b).Key12(); }, [](auto b, bool v) { View(b).SetKey12(v); }},
      {"Sidetone", 0x15, 1, true, [](auto b) { return View(b).Sidetone(); },
       [](auto b, bool v) { View(b).SetSidetone(v); }},
      {"MemoryWrite", 0x15, 2, true, [](auto b) { return View(b).MemoryWrite(); },
       [](auto b, bool v) { View(b).SetMemoryWrite(v); }},
  };
  ExpectBitFields(128, fields);
  // The responses are written to both of their bits and read from the lower one.
  std::array<uint8_t, 128> b;
  b.fill(0x00);
  // These setters change two bits at once, which ExpectBitFields would reject, so they are checked
  // by hand: primary owns bits 4 and 5, secondary bits 6 and 7.
  View(b).SetPrimaryResponseAlert(true);
  EXPECT_EQ(b[0], 0x30);
  View(b).SetSecondaryResponseAlert(true);
  EXPECT_EQ(b[0], 0xF0);
  View(b).SetPrimaryResponseAlert(false);
  EXPECT_EQ(b[0], 0xC0);
  b[0] = 0x10;  // odd data: only bit 4 set
  EXPECT_TRUE(View(b).PrimaryResponseAlert());
  b[0] = 0x80;
  EXPECT_FALSE(View(b).SecondaryResponseAlert());
}

TEST(DtmfBlock, DigitTimes) {
  std::array<uint8_t, 128> b;
  b.fill(0xFF);
  View(b).SetDigitTime(11);
  EXPECT_EQ(b[0x16], 11);
  EXPECT_EQ(b[0x17], 11);
  EXPECT_EQ(DigitTimeDps(27), 6);
  EXPECT_EQ(DigitTimeDps(11), 15);
  EXPECT_EQ(DigitTimeDps(0xFF), 0);
  EXPECT_EQ(DigitDelayMs(30), 1000);
  EXPECT_EQ(DigitDelayMs(7), 0);
  EXPECT_EQ(StepDigitTimeCode(11, true), 27);  // 15 dps -> 6 dps
  EXPECT_EQ(StepDigitTimeCode(27, false), 11);
  // Stepping up means faster digits and therefore a smaller code; past the fastest, 11, it wraps
  // to the slowest, 27.
  EXPECT_EQ(StepDigitTimeCode(20, true), 16);
  EXPECT_EQ(StepDigitDelayCode(30, true), 0);
  EXPECT_EQ(StepDigitDelayCode(0, false), 30);
  // An unset delay steps to 0 in either direction.
  EXPECT_EQ(StepDigitDelayCode(0xFF, true), 0);
  EXPECT_EQ(StepDigitDelayCode(0xFF, false), 0);
  EXPECT_EQ(StepDigitTimeCode(12, false), 27);
}

}  // namespace
}  // namespace rm
