/*
 * Pins down how IDs, power steps, yes/no options, stored names and decimal numbers turn into text
 * or bytes and back. The tests share no state and can run in any order. Number, ID and option
 * checks pass literals to free functions and compare the returned values, while the stored-text
 * checks hand over fixed-size byte arrays that the functions fill in place.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "model/ltr_id.h"
#include "model/number_text.h"
#include "model/small_values.h"
#include "model/stored_text.h"

namespace rm {
namespace {

TEST(LtrId, StoreIdHoldsTo1To250) {
  struct Case {
    const char* text;
    uint8_t id;
    bool clamped;
  };
  // Out-of-range input is pulled to the nearest end and flagged: "0" gives 1 and "251" gives 250.
  // An empty text acts like "0", and 99999999999, too big for 32 bits, must still end at 250 and
  // not wrap.
  const Case cases[] = {{"12", 12, false},  {"1", 1, false},    {"250", 250, false},
                        {"  7", 7, false},  {"0", 1, true},     {"", 1, true},
                        {"300", 250, true}, {"251", 250, true}, {"99999999999", 250, true}};
  for (const Case& c : cases) {
    IdResult r = StoreId(c.text);
    EXPECT_EQ(r.id, c.id) << c.text;
    EXPECT_EQ(r.clamped, c.clamped) << c.text;
  }
  EXPECT_EQ(IdText(kNoId), "   ");
  EXPECT_EQ(IdText(5), "  5");
  EXPECT_EQ(IdText(250), "250");
}

TEST(SmallValues, PowerReadsAndSteps) {
  EXPECT_STREQ(PowerText(3), "Hi ");
  EXPECT_STREQ(PowerText(2), "Med");
  EXPECT_STREQ(PowerText(1), "Low");
  EXPECT_STREQ(PowerText(0), "Low");
  // Space on "Hi " gives "Med", on "Low" gives "Hi "; Shift+Space on "Hi " gives "Low",
  // on "Low" gives "Med". A stored 0 counts as Low.
  EXPECT_EQ(PowerStepDown(kPowerHi), kPowerMed);
  EXPECT_EQ(PowerStepDown(kPowerMed), kPowerLow);
  EXPECT_EQ(PowerStepDown(kPowerLow), kPowerHi);
  EXPECT_EQ(PowerStepDown(0), kPowerHi);
  EXPECT_EQ(PowerStepUp(kPowerHi), kPowerLow);
  EXPECT_EQ(PowerStepUp(kPowerLow), kPowerMed);
  EXPECT_EQ(PowerStepUp(0), kPowerMed);
  EXPECT_EQ(PowerStepUp(kPowerMed), kPowerHi);
}

TEST(SmallValues, OptionSignallingAndYesNoTexts) {
  EXPECT_STREQ(OptionSignallingText(2), "Yes");
  EXPECT_STREQ(OptionSignallingText(3), "No ");
  EXPECT_EQ(OptionSignallingToggled(2), 3);
  EXPECT_EQ(OptionSignallingToggled(3), 2);
  // A stored 0 is neither 2 nor 3, yet it toggles to 2 just as 3 does.
  EXPECT_EQ(OptionSignallingToggled(0), 2);
  EXPECT_STREQ(YesNoText(true), "Yes");
  EXPECT_STREQ(YesNoText(false), "No ");
}

TEST(StoredText, NamesArePaddedWithNulAndEmptyGroupNamesBecomeFF) {
  std::array<uint8_t, 4> name;
  // The 0x55 fill makes the padding visible: the two zeros after "AB" can only come from the call.
  name.fill(0x55);
  StoreGroupName(name, "AB");
  EXPECT_EQ(name, (std::array<uint8_t, 4>{'A', 'B', 0, 0}));
  StoreGroupName(name, "");
  EXPECT_EQ(name, (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
  std::array<uint8_t, 4> nul = {0, 0, 0, 0};
  NormalizeGroupName(nul);
  EXPECT_EQ(nul, (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
  // A whole edit buffer is stored byte for byte, 0xFF bytes included.
  std::array<uint8_t, 8> system;
  const char buffer[8] = {'N', 'E', 'T', '\0', '\xFF', '\xFF', '\xFF', '\xFF'};
  // The length 8 is needed because a view built from the bare pointer would end at the NUL after
  // "NET" and lose the 0xFF bytes.
  StoreName(system, std::string_view(buffer, 8));
  EXPECT_EQ(system, (std::array<uint8_t, 8>{'N', 'E', 'T', 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  // Both filler values, 0x00 and 0xFF, read as a space, so four bytes always give four characters
  // here.
  const uint8_t shown[] = {'A', 0x00, 0xFF, 'B'};
  EXPECT_EQ(StoredText(shown), "A  B");
}

TEST(StoredText, MessageLines) {
  std::array<uint8_t, 32> line;
  StoreMessageLine(line, "HELLO");
  EXPECT_EQ(std::string(line.begin(), line.begin() + 5), "HELLO");
  // Message lines are padded with 0xFF, unlike names, which are padded with NUL.
  for (size_t i = 5; i < 32; ++i) EXPECT_EQ(line[i], 0xFF) << i;
  // Storing the stored bytes again (passing over the line) keeps them.
  std::array<uint8_t, 32> again;
  StoreMessageLine(again, std::string_view(reinterpret_cast<const char*>(line.data()), 32));
  EXPECT_EQ(again, line);

  std::array<uint8_t, 32> ff;
  ff.fill(0xFF);
  StoreMessageLine(line, std::string(32, ' '));
  EXPECT_EQ(line, ff);
  StoreMessageLine(line, "");
  EXPECT_EQ(line, ff);
  StoreMessageLine(line, std::string(31, ' '));  // not exactly 32 spaces
  EXPECT_EQ(line[30], ' ');
  EXPECT_EQ(line[31], 0xFF);
  // A line with inner NULs: each NUL becomes 0xFF, the rest is kept.
  StoreMessageLine(line, std::string_view("A\0B", 3));
  EXPECT_EQ(line[0], 'A');
  EXPECT_EQ(line[1], 0xFF);
  EXPECT_EQ(line[2], 'B');
}

TEST(NumberText, ConversionsBehaveLikeTheCLibraryWithoutLocale) {
  EXPECT_DOUBLE_EQ(ParseDecimalPrefix("  460.0125xyz"), 460.0125);
  EXPECT_DOUBLE_EQ(ParseDecimalPrefix("4.6e2"), 460.0);
  // An exponent mark without digits is not part of the number, so parsing stops after 46.
  EXPECT_DOUBLE_EQ(ParseDecimalPrefix("46e"), 46.0);
  EXPECT_DOUBLE_EQ(ParseDecimalPrefix(".5"), 0.5);
  EXPECT_DOUBLE_EQ(ParseDecimalPrefix("-3"), -3.0);
  // The C function strtod would read "inf" as infinity and "0x10" as 16; here both give 0.
  EXPECT_DOUBLE_EQ(ParseDecimalPrefix("inf"), 0.0);
  EXPECT_DOUBLE_EQ(ParseDecimalPrefix("0x10"), 0.0);
  // The literal is split so that the 3 does not join the octal escape before it. The view holds 1,
  // 2, NUL, 3, and parsing stops at the NUL.
  EXPECT_DOUBLE_EQ(ParseDecimalPrefix(std::string_view("12\0"
                                                       "3",
                                                       4)),
                   12.0);
  EXPECT_DOUBLE_EQ(ParseDecimalPrefix("."), 0.0);
  EXPECT_EQ(ParseIntegerPrefix(" 42abc"), 42);
  EXPECT_EQ(ParseIntegerPrefix("x"), 0);
  EXPECT_EQ(FormatFixed(460.0125, 9, 5), "460.01250");
  EXPECT_EQ(FormatFixed(6.7, 5, 1), "  6.7");
  EXPECT_EQ(FormatFixed(67.0, 5, 1), " 67.0");
}

}  // namespace
}  // namespace rm
