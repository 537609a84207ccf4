#include "platform/terminal_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/cp437.h"
#include "support/vterm_terminal.h"

namespace rm {
namespace {

Frame Filled(uint8_t ch, uint8_t attr) {
  Frame f;
  for (Cell& c : f.cells) c = Cell{ch, attr};
  return f;
}

Cell& At(Frame& f, int col, int row) { return f.cells[row * kScreenCols + col]; }

void Put(Frame& f, int col, int row, const std::string& text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i) {
    At(f, col + static_cast<int>(i), row) = Cell{static_cast<uint8_t>(text[i]), attr};
  }
}

// A menu screen: a box frame, text lines, and a selection bar on row barRow.
Frame MenuScreen(int barRow) {
  Frame f = Filled(' ', 0x1F);
  At(f, 0, 0).ch = 0xC9;
  At(f, 79, 0).ch = 0xBB;
  At(f, 0, 24).ch = 0xC8;
  At(f, 79, 24).ch = 0xBC;
  for (int x = 1; x < 79; ++x) At(f, x, 0).ch = At(f, x, 24).ch = 0xCD;
  for (int y = 1; y < 24; ++y) At(f, 0, y).ch = At(f, 79, y).ch = 0xBA;
  for (int y = 2; y < 18; ++y) Put(f, 2, y, "System " + std::to_string(y - 1) + "  Trunking", 0x3F);
  for (int x = 2; x < 20; ++x) At(f, x, barRow).attr = 0x5F;
  return f;
}

std::string Render(TerminalRenderer& r, const Frame& f) {
  std::string out;
  r.Render(f, out);
  return out;
}

// The PC colour as the terminal's palette index (red and blue change places).
int Ansi(int pc) { return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8); }

// Feed the output into a real emulator and compare every cell with the frame.
void ExpectShows(test::VtermScreen& vt, const Frame& f) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const Cell c = f.cells[row * kScreenCols + col];
      ASSERT_EQ(static_cast<uint32_t>(vt.Glyph(col, row)),
                static_cast<uint32_t>(Cp437ToUnicode(c.ch)))
          << "glyph at " << col << "," << row;
      ASSERT_EQ(vt.Foreground(col, row), Ansi(c.attr & 0x0F)) << "fg at " << col << "," << row;
      ASSERT_EQ(vt.Background(col, row), Ansi((c.attr >> 4) & 7)) << "bg at " << col << "," << row;
      ASSERT_EQ(vt.Blink(col, row), (c.attr & 0x80) != 0) << "blink at " << col << "," << row;
    }
  }
}

TEST(TerminalRenderer, OneChangedCellIsOneMoveOneColourOneGlyph) {
  TerminalRenderer r;
  Frame f = Filled(' ', 0x07);
  Render(r, f);
  At(f, 10, 5) = Cell{'X', 0x14};  // red on blue
  EXPECT_EQ(Render(r, f), "\x1b[6;11H\x1b[31;44mX");
  EXPECT_EQ(Render(r, f), "");  // nothing changed, nothing written
}

TEST(TerminalRenderer, ColourMapping) {
  const struct {
    uint8_t attr;
    const char* sgr;
  } cases[] = {
      {0x01, "\x1b[34m"},     // PC blue foreground is ANSI 4
      {0x04, "\x1b[31m"},     // PC red is ANSI 1
      {0x06, "\x1b[33m"},     // brown is ANSI yellow
      {0x0F, "\x1b[97m"},     // bright white
      {0x09, "\x1b[94m"},     // bright blue
      {0x0C, "\x1b[91m"},     // bright red
      {0x17, "\x1b[44m"},     // blue background
      {0x47, "\x1b[41m"},     // red background
      {0x87, "\x1b[5m"},      // blink
  };
  for (const auto& c : cases) {
    TerminalRenderer r;
    Frame f = Filled(' ', 0x07);
    Render(r, f);
    At(f, 0, 1) = Cell{'a', c.attr};
    EXPECT_EQ(Render(r, f), std::string("\x1b[2H") + c.sgr + "a") << std::hex << int(c.attr);
  }
}

TEST(TerminalRenderer, BlinkAndBrightAreUndone) {
  TerminalRenderer r;
  Frame f = Filled(' ', 0x07);
  Render(r, f);
  Put(f, 0, 1, "a", 0x8F);
  Put(f, 1, 1, "b", 0x0F);
  Put(f, 2, 1, "c", 0x07);
  // 25 ends blinking; 22 leaves the bold that the Linux console adds to 90-97.
  EXPECT_EQ(Render(r, f), "\x1b[2H\x1b[97;5ma\x1b[25mb\x1b[22;37mc");
}

TEST(TerminalRenderer, SelectionBarMoveIsSmall) {
  TerminalRenderer r;
  test::VtermScreen vt;
  vt.Feed("\x1b[?7l");
  vt.Feed(Render(r, MenuScreen(5)));
  const std::string out = Render(r, MenuScreen(6));
  EXPECT_LE(out.size(), 100u) << out;
  vt.Feed(out);
  ExpectShows(vt, MenuScreen(6));
}

TEST(TerminalRenderer, CursorShapesOnlyWhenChanged) {
  TerminalRenderer r;
  Frame f = Filled(' ', 0x07);
  Render(r, f);
  f.cursor = CursorShape::Block;
  f.cursorCol = 5;
  f.cursorRow = 3;
  EXPECT_EQ(Render(r, f), "\x1b[4;6H\x1b[2 q\x1b[?25h");
  EXPECT_EQ(Render(r, f), "");
  f.cursor = CursorShape::Normal;
  EXPECT_EQ(Render(r, f), "\x1b[4 q");
  f.cursorCol = 6;
  EXPECT_EQ(Render(r, f), "\x1b[C");
  f.cursor = CursorShape::Hidden;
  EXPECT_EQ(Render(r, f), "\x1b[?25l");
  EXPECT_EQ(Render(r, f), "");
}

TEST(TerminalRenderer, LinuxConsoleCursorSizes) {
  RendererOptions o;
  o.linuxConsole = true;
  TerminalRenderer r(o);
  Frame f = Filled(' ', 0x07);
  f.cursor = CursorShape::Block;
  EXPECT_NE(Render(r, f).find("\x1b[?6c"), std::string::npos);
  f.cursor = CursorShape::Normal;
  EXPECT_EQ(Render(r, f), "\x1b[?0c");
  EXPECT_EQ(r.CursorRestoreSequence(), "\x1b[?0c\x1b[?25h");
}

TEST(TerminalRenderer, FullRepaintAfterInvalidate) {
  TerminalRenderer r;
  test::VtermScreen vt;
  vt.Feed("\x1b[?7l");
  const Frame f = MenuScreen(4);
  vt.Feed(Render(r, f));
  vt.Feed("\x1b[2J\x1b[H garbage");  // what a resize may leave
  r.Invalidate();
  const std::string out = Render(r, f);
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
  vt.Feed(out);
  ExpectShows(vt, f);
}

TEST(TerminalRenderer, PictureGlyphDoesNotTrustTheCursor) {
  TerminalRenderer r;
  Frame f = Filled(' ', 0x07);
  Render(r, f);
  Put(f, 10, 2, "ab", 0x07);
  At(f, 10, 2).ch = 0x18;  // the up arrow, drawn two columns wide by some terminals
  const std::string out = Render(r, f);
  // After the arrow the next cell is placed absolutely and written again.
  EXPECT_EQ(out, "\x1b[3;11H\xe2\x86\x91\x1b[12G" "b");
}

TEST(TerminalRenderer, MonochromeUsesAttributesNotColours) {
  RendererOptions o;
  o.monochrome = true;
  TerminalRenderer r(o);
  test::VtermScreen vt;
  Frame f = Filled(' ', 0x07);
  Put(f, 0, 0, "rev", 0x70);
  Put(f, 0, 1, "bold", 0x0F);
  Put(f, 0, 2, "hid", 0x00);
  const std::string out = Render(r, f);
  EXPECT_EQ(out.find("\x1b[3"), std::string::npos) << "no colour codes";
  vt.Feed(out);
  EXPECT_TRUE(vt.Reverse(0, 0));
  EXPECT_FALSE(vt.Bold(0, 0));
  EXPECT_TRUE(vt.Bold(0, 1));
  EXPECT_FALSE(vt.Reverse(0, 1));
  EXPECT_EQ(vt.Glyph(0, 2), U' ');
}

TEST(TerminalRenderer, RandomFramesAlwaysShowExactly) {
  std::mt19937 rng(640);
  TerminalRenderer r;
  test::VtermScreen vt;
  vt.Feed("\x1b[?7l");
  Frame f = MenuScreen(3);
  for (int round = 0; round < 60; ++round) {
    const int changes = round % 3 == 0 ? 400 : 1 + static_cast<int>(rng() % 30);
    for (int i = 0; i < changes; ++i) {
      Cell& c = f.cells[rng() % kScreenCells];
      c.ch = static_cast<uint8_t>(rng());
      if (rng() % 2) c.attr = static_cast<uint8_t>(rng());
    }
    f.cursor = static_cast<CursorShape>(rng() % 3);
    f.cursorCol = static_cast<int>(rng() % 80);
    f.cursorRow = static_cast<int>(rng() % 25);
    vt.Feed(Render(r, f));
    ExpectShows(vt, f);
    ASSERT_EQ(vt.CursorVisible(), f.cursor != CursorShape::Hidden);
    if (f.cursor != CursorShape::Hidden) {
      ASSERT_EQ(vt.CursorCol(), f.cursorCol);
      ASSERT_EQ(vt.CursorRow(), f.cursorRow);
    }
  }
}

}  // namespace
}  // namespace rm
