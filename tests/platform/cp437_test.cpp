/*
 * Checks the conversions between code page 437 bytes, Unicode code points and UTF-8 against known
 * pairs, then sweeps the byte range for what spot checks would miss: distinct characters, a
 * lossless way back and a width of one column.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

namespace rm {
namespace {

TEST(Cp437, SpotChecks) {
  const struct {
    uint8_t ch;
    char32_t cp;
  } cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x02, U'☻'}, {0x03, U'♥'}, {0x0F, U'☼'},      {0x10, U'►'}, {0x18, U'↑'},
      {0x19, U'↓'}, {0x1A, U'→'}, {0x1B, U'←'}, {0x1F, U'▼'}, {0x20, U' '},      {'A', U'A'},  {0x7E, U'~'},
      {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x81, U'ü'}, {0x9B, U'¢'}, {0xB0, U'░'},      {0xB3, U'│'}, {0xBA, U'║'},
      {0xBB, U'╗'}, {0xBC, U'╝'}, {0xC4, U'─'}, {0xC8, U'╚'}, {0xC9, U'╔'},      {0xCD, U'═'}, {0xDB, U'█'},
      {0xE1, U'ß'}, {0xE3, U'π'}, {0xF8, U'°'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(Cp437ToUnicode(c.ch)), static_cast<uint32_t>(c.cp)) << std::hex << int(c.ch);
  }
}

TEST(Cp437, UpperHalfRoundTripsAndIsDistinct) {
  std::set<char32_t> seen;
  for (int i = 1; i < 256; ++i) seen.insert(Cp437ToUnicode(static_cast<uint8_t>(i)));
  EXPECT_EQ(seen.size(), 255u);  // only 0x00 shares its blank with 0x20
  for (int i = 0x80; i < 256; ++i) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(i))), i);
  }
  // -1 lies outside the byte range, so a character the page lacks cannot be mistaken for a code
  // such as 0xFF.
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
}

TEST(Cp437, EveryGlyphIsOneColumn) {
  // wcwidth follows LC_CTYPE, so the box drawing characters need a UTF-8 locale to have a width.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(i)))), 1) << std::hex << i;
  }
  // The locale belongs to the whole process, so it is put back for later tests.
  std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437, Utf8Encoding) {
  const struct {
    char32_t cp;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {U'é', "\xc3\xa9"},
      {U'╔', "\xe2\x95\x94"},
      {U'\U0001F600', "\xf0\x9f\x98\x80"},
      {0xD800, "\xef\xbf\xbd"},
      {0x110000, "\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    char buf[4];
    // U+1F600 fills all four bytes and leaves no room for a terminator, so the returned length
    // bounds the string.
    EXPECT_EQ(std::string(buf, EncodeUtf8(c.cp, buf)), c.bytes);
  }
}

}  // namespace
}  // namespace rm
