/*
 * Checks the directory browser's name selection and cursor movement as plain logic, without a
 * screen or a disk. SelectFileNames turns raw directory names into a filtered, capped and sorted
 * list. BrowserPosition holds count, sel and top for such a list, and Move changes them and
 * reports how much has to be redrawn.
 */
#include "files/directory_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rm {
namespace {

using Change = BrowserPosition::Change;

// A base name needs one to eight characters with no space or second dot: LONGNAME9 has nine and
// .420 has none, so both drop out. The extension matches in either case, but the sort is by byte,
// so abc.42s follows ZED.420.
TEST(BrowserList, BothKindsAnyCaseEightDotThreeSorted) {
  const std::vector<std::string> names = {"ZED.420", "abc.42s", "Mixed.42S", "B.420",     "NOTES.TXT", "LONGNAME9.420",
                                          ".420",    "A B.420", "X.Y.420",   "DATA.4200", "C.421",     "TOP.42S"};
  const std::vector<std::string> expected = {"B.420", "Mixed.42S", "TOP.42S", "ZED.420", "abc.42s"};
  EXPECT_EQ(SelectFileNames(names), expected);
}

// 390 + 30 = 420 names exceed the limit by 20. The cut comes before the sort, so the A names that
// do get in still move ahead of the D names.
TEST(BrowserList, AtMost400NamesDataFilesFirst) {
  std::vector<std::string> names;
  for (int i = 0; i < 390; ++i) names.push_back("D" + std::to_string(1000 + i) + ".420");
  for (int i = 0; i < 30; ++i) names.push_back("A" + std::to_string(1000 + i) + ".42S");
  const std::vector<std::string> list = SelectFileNames(names);
  ASSERT_EQ(list.size(), 400u);
  EXPECT_EQ(list.front(), "A1000.42S");
  EXPECT_EQ(list[9], "A1009.42S") << "ten source names fill the list after the 390 data names";
  EXPECT_EQ(list[10], "D1000.420");
  EXPECT_EQ(list.back(), "D1389.420");
}

// Ten rows are shown, so top stops at count - 10, or at 0 for a shorter list: 35 names stop at 25.
// Paging puts sel on the new top.
TEST(BrowserPosition, KeysMoveSelectionAndTop) {
  struct Step {
    KeyCode key;
    int sel, top;
    Change change;
  };
  struct Case {
    const char* what;
    BrowserPosition start;  // count, sel, top
    std::vector<Step> steps;
  } cases[] = {
      {"12 names: PgDn shows 3 to 12, End selects the last",
       {12, 0, 0},
       {{KEY_PGDN, 2, 2, Change::Page},
        {KEY_PGDN, 2, 2, Change::None},
        {KEY_END, 11, 2, Change::Page},
        {KEY_PGUP, 0, 0, Change::Page},
        {KEY_PGUP, 0, 0, Change::None}}},
      {"the ends of the list",
       {12, 11, 2},
       {{KEY_DOWN, 11, 2, Change::None},
        {KEY_HOME, 0, 0, Change::Page},
        {KEY_UP, 0, 0, Change::None},
        {KEY_F2, 1, 0, Change::Highlight},
        {KEY_SHIFT_F2, 0, 0, Change::Highlight}}},
      {"above the first shown row scrolls down one line",
       {12, 2, 2},
       {{KEY_UP, 1, 1, Change::ScrollDown}, {KEY_SHIFT_F2, 0, 0, Change::ScrollDown}}},
      {"below the last shown row scrolls up one line",
       {12, 9, 0},
       {{KEY_DOWN, 10, 1, Change::ScrollUp}, {KEY_F2, 11, 2, Change::ScrollUp}, {KEY_UP, 10, 2, Change::Highlight}}},
      {"35 names page by page",
       {35, 0, 0},
       {{KEY_PGDN, 10, 10, Change::Page},
        {KEY_PGDN, 20, 20, Change::Page},
        {KEY_PGDN, 25, 25, Change::Page},
        {KEY_PGDN, 25, 25, Change::None},
        {KEY_PGUP, 15, 15, Change::Page},
        {KEY_PGUP, 5, 5, Change::Page},
        {KEY_PGUP, 0, 0, Change::Page}}},
      {"fewer than ten names",
       {4, 0, 0},
       {{KEY_PGDN, 0, 0, Change::None}, {KEY_END, 3, 0, Change::Page}, {KEY_DOWN, 3, 0, Change::None}}},
      {"exactly ten names: PgDn does nothing",
       {10, 0, 0},
       {{KEY_PGDN, 0, 0, Change::None}, {KEY_END, 9, 0, Change::Page}}},
      {"other keys are ignored", {12, 3, 0}, {{KEY_LEFT, 3, 0, Change::None}, {KEY_DIGIT, 3, 0, Change::None}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One position runs through all steps of a case, so a wrong step also upsets the ones after
    // it.
    BrowserPosition pos = c.start;
    int n = 0;
    for (const Step& s : c.steps) {
      EXPECT_EQ(pos.Move(s.key), s.change) << "step " << n;
      EXPECT_EQ(pos.sel, s.sel) << "step " << n;
      EXPECT_EQ(pos.top, s.top) << "step " << n;
      ++n;
    }
  }
}

}  // namespace
}  // namespace rm
