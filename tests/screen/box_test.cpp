/*
 * Runs box drawing, page restoring and option lists against a Kit, whose keys are queued before
 * the code under test reads them. Results are read back from the shown screen as text and
 * attributes by column and row, so a page must be opened, drawn and shown before it is checked.
 * Once a guard or a choice has ended, the page it was given must be free again.
 */
#include "screen/box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/cp437_literal.h"
#include "support/kit.h"

namespace rm::test {
namespace {

// The first box covers columns 1 to 5 and rows 1 to 3, so its shadow is looked for just outside,
// at column 6 and at row 4.
TEST(DrawBox, RowsOrFrameWithHotLettersShadowAndHelpLine) {
  Kit k;
  const char* const rows[] = {"╔═══╗"_cp, "║ AB║"_cp, "╚═══╝"_cp};
  // Hot letters are placed by screen position: the frame is in column 1, a space in column 2 and
  // the A in column 3.
  const HotLetter hot[] = {{'A', 3, 2}};
  const BoxShape box{
      .col = 1, .row = 1, .rows = rows, .rowCount = 3, .hot = hot, .hotCount = 1, .status = {"Enter:Input", ""}};
  k.screen.OpenPage(3);
  DrawBox(k.screen, 3, box);
  k.screen.ShowPage(3);
  EXPECT_EQ(k.Text(1, 2, 5), std::string("║ AB║"_cp));
  EXPECT_NE(k.Attr(3, 2), k.Attr(4, 2)) << "hot letter";
  EXPECT_EQ(k.Attr(6, 2), k.screen.roles.ShadowColor);
  EXPECT_EQ(k.Attr(2, 4), k.screen.roles.ShadowColor);
  EXPECT_EQ(k.Text(2, 24, 11), "Enter:Input");

  // With no rows given, the frame comes from width and height: columns 10 to 15, rows 5 to 8.
  // Column 16 would be the first shadow column.
  const BoxShape frame{.col = 10, .row = 5, .width = 6, .height = 4, .shadow = false, .drawStatus = false};
  k.screen.OpenPage(3);
  DrawBox(k.screen, 3, frame, k.screen.roles.ErrorColor);
  k.screen.ShowPage(3);
  EXPECT_EQ(k.Text(10, 5, 6), std::string("╔════╗"_cp));
  EXPECT_EQ(k.Text(10, 7, 6), std::string("║    ║"_cp));
  EXPECT_EQ(k.Text(10, 8, 6), std::string("╚════╝"_cp));
  EXPECT_EQ(k.Attr(10, 8), k.screen.roles.ErrorColor);
  EXPECT_NE(k.Attr(16, 6), k.screen.roles.ShadowColor);
}

TEST(PageGuard, RestoresOnScopeExitAndLeaveKeepsTheDialog) {
  for (bool leave : {false, true}) {
    Kit k;
    k.screen.OpenPage(0);
    k.screen.PutText(0, 0, 3, "under");
    k.screen.ShowPage(0);
    {
      PageGuard guard(k.screen, 40);
      k.screen.OpenPage(41);
      k.screen.PutText(41, 0, 3, "popup");
      k.screen.ShowPage(41);
      // Leave keeps the popup visible but still gives page 40 back.
      if (leave) guard.Leave();
    }
    EXPECT_EQ(k.Text(0, 3, 5), leave ? "popup" : "under");
    EXPECT_FALSE(k.screen.PageInUse(40));
  }
}

TEST(RunChoice, LettersMoveKeysAndEnds) {
  const ChoiceOption opts[] = {{'A', 1, 1, 3}, {'B', 1, 2, 3}, {0, 1, 3, 3}};
  ChoiceSpec list{opts, 3};
  std::copy_n(std::begin({KEY_DOWN, KEY_F2, KEY_NONE}), 3, list.next);
  std::copy_n(std::begin({KEY_UP, KEY_SHIFT_F2, KEY_NONE}), 3, list.previous);
  // Every case starts at selection 0. Up wraps to 2, while Space and two Shift+F2 go 1, 0, 2.
  struct Case {
    std::vector<std::pair<uint8_t, uint8_t>> keys;
    ChoiceEnd end;
    int selection;
  } cases[] = {
      {{{'b', 48}}, ChoiceEnd::Chosen, 1},        {{{0, 80}, {0, 80}, {13, 28}}, ChoiceEnd::Chosen, 2},
      {{{0, 72}, {27, 1}}, ChoiceEnd::Escape, 2}, {{{' ', 57}, {0, 85}, {0, 85}, {13, 28}}, ChoiceEnd::Chosen, 2},
      {{{0, 67}}, ChoiceEnd::Stopped, 0},  // F9 goes to other()
  };
  for (const Case& c : cases) {
    Kit k;
    for (auto [ch, sc] : c.keys) k.Key(ch, sc);
    int sel = 0;
    int draws = 0;
    const ChoiceEnd end = RunChoice(
        k.screen, k.keys, 9, list, sel,
        [&](int page, int s) {
          ++draws;
          HighlightOption(k.screen, page, list, s);
        },
        [&] { return k.keys.PendingKey == KEY_F9; });
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(sel, c.selection);
    // One draw comes before each key, and the key that ends the choice causes no further one.
    EXPECT_EQ(draws, static_cast<int>(c.keys.size()));
    EXPECT_FALSE(k.screen.PageInUse(9));
  }
  Kit k;
  // Alt pressed and released with no key in between ends the choice with Abort.
  k.Modifiers(kAltFlag);
  k.Modifiers(0);
  int sel = 1;
  const ChoiceSpec pair{opts, 2};
  EXPECT_EQ(RunChoice(k.screen, k.keys, 9, pair, sel, [](int, int) {}), ChoiceEnd::Abort);
}

}  // namespace
}  // namespace rm::test
