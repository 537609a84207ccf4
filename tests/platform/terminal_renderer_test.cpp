#include "platform/terminal_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "platform/cp437.h"
#include "support/terminal_output.h"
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
      ASSERT_EQ(static_cast<uint32_t>(vt.Glyph(col, row)), static_cast<uint32_t>(Cp437ToUnicode(c.ch)))
          << "glyph at " << col << "," << row;
      // A blank shows no foreground.
      if (Cp437ToUnicode(c.ch) != U' ') {
        ASSERT_EQ(vt.Foreground(col, row), Ansi(c.attr & 0x0F)) << "fg at " << col << "," << row;
      }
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
      {0x01, "\x1b[34m"},  // PC blue foreground is ANSI 4
      {0x04, "\x1b[31m"},  // PC red is ANSI 1
      {0x06, "\x1b[33m"},  // brown is ANSI yellow
      {0x0F, "\x1b[97m"},  // bright white
      {0x09, "\x1b[94m"},  // bright blue
      {0x0C, "\x1b[91m"},  // bright red
      {0x17, "\x1b[44m"},  // blue background
      {0x47, "\x1b[41m"},  // red background
      {0x87, "\x1b[5m"},   // blink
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
  // 25 ends blinking; 22 leaves the bold that the Linux console adds to 90-97, and
  // is sent nowhere else.
  const struct {
    bool linuxConsole;
    const char* out;
  } cases[] = {
      {false, "\x1b[2H\x1b[97;5ma\x1b[25mb\x1b[37mc"},
      {true, "\x1b[2H\x1b[97;5ma\x1b[25mb\x1b[22;37mc"},
  };
  for (const auto& c : cases) {
    RendererOptions o;
    o.linuxConsole = c.linuxConsole;
    TerminalRenderer r(o);
    Frame f = Filled(' ', 0x07);
    f.cursor = CursorShape::Hidden;
    Render(r, f);
    Put(f, 0, 1, "a", 0x8F);
    Put(f, 1, 1, "b", 0x0F);
    Put(f, 2, 1, "c", 0x07);
    EXPECT_EQ(Render(r, f), c.out) << "console " << c.linuxConsole;
  }
}

TEST(TerminalRenderer, ABlankIsRewrittenOnlyWhenItsBackgroundChanges) {
  TerminalRenderer r;
  Frame f = Filled(' ', 0x17);
  Render(r, f);
  for (int col = 0; col < 40; ++col) At(f, col, 3).attr = 0x1E;  // other foreground only
  At(f, 50, 3).ch = 0;                                           // shows as a blank too
  EXPECT_EQ(Render(r, f), "");
  At(f, 5, 3).attr = 0x2E;
  EXPECT_EQ(Render(r, f), "\x1b[4;6H\x1b[42m ");  // and a blank needs no foreground
}

// The main screen replaces the title screen with its frame one row lower.
TEST(TerminalRenderer, RowsMovedDownAreScrolledNotRewritten) {
  test::VtermScreen vt(25, 100);  // wider than the screen: the right margin stays clear
  vt.Feed("\x1b[?7l");
  RendererOptions noScroll;
  noScroll.scrollRegions = false;
  TerminalRenderer r, plain(noScroll);
  const Frame before = MenuScreen(4);
  Frame after = Filled(' ', 0x2F);
  std::copy(before.cells, before.cells + 24 * kScreenCols, after.cells + kScreenCols);
  Put(after, 2, 0, "File  Model", 0x20);
  vt.Feed(Render(r, before));
  Render(plain, before);
  const std::string out = Render(r, after);
  const std::string rewritten = Render(plain, after);
  EXPECT_NE(out.find("\x1b[1;25r"), std::string::npos) << out;
  EXPECT_LT(out.size() * 4, rewritten.size());
  vt.Feed(out);
  ExpectShows(vt, after);
  EXPECT_EQ(vt.Background(90, 0), -1);
  // The region is reset: the next change is drawn where it belongs.
  Put(after, 2, 24, "end", 0x2F);
  vt.Feed(Render(r, after));
  ExpectShows(vt, after);
}

// A pop-up with a shadow one column wide on its right and one row below: the shadow
// column is drawn in one pass of its own, not with two colour changes on every row.
TEST(TerminalRenderer, PopUpShadowColumnCostsOneColourChange) {
  TerminalRenderer r;
  test::VtermScreen vt;
  vt.Feed("\x1b[?7l");
  Frame f = MenuScreen(4);
  vt.Feed(Render(r, f));
  for (int row = 6; row < 14; ++row) {
    Put(f, 20, row, "\xBA                      \xBA", 0x70);
    At(f, 44, row).attr = 0x08;
  }
  for (int col = 21; col <= 44; ++col) At(f, col, 14).attr = 0x08;
  const std::string out = Render(r, f);
  size_t colourChanges = 0;
  for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    const size_t end = out.find_first_of("ABCDGHJKXmrq", at + 2);
    colourChanges += end != std::string::npos && out[end] == 'm';
  }
  EXPECT_LE(colourChanges, 3u) << out;
  vt.Feed(out);
  ExpectShows(vt, f);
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
  EXPECT_EQ(out,
            "\x1b[3;11H\xe2\x86\x91\x1b[12G"
            "b");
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

// What a random run of frames writes, and every frame checked in the emulator.
std::string RenderRandomFrames(TerminalRenderer& r, test::VtermScreen& vt,
                               const std::function<void(const Frame&)>& check) {
  std::mt19937 rng(58);
  vt.Feed("\x1b[?7l");
  Frame f = MenuScreen(3);
  std::string all;
  for (int round = 0; round < 30; ++round) {
    const int changes = round % 3 == 0 ? 300 : 1 + static_cast<int>(rng() % 30);
    for (int i = 0; i < changes; ++i) {
      Cell& c = f.cells[rng() % kScreenCells];
      c.ch = rng() % 3 == 0 ? ' ' : static_cast<uint8_t>(rng());
      if (rng() % 2) c.attr = static_cast<uint8_t>(rng());
    }
    if (round % 5 == 2) {
      for (int x = 0; x < 60; ++x) At(f, 10 + x, 5 + round % 10) = Cell{' ', static_cast<uint8_t>(rng() & 0x70)};
    }
    const std::string out = Render(r, f);
    vt.Feed(out);
    all += out;
    check(f);
  }
  return all;
}

// Without back-colour erase (GNU screen) an erase would leave the terminal's own colour:
// blanks are written instead, and the screen shows the same.
TEST(TerminalRenderer, WithoutBackColourEraseBlanksAreWritten) {
  for (const bool bce : {true, false}) {
    SCOPED_TRACE(bce ? "bce" : "no bce");
    RendererOptions o;
    o.backColorErase = bce;
    TerminalRenderer r(o);
    test::VtermScreen vt;
    const std::string out = RenderRandomFrames(r, vt, [&](const Frame& f) { ExpectShows(vt, f); });
    EXPECT_EQ(test::HasErase(out), bce);
  }
}

// With 24-bit colour every cell shows the VGA colour of its attribute, and the terminal's
// own palette is never used.
TEST(TerminalRenderer, TrueColourDrawsTheVgaPalette) {
  static constexpr long kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  RendererOptions o;
  o.trueColor = true;
  TerminalRenderer r(o);
  test::VtermScreen vt;
  const std::string out = RenderRandomFrames(r, vt, [&](const Frame& f) {
    for (int row = 0; row < kScreenRows; ++row) {
      for (int col = 0; col < kScreenCols; ++col) {
        const Cell c = f.cells[row * kScreenCols + col];
        if (Cp437ToUnicode(c.ch) != U' ') {
          ASSERT_EQ(vt.ForegroundRgb(col, row), kVga[c.attr & 0x0F]) << "fg at " << col << "," << row;
        }
        ASSERT_EQ(vt.BackgroundRgb(col, row), kVga[(c.attr >> 4) & 7]) << "bg at " << col << "," << row;
        ASSERT_EQ(vt.Blink(col, row), (c.attr & 0x80) != 0) << "blink at " << col << "," << row;
      }
    }
  });
  EXPECT_NE(out.find("38;2;255;255;85"), std::string::npos);  // yellow
  for (const char* palette : {"[3", ";3", "[4", ";4", "[9", ";9"}) {
    for (size_t at = out.find(palette); at != std::string::npos; at = out.find(palette, at + 1)) {
      const char next = at + 3 < out.size() ? out[at + 3] : 0;
      // 38;2 and 48;2 are 24-bit colours; anything else from 30-47 or 90-97 is the palette.
      ASSERT_TRUE(out.compare(at + 1, 3, "8;2") == 0 || !(next == 'm' || next == ';') ||
                  !(out[at + 2] >= '0' && out[at + 2] <= '7'))
          << "a palette colour at " << at;
    }
  }
}

TEST(TerminalRenderer, RandomFramesAlwaysShowExactly) {
  std::mt19937 rng(640);
  TerminalRenderer r;
  test::VtermScreen vt;
  vt.Feed("\x1b[?7l");
  Frame f = MenuScreen(3);
  for (int round = 0; round < 60; ++round) {
    if (round % 4 == 1) {
      // A block of rows moves up or down, as screens replacing screens do.
      const int by = 1 + static_cast<int>(rng() % 4);
      const int top = static_cast<int>(rng() % 10);
      const int bottom = top + by + static_cast<int>(rng() % (kScreenRows - top - by));
      Frame moved = f;
      const bool down = rng() % 2;
      for (int row = top; row <= bottom; ++row) {
        const int from = down ? row - by : row + by;
        if (from >= top && from <= bottom)
          std::copy(f.cells + from * kScreenCols, f.cells + (from + 1) * kScreenCols, moved.cells + row * kScreenCols);
      }
      f = moved;
    }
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

// The renderer compares cells by their looks, one number each; two cells must have the
// same look exactly when they look the same, in colour and in monochrome. Every attribute
// pair for characters of each kind (both blanks, the blank-like 0xFF, picture glyphs,
// letters), then random pairs of any cells.
TEST(TerminalRenderer, LooksAreEqualExactlyWhenCellsLookTheSame) {
  for (const bool mono : {false, true}) {
    SCOPED_TRACE(mono ? "monochrome" : "colour");
    RendererOptions o;
    o.monochrome = mono;
    const TerminalRenderer r(o);
    const uint8_t kinds[] = {0, ' ', 0xFF, 0x01, 'A', 'a', 0xDB};
    int same = 0;
    for (const uint8_t a : kinds) {
      for (const uint8_t b : kinds) {
        for (int attrs = 0; attrs < 0x10000; ++attrs) {
          const Cell shown{a, static_cast<uint8_t>(attrs >> 8)}, wanted{b, static_cast<uint8_t>(attrs)};
          const bool looksSame = r.LooksSame(shown, wanted);
          same += looksSame;
          ASSERT_EQ(r.Look(shown) == r.Look(wanted), looksSame)
              << int{a} << "/" << (attrs >> 8) << " against " << int{b} << "/" << (attrs & 0xFF);
          ASSERT_NE(r.Look(shown), TerminalRenderer::kUnknownLook);
        }
      }
    }
    // Both blanks in any colour that shows alike, and every cell against itself.
    EXPECT_EQ(same, 4 * 256 * (mono ? 1 : 16) + 5 * 256);
    std::mt19937 rng(2027);
    for (int i = 0; i < 200000; ++i) {
      const uint32_t bits = static_cast<uint32_t>(rng());
      const Cell shown{static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8)};
      const Cell wanted{static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
      ASSERT_EQ(r.Look(shown) == r.Look(wanted), r.LooksSame(shown, wanted));
    }
  }
}

}  // namespace
}  // namespace rm
