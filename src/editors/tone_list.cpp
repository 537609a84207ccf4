/*
 * Shows a scrolling window over three columns of tone texts and copies the chosen one to the
 * caller. PickTone owns the cursor and lends it to two callbacks: one moves it through
 * MoveToneList, the other draws it through DrawToneList. The cursor keeps the first visible entry
 * and the row within the window apart, and Entry joins them into a list index for both drawing and
 * choosing.
 */
#include "editors/tone_list.h"

#include <cstring>
#include <string>

#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "ui/pages.h"

namespace rm {

namespace {

// The ten entry rows begin at entry 3 of this table, which is screen row 4 + 3 = 7, as
// DrawToneList expects.
const char* const kToneListRowsText[] = {
    "╔═════════════════╗"_cp, "║      SG/DSG     ║"_cp, "╟─────┬─────┬─────╢"_cp, "║     │     │     ║"_cp,
    "║     │     │     ║"_cp, "║     │     │     ║"_cp, "║     │     │     ║"_cp, "║     │     │     ║"_cp,
    "║     │     │     ║"_cp, "║     │     │     ║"_cp, "║     │     │     ║"_cp, "║     │     │     ║"_cp,
    "║     │     │     ║"_cp, "╚═════╧═════╧═════╝"_cp,
};
constexpr StatusText kToneListStatus{"Arrows,Space,F2:Move  Enter:Select  Alt:Abort  Esc:Main", "Space,F2:Move"};
constexpr BoxShape kToneListBox{
    .col = 59, .row = 4, .rows = kToneListRowsText, .rowCount = 14, .shadow = false, .status = kToneListStatus};

}  // namespace

// MoveToneList keeps top within 0 to 73, where the sum is at most 73 + 9 = 82 and needs no
// wrapping. A cursor set further down wraps: top 80 and row 5 give 85 - 83 = 2.
int ToneListCursor::Entry() const {
  int entry = top + row;
  return entry > kToneListLength - 1 ? entry - kToneListLength : entry;
}

bool MoveToneList(ToneListCursor& c, KeyCode key) {
  switch (key) {
    case KEY_DOWN:
    case KEY_F2:
      if (c.row < kToneListRows - 1) {
        ++c.row;
      } else {
        c.top = (c.top + 1) % kToneListLength;
        // From top 73 the step gives 74, and 83 - 74 = 9 is one entry short of a full window, so
        // top goes back to 73.
        if (kToneListLength - c.top == kToneListRows - 1) c.top = kToneListLastTop;  // stops at the end
      }
      return true;
    case KEY_UP:
    case KEY_SHIFT_F2:
      if (c.row > 0) {
        --c.row;
      } else {
        c.top = (c.top + kToneListLength - 1) % kToneListLength;
        // From top 0 the step wraps to 82, which is taken as having passed the start and set back
        // to 0.
        if (c.top == kToneListLength - 1) c.top = 0;  // stops at the top
      }
      return true;
    case KEY_PGDN:
    case KEY_F7:
      // Top 70 would become 80, so it is held at 73. Paging also puts the cursor on the window's
      // first row, even when top cannot move further.
      c.top = c.top + kToneListRows > kToneListLastTop ? kToneListLastTop : c.top + kToneListRows;
      c.row = 0;
      return true;
    case KEY_PGUP:
    case KEY_F8:
      c.top = c.top - kToneListRows < 0 ? 0 : c.top - kToneListRows;
      c.row = 0;
      return true;
    case KEY_HOME:
      c.top = 0;
      c.row = 0;
      return true;
    case KEY_END:
      c.top = kToneListLastTop;
      c.row = kToneListRows - 1;
      return true;
    case KEY_LEFT:
      c.column = (c.column + kToneListColumns - 1) % kToneListColumns;
      return true;
    case KEY_RIGHT:
      c.column = (c.column + 1) % kToneListColumns;
      return true;
    default:
      return false;
  }
}

void DrawToneList(ScreenServices& ui, int page, const ToneListCursor& cursor) {
  Screen& s = ui.screen;
  DrawBox(s, page, kToneListBox);
  for (int k = 0; k < kToneListColumns; ++k) {
    for (int r = 0; r < kToneListRows; ++r) {
      ToneListCursor at{k, cursor.top, r};
      std::string entry = ToneListEntry(k, at.Entry());
      s.PutTextAttr(page, 60 + 6 * k, 7 + r, s.roles.WindowColor, entry.c_str());
    }
  }
  // Changes colours only, so it must follow the texts, which are written in the plain window
  // colour.
  s.SetAttrs(page, 60 + 6 * cursor.column, 7 + cursor.row, s.roles.HighlightColor, kToneTextWidth);
}

int PickTone(ScreenServices& ui, char* text) {
  PageGuard under(ui.screen, page::kToneListUnder);
  ToneListCursor cursor;
  // No choices are given to RunChoice, because the cursor lives outside it; the index it asks for
  // is not used.
  const ChoiceSpec keysOnly{nullptr, 0, {KEY_NONE}, {KEY_NONE}};
  int unused = 0;
  ChoiceEnd end = RunChoice(
      ui.screen, ui.keys, page::kToneListDraw, keysOnly, unused, [&](int page, int) { DrawToneList(ui, page, cursor); },
      [&]() {
        // The drawing callback holds the same cursor by reference, so the next draw shows the
        // move.
        MoveToneList(cursor, ui.keys.PendingKey);
        return false;
      });
  switch (end) {
    case ChoiceEnd::Chosen: {
      std::string entry = ToneListEntry(cursor.column, cursor.Entry());
      // Copies five characters and the closing zero, so the entry must have at least five. On the
      // other two ways out text is left untouched.
      std::memcpy(text, entry.c_str(), static_cast<size_t>(kToneTextWidth) + 1);
      // A row is 0 to 9, so it cannot be mistaken for the negative results of Esc and Alt.
      return cursor.row;
    }
    case ChoiceEnd::Escape:
      return kToneChosenEscape;
    default:
      ui.keys.PendingKey = KEY_TONE_LIST_ABORTED;
      return kToneChosenAbort;
  }
}

}  // namespace rm
