/*
 * Converts tone words to and from five-character text and keeps them in a conventional group
 * record. Reading goes from the record through ReadToneWord, which sets the decode word's bit 15,
 * to ToneText. Storing runs the text through ParseToneText first and touches the record only when
 * the status is kToneStored. DsgWord and ToneText are inverse to each other for DSG codes, so
 * their bit order must change together. The list entries come from two constant tables and use the
 * same text forms.
 */
#include "model/tone_code.h"

#include <cstring>

#include "model/block_layouts.h"
#include "model/number_text.h"

namespace rm {

namespace {

// Tenths of a hertz, the unit of the SG word, so 670 is 67.0 Hz.
constexpr uint16_t kSgTenths[kSgToneCount] = {670,  693,  719,  747,  770,  797,  825,  854,  885,  915,
                                              948,  974,  1000, 1035, 1072, 1109, 1148, 1188, 1230, 1273,
                                              1318, 1365, 1413, 1462, 1514, 1567, 1622, 1679, 1738, 1799,
                                              1862, 1928, 2035, 2107, 2181, 2257, 2338, 2418, 2503};

// One index serves both the normal and the inverted column. The parser does not consult this
// table: it takes any three octal digits.
constexpr const char* kDsgCodes[kToneListLength] = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073", "074",
    "114", "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162", "165", "172",
    "174", "205", "223", "226", "243", "244", "245", "251", "261", "263", "265", "271", "306", "311",
    "315", "331", "343", "346", "351", "364", "365", "371", "411", "412", "413", "423", "431", "432",
    "445", "464", "465", "466", "503", "506", "516", "532", "546", "565", "606", "612", "624", "627",
    "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

const FieldLayout& ToneLayout(ToneWhich which) {
  return which == ToneWhich::Decode ? layout::kConvDecodeTone : layout::kConvEncodeTone;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// Digit bits run from the value-4 bit at the low position up to the value-1 bit.
uint16_t DigitBits(int digit, int firstBit) {
  return static_cast<uint16_t>((((digit >> 2) & 1) << firstBit) | (((digit >> 1) & 1) << (firstBit + 1)) |
                               ((digit & 1) << (firstBit + 2)));
}

// Undoes DigitBits: with firstBit 9, pattern 0xC81 has bits 10 and 11 set and bit 9 clear, giving
// 0 + 2 + 1 = 3.
int ReadDigit(unsigned pattern, int firstBit) {
  return 4 * ((pattern >> firstBit) & 1) + 2 * ((pattern >> (firstBit + 1)) & 1) + ((pattern >> (firstBit + 2)) & 1);
}

}  // namespace

std::string ToneText(ToneWord word) {
  if (word == 0xFFFF || word == 0x7FFF) return std::string(kToneTextWidth, ' ');
  if ((word & 0xF000) == 0xC000) return FormatFixed(static_cast<double>(word - 0xC000) * 0.1, kToneTextWidth, 1);
  unsigned pattern = word & 0x0FFF;
  // DsgWord sets bit 0 before any complement, so a clear bit 0 marks an inverted code, and
  // complementing again recovers the digits.
  bool normal = (pattern & 1) != 0;
  if (!normal) pattern = ~pattern & 0x0FFF;
  std::string text = "D";
  for (int k = 1; k <= 3; ++k) text += static_cast<char>('0' + ReadDigit(pattern, 3 * k));
  text += normal ? 'N' : 'I';
  return text;
}

ToneWord DsgWord(int x, int y, int z, bool inverted) {
  // D023N: digit 2 sets bit 7 and digit 3 sets bits 10 and 11, so the pattern is 0xC81 and the
  // word 0xEC81. D023I gives 0xE37E.
  uint16_t pattern = static_cast<uint16_t>(1 | DigitBits(x, 3) | DigitBits(y, 6) | DigitBits(z, 9));
  if (inverted) pattern = static_cast<uint16_t>(~pattern & 0x0FFF);
  return static_cast<ToneWord>(0xE000 + pattern);
}

ToneResult ParseToneText(std::string& text) {
  ToneResult result;
  if (size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  // The result still holds its defaults, kToneStored and kNoTone, which is how an empty text
  // clears a tone.
  if (text.empty()) return result;
  double x = ParseDecimalPrefix(text);
  if (x != 0.0) {
    // Written as negated comparisons so that no value escapes the limits.
    if (!(x >= 60.0)) {
      x = 60.0;
      result.clamped = true;
    } else if (!(x <= 300.0)) {
      x = 300.0;
      result.clamped = true;
    }
    // Adding 0.5 rounds to the nearest tenth before the cast truncates: 67.0 becomes 670, word
    // 0xC29E.
    result.word = static_cast<ToneWord>(0xC000 + static_cast<int>(10.0 * x + 0.5));
    return result;
  }
  if (text[0] != 'D') {
    result.status = kToneNotSgOrDsg;
    return result;
  }
  for (size_t i = 1; i <= 3; ++i) {
    if (i >= text.size() || !IsOctal(text[i])) {
      result.status = kToneBadOctal;
      return result;
    }
  }
  // The loop above has proved at least four characters, so after this text[4] exists.
  if (text.size() == 4) text += 'N';
  if (text[4] != 'N' && text[4] != 'I') {
    result.status = kToneBadLetter;
    return result;
  }
  result.word = DsgWord(text[1] - '0', text[2] - '0', text[3] - '0', text[4] == 'I');
  return result;
}

ToneWord ReadToneWord(std::span<const uint8_t> group, ToneWhich which) {
  const ToneWord word = static_cast<ToneWord>(GetField(group, ToneLayout(which)));
  return which == ToneWhich::Decode ? static_cast<ToneWord>(word | 0x8000) : word;
}

std::string FormatTone(std::span<const uint8_t> group, ToneWhich which) { return ToneText(ReadToneWord(group, which)); }

ToneResult StoreTone(std::span<uint8_t> group, ToneWhich which, std::string& text) {
  ToneResult result = ParseToneText(text);
  if (result.status != kToneStored) return result;
  const FieldLayout& word = ToneLayout(which);
  // Bit 15 comes from the old word and the rest from the new: 67.0 over 0x7FFF stores 0x429E,
  // which ReadToneWord returns as 0xC29E.
  if (which == ToneWhich::Decode)
    SetField(group, word, (GetField(group, word) & 0x8000) | (result.word & 0x7FFF));
  else
    SetField(group, word, result.word);
  return result;
}

ToneResult StoreTone(std::span<uint8_t> group, ToneWhich which, char* text, size_t size) {
  std::string s(text, strnlen(text, size));
  ToneResult result = StoreTone(group, which, s);
  if (size > 0) {
    // Keeps one byte for the NUL; "D023N" therefore needs a size of 6.
    size_t n = s.size() < size - 1 ? s.size() : size - 1;
    memcpy(text, s.data(), n);
    text[n] = '\0';
  }
  return result;
}

std::string ToneListEntry(int list, int index) {
  if (index < 0 || index >= kToneListLength) return std::string(kToneTextWidth, ' ');
  if (list == 0) {
    if (index >= kSgToneCount) return std::string(kToneTextWidth, ' ');
    return FormatFixed(kSgTenths[index] / 10.0, kToneTextWidth, 1);
  }
  // Any list other than 0 and 1 gives the inverted column.
  return std::string("D") + kDsgCodes[index] + (list == 1 ? "N" : "I");
}

}  // namespace rm
