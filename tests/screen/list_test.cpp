/*
 * Runs List over scripted keys and checks the cursor it ends on and the cells it leaves on the
 * screen. Fixture supplies the list's description, whose callbacks draw the rows, give the help
 * text and topic, and record the keys offered to the hook. A test may change the description or
 * the items before Run builds a List from them and loops until a key, the hook or the stop
 * callback ends it. The queue must hold a key for each read, since reading an empty one throws.
 */
#include "screen/list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/box.h"
#include "support/kit.h"

namespace rm::test {
namespace {

// A made-up picker: twelve items in a window of five rows, under a frame.
constexpr int kCol = 20, kRow = 6, kWidth = 10, kRows = 5, kMarkCol = 31;
constexpr int kPage = 20, kUnder = 21;
// The frame covers columns 18 to 32 and rows 5 to 11. That leaves rows 6 to 10 for the items and
// puts the scroll marks in column 31, just inside the right edge.
const BoxShape kBox{.col = 18, .row = 5, .width = 15, .height = 7};

// The callbacks in desc capture this, so a Fixture must stay where it was built: a copy's
// callbacks would still read the original's items and Kit.
struct Fixture {
  Kit k;
  std::vector<std::string> items;
  std::vector<KeyCode> seen;  // keys onKey saw, with the row under the bar
  // Runs parallel to seen and is noted before the list acts on the key, so a key that moves the
  // bar is stored with the row it leaves.
  std::vector<int> seenItem;
  ListKey answer = ListKey::Pass;
  ListSpec desc;

  explicit Fixture(int count = 12) {
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "Item %02d", i + 1);
      items.emplace_back(name);
    }
    desc = ListSpec{
        .page = kPage,
        .underPage = kUnder,
        .col = kCol,
        .row = kRow,
        .width = kWidth,
        .rows = kRows,
        .keys = {.down = {KEY_DOWN, KEY_F2, KEY_NONE}, .up = {KEY_UP, KEY_SHIFT_F2, KEY_NONE}, .pages = true},
        .markCol = kMarkCol,
        .context = 44,
        .build = [this] { return static_cast<int>(items.size()); },
        .drawFrame = [this](int page, const ListCursor&) { DrawBox(k.screen, page, kBox); },
        .drawRow =
            [this](int page, int item, int row) {
              // The window may have more rows than there are items. An index past the end draws
              // blank text, which wipes what a longer list left there.
              k.screen.PutFieldText(
                  page, kCol, row, kWidth,
                  item < static_cast<int>(items.size()) ? items[static_cast<size_t>(item)].c_str() : "");
            },
        .status =
            [](const ListCursor& c) {
              return c.item == 0 ? StatusText{"Enter:Take  Esc:Main", ""} : StatusText{"Arrows:Move  Enter:Take", "F2"};
            },
        .topic = [](int item) { return static_cast<uint16_t>(100 + item); },
        .onKey =
            [this](ListCursor& c) {
              seen.push_back(k.keys.PendingKey);
              seenItem.push_back(c.item);
              return k.keys.PendingKey == KEY_ENTER ? answer : ListKey::Pass;
            }};
    k.screen.OpenPage(kUnder);
  }
  void Keys(std::initializer_list<std::pair<uint8_t, uint8_t>> keys) {
    for (auto [ch, sc] : keys) k.Key(ch, sc);
  }
  struct Ended {
    ListCursor cursor;
    int count;
  };
  Ended Run(ListCursor start = {}) {
    List list(k.screen, k.keys, desc);
    list.SetCursor(start);
    list.Run();
    return {list.Cursor(), list.Count()};
  }
  // The shown rows' texts, the bar's row marked with '>'.
  std::string Shown() const {
    std::string s;
    for (int r = 0; r < kRows; ++r) {
      const bool bar = k.Attr(kCol, kRow + r) == k.screen.roles.HighlightColor;
      std::string text = k.Text(kCol, kRow + r, kWidth);
      while (!text.empty() && (text.back() == ' ' || text.back() == 0)) text.pop_back();
      s += (bar ? ">" : "") + text + "|";
    }
    return s;
  }
  // Gives the mark on the window's top row, then the one on its bottom row: 0x1e when items are
  // hidden above, 0x1f when they are hidden below, a space otherwise. With 12 items and 5 rows the
  // last top is 7, where only the upper mark shows.
  std::string Marks() const { return k.Text(kMarkCol, kRow, 1) + k.Text(kMarkCol, kRow + kRows - 1, 1); }
};

// Space with scan 57 is read as KEY_F2, which the fixture's key table lists as a second way to
// move down.
constexpr std::pair<uint8_t, uint8_t> kEnter{13, 28}, kEsc{27, 1}, kUp{0, 72}, kDown{0, 80}, kHome{0, 71}, kEnd{0, 79},
    kPgUp{0, 73}, kPgDn{0, 81}, kF2{' ', 57}, kLeft{0, 75};

TEST(List, BarScrollsTheWindowAndStopsAtTheEnds) {
  // Cursors are {item, top}. From {3, 0} the first Down reaches item 4, still shown, and the
  // second reaches 5, which pulls the top to 1. Page Down stops the window at top 7 and, once
  // there, leaves the bar alone. Two Page Ups from {9, 7} end on the first item, not on the third
  // row where the bar was.
  struct Case {
    const char* what;
    ListCursor start;
    std::vector<std::pair<uint8_t, uint8_t>> keys;
    int item, top;
    const char* shown;
    const char* marks;
  } cases[] = {
      {"first draw", {0, 0}, {}, 0, 0, ">Item 01|Item 02|Item 03|Item 04|Item 05|", " \x1f"},
      {"down inside the window moves the bar only",
       {0, 0},
       {kDown, kF2},
       2,
       0,
       "Item 01|Item 02|>Item 03|Item 04|Item 05|",
       " \x1f"},
      {"down off the last shown row scrolls one",
       {3, 0},
       {kDown, kDown},
       5,
       1,
       "Item 02|Item 03|Item 04|Item 05|>Item 06|",
       "\x1e\x1f"},
      {"up off the first shown row scrolls back",
       {6, 6},
       {kUp},
       5,
       5,
       ">Item 06|Item 07|Item 08|Item 09|Item 10|",
       "\x1e\x1f"},
      {"up on the first row stays (no wrap)",
       {0, 0},
       {kUp},
       0,
       0,
       ">Item 01|Item 02|Item 03|Item 04|Item 05|",
       " \x1f"},
      {"end: the last window, bar on the last",
       {0, 0},
       {kEnd},
       11,
       7,
       "Item 08|Item 09|Item 10|Item 11|>Item 12|",
       "\x1e "},
      {"down on the last row stays", {11, 7}, {kDown}, 11, 7, "Item 08|Item 09|Item 10|Item 11|>Item 12|", "\x1e "},
      {"home from the end", {11, 7}, {kHome}, 0, 0, ">Item 01|Item 02|Item 03|Item 04|Item 05|", " \x1f"},
      {"page down twice: the second stops at the last window",
       {0, 0},
       {kPgDn, kPgDn},
       7,
       7,
       ">Item 08|Item 09|Item 10|Item 11|Item 12|",
       "\x1e "},
      {"page down on the last window does nothing",
       {9, 7},
       {kPgDn},
       9,
       7,
       "Item 08|Item 09|>Item 10|Item 11|Item 12|",
       "\x1e "},
      {"page up", {9, 7}, {kPgUp, kPgUp}, 0, 0, ">Item 01|Item 02|Item 03|Item 04|Item 05|", " \x1f"},
      {"a key that moves nothing", {2, 1}, {kLeft}, 2, 1, "Item 02|>Item 03|Item 04|Item 05|Item 06|", "\x1e\x1f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    for (auto key : c.keys) f.k.Key(key.first, key.second);
    // Esc ends the run, so each row lists just the keys under test.
    f.k.Key(kEsc.first, kEsc.second);
    const auto list = f.Run(c.start);
    EXPECT_EQ(list.cursor.item, c.item);
    EXPECT_EQ(list.cursor.top, c.top);
    EXPECT_EQ(f.Shown(), c.shown);
    EXPECT_EQ(f.Marks(), c.marks);
    EXPECT_EQ(f.k.keys.PendingKey, KEY_ESC);
  }
}

TEST(List, DrawingOnlyTheChangeLeavesTheScreenAWholeDrawWouldShow) {
  // Many moves drawn piecemeal, then the same cursor drawn whole on a fresh screen.
  Fixture f(30);
  f.Keys({kDown, kDown, kDown, kDown, kDown, kDown, kUp, kUp, kUp,   kUp,   kUp,   kUp,   kUp, kPgDn,
          kDown, kEnd,  kUp,   kUp,   kUp,   kUp,   kUp, kUp, kPgUp, kDown, kHome, kDown, kEsc});
  // The moves finish with Home and Down, so the cursor comes back as {1, 0} and the second fixture
  // draws that state without any history.
  const auto moved = f.Run({3, 2});

  Fixture whole(30);
  whole.k.Key(kEsc.first, kEsc.second);
  whole.Run(moved.cursor);
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      ASSERT_EQ(f.k.screen.DisplayCell(col, row).ch, whole.k.screen.DisplayCell(col, row).ch) << col << "," << row;
      ASSERT_EQ(f.k.Attr(col, row), whole.k.Attr(col, row)) << col << "," << row;
    }
}

TEST(List, HelpLineAndTopicFollowTheRow) {
  Fixture f;
  f.Keys({kDown});
  List list(f.k.screen, f.k.keys, f.desc);
  f.k.Key(kEsc.first, kEsc.second);
  list.Step();  // draws row 0, reads Down
  // Step draws first and reads after, so the help line still belongs to row 0 although Down has
  // been read; the new row's line and topic 101 appear with the next step.
  EXPECT_EQ(f.k.Text(2, 24, 20), "Enter:Take  Esc:Main");
  list.Step();  // draws row 1, reads Esc
  EXPECT_EQ(f.k.keys.HelpTopic, 101);
  EXPECT_EQ(f.k.keys.ScreenContext, 44);
  EXPECT_EQ(f.k.Text(2, 24, 23), "Arrows:Move  Enter:Take");
}

TEST(List, KeyHookTakesRedrawsOrClosesWithTheRowUnderTheBar) {
  // Taken: the bar's row is drawn again with what the hook changed.
  Fixture taken;
  taken.answer = ListKey::Taken;
  taken.desc.onKey = [&](ListCursor& c) {
    if (taken.k.keys.PendingKey != KEY_ENTER) return ListKey::Pass;
    taken.items[static_cast<size_t>(c.item)] = "Used";
    return ListKey::Taken;
  };
  taken.Keys({kDown, kEnter, kEsc});
  taken.Run();
  EXPECT_EQ(taken.Shown(), "Item 01|>Used|Item 03|Item 04|Item 05|");

  // Redraw: the rows are built again; a shorter list pulls the bar onto its last row.
  Fixture rebuilt;
  rebuilt.desc.onKey = [&](ListCursor&) {
    if (rebuilt.k.keys.PendingKey != KEY_ENTER) return ListKey::Pass;
    rebuilt.items.resize(3);
    return ListKey::Redraw;
  };
  rebuilt.Keys({kEnter, kEsc});
  // The bar starts on item 4. With three items left it lands on item 2, the two rows below are
  // blanked, and both marks go because everything fits.
  const auto after = rebuilt.Run({4, 0});
  EXPECT_EQ(after.count, 3);
  EXPECT_EQ(after.cursor.item, 2);
  EXPECT_EQ(rebuilt.Shown(), "Item 01|Item 02|>Item 03|||");
  EXPECT_EQ(rebuilt.Marks(), "  ");

  // Close ends the list with the key as the hook left it.
  Fixture closed;
  closed.answer = ListKey::Close;
  closed.Keys({kDown, kEnter});
  // Down is offered to the hook too, which passes it on, so the bar is on item 1 when Enter closes
  // the list.
  const auto ended = closed.Run();
  EXPECT_EQ(ended.cursor.item, 1);
  EXPECT_EQ(closed.k.keys.PendingKey, KEY_ENTER);
  EXPECT_EQ(closed.seen, (std::vector<KeyCode>{KEY_DOWN, KEY_ENTER}));
}

TEST(List, LettersSelectAndActAsEnterAndWrappingMenusUseTheirOwnRows) {
  // A menu of four lines with a separator after the second; letters pick a line.
  Fixture f(4);
  f.desc.keys = {.wrap = true, .homeEnd = false};
  f.desc.markCol = -1;
  // Items 0 to 3 land on rows 6, 7, 9 and 10, leaving row 8 for the separator.
  f.desc.rowOf = [](int item) { return kRow + item + (item >= 2 ? 1 : 0); };
  // Gives the item index for a character, or -1 for no match, so '3' selects item 2.
  f.desc.letter = [](uint16_t ch) { return ch >= '1' && ch <= '4' ? ch - '1' : -1; };
  f.answer = ListKey::Close;
  f.Keys({kUp, kHome, {'3', 4}});
  const auto list = f.Run();
  EXPECT_EQ(f.seenItem, (std::vector<int>{0, 3, 2})) << "Up wrapped to the last line, Home did nothing";
  EXPECT_EQ(f.seen.back(), KEY_ENTER);
  EXPECT_EQ(list.cursor.item, 2);
  EXPECT_EQ(f.k.keys.HelpTopic, 102) << "the chosen line's topic, for what Enter opens";
  // Drawn as it was before the letter: the wrap left the bar on the last line, two rows
  // below the separator.
  EXPECT_EQ(f.Shown(), "Item 01|Item 02||Item 03|>Item 04|");

  Fixture down(4);
  down.desc.keys = {.wrap = true};
  down.Keys({kEnd, kDown, kEsc});
  EXPECT_EQ(down.Run().cursor.item, 0) << "Down on the last wraps to the first";
}

TEST(List, TextViewerScrollsItsWindowUpToTheLastTop) {
  // The last top is lines minus rows: 8 - 5 = 3, so End then Up gives 2. Three lines are fewer
  // than the five rows, and the top stays 0.
  struct Case {
    const char* what;
    int lines;
    std::vector<std::pair<uint8_t, uint8_t>> keys;
    int top;
    const char* first;
  } cases[] = {
      {"down to the last window and no further", 8, {kDown, kDown, kDown, kDown}, 3, "Item 04"},
      {"up at the top stays", 8, {kUp}, 0, "Item 01"},
      {"end then up", 8, {kEnd, kUp}, 2, "Item 03"},
      {"a text shorter than the window does not move", 3, {kDown, kEnd}, 0, "Item 01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f(c.lines);
    f.desc.move = ListMove::Scroll;
    f.desc.keys = {};
    for (auto key : c.keys) f.k.Key(key.first, key.second);
    f.k.Key(kEsc.first, kEsc.second);
    const auto list = f.Run();
    EXPECT_EQ(list.cursor.top, c.top);
    EXPECT_EQ(f.k.Text(kCol, kRow, 7), c.first);
    EXPECT_NE(f.k.Attr(kCol, kRow), f.k.screen.roles.HighlightColor) << "no bar";
  }

  Fixture own(20);
  own.desc.move = ListMove::Scroll;
  // Replaces the computed limit, which would be 20 - 5 = 15.
  own.desc.lastTop = [] { return 9; };
  own.Keys({kEnd, kEsc});
  EXPECT_EQ(own.Run().cursor.top, 9) << "a viewer's own last window";
}

TEST(List, StopEndsTheListBeforeAKeyIsRead) {
  Fixture f;
  bool exiting = false;
  // Checked between keys: Down makes the hook set the flag, and the run ends before it asks the
  // empty queue for another.
  f.desc.stop = [&] { return exiting; };
  f.desc.onKey = [&](ListCursor&) {
    exiting = true;
    return ListKey::Taken;
  };
  f.Keys({kDown});  // nothing queued after it: a second read would throw
  f.Run();
  EXPECT_EQ(f.k.keys.PendingKey, KEY_DOWN);
}

TEST(List, HotKeyRedrawsTheWholeWindow) {
  Fixture f;
  bool once = true;
  f.desc.onKey = [&](ListCursor&) {
    if (!once) return ListKey::Pass;
    once = false;
    // What a hot key's dialog left on the page is gone after the redraw.
    f.k.screen.OpenPage(kPage);
    f.k.screen.PutText(kPage, kCol, kRow + 1, "XXXXXXXXXX");
    f.k.screen.ShowPage(kPage);
    // Puts the list in the state a hot key leaves after a read. Down is overwritten, so the bar
    // stays on item 1, and Pass lets the list itself see KEY_HANDLED and redraw rows that no move
    // has changed.
    f.k.keys.PendingKey = KEY_HANDLED;
    return ListKey::Pass;
  };
  f.Keys({kDown, kEsc});
  f.Run();
  EXPECT_EQ(f.Shown(), ">Item 01|Item 02|Item 03|Item 04|Item 05|");
}

}  // namespace
}  // namespace rm::test
