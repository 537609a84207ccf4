// Screen texts are written in the source as UTF-8 and stored as code page 437 bytes,
// converted at compile time: "╔══╗"_cp is a zero-terminated CP437 string. A character
// that has no CP437 form is a compile error.
// clang 14 crashes on a variable initialised from a braced list of these literals into a
// std::vector (it fails printing the literal in a constant-evaluation note): hold such a
// list in an array, or pass it straight to a function.
#pragma once

#include <cstddef>

#include "platform/cp437.h"

namespace rm {

namespace cp437_detail {

consteval unsigned char FromUnicode(char32_t u) {
  if (u < 0x80) return static_cast<unsigned char>(u);
  // Only the characters screen texts use: arrows, box drawing, blocks.
  struct Pair {
    char32_t u;
    unsigned char b;
  };
  constexpr Pair table[] = {
      {U'↑', 0x18}, {U'↓', 0x19}, {U'→', 0x1A}, {U'←', 0x1B}, {U'►', 0x10}, {U'◄', 0x11}, {U'░', 0xB0}, {U'▒', 0xB1},
      {U'▓', 0xB2}, {U'│', 0xB3}, {U'┤', 0xB4}, {U'╡', 0xB5}, {U'╢', 0xB6}, {U'╖', 0xB7}, {U'╕', 0xB8}, {U'╣', 0xB9},
      {U'║', 0xBA}, {U'╗', 0xBB}, {U'╝', 0xBC}, {U'╜', 0xBD}, {U'╛', 0xBE}, {U'┐', 0xBF}, {U'└', 0xC0}, {U'┴', 0xC1},
      {U'┬', 0xC2}, {U'├', 0xC3}, {U'─', 0xC4}, {U'┼', 0xC5}, {U'╞', 0xC6}, {U'╟', 0xC7}, {U'╚', 0xC8}, {U'╔', 0xC9},
      {U'╩', 0xCA}, {U'╦', 0xCB}, {U'╠', 0xCC}, {U'═', 0xCD}, {U'╬', 0xCE}, {U'╧', 0xCF}, {U'╨', 0xD0}, {U'╤', 0xD1},
      {U'╥', 0xD2}, {U'╙', 0xD3}, {U'╘', 0xD4}, {U'╒', 0xD5}, {U'╓', 0xD6}, {U'╫', 0xD7}, {U'╪', 0xD8}, {U'┘', 0xD9},
      {U'┌', 0xDA}, {U'█', 0xDB}, {U'▄', 0xDC}, {U'▌', 0xDD}, {U'▐', 0xDE}, {U'▀', 0xDF}, {U'·', 0xFA}, {U'■', 0xFE},
      {U'°', 0xF8}, {U'±', 0xF1},
  };
  for (const Pair& p : table)
    if (p.u == u) return p.b;
  throw "character without a code page 437 form";
}

template <size_t N>
struct Cp437Text {
  char s[N] = {};
  consteval Cp437Text(const char (&utf8)[N]) {
    size_t out = 0;
    for (size_t i = 0; i < N && utf8[i] != 0;) s[out++] = static_cast<char>(FromUnicode(DecodeUtf8(utf8, N, i)));
  }
};

}  // namespace cp437_detail

template <cp437_detail::Cp437Text T>
constexpr const char* operator""_cp() {
  return T.s;
}

}  // namespace rm
