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
// Invalid code points (surrogates, above U+10FFFF) give U+FFFD.
size_t EncodeUtf8(char32_t cp, char* out);

}  // namespace rm
