/*
 * Checks the conversion between 16-bit tone words and the texts a user sees or types, in both
 * directions. Tests place a word in a 14-byte group and read it with FormatTone, or store a text
 * with StoreTone and inspect the word, the status and the text, which the call may change. The
 * decode word sits at byte 4 and the encode word at byte 6, and they treat bit 15 differently: an
 * encode store writes it, a decode store keeps what was there.
 */
#include "model/tone_code.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace rm {
namespace {

using Group = std::array<uint8_t, 14>;

// Words lie low byte first, so 0xC29E is stored as 0x9E, 0xC2.
uint16_t Word(const Group& g, size_t at) { return static_cast<uint16_t>(g[at] | (g[at + 1] << 8)); }
void SetWord(Group& g, size_t at, uint16_t w) {
  g[at] = static_cast<uint8_t>(w);
  g[at + 1] = static_cast<uint8_t>(w >> 8);
}

TEST(ToneCode, WordsReadAsFiveCharacterTexts) {
  struct Case {
    ToneWord word;
    const char* text;
  };
  // An SG word is 0xC000 plus the frequency in tenths of a hertz: 0xC29E is 0xC000 + 670, or 67.0.
  // A DSG word starts from 0xE000 and shows as D, three octal digits and N or I.
  const Case cases[] = {
      {0xFFFF, "     "},        {0x7FFF, "     "},
      {0xC29E, " 67.0"},        {0xC000 + 2503, "250.3"},
      {0xC000 + 3000, "300.0"}, {0xEC81, "D023N"},
      {0xE37E, "D023I"},        {static_cast<ToneWord>(DsgWord(7, 5, 4, false)), "D754N"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToneText(c.word), c.text) << std::hex << c.word;
}

TEST(ToneCode, DecodeWordIsClassifiedWithBit15Set) {
  Group g;
  g.fill(0xFF);
  // Setting bit 15 on reading turns 0x429E into 0xC29E, which is 67.0 Hz; likewise 0x6C81 below
  // reads as 0xEC81.
  SetWord(g, 4, 0x429E);  // bit 15 clear
  SetWord(g, 6, 0x7FFF);  // an encode word 0x7FFF also reads as no tone
  EXPECT_EQ(FormatTone(g, ToneWhich::Decode), " 67.0");
  EXPECT_EQ(FormatTone(g, ToneWhich::Encode), "     ");
  SetWord(g, 4, 0x6C81);
  EXPECT_EQ(FormatTone(g, ToneWhich::Decode), "D023N");
}

TEST(ToneCode, StoreTextTable) {
  struct Case {
    const char* text;
    int status;
    ToneWord word;  // encode word afterwards
    bool clamped;
    const char* textAfter;
  };
  // No accepted text in the table produces this word, so finding it afterwards proves that a
  // refused store wrote nothing.
  const ToneWord kOld = 0x1234;
  // Frequencies are held to 60.0 to 300.0 Hz: 59.9 stores 600 (0x258) and sets clamped, but the
  // text stays as typed. Only a DSG code without its letter has its text changed, to end in N. An
  // empty text is accepted and removes the tone.
  const Case cases[] = {
      {"67", kToneStored, 0xC29E, false, "67"},
      {"250.3", kToneStored, 0xC000 + 2503, false, "250.3"},
      {"67.05", kToneStored, 0xC29F, false, "67.05"},  // rounded to the nearest 0.1 Hz
      {"59.9", kToneStored, 0xC258, true, "59.9"},
      {"300.1", kToneStored, 0xC000 + 3000, true, "300.1"},
      {"D023", kToneStored, 0xEC81, false, "D023N"},
      {"D023I", kToneStored, 0xE37E, false, "D023I"},
      {"D777N", kToneStored, 0xE000 + 0xFF9, false, "D777N"},  // not in the list: fine
      {"D028N", kToneBadOctal, kOld, false, "D028N"},
      {"D02", kToneBadOctal, kOld, false, "D02"},
      {"X023N", kToneNotSgOrDsg, kOld, false, "X023N"},
      {"     ", kToneNotSgOrDsg, kOld, false, "     "},  // a blank SG list entry
      {"D023Q", kToneBadLetter, kOld, false, "D023Q"},
      {"", kToneStored, 0xFFFF, false, ""},
  };
  for (const Case& c : cases) {
    Group g;
    g.fill(0x00);
    SetWord(g, 6, kOld);
    std::string text = c.text;
    // StoreTone may extend the text it is given, so it gets a copy and the table entry stays as it
    // was.
    ToneResult r = StoreTone(g, ToneWhich::Encode, text);
    EXPECT_EQ(r.status, c.status) << c.text;
    EXPECT_EQ(r.clamped, c.clamped) << c.text;
    EXPECT_EQ(Word(g, 6), c.word) << c.text;
    EXPECT_EQ(text, c.textAfter) << c.text;
    EXPECT_EQ(Word(g, 4), 0) << "decode word untouched: " << c.text;
  }
}

TEST(ToneCode, DecodeStoreKeepsBit15) {
  // Both states of bit 15 are tried, since keeping it must work whether it was set or clear.
  for (uint16_t bit15 : {uint16_t{0x0000}, uint16_t{0x8000}}) {
    Group g;
    g.fill(0xFF);
    SetWord(g, 4, static_cast<uint16_t>(bit15 | 0x1111));
    std::string text = "D023";
    ASSERT_EQ(StoreTone(g, ToneWhich::Decode, text).status, kToneStored);
    EXPECT_EQ(Word(g, 4), bit15 | 0x6C81);
    EXPECT_EQ(FormatTone(g, ToneWhich::Decode), "D023N");
    text = "";
    ASSERT_EQ(StoreTone(g, ToneWhich::Decode, text).status, kToneStored);
    // Removing the decode tone sets the low 15 bits only, so the result is 0x7FFF or 0xFFFF
    // depending on the old bit 15.
    EXPECT_EQ(Word(g, 4), bit15 | 0x7FFF);
    EXPECT_EQ(Word(g, 6), 0xFFFF) << "encode word untouched";
  }
}

TEST(ToneCode, EveryOctalCodeRoundTripsAndInvertedIsTheComplement) {
  int failures = 0;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      for (int z = 0; z < 8; ++z) {
        ToneWord normal = DsgWord(x, y, z, false);
        ToneWord inverted = DsgWord(x, y, z, true);
        // The two forms differ in exactly the low 12 bits, as 0xEC81 and 0xE37E do for code 023.
        // The normal word has bit 0 set, so the inverted one has it clear.
        if ((normal ^ inverted) != 0x0FFF || (normal & 1) != 1) ++failures;
        for (bool inv : {false, true}) {
          std::string text = {'D', char('0' + x), char('0' + y), char('0' + z), inv ? 'I' : 'N'};
          Group g;
          g.fill(0xFF);
          std::string t = text;
          if (StoreTone(g, ToneWhich::Encode, t).status != kToneStored) ++failures;
          if (Word(g, 6) != (inv ? inverted : normal)) ++failures;
          if (FormatTone(g, ToneWhich::Encode) != text) ++failures;
        }
      }
  EXPECT_EQ(failures, 0);
}

TEST(ToneCode, ListsHaveTheirEntriesAndStoreBack) {
  // The first argument picks the list: 0 for SG tones, 1 for normal codes, 2 for inverted ones.
  // The SG list has fewer tones than kToneListLength, and indexes from kSgToneCount on give five
  // spaces.
  EXPECT_EQ(ToneListEntry(0, 0), " 67.0");
  EXPECT_EQ(ToneListEntry(0, 12), "100.0");
  EXPECT_EQ(ToneListEntry(0, kSgToneCount - 1), "250.3");
  EXPECT_EQ(ToneListEntry(0, kSgToneCount), "     ");
  EXPECT_EQ(ToneListEntry(0, kToneListLength - 1), "     ");
  EXPECT_EQ(ToneListEntry(1, 0), "D023N");
  EXPECT_EQ(ToneListEntry(1, kToneListLength - 1), "D754N");
  EXPECT_EQ(ToneListEntry(2, 40), "D306I");
  // Every non-blank entry, chosen in the list, stores and reads back as itself.
  for (int list = 0; list < 3; ++list) {
    for (int i = 0; i < kToneListLength; ++i) {
      std::string entry = ToneListEntry(list, i);
      // Blank entries are skipped because StoreTone refuses five spaces with kToneNotSgOrDsg; only
      // an empty text removes a tone.
      if (entry == "     ") continue;
      Group g;
      g.fill(0xFF);
      std::string text = entry;
      ASSERT_EQ(StoreTone(g, ToneWhich::Encode, text).status, kToneStored) << entry;
      EXPECT_EQ(FormatTone(g, ToneWhich::Encode), entry);
    }
  }
}

TEST(ToneCode, BufferOverloadAppendsTheLetter) {
  Group g;
  g.fill(0xFF);
  // Six bytes are just enough for "D023", the added letter and the closing NUL.
  char buf[6] = "D023";
  EXPECT_EQ(StoreTone(g, ToneWhich::Encode, buf, sizeof buf).status, kToneStored);
  EXPECT_STREQ(buf, "D023N");
}

}  // namespace
}  // namespace rm
