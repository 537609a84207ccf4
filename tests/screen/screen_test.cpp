/*
 * Exercises a Screen through a Kit, mostly by opening a page, drawing into it, showing it and
 * comparing display cells with the expected ones. Each test builds its own Kit, so no state
 * carries over from one test to the next. Keys that an error report will take must be queued
 * before the call that causes it, because a keyboard with nothing queued throws instead of
 * waiting. For the same reason an unexpected report makes a test fail when it queued no key.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

#include "screen/cp437_literal.h"
#include "support/kit.h"

namespace rm::test {
namespace {

TEST(ScreenPages, OpenTwiceReportsAndKeepsTheFirstSnapshot) {
  Kit k;
  k.screen.OpenPage(3);
  k.screen.PutText(3, 0, 0, "first");
  k.Key(' ', 57);  // answers the error's "press any key"
  int bells = k.display.Bells();
  k.screen.OpenPage(3);
  EXPECT_EQ(k.display.Bells() - bells, 5);
  EXPECT_NE(k.Text(0, 0, 80).find("Error : Can not save (3)...  Press any key."), std::string::npos);
  k.screen.ShowPage(3);
  EXPECT_EQ(k.Text(0, 0, 5), "first");
}

TEST(ScreenPages, ShowOrDropOfAnEmptySlotReportsWithThePageNumber) {
  struct Case {
    bool show;
    const char* message;
  } cases[] = {{true, "Error : Can not load (9)...  Press any key."},
               {false, "Error : Can not cancel (9)...  Press any key."}};
  for (const Case& c : cases) {
    Kit k;
    k.Key(' ', 57);
    if (c.show)
      k.screen.ShowPage(9);
    else
      k.screen.DropPage(9);
    EXPECT_NE(k.Text(0, 0, 80).find(c.message), std::string::npos) << c.message;
    EXPECT_EQ(k.keyboard.Pending(), 0u) << "the error waits for a key";
  }
}

TEST(ScreenPages, PageNumbersAbove120AreIgnoredAndPagesRestoreTheDisplay) {
  Kit k;
  k.screen.OpenPage(121);
  k.screen.ShowPage(121);
  // No key is queued, so a report would throw here; zero bells confirms that both calls passed
  // silently.
  EXPECT_EQ(k.display.Bells(), 0);
  k.screen.OpenPage(0);
  k.screen.PutTextAttr(0, 10, 10, 0x1F, "under");
  k.screen.ShowPage(0);
  // Pages 1 and 2 both copy the display while it reads "under", so showing page 1 later undoes the
  // popup, attribute included.
  k.screen.OpenPage(1);  // the save-under
  k.screen.OpenPage(2);
  k.screen.PutText(2, 10, 10, "popup");
  k.screen.ShowPage(2);
  EXPECT_EQ(k.Text(10, 10, 5), "popup");
  k.screen.ShowPage(1);
  EXPECT_EQ(k.Text(10, 10, 5), "under");
  EXPECT_EQ(k.Attr(10, 10), 0x1F);
}

TEST(ScreenDrawing, DrawingIntoAMissingPageOrPastTheEndIsReported) {
  Kit k;
  k.Key(' ', 57);
  k.screen.PutText(4, 0, 0, "x");
  EXPECT_NE(k.Text(0, 1, 80).find("Error : Unsaving (4)...  Press any key."), std::string::npos);
  EXPECT_EQ(k.display.Bells(), 3);

  Kit o;
  o.screen.OpenPage(4);
  o.Key(' ', 57);
  // Cell 2000 is byte 4000; eleven characters make 4011.
  o.screen.PutText(4, 0, 25, "ABCDEFGHIJK");
  EXPECT_NE(o.Text(0, 1, 80).find("Error : Overflow 4011(4)...  Press any key."), std::string::npos);
  o.screen.PutText(4, 0, 25, "ABCDEFGHIJ");  // exactly 4010: allowed, stays in the page
  // Row 25 starts at cell 25 * 80 = 2000, just below the visible rows 0 to 24, so cell 2004 holds
  // the fifth letter.
  EXPECT_EQ((*o.screen.Page(4))[2004].ch, 'E');
}

TEST(ScreenDrawing, PutTextStopsAtTheLineFeed) {
  Kit k;
  k.screen.OpenPage(1);
  // The result counts the characters used, line feed included: "one" and the feed make 4. The 0
  // expected in the fourth cell shows that the feed is not drawn.
  int next = k.screen.PutText(1, 2, 3, "one\ntwo");
  EXPECT_EQ(next, 4);
  k.screen.ShowPage(1);
  EXPECT_EQ(k.Text(2, 3, 4), std::string("one") + '\0');
}

TEST(ScreenDrawing, PutFieldTextTabsAndPadding) {
  Kit k;
  k.screen.OpenPage(1);
  k.screen.FillPageChars(1, '#');
  // The tab moves from column 2 to column 8, where Z lands. Zeros fill the gap and the rest of the
  // 12 cells, and the # in column 12 stays.
  k.screen.PutFieldText(1, 0, 0, 12, "XY\tZ");
  // Only four letters fit, yet the result is 8, seven letters and the line feed, so a caller can
  // go on at "rest".
  int next = k.screen.PutFieldText(1, 0, 1, 4, "ABCDEFG\nrest");
  k.screen.ShowPage(1);
  EXPECT_EQ(k.Text(0, 0, 13), std::string("XY\0\0\0\0\0\0Z\0\0\0#", 13));
  EXPECT_EQ(k.Text(0, 1, 5), "ABCD#");
  EXPECT_EQ(next, 8);
}

TEST(ScreenDrawing, HotLetterAvoidsItsOwnForeground) {
  Kit k;
  k.screen.roles.HotLetterColor = 0x0F;
  k.screen.OpenPage(1);
  // The background digit is kept and the hot foreground put on it, unless that equals the text's
  // own foreground. F on 0x2F and on 0x3F would not stand out, so 1 and 2 are expected instead; E
  // differs from F and gives 0x3E.
  k.screen.PutHotLetter(1, 0, 0, 0x2F, 'F');
  k.screen.PutHotLetter(1, 1, 0, 0x3F, 'M');
  k.screen.roles.HotLetterColor = 0x0E;
  k.screen.PutHotLetter(1, 2, 0, 0x3F, 'E');
  k.screen.ShowPage(1);
  EXPECT_EQ(k.Attr(0, 0), 0x21);
  EXPECT_EQ(k.Attr(1, 0), 0x32);
  EXPECT_EQ(k.Attr(2, 0), 0x3E);
}

TEST(ScreenDrawing, ShadowShadesTheRowBelowAndTheColumnRight) {
  Kit k;
  k.screen.roles.ShadowColor = 0x01;
  k.screen.OpenPage(1);
  k.screen.FillPageAttrs(1, 0x70);
  k.screen.DrawShadow(1, 0, 1, 14, 12);
  k.screen.ShowPage(1);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      // The shadow is an L, set one cell right and down from the corner (0, 1); cell (14, 13)
      // belongs to both arms. Comparing the whole display also catches shading outside it.
      bool shaded = (c == 14 && r >= 2 && r <= 13) || (r == 13 && c >= 1 && c <= 14);
      EXPECT_EQ(k.Attr(c, r), shaded ? 0x01 : 0x70) << c << "," << r;
    }
}

TEST(ScreenDrawing, RunsFramesAndScrolling) {
  Kit k;
  k.screen.OpenPage(1);
  k.screen.DrawFullFrame(1, 0, 24);
  // The three characters are left end, repeated middle and right end, so a width of 5 gives one
  // corner, three bars and the other corner.
  k.screen.DrawRunAttr(1, 10, 5, 0x4E, 5, "╔═╗"_cp);
  // Each row is labelled with its own number, so a scroll by one row shows as 11 in row 10 and 13
  // in row 12.
  for (int r = 10; r < 14; ++r) k.screen.PutFieldText(1, 20, r, 4, std::to_string(r).c_str());
  k.screen.ScrollUp(1, 20, 10, 23, 13, "new");
  k.screen.ShowPage(1);
  EXPECT_EQ(k.Text(0, 0, 3), std::string("╔══"_cp));
  EXPECT_EQ(k.Text(78, 12, 2), std::string(" ║"_cp));
  EXPECT_EQ(k.Text(0, 24, 2), std::string("╚═"_cp));
  EXPECT_EQ(k.Text(10, 5, 5), std::string("╔═══╗"_cp));
  EXPECT_EQ(k.Attr(14, 5), 0x4E);
  EXPECT_EQ(k.Text(20, 10, 2), "11");
  EXPECT_EQ(k.Text(20, 12, 2), "13");
  EXPECT_EQ(k.Text(20, 13, 3), "new");
}

TEST(ScreenStatusLine, ShiftTextWhileShiftIsHeld) {
  Kit k;
  k.screen.OpenPage(1);
  k.screen.StatusLine(1, "Enter:Input", "Space,F2:Move");
  k.screen.ShowPage(1);
  EXPECT_EQ(k.Text(0, 24, 13), "  Enter:Input");
  EXPECT_EQ(k.Attr(79, 24), k.screen.roles.BorderInfoColor);
  k.keys.ModifierState = kShiftHeld;
  // Page 1 can be opened again without a report because ShowPage has emptied its slot.
  k.screen.OpenPage(1);
  k.screen.RedrawStatusLine(1);
  k.screen.ShowPage(1);
  EXPECT_EQ(k.Text(0, 24, 15), "S+Space,F2:Move");
}

TEST(ScreenClock, BlinkingColonAndOneWritePerSecond) {
  Kit k;
  k.clock.SetStart(LocalTime{2026, 3, 4, 7, 5, 1});
  k.screen.UpdateClock(0);
  EXPECT_STREQ(k.screen.ClockText(), "[ 03/04/2026 07:05 ]");
  EXPECT_EQ(k.Text(30, 23, 20), "[ 03/04/2026 07:05 ]");
  // The start is at second 1, where the colon shows; this step reaches second 2, where it is
  // blank.
  k.clock.Advance(1000);
  k.screen.UpdateClock(1);
  EXPECT_EQ(k.Text(30, 23, 20), "[ 03/04/2026 07 05 ]");
  // Overwrite the clock cells; refreshes within the same second must not touch them.
  k.screen.PutTextDirect(30, 23, "....................");
  for (int i = 0; i < 50; ++i) k.screen.UpdateClock(1);
  EXPECT_EQ(k.Text(30, 23, 4), "....");
  // Open pages get the clock too, the display not in mode 2.
  k.screen.OpenPage(12);
  // Second 3 brings the colon back, but only in page 12, whose snapshot held the dots.
  k.clock.Advance(1000);
  k.screen.UpdateClock(2);
  EXPECT_EQ(k.Text(30, 23, 4), "....");
  k.screen.ShowPage(12);
  EXPECT_EQ(k.Text(30, 23, 20), "[ 03/04/2026 07:05 ]");
}

TEST(ScreenColors, DefaultsMonoAndUserTable) {
  Kit k;
  const uint8_t defaults[10] = {0x1F, 0x6F, 0x5F, 0x2F, 0x3F, 0x4E, 0x7F, 0x7F, 0x0E, 0x01};
  k.screen.ColorDefaults();
  EXPECT_EQ(0, memcmp(k.screen.UserColors, defaults, 10));
  EXPECT_EQ(k.screen.roles.ErrorColor, 0x4C);
  k.screen.MonoColors();
  EXPECT_EQ(k.screen.roles.HighlightColor, 0x70);
  EXPECT_EQ(k.screen.roles.ShadowColor, 0x00);
  EXPECT_EQ(0, memcmp(k.screen.UserColors, defaults, 10)) << "mono leaves the table";
  // ErrorColor goes from the 0x4C of the defaults to 0x4E, a value the table holds only at index
  // 5; WarningColor gets the same value.
  k.screen.ApplyUserColors();
  EXPECT_EQ(k.screen.roles.ErrorColor, 0x4E);
  EXPECT_EQ(k.screen.roles.WarningColor, 0x4E);
}

}  // namespace
}  // namespace rm::test
