// The memory map editor: window, cursor, scrolling, byte entry, and what reaches the data.
#include <gtest/gtest.h>

#include "link/memory_map.h"
#include "screen/cp437_literal.h"
#include "support/harness.h"

namespace rm::test {
namespace {

// The window shows 16 lines of 16 bytes, so base 0x0000 covers 0x0000-0x00FF. KeepCursorInWindow
// moves the base, passed by reference, just far enough to bring the cursor's line in, and returns
// how much must be redrawn. Cursor 0x0100 is one line out, so base 0x0010 and one new line will
// do; 0x0110 is two lines out, which gives base 0x0020 and a full redraw.
TEST(MemoryMapWindow, KeepingTheCursorInside) {
  struct Case {
    uint16_t cursor, base;
    MapRedraw redraw;
    uint16_t newBase;
  };
  const Case cases[] = {
      {0x0000, 0x0000, MapRedraw::None, 0x0000},          {0x00FF, 0x0000, MapRedraw::None, 0x0000},
      {0x0100, 0x0000, MapRedraw::NewTopLine, 0x0010},    {0x010F, 0x0000, MapRedraw::NewTopLine, 0x0010},
      {0x0110, 0x0000, MapRedraw::Full, 0x0020},          {0x00FF, 0x0100, MapRedraw::NewBottomLine, 0x00F0},
      {0x00F0, 0x0100, MapRedraw::NewBottomLine, 0x00F0}, {0x00EF, 0x0100, MapRedraw::Full, 0x00E0},
      {0x11FF, 0x0000, MapRedraw::Full, 0x1100},
  };
  for (const Case& c : cases) {
    uint16_t base = c.base;
    EXPECT_EQ(KeepCursorInWindow(c.cursor, base), c.redraw) << std::hex << c.cursor << " " << c.base;
    EXPECT_EQ(base, c.newBase) << std::hex << c.cursor << " " << c.base;
  }
}

struct MemoryMap : ::testing::Test {
  Harness h;
  void SetUp() override {
    Options o;
    o.hasAccessArgument = true;
    o.accessArgument = "9KXRTLBZ";
    h.StartAtMainScreen(o);
    h.AltTap();
    for (int i = 0; i < 3; ++i) h.Right();
    h.Type("m");
  }
  RadioModel& model() { return h.program().model; }
  MemoryMapEditor& editor() { return h.program().memoryMap; }
  std::string Address() { return h.Text(11, 4, 6); }
  void Keys(const std::string& s) { h.Type(s); }
};

TEST_F(MemoryMap, OpensAtTheFirstByteWithHigherAddressesAbove) {
  EXPECT_EQ(h.Text(10, 2, 60), std::string("║                       Memory Map                         ║"_cp));
  EXPECT_EQ(Address(), "[EC00]");
  // The label and its separator take seven cells from column 12, so the first byte of a line
  // stands at column 19. Row 21 is the bottom line and row 6 the top one.
  EXPECT_EQ(h.Text(12, 21, 7), std::string("EC0_ │ "_cp));
  EXPECT_EQ(h.Text(12, 6, 4), "ECF_");
  // 0x1E and 0x1F are the up and down triangles of code page 437; each shows only while there is
  // memory beyond that edge of the window.
  EXPECT_EQ(h.Char(68, 6), 0x1E);
  EXPECT_EQ(h.Char(68, 21), ' ');
  EXPECT_EQ(h.Attr(19, 21), h.program().screen.roles.HighlightColor);
  char first[3];
  std::snprintf(first, sizeof first, "%02X", model().image[0]);
  EXPECT_EQ(h.Text(19, 21, 2), first);
  EXPECT_EQ(h.Text(2, 24, 45), "Arrows:Move  Enter:Input  Alt:Abort  Esc:Main");
}

TEST_F(MemoryMap, TypedDigitsCountOnlyThroughEnter) {
  // The entry holds two digits and shifts left: 1, then 12, then 23.
  Keys("123");
  EXPECT_EQ(h.Text(19, 21, 2), "23") << "the new digit enters on the right";
  h.Enter();
  EXPECT_EQ(model().image[0], 0x23);
  EXPECT_EQ(Address(), "[EC01]");
  EXPECT_EQ(h.Attr(19, 21), h.program().screen.roles.WindowColor);
  EXPECT_EQ(h.Text(19, 21, 2), "23");

  const uint8_t before = model().image[1];
  Keys("7");
  h.Right();
  EXPECT_EQ(model().image[1], before) << "an arrow key drops what was typed";
  Keys("abgz!");
  h.Enter();
  EXPECT_EQ(model().image[2], 0xAB) << "lower-case hex digits count, other characters do not";
}

TEST_F(MemoryMap, StoredBytesReachTheWorkingCopiesAtOnce) {
  // A save or print from a hot key inside the editor must see them.
  h.End();
  // End puts the cursor on FDFF, and each Down takes off 0x10: FDFF - 0x70 = FD8F.
  for (int i = 0; i < 7; ++i) h.Down();  // FD8F: GeneralBlock 0x0F
  EXPECT_EQ(Address(), "[FD8F]");
  Keys("5A");
  h.Enter();
  EXPECT_EQ(model().generalBlock[0x0F], 0x5A);
  h.Home();
  Keys("C3");
  h.Enter();
  EXPECT_EQ(model().systemBlocks[0], 0xC3);
  const ModelVariant variant = model().Variant();
  h.Esc();
  EXPECT_EQ(model().generalBlock[0x0F], 0x5A);
  EXPECT_EQ(model().Variant(), variant);
}

TEST_F(MemoryMap, MovingAndScrolling) {
  h.Left();
  h.Down();
  EXPECT_EQ(Address(), "[EC00]") << "nothing below the first byte";
  for (int i = 0; i < 15; ++i) h.Up();
  EXPECT_EQ(Address(), "[ECF0]");
  EXPECT_EQ(h.Text(12, 6, 4), "ECF_");
  h.Up();  // one line past the top: the window scrolls by one line
  EXPECT_EQ(Address(), "[ED00]");
  EXPECT_EQ(h.Text(12, 6, 4), "ED0_");
  EXPECT_EQ(h.Text(12, 21, 4), "EC1_");
  EXPECT_EQ(h.Attr(19, 6), h.program().screen.roles.HighlightColor);
  EXPECT_EQ(h.Char(68, 21), 0x1F);

  h.Home();
  // EC00 + 18 * 0x10 + 3 = ED23, with ED2_ now the top line, so the window's base is no longer a
  // multiple of 0x100.
  for (int i = 0; i < 18; ++i) h.Up();
  for (int i = 0; i < 3; ++i) h.Right();
  EXPECT_EQ(Address(), "[ED23]");
  // A page step goes to a 0x100 boundary and not by a window's height from the old base: ED23
  // leads to EE00, then back through ED00 to EC00, where a further PgDn does nothing.
  h.PgUp();
  EXPECT_EQ(Address(), "[EE00]");
  EXPECT_EQ(h.Text(12, 21, 4), "EE0_") << "the cursor stands bottom-left";
  EXPECT_EQ(h.Attr(19, 21), h.program().screen.roles.HighlightColor);
  h.PgDn();
  h.PgDn();
  EXPECT_EQ(Address(), "[EC00]");
  h.PgDn();
  EXPECT_EQ(Address(), "[EC00]");

  h.End();
  EXPECT_EQ(Address(), "[FDFF]");
  EXPECT_EQ(h.Text(12, 21, 4), "FD0_");
  EXPECT_EQ(h.Text(12, 6, 4), "FDF_");
  EXPECT_EQ(h.Char(68, 6), ' ');
  EXPECT_EQ(h.Char(68, 21), 0x1F);
  h.PgUp();
  h.Right();
  h.Up();
  EXPECT_EQ(Address(), "[FDFF]");
  h.Enter();
  EXPECT_EQ(Address(), "[FDFF]") << "Enter on the last byte stores it and stays";
}

}  // namespace
}  // namespace rm::test
