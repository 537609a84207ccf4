/*
 * Runs a list of rows under a bar or a scrolling window: each Step counts the rows, paints what
 * changed, reads one key and turns it into a new row and window top, until a Step returns false.
 * ListPosition does only the arithmetic, and Step drops the ListChange it returns. DrawChange
 * compares the cursor with drawn_, the one last painted, so a move made by a hook or the caller is
 * painted the same way. whole_ and dirty_ carry redraw requests into the next round. The spec is
 * held by reference and must outlive the list.
 */
#include "screen/list.h"

namespace rm {

namespace {

bool InList(const KeyCode (&list)[3], KeyCode key) {
  for (KeyCode k : list) {
    // The end mark is tested before the match, so KEY_NONE as the pressed key is never found in a
    // list.
    if (k == KEY_NONE) return false;
    if (k == key) return true;
  }
  return false;
}

ListChange ChangeOf(int oldTop, int top) {
  if (top == oldTop) return ListChange::Highlight;
  if (top == oldTop + 1) return ListChange::ScrollUp;
  if (top == oldTop - 1) return ListChange::ScrollDown;
  return ListChange::Page;
}

}  // namespace

ListChange ListPosition::Move(KeyCode key, int rows, const ListKeys& keys) {
  if (count <= 0) return ListChange::None;
  const int oldTop = top;
  if (InList(keys.down, key) || InList(keys.up, key)) {
    const bool down = InList(keys.down, key);
    // With 25 rows and 10 shown, wrapping down from row 24 gives sel 0 and pulls top to 0;
    // wrapping up from row 0 gives sel 24 and top 24 - 9 = 15.
    if (down && sel >= count - 1) {
      if (!keys.wrap) return ListChange::None;
      sel = 0;
    } else if (!down && sel <= 0) {
      if (!keys.wrap) return ListChange::None;
      sel = count - 1;
    } else {
      sel += down ? 1 : -1;
    }
    if (sel < top) top = sel;
    if (sel > top + rows - 1) top = sel - (rows - 1);
    return ChangeOf(oldTop, top);
  }
  if (keys.homeEnd && key == KEY_HOME) {
    top = sel = 0;
    return ListChange::Page;
  }
  if (keys.homeEnd && key == KEY_END) {
    top = count < rows ? 0 : count - rows;
    sel = count - 1;
    return ListChange::Page;
  }
  if (keys.pages && key == KEY_PGUP) {
    // With the window at the top PgUp changes nothing, even when the bar stands further down.
    if (top == 0) return ListChange::None;
    top = top - rows > 0 ? top - rows : 0;
    sel = top;
    return ListChange::Page;
  }
  if (keys.pages && key == KEY_PGDN) {
    if (count <= rows || count - top == rows) return ListChange::None;
    // The last step is shortened so that the window ends on the last row: with 25 rows and 10
    // shown, top goes 0, 10, 15.
    top = top < count - 2 * rows ? top + rows : count - rows;
    sel = top;
    return ListChange::Page;
  }
  return ListChange::None;
}

ListChange ListPosition::Scroll(KeyCode key, int lastTop, const ListKeys& keys) {
  const int oldTop = top;
  if (InList(keys.down, key)) {
    if (top < lastTop) ++top;
  } else if (InList(keys.up, key)) {
    if (top > 0) --top;
  } else if (keys.homeEnd && key == KEY_HOME) {
    top = 0;
  } else if (keys.homeEnd && key == KEY_END) {
    top = lastTop;
  } else {
    return ListChange::None;
  }
  sel = top;
  return top == oldTop ? ListChange::None : ChangeOf(oldTop, top);
}

void List::Draw(int page) {
  // Painting clears whole_, so a Step after this one neither builds the rows again nor repaints
  // them all unless Invalidate is called first.
  if (spec_.build) count_ = spec_.build();
  whole_ = true;
  DrawChange(page);
}

void List::Run() {
  while (Step()) {
  }
}

int List::RowOf(int item) const { return spec_.rowOf ? spec_.rowOf(item) : spec_.row + (item - top_); }

void List::SetHelp() {
  if (spec_.context) keys_.ScreenContext = spec_.context;
  // Set after the fixed context, so the row's own value wins when the spec gives both.
  if (spec_.contextOf) keys_.ScreenContext = spec_.contextOf(item_);
  if (spec_.topic) keys_.HelpTopic = spec_.topic(item_);
}

void List::DrawRowAt(int page, int item, bool bar) {
  const int row = RowOf(item);
  const bool colours = spec_.move == ListMove::Bar && item < count_;
  // Row colours go on before the text and the bar's colours after it, so the bar covers whatever
  // colours drawRow set. Rows past the last one get neither.
  if (colours) screen_.SetAttrs(page, spec_.col, row, screen_.roles.*spec_.rowAttr, spec_.width);
  if (spec_.drawRow) spec_.drawRow(page, item, row);
  if (colours && bar) screen_.SetAttrs(page, spec_.col, row, screen_.roles.*spec_.barAttr, spec_.width);
}

void List::DrawWhole(int page) {
  if (spec_.underPage >= 0) screen_.CopyPage(page, spec_.underPage);
  if (spec_.drawFrame) spec_.drawFrame(page, Cursor());
  // A list with rowOf does not scroll, so all its rows are drawn; otherwise the full window is,
  // blank rows included.
  const int shown = spec_.rowOf ? count_ : spec_.rows;
  for (int i = 0; i < shown; ++i) {
    const int item = spec_.rowOf ? i : top_ + i;
    DrawRowAt(page, item, item == item_);
  }
}

// Only what the last key changed: the bar's old and new rows, or the rows moved by one
// and the one that came into view, or every shown row.
void List::DrawChange(int page) {
  const bool bar = spec_.move == ListMove::Bar;
  const ListCursor cursor = Cursor();
  if (whole_) {
    DrawWhole(page);
  } else if (cursor.top != drawn_.top) {
    const int step = cursor.top - drawn_.top;
    const int right = spec_.col + spec_.width - 1;
    const int bottom = spec_.row + spec_.rows - 1;
    if (step == 1 || step == -1) {
      // The moved rows keep their text; the bar moved with it, so colours are set again.
      if (step == 1)
        screen_.ScrollUp(page, spec_.col, spec_.row, right, bottom, "");
      else
        screen_.ScrollDown(page, spec_.col, spec_.row, right, bottom, "");
      // The row that came into view: with 10 rows shown and top going from 3 to 4, it is row 13.
      const int fresh = step == 1 ? cursor.top + spec_.rows - 1 : cursor.top;
      if (bar) {
        for (int i = 0; i < spec_.rows && cursor.top + i < count_; ++i)
          screen_.SetAttrs(page, spec_.col, spec_.row + i, screen_.roles.*spec_.rowAttr, spec_.width);
      }
      DrawRowAt(page, fresh, fresh == cursor.item);
      // The bar need not be on the new row: PgDn over 11 rows with 10 shown moves top from 0 to 1
      // and puts the bar on row 1, while row 10 is the new one.
      if (bar && cursor.item != fresh) DrawRowAt(page, cursor.item, true);
    } else {
      for (int i = 0; i < spec_.rows; ++i) DrawRowAt(page, cursor.top + i, cursor.top + i == cursor.item);
    }
  } else if (bar && (dirty_ || cursor.item != drawn_.item)) {
    // The row the bar left is repainted only if it is still shown, since its screen row would
    // otherwise lie outside the window.
    if (drawn_.item != cursor.item &&
        (spec_.rowOf || (drawn_.item >= cursor.top && drawn_.item < cursor.top + spec_.rows)))
      DrawRowAt(page, drawn_.item, false);
    DrawRowAt(page, cursor.item, true);
  }
  if (spec_.markCol >= 0) {
    // A blank is written when there is nothing more that way, which wipes the mark of an earlier
    // round.
    const char above[2] = {cursor.top > 0 ? spec_.markAbove : ' ', 0};
    const char below[2] = {cursor.top + spec_.rows < count_ ? spec_.markBelow : ' ', 0};
    screen_.PutText(page, spec_.markCol, spec_.row, above);
    screen_.PutText(page, spec_.markCol, spec_.row + spec_.rows - 1, below);
  }
  whole_ = false;
  dirty_ = false;
  drawn_ = cursor;
}

bool List::Step() {
  if (whole_ && spec_.build)
    count_ = spec_.build();
  else if (!spec_.build)
    count_ = spec_.count;
  // The rows may have become fewer since the last round; a bar on row 12 of a list now 10 long
  // goes to row 9.
  if (spec_.move == ListMove::Bar && count_ > 0) item_ = item_ < 0 ? 0 : (item_ >= count_ ? count_ - 1 : item_);
  const int page = spec_.page;
  screen_.OpenPage(page);
  DrawChange(page);
  if (spec_.stop && spec_.stop()) {
    screen_.ShowPage(page);
    return false;
  }
  // Must come before ReadKey: hot keys run inside it, and Help works from these values.
  SetHelp();
  if (spec_.status) screen_.StatusLine(page, spec_.status(Cursor()));
  screen_.ShowPage(page);

  keys_.ReadKey();
  if (spec_.letter) {
    const int item = spec_.letter(keys_.PendingChar);
    if (item >= 0) {
      item_ = item;
      keys_.PendingKey = KEY_ENTER;
      SetHelp();
    }
  }
  if (spec_.onKey) {
    // The hook works on a copy that is stored back whatever it returns, so a move survives Close
    // too. A hook that writes the caller's own item or top instead has that write overwritten
    // here.
    ListCursor cursor = Cursor();
    const ListKey taken = spec_.onKey(cursor);
    SetCursor(cursor);
    switch (taken) {
      case ListKey::Close:
        return false;
      case ListKey::Taken:
        dirty_ = true;
        return true;
      case ListKey::Redraw:
        whole_ = true;
        return true;
      case ListKey::Pass:
        break;
    }
  }
  // Read again after onKey, so a hook can put another key in PendingKey and return Pass.
  const KeyCode key = keys_.PendingKey;
  if (key == KEY_ESC || key == KEY_ALT) return false;
  if (key == KEY_HANDLED) {
    whole_ = true;
    return true;
  }
  ListPosition pos{count_, item_, top_};
  if (spec_.move == ListMove::Bar) {
    pos.Move(key, spec_.rows, spec_.keys);
  } else {
    // Without a hook the window stops with the last row at its bottom: 25 rows with 10 shown give
    // 15, and a list shorter than the window gives 0.
    const int last = spec_.lastTop ? spec_.lastTop() : (count_ > spec_.rows ? count_ - spec_.rows : 0);
    pos.Scroll(key, last, spec_.keys);
  }
  item_ = pos.sel;
  top_ = pos.top;
  return true;
}

}  // namespace rm
