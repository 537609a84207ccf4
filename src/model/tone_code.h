// Sub-audible tone words (SG = CTCSS, DSG = DCS) of a conventional group.
//   0xFFFF            no tone
//   0xC000 + t        SG tone of t/10 Hz (67.0 Hz is 0xC29E)
//   0xE000 + pattern  DSG code; pattern bit 0 = 1 for normal ("N"), the inverted ("I")
//                     code is the complement of all twelve pattern bits
// The decode word (+4 in the group record) uses only bits 0-14; its bit 15 belongs to
// the record and is kept. Readers OR it with 0x8000 before classifying. The encode
// word (+6) uses all 16 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rm {

using ToneWord = uint16_t;

constexpr ToneWord kNoTone = 0xFFFF;
constexpr int kToneTextWidth = 5;    // " 67.0", "D023N"
constexpr int kToneListLength = 83;  // entries per column of the SG/DSG list
constexpr int kSgToneCount = 39;

enum class ToneWhich : uint8_t { Decode, Encode };

// The five-character text of a full 16-bit tone word; 0xFFFF and 0x7FFF read as five
// spaces.
std::string ToneText(ToneWord word);

// The DSG word 0xE000 + pattern for the octal digits x, y, z (each 0..7).
ToneWord DsgWord(int x, int y, int z, bool inverted);

// Results of StoreTone / ParseToneText.
constexpr int kToneStored = 0;       // stored, or cleared by an empty text
constexpr int kToneNotSgOrDsg = -1;  // not an SG value and does not start with "D"
constexpr int kToneBadOctal = -2;    // one of characters 2 to 4 is not 0..7
constexpr int kToneBadLetter = -3;   // the fifth character is not "N", "I" or the end

struct ToneResult {
  int status = kToneStored;
  bool clamped = false;     // an SG value was held to 60.0 or 300.0: the caller beeps twice
  ToneWord word = kNoTone;  // the full code; kNoTone for an empty text
};

// Text to tone word. A DSG text of four characters ("D023") gets its "N" appended.
ToneResult ParseToneText(std::string& text);

// Record-level operations on a 14-byte conventional group record.
ToneWord ReadToneWord(std::span<const uint8_t> group, ToneWhich which);  // decode: |0x8000
std::string FormatTone(std::span<const uint8_t> group, ToneWhich which);
// Stores the text; an error stores nothing. Empty text: decode bits 0-14 := 0x7FFF,
// encode := 0xFFFF. The text may be changed ("D023" becomes "D023N").
ToneResult StoreTone(std::span<uint8_t> group, ToneWhich which, std::string& text);
// The same for a NUL-terminated buffer of `size` bytes (at least 6).
ToneResult StoreTone(std::span<uint8_t> group, ToneWhich which, char* text, size_t size);

// The SG/DSG list window's entries: list 0 SG (39 tones, then five spaces), 1 DSG normal,
// 2 DSG inverted; index 0..82. Five characters each.
std::string ToneListEntry(int list, int index);

}  // namespace rm
