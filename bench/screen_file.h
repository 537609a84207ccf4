// The screens the ncurses comparison replays: what a terminal emulator showed after
// each change, cell by cell, in a flat file both sides of the comparison read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace rm::bench {

constexpr int kCols = 80;
constexpr int kRows = 25;

struct ShownCell {
  uint32_t glyph = ' ';  // Unicode code point
  int8_t fg = -1;        // palette 0-15, -1 the terminal's default
  int8_t bg = -1;
  uint8_t attrs = 0;  // kBlink | kBold | kReverse
  uint8_t unused = 0;
  bool operator==(const ShownCell&) const = default;
};
constexpr uint8_t kBlink = 1;
constexpr uint8_t kBold = 2;
constexpr uint8_t kReverse = 4;

struct ShownScreen {
  ShownCell cells[kRows * kCols];
  uint8_t cursorVisible = 0;
  uint8_t cursorCol = 0;
  uint8_t cursorRow = 0;
  uint8_t unused = 0;
  bool operator==(const ShownScreen&) const = default;
};

// The VGA colour of a palette index in ANSI order (red and blue are swapped against the
// PC's order), as 0xRRGGBB.
inline long VgaRgb(int ansi) {
  static constexpr long kPcOrder[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return kPcOrder[((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2) | (ansi & 8)];
}

inline bool WriteScreens(const char* path, const std::vector<ShownScreen>& screens) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(screens.data(), sizeof(ShownScreen), screens.size(), f) == screens.size();
  return std::fclose(f) == 0 && ok;
}

inline std::vector<ShownScreen> ReadScreens(const char* path) {
  std::vector<ShownScreen> screens;
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return screens;
  ShownScreen s;
  while (std::fread(&s, sizeof s, 1, f) == 1) screens.push_back(s);
  std::fclose(f);
  return screens;
}

}  // namespace rm::bench
