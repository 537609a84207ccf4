/*
 * Runs a table of fields as one screen: Step draws a frame, lets the current field read a key and
 * acts on it, and Run repeats this until Step returns false. PendingKey links the stages: the
 * editor or ReadKey sets it, field handling and onKey may change it, and Step reads it again
 * before moving the cursor. Values travel from the hooks through FormatValue to the page, and
 * edits return through ParseNumber or as text to the hooks. Text buffers hold 41 bytes, so widths
 * that index them are capped at 39.
 */
#include "screen/form.h"

#include <cstdlib>

#include <cstdio>
#include <cstring>

#include "screen/message_box.h"

namespace rm {

namespace {

constexpr const char* kYesNo[] = {"No ", "Yes"};

// An empty text counts as blank too.
bool BlankText(const char* text) {
  for (const char* p = text; *p; ++p)
    if (*p != ' ') return false;
  return true;
}

bool SpaceWithin(const char* text, int width) {
  for (int i = 0; i < width && text[i] != 0; ++i)
    if (text[i] == ' ') return true;
  return false;
}

// What snprintf(text, 41, "%s", from) writes, without the formatting machinery: every
// field is formatted on every key.
void CopyText(char* text, const char* from) {
  // At most 40 characters are taken, so text needs room for 41 bytes with the terminator.
  size_t n = 0;
  while (n < 40 && from[n] != 0) ++n;
  std::memcpy(text, from, n);
  text[n] = 0;
}

// Only lengthens: a text already wider than width keeps its length. The buffer needs width + 1
// bytes.
void Pad(char* text, int width) {
  int n = static_cast<int>(std::strlen(text));
  while (n < width) text[n++] = ' ';
  text[n] = 0;
}

}  // namespace

// With decimals 1, "12.5" becomes 12, then 120, then 125; with decimals 0 it gives 12. A text
// without leading digits gives 0.
int ParseNumber(const char* text, int decimals) {
  const char* p = text;
  while (*p == ' ') ++p;
  long value = 0;
  // Once value has six digits, further ones are skipped but still consumed, which prevents
  // overflow and keeps a later '.' reachable: "1234567" gives 123456.
  for (; *p >= '0' && *p <= '9'; ++p)
    if (value < 100000) value = value * 10 + (*p - '0');
  if (decimals == 0) return static_cast<int>(value);
  value *= 10;
  // Further decimals are cut, not rounded: "7.89" gives 78.
  if (*p == '.' && p[1] >= '0' && p[1] <= '9') value += p[1] - '0';
  return static_cast<int>(value);
}

// The first match wins: disabledText, then show, then the kind's own text. A missing hook, a blank
// number or an option out of range leaves text empty, and Pad turns it into blanks that overwrite
// what stood there.
void Form::FormatValue(const FormField& f, int row, char* text) const {
  const int width = f.width < 40 ? f.width : 39;
  text[0] = 0;
  if (f.enabled && !f.enabled(row) && f.disabledText) {
    CopyText(text, f.disabledText);
  } else if (f.show && f.kind != FieldKind::Action) {
    CopyText(text, f.show(row).c_str());
  } else {
    switch (f.kind) {
      case FieldKind::Number:
        if (f.blank && f.blank(row)) break;
        if (!f.get) break;
        // Only the display divides by ten: a stored 125 in width 5 appears as " 12.5".
        if (f.decimals)
          std::snprintf(text, 41, "%*.1f", width, f.get(row) / 10.0);
        else
          std::snprintf(text, 41, "%*d", width, f.get(row));
        break;
      case FieldKind::Text:
        if (f.getText) {
          // Zero-filled so that a hook writing less than the full width still leaves a terminated
          // text.
          char buffer[41] = {};
          f.getText(row, buffer);
          buffer[width] = 0;
          std::memcpy(text, buffer, sizeof buffer);
        }
        break;
      case FieldKind::Choice:
        if (f.get) {
          const int v = f.get(row);
          if (v >= 0 && v < f.optionCount) CopyText(text, f.options[v]);
        }
        break;
      case FieldKind::YesNo:
        if (f.get) CopyText(text, kYesNo[f.get(row) ? 1 : 0]);
        break;
      case FieldKind::Action:
        return;
    }
  }
  Pad(text, width);
}

bool Form::checkReusedFrames = false;

namespace {
// Cells are two plain bytes: one comparison of the whole page rather than a loop over cells.
bool SameCells(const PageCells& a, const PageCells& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }
}  // namespace

void Form::Draw(int page) {
  Screen& s = screen_;
  const PageCells* cells = s.Page(page);
  if (!spec_.drawState || !cells) {
    DrawBase(page);
    DrawCursor(page);
    return;
  }
  std::string state;
  spec_.drawState(state);
  // Matching state alone is not enough: the page under the values must also be as it was, or the
  // stored frame would bring back an old background.
  if (drawn_ && drawn_->state == state && SameCells(drawn_->before, *cells)) {
    if (checkReusedFrames) {
      // The page still equals before here, so a fresh drawing must end exactly at after if state
      // covers everything drawn.
      DrawBase(page);
      if (!SameCells(*s.Page(page), drawn_->after)) {
        std::fputs("form: a frame put back differs from the frame drawn from the same state\n", stderr);
        std::abort();
      }
    }
    s.SetPage(page, drawn_->after);
  } else {
    auto d = std::make_unique<Drawn>();
    d->state = std::move(state);
    // before is copied ahead of DrawBase and after is taken ahead of DrawCursor; otherwise a
    // reused frame would carry the highlights of an earlier cursor position.
    d->before = *cells;
    DrawBase(page);
    d->after = *s.Page(page);
    drawn_ = std::move(d);
  }
  DrawCursor(page);
}

// Later layers overwrite earlier ones, so values end up on top of the box and the extra drawing.
void Form::DrawBase(int page) {
  Screen& s = screen_;
  if (spec_.box) DrawBox(s, page, *spec_.box);
  if (spec_.drawExtra) spec_.drawExtra(page, cursor);
  char text[41];
  for (int row = 0; row < spec_.tableRows; ++row) {
    for (int i = 0; i < spec_.count; ++i) {
      const FormField& f = spec_.fields[i];
      if (f.kind == FieldKind::Action) continue;
      FormatValue(f, row, text);
      s.PutTextAttr(page, f.col, ScreenRow(f, row), s.roles.WindowColor, text);
    }
  }
}

// Recolours cells already drawn and writes the help line, so it has to follow DrawBase or a
// restored frame.
void Form::DrawCursor(int page) {
  Screen& s = screen_;
  const FormField& f = Current();
  const int y = ScreenRow(f, cursor.row);
  if (spec_.rowMarkerWidth > 0) s.SetAttrs(page, spec_.rowMarkerCol, y, s.roles.HighlightColor, spec_.rowMarkerWidth);
  if (f.labelWidth > 0) s.SetAttrs(page, f.labelCol, y, s.roles.HighlightColor, f.labelWidth);
  const bool enabled = Enabled(f);
  if (enabled && f.highlightValue && (f.kind == FieldKind::Choice || f.kind == FieldKind::YesNo))
    s.SetAttrs(page, f.col, y, s.roles.HighlightColor, f.width);
  StatusText status = enabled ? f.status : f.disabledStatus;
  if (spec_.status) {
    StatusText own = spec_.status(cursor);
    if (own.text) status = own;
  }
  s.StatusLine(page, status);
}

void Form::Run() {
  if (spec_.underPage >= 0) {
    // Must outlive the whole loop, since each Step copies underPage into the working page.
    PageGuard under(screen_, spec_.underPage);
    while (Step()) {
    }
    return;
  }
  while (Step()) {
  }
}

bool Form::Step() {
  // An empty table ends at once; Current would index nothing and Move would divide by zero.
  if (spec_.count <= 0) return false;
  const FormField& f = Current();
  keys_.ScreenContext = f.context ? f.context : spec_.context;
  keys_.HelpTopic = f.topic;
  screen_.OpenPage(spec_.page);
  if (spec_.underPage >= 0) screen_.CopyPage(spec_.page, spec_.underPage);
  Draw(spec_.page);
  screen_.ShowPage(spec_.page);

  // Taken before the field is edited, so a hook that changes enabled() does not alter how this
  // round's key is handled.
  const bool enabled = Enabled(f);
  if (enabled && f.kind == FieldKind::Number)
    EditNumber(f);
  else if (enabled && f.kind == FieldKind::Text)
    EditText(f);
  else
    keys_.ReadKey();

  KeyCode key = keys_.PendingKey;
  if (enabled) {
    if ((f.kind == FieldKind::Choice || f.kind == FieldKind::YesNo) && (key == KEY_F2 || key == KEY_SHIFT_F2)) {
      StepChoice(f, key == KEY_F2 ? 1 : -1);
    } else if (f.kind == FieldKind::Action && key == KEY_ENTER) {
      if (f.open) f.open(cursor.row);
      // Esc from the opened window closes this form too, without asking onKey.
      if (keys_.PendingKey == KEY_ESC) return false;
      keys_.PendingKey = KEY_NONE;  // the window was left with Alt: stay on the opener
    }
  }
  if (spec_.onKey) {
    const FormKey taken = spec_.onKey(cursor);
    if (taken == FormKey::Close) return false;
    if (taken == FormKey::Taken) return true;
  }
  // Read again because open or onKey may have replaced it; the old copy could still hold the Enter
  // that opened a window, and would move the cursor.
  key = keys_.PendingKey;
  if (key == KEY_ESC || key == KEY_ALT) return false;
  Move(key);
  return true;
}

void Form::EditNumber(const FormField& f) {
  char text[41];
  FormatValue(f, cursor.row, text);
  text[f.width < 40 ? f.width : 39] = 0;
  // The padding of a blank value would reach the editor as typed spaces.
  if (f.blank && f.blank(cursor.row)) text[0] = 0;
  if (f.editText) EditTextOf(f, text);
  const int r = keys_.EditField(f.col, ScreenRow(f, cursor.row), screen_.roles.WindowColor, f.width, f.edit, text);
  // EditField's 255 is taken to mean that the text was left unedited.
  const bool edited = r != 255;
  if (f.typed) {
    f.typed(cursor.row, text, edited);
    return;
  }
  const KeyCode key = keys_.PendingKey;
  // Runs whatever key ended the field and whatever commit says.
  if (edited && f.clear && BlankText(text)) {
    f.clear(cursor.row);
    return;
  }
  // ParseNumber stops at a space after a digit, so "1 5" would be stored as 1.
  if (edited && key == KEY_ENTER && SpaceWithin(text, f.width)) {
    if (f.invalidMessage) {
      messages_.MessageBox(f.invalidMessage, "", "", "", MessageKind::Error);
      keys_.PendingKey = KEY_DROPPED;
    } else {
      screen_.Beep(f.refuseBeeps);
    }
    return;
  }
  const bool commit = f.commit == Commit::Always || (edited && f.commit == Commit::Edited) ||
                      (edited && f.commit == Commit::EditedEnter && key == KEY_ENTER);
  const bool stepping = f.step != 0 && (key == KEY_F2 || key == KEY_SHIFT_F2);
  // An edit that commit does not allow is dropped; the next round draws the stored value again.
  if (!commit && !stepping) return;
  if (!f.get || !f.set) return;
  // Unedited, the stored value counts, not its text (which may be wider than the field).
  int value = commit && edited ? ParseNumber(text, f.decimals) : f.get(cursor.row);
  // With min 15, max 600 and step 15, F2 takes 600 to 15, while 595 becomes 610 and is then cut to
  // 600 with two beeps.
  if (stepping) {
    if (key == KEY_F2)
      value = value >= f.max ? f.min : value + f.step;
    else
      value = value <= f.min ? f.max : value - f.step;
  }
  if (value < f.min || value > f.max) {
    screen_.Beep(2);
    value = value < f.min ? f.min : f.max;
  }
  f.set(cursor.row, value);
}

// Starts from getText rather than FormatValue, so neither padding nor a show text gets into the
// stored value.
void Form::EditText(const FormField& f) {
  char text[41] = {};
  if (f.getText) f.getText(cursor.row, text);
  text[f.width < 40 ? f.width : 39] = 0;
  if (f.editText) EditTextOf(f, text);
  const int r = keys_.EditField(f.col, ScreenRow(f, cursor.row), screen_.roles.WindowColor, f.width, f.edit, text);
  const bool edited = r != 255;
  if (f.typed) {
    f.typed(cursor.row, text, edited);
    return;
  }
  const bool commit = f.commit == Commit::Always || (edited && f.commit == Commit::Edited) ||
                      (edited && f.commit == Commit::EditedEnter && keys_.PendingKey == KEY_ENTER);
  if (commit && f.setText) f.setText(cursor.row, text);
}

void Form::EditTextOf(const FormField& f, char* text) const {
  const int width = f.width < 40 ? f.width : 39;
  // Clears the text shown before, so none of it survives behind a shorter one from the hook.
  std::memset(text, 0, static_cast<size_t>(width) + 1);
  f.editText(cursor.row, text);
  text[width] = 0;
}

void Form::StepChoice(const FormField& f, int direction) {
  if (!f.get || !f.set) return;
  const int v = f.get(cursor.row);
  if (f.kind == FieldKind::YesNo) {
    f.set(cursor.row, v ? 0 : 1);
  } else if (f.stepChoice) {
    f.set(cursor.row, f.stepChoice(cursor.row, v, direction));
  } else if (f.optionCount > 0) {
    const int n = f.optionCount;
    // A stored value outside the options steps as if it were 0.
    const int from = v >= 0 && v < n ? v : 0;
    // Adding n keeps the sum from going negative: with 3 options, stepping back from 0 gives (0 -
    // 1 + 3) % 3 = 2.
    f.set(cursor.row, (from + direction + n) % n);
  }
}

bool Form::Move(KeyCode key) {
  const int n = spec_.count;
  FormCursor& c = cursor;
  if (spec_.move == FormMove::List) {
    switch (key) {
      case KEY_ENTER:
      case KEY_DOWN:
        c.item = (c.item + 1) % n;
        return true;
      case KEY_UP:
        c.item = (c.item + n - 1) % n;
        return true;
      case KEY_LEFT:
      case KEY_RIGHT:
        if (spec_.columnStride <= 0) return false;
        // With 9 items and stride 3, item 1 goes right to 4 and left to (1 + 6) % 9 = 7. The
        // stride must not exceed the count, or Left could yield a negative item.
        c.item = (c.item + (key == KEY_RIGHT ? spec_.columnStride : n - spec_.columnStride)) % n;
        return true;
      default:
        return false;
    }
  }
  const int rows = spec_.tableRows > 0 ? spec_.tableRows : 1;
  switch (key) {
    case KEY_UP:
      c.row = (c.row + rows - 1) % rows;
      return true;
    case KEY_DOWN:
      c.row = (c.row + 1) % rows;
      return true;
    case KEY_HOME:
      c.row = 0;
      return true;
    case KEY_END:
      c.row = rows - 1;
      return true;
    case KEY_LEFT:
      c.item = (c.item + n - 1) % n;
      return true;
    case KEY_RIGHT:
      c.item = (c.item + 1) % n;
      return true;
    case KEY_ENTER:
      // From the last column of the last row, Enter returns to the first field of row 0.
      if (++c.item == n) {
        c.item = 0;
        c.row = (c.row + 1) % rows;
      }
      return true;
    default:
      return false;
  }
}

}  // namespace rm
