// Code page 437, the character set of the PC text screen, as Unicode and UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rm {

// The Unicode code point that shows the glyph of a code page 437 character.
// 0x00 shows as a blank; 0x01-0x1F and 0x7F are the PC's picture glyphs.
char32_t Cp437ToUnicode(uint8_t ch);

// The code page 437 character for a code point, or -1 when it has none.
// Control characters map to themselves so that key input keeps its meaning.
int UnicodeToCp437(char32_t cp);

// True for glyphs that some terminals draw wider than one column or as emoji
// (the PC picture symbols); the renderer does not trust the cursor after them.
// Picture symbols of the control range and the house; everything else is a letter, box
// drawing or block element that terminals keep to one column. Inline: asked of every
// changed cell.
inline bool Cp437GlyphIsOdd(uint8_t ch) { return (ch >= 0x01 && ch <= 0x1F) || ch == 0x7F; }

// Encode a code point as UTF-8 into out (at least 4 bytes); returns the length.
// Invalid code points (surrogates, above U+10FFFF) give U+FFFD. Inline and constexpr:
// the printing modules and the compile-time screen texts use it too.
constexpr size_t EncodeUtf8(char32_t cp, char* out) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

// What DecodeUtf8 gives for a sequence that is not UTF-8.
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The code point of the UTF-8 sequence at text[at], at moved past it; kNotUtf8 for a
// sequence that is malformed, cut short by the end, overlong, a surrogate or beyond
// U+10FFFF (at then past the bytes that looked like its beginning, at least one).
constexpr char32_t DecodeUtf8(const char* text, size_t size, size_t& at) {
  const unsigned char c = static_cast<unsigned char>(text[at++]);
  if (c < 0x80) return c;
  const int more = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (more < 0 || size - at < static_cast<size_t>(more)) return kNotUtf8;
  char32_t cp = c & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    const unsigned char b = static_cast<unsigned char>(text[at]);
    if ((b & 0xC0) != 0x80) return kNotUtf8;
    cp = (cp << 6) | (b & 0x3F);
    ++at;
  }
  constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[more] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kNotUtf8;
  return cp;
}

}  // namespace rm
