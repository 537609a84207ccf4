// The list engine, the form engine's sibling: a window of rows under a highlight bar (or,
// for a text viewer, a window that scrolls over its lines), declared as data and run by
// one loop. The rows come from a build hook and are drawn one at a time by a draw hook;
// scrolling, the bar, the "more" marks, the help line and the help topic per row are done
// here once. Rules of one screen (a key that opens a window, a key that changes the row)
// go into onKey.
//
//   ListSpec desc{.page = kMyDrawPage, .underPage = kMyUnderPage, .col = 20, .row = 6,
//                 .width = 12, .rows = 10, .keys = {.pages = true}, .markCol = 34,
//                 .build = [&] { return static_cast<int>(names.size()); },
//                 .drawFrame = [&](int page, const ListCursor&) { DrawBox(screen, page, kBox); },
//                 .drawRow = [&](int page, int item, int row) { ... },
//                 .status = [](const ListCursor&) { return kListChoiceStatus; }};
//   List list(screen, keys, desc);
//   list.Run();   // until Esc or Alt (or onKey's Close); PendingKey says which
//
// Each round sets ScreenContext and HelpTopic (the row's topic), opens desc.page, redraws
// what the last key changed (everything on the first round and after Redraw or a hot key:
// underPage, drawFrame, every shown row; when only the bar moved, its old and new rows;
// when the window moved by one row, the rows are moved and the new one drawn), the marks
// and the help line, shows the page and reads a key. A typed letter that letter() maps to
// a row selects it and acts as Enter. Then onKey() may take the key; else Esc and Alt end
// the list, a hot key (KEY_HANDLED) redraws it whole, and the movement keys move the bar.
#pragma once

#include <cstdint>
#include <functional>

#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/status_text.h"

namespace rm {

enum class ListMove : uint8_t {
  Bar,     // a highlighted row; the window follows it
  Scroll,  // no bar: the keys move the window over the lines (text viewers)
};

// The keys that move the bar (KEY_NONE ends each list) and what they do at the ends.
struct ListKeys {
  KeyCode down[3] = {KEY_DOWN, KEY_NONE, KEY_NONE};
  KeyCode up[3] = {KEY_UP, KEY_NONE, KEY_NONE};
  bool wrap = false;    // past the last row to the first and back
  bool homeEnd = true;  // Home / End: the first / last row
  bool pages = false;   // PgUp / PgDn: a window up / down, the bar on its first row
};

// What a move changed on the screen.
enum class ListChange : uint8_t { None, Highlight, ScrollUp, ScrollDown, Page };

// The bar (sel) and the first shown row (top) over count rows, rows of them shown.
struct ListPosition {
  int count = 0;
  int sel = 0;
  int top = 0;

  // Moves by the key under these rules; None for a key that is not a movement key or
  // that cannot move here (at an end without wrap, say).
  ListChange Move(KeyCode key, int rows, const ListKeys& keys);
  // Scroll mode: the window moves, lastTop is the last first-shown line.
  ListChange Scroll(KeyCode key, int lastTop, const ListKeys& keys);
};

struct ListCursor {
  int item = 0;  // the row under the bar; Scroll: the first shown line
  int top = 0;   // the first shown row
};

// What onKey did with the key.
enum class ListKey : uint8_t {
  Pass,    // not taken: the engine acts on it
  Taken,   // done; the rows the bar left and reached are drawn again
  Redraw,  // done; everything is drawn again (rows rebuilt)
  Close,   // the list ends; PendingKey as left
};

struct ListSpec {
  int page = 0;                     // drawn into this page each round
  int underPage = -1;               // copied into page before each whole draw; -1: drawn over the display
  int col = 0, row = 0, width = 0;  // the bar on the first shown row
  int rows = 1;                     // rows shown
  ListMove move = ListMove::Bar;
  ListKeys keys{};
  // The colour of rows off the bar, and of the bar (Bar only: a text viewer's rows keep
  // the colours they are drawn in).
  uint8_t ColorRoles::*rowAttr = &ColorRoles::WindowColor;
  uint8_t ColorRoles::*barAttr = &ColorRoles::HighlightColor;
  // Marks for "more above" / "more below" at the first / last shown row; -1: none.
  int markCol = -1;
  char markAbove = '\x1e', markBelow = '\x1f';
  uint16_t context = 0;  // ScreenContext each round; 0: left as it is

  int count = 0;  // the number of rows when there is no build hook
  // The number of rows, called before each whole draw.
  std::function<int()> build;
  // Scroll: the last first-shown line; none: count - rows (at least 0).
  std::function<int()> lastTop;
  // A whole draw, before the rows: the window, titles.
  std::function<void(int page, const ListCursor& cursor)> drawFrame;
  // One row's text at its screen row, within the bar's columns. item may be past the
  // last row (a blank row of a window that is not full).
  std::function<void(int page, int item, int screenRow)> drawRow;
  // Screen row of a row, for lists whose rows are not one under the other (a menu with
  // separators); only for lists that do not scroll.
  std::function<int(int item)> rowOf;
  std::function<StatusText(const ListCursor& cursor)> status;  // none: the help line is left
  std::function<uint16_t(int item)> topic;                     // HelpTopic; none: left
  std::function<uint16_t(int item)> contextOf;                 // ScreenContext per row
  // The row a typed character selects (then acting as Enter); -1: none.
  std::function<int(uint16_t ch)> letter;
  // Checked each round after the rows are drawn: true ends the list (the program exits).
  std::function<bool()> stop;
  std::function<ListKey(ListCursor& cursor)> onKey;
};

class List {
 public:
  List(Screen& screen, Keys& keys, const ListSpec& desc)
      : screen_(screen), keys_(keys), spec_(desc), item_(own_.item), top_(own_.top) {}
  // The bar's row and the first shown row live in the caller (a screen that keeps its
  // place between runs, or that others read while it runs).
  List(Screen& screen, Keys& keys, const ListSpec& desc, int& item, int& top)
      : screen_(screen), keys_(keys), spec_(desc), item_(item), top_(top) {}
  List(const List&) = delete;
  List& operator=(const List&) = delete;

  // Runs until Esc or Alt (or onKey's Close, or stop()); PendingKey is left as it ended.
  void Run();
  // One round: draw, read a key, act on it. False when the list ends.
  bool Step();
  // Everything as on a whole round (rows built, window, rows, marks) into open page
  // `page`, for a caller that shows the list without running it.
  void Draw(int page);
  // The next round draws everything again (after the caller drew over the page).
  void Invalidate() { whole_ = true; }
  int Count() const { return count_; }
  ListCursor Cursor() const { return {item_, top_}; }
  void SetCursor(const ListCursor& c) {
    item_ = c.item;
    top_ = c.top;
  }

 private:
  int RowOf(int item) const;
  void SetHelp();
  void DrawWhole(int page);
  void DrawRowAt(int page, int item, bool bar);
  void DrawChange(int page);
  void Act();

  Screen& screen_;
  Keys& keys_;
  const ListSpec& spec_;
  ListCursor own_{};
  int& item_;
  int& top_;
  int count_ = 0;
  bool whole_ = true;
  bool dirty_ = false;  // onKey took a key: the bar's row is drawn again
  ListCursor drawn_{};  // the cursor as last drawn
};

}  // namespace rm
