/*
 * Keeps the text screen as a cell array, display_, which Sync hands to the platform as a frame.
 * Windows are drawn in numbered pages instead: OpenPage copies display_ into a free slot, the
 * text, attribute and frame functions change that copy, and ShowPage copies it back, frees the
 * slot and syncs. DropPage frees a slot without showing it. Drawing functions get their page
 * through Checked, so using a page that is not open ends in an on-screen message and no drawing.
 * Direct output changes display_ alone and appears with the next Sync.
 */
#include "screen/screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "screen/keys.h"

namespace rm {

namespace {

// Values follow the field order of ColorRoles, so BackColor is 0x1F and ShadowColor 0x01;
// reordering the fields there would silently swap colours here.
constexpr ColorRoles kColorDefaults{0x1F, 0x6F, 0x5F, 0x2F, 0x3F, 0x4C, 0x4E, 0x7F, 0x7F, 0x0E, 0x01};
constexpr ColorRoles kMonoColors{0x0F, 0x70, 0x70, 0x70, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x00};

// Length of a text of `length` bytes up to its first line feed, and the offset of the
// next line.
int LineLength(const char* text, size_t length, int* next) {
  // For "AB\nCD" the result is 2 and next is 3; without a line feed both are the full length, so
  // next then points at the terminating zero.
  const void* feed = std::memchr(text, '\n', length);
  const int i = static_cast<int>(feed ? static_cast<const char*>(feed) - text : static_cast<ptrdiff_t>(length));
  *next = feed ? i + 1 : i;
  return i;
}

}  // namespace

Screen::Screen(Platform& platform) : platform_(platform) {
  for (Cell& c : display_) c = Cell{0, 0x07};
  frame_.cursor = CursorShape::Hidden;
}

// Writes over display_ itself, not a page, and does not put back the cells it covers. Formats with
// one %d simply ignore b. Until AttachKeys has supplied keys_, it returns without waiting.
void Screen::InternalError(const char* format, int a, int b, int bells, bool home) {
  char text[80];
  std::snprintf(text, sizeof text, format, a, b);
  Beep(bells);
  if (home) SetCursor(1, 1);
  // Written like console output: at the cursor, advancing it.
  int pos = frame_.cursorRow * kScreenCols + frame_.cursorCol;
  for (const char* p = text; *p && pos < kScreenCells; ++p) display_[pos++].ch = static_cast<uint8_t>(*p);
  if (pos < kScreenCells) SetCursor(pos % kScreenCols, pos / kScreenCols);
  Sync();
  if (keys_) keys_->WaitAnyKey();
}

void Screen::OpenPage(int n) {
  if (n < 0 || n >= kPageSlots) return;
  // A slot in use is refused rather than overwritten, since its contents may be the only copy of a
  // covered screen. Each OpenPage therefore needs one ShowPage or DropPage before the number can
  // be opened again.
  if (pages_[n]) {
    InternalError("Error : Can not save (%d)...  Press any key.", n, 0, 5, false);
    return;
  }
  CursorHidden();
  pages_[n] = std::make_unique<PageCells>(display_);
  if (clockText_[0] == '[')  // stamped only once a clock text was built
    for (int i = 0; i < 20; ++i)
      (*pages_[n])[kClockRow * kScreenCols + kClockCol + i].ch = static_cast<uint8_t>(clockText_[i]);
}

void Screen::ShowPage(int n) {
  if (n < 0 || n >= kPageSlots) return;
  CursorHidden();
  if (!pages_[n]) {
    InternalError("Error : Can not load (%d)...  Press any key.", n, 0, 5, false);
    return;
  }
  display_ = *pages_[n];
  // The slot is empty from here on, so drawing into page n again needs a new OpenPage.
  pages_[n].reset();
  Sync();
}

void Screen::DropPage(int n) {
  if (n < 0 || n >= kPageSlots) return;
  if (!pages_[n]) {
    InternalError("Error : Can not cancel (%d)...  Press any key.", n, 0, 5, false);
    return;
  }
  pages_[n].reset();
}

void Screen::CopyPage(int dst, int src) {
  if (dst < 0 || dst >= kPageSlots || src < 0 || src >= kPageSlots) return;
  if (!pages_[dst] || !pages_[src]) return;
  *pages_[dst] = *pages_[src];
}

void Screen::SetPage(int n, const PageCells& cells) {
  if (n >= 0 && n < kPageSlots && pages_[n]) *pages_[n] = cells;
}

void Screen::ReleaseAllPages() {
  for (int n = 0; n < 120; ++n) pages_[n].reset();
}

// Returns null after the message has been shown and a key awaited; callers must then stop without
// drawing.
PageCells* Screen::Checked(int n) {
  if (n >= 0 && n < kPageSlots && pages_[n]) return pages_[n].get();
  InternalError("Error : Unsaving (%d)...  Press any key.", n, 0, 3, true);
  return nullptr;
}

// Adds two bytes per cell before the start to a length counted once. At column 0, row 24 the index
// is 1920, so a length up to 4010 - 3840 = 170 passes. Column and row are not checked separately,
// and because the end is not exact, the writing loops also stop at kPageCells.
bool Screen::InBounds(int n, int col, int row, int length) {
  long index = static_cast<long>(row) * kScreenCols + col;
  long sum = 2 * index + length;
  // A negative start would write before the page.
  if (index >= 0 && sum <= kPageBytes) return true;
  InternalError("Error : Overflow %d(%d)...  Press any key.", static_cast<int>(sum), n, 3, true);
  return false;
}

void Screen::FillPageChars(int n, uint8_t ch) {
  if (PageCells* p = Checked(n))
    for (Cell& c : *p) c.ch = ch;
}

void Screen::FillPageAttrs(int n, uint8_t attr) {
  if (PageCells* p = Checked(n))
    for (Cell& c : *p) c.attr = attr;
}

// With a null attr the cells keep their colours. The returned offset ignores clipping: at start
// 2000 a ten-byte line writes 5 cells, yet next still points past the whole line.
int Screen::WriteText(PageCells& page, int start, const char* text, size_t length, const uint8_t* attr) {
  int next;
  const int len = LineLength(text, length, &next);
  // The length check counts bytes against cells, so a long text near the end could still
  // run past the page; stop at its last cell.
  const int count = std::max(0, std::min(len, kPageCells - start));
  Cell* cells = page.data() + start;
  if (attr) {
    const uint8_t a = *attr;
    for (int i = 0; i < count; ++i) cells[i] = Cell{static_cast<uint8_t>(text[i]), a};
  } else {
    for (int i = 0; i < count; ++i) cells[i].ch = static_cast<uint8_t>(text[i]);
  }
  return next;
}

int Screen::PutText(int n, int col, int row, const char* text) {
  PageCells* p = Checked(n);
  const size_t length = std::strlen(text);
  // The length tested is that of the whole remaining text, not just the line drawn, so a long
  // multi-line text can be refused near the bottom of the page. The result is then 0.
  if (!p || !InBounds(n, col, row, static_cast<int>(length))) return 0;
  return WriteText(*p, row * kScreenCols + col, text, length, nullptr);
}

int Screen::PutTextAttr(int n, int col, int row, uint8_t attr, const char* text) {
  PageCells* p = Checked(n);
  const size_t length = std::strlen(text);
  if (!p || !InBounds(n, col, row, static_cast<int>(length))) return 0;
  return WriteText(*p, row * kScreenCols + col, text, length, &attr);
}

int Screen::PutFieldText(int n, int col, int row, int width, const char* text) {
  PageCells* p = Checked(n);
  if (!p || !InBounds(n, col, row, width)) return 0;
  int start = row * kScreenCols + col;
  int cell = 0;
  int i = 0;
  while (cell < width && text[i] != 0 && text[i] != '\n') {
    if (text[i] == '\t') {
      // Tab stops count from the start of the field, not of the screen: from cell 3 the gap runs
      // to 8, or to 5 in a field 5 wide.
      int stop = std::min(width, (cell / 8 + 1) * 8);
      while (cell < stop) {
        if (start + cell < kPageCells) (*p)[start + cell].ch = 0;
        ++cell;
      }
    } else {
      if (start + cell < kPageCells) (*p)[start + cell].ch = static_cast<uint8_t>(text[i]);
      ++cell;
    }
    ++i;
  }
  // Clearing the rest of the field removes what a longer earlier text left there; attributes stay
  // as they are.
  for (; cell < width; ++cell)
    if (start + cell < kPageCells) (*p)[start + cell].ch = 0;
  while (i < 100 && text[i] != 0 && text[i] != '\n') ++i;
  // With width 3, "abcdef\ngh" draws "abc", skips to the line feed at 6 and returns 7, so the
  // caller continues with "gh".
  return text[i] == '\n' ? i + 1 : i;
}

void Screen::SetAttrs(int n, int col, int row, uint8_t attr, int count) {
  PageCells* p = Checked(n);
  if (!p || !InBounds(n, col, row, count)) return;
  int start = row * kScreenCols + col;
  for (int i = 0; i < count && start + i < kPageCells; ++i) (*p)[start + i].attr = attr;
}

void Screen::PutHotLetter(int n, int col, int row, uint8_t attr, char ch) {
  PageCells* p = Checked(n);
  if (!p || !InBounds(n, col, row, 1)) return;
  uint8_t fg = roles.HotLetterColor & 0x0F;
  // Keeps the letter distinct from text of the same foreground: with the default 0x0E, attribute
  // 0x4E gives 0x42. On background 2 the substitute is 1, as 2 would vanish there.
  if (fg == (attr & 0x0F)) fg = (attr >> 4) == 2 ? 1 : 2;
  Cell& c = (*p)[row * kScreenCols + col];
  c.ch = static_cast<uint8_t>(ch);
  c.attr = static_cast<uint8_t>((attr & 0xF0) | fg);
}

// The pattern is first, middle and last character: a count of 80 puts them in cells 0, 1 to 78,
// and 79. A count of 1 draws only the first.
void Screen::DrawRun(int n, int col, int row, int count, const char* pattern) {
  PageCells* p = Checked(n);
  if (!p || !InBounds(n, col, row, count)) return;
  int start = row * kScreenCols + col;
  for (int i = 0; i < count && start + i < kPageCells; ++i) {
    char ch = i == 0 ? pattern[0] : (i == count - 1 ? pattern[2] : pattern[1]);
    (*p)[start + i].ch = static_cast<uint8_t>(ch);
  }
}

void Screen::DrawRunAttr(int n, int col, int row, uint8_t attr, int count, const char* pattern) {
  PageCells* p = Checked(n);
  // Tested here as well as in DrawRun, so a refused run shows one message and its attributes are
  // left alone too.
  if (!p || !InBounds(n, col, row, count)) return;
  DrawRun(n, col, row, count, pattern);
  int start = row * kScreenCols + col;
  for (int i = 0; i < count && start + i < kPageCells; ++i) (*p)[start + i].attr = attr;
}

void Screen::DrawFullFrame(int n, int top, int bottom) {
  // Checked once up front; otherwise a page that is not open would raise a message for each row.
  if (!Checked(n)) return;
  DrawRun(n, 0, top, 80, "\xC9\xCD\xBB");
  // The middle character is a space, so the frame also blanks its inside.
  for (int r = top + 1; r < bottom; ++r) DrawRun(n, 0, r, 80, "\xBA \xBA");
  DrawRun(n, 0, bottom, 80, "\xC8\xCD\xBC");
}

// Recolours cells one column right of and one row below the box, leaving their characters. A box
// at column 10, row 5, 20 wide and 4 high shades row 9, columns 11 to 30, and column 30, rows 6 to
// 9.
void Screen::DrawShadow(int n, int col, int row, int width, int height) {
  PageCells* p = Checked(n);
  if (!p) return;
  auto shade = [&](int c, int r) {
    long index = static_cast<long>(r) * kScreenCols + c;
    if (index >= 0 && index < kPageCells) (*p)[index].attr = roles.ShadowColor;
  };
  for (int c = col + 1; c <= col + width; ++c) shade(c, row + height);
  for (int r = row + 1; r <= row + height; ++r) shade(col + width, r);
}

void Screen::ScrollUp(int n, int left, int top, int right, int bottom, const char* text) {
  PageCells* p = Checked(n);
  if (!p || !InBounds(n, left, bottom, right - left + 1)) return;
  // Going downwards reads each row before it is overwritten; ScrollDown must go upwards for the
  // same reason. Attributes move with the characters, while the new line takes the colours already
  // in its row.
  for (int r = top; r < bottom; ++r)
    for (int c = left; c <= right; ++c) (*p)[r * kScreenCols + c] = (*p)[(r + 1) * kScreenCols + c];
  PutFieldText(n, left, bottom, right - left + 1, text);
}

void Screen::ScrollDown(int n, int left, int top, int right, int bottom, const char* text) {
  PageCells* p = Checked(n);
  if (!p || !InBounds(n, left, bottom, right - left + 1)) return;
  for (int r = bottom; r > top; --r)
    for (int c = left; c <= right; ++c) (*p)[r * kScreenCols + c] = (*p)[(r - 1) * kScreenCols + c];
  PutFieldText(n, left, top, right - left + 1, text);
}

void Screen::PutTextDirect(int col, int row, const char* text) {
  int pos = row * kScreenCols + col;
  for (; *text && pos >= 0 && pos < kPageCells; ++text, ++pos) display_[pos].ch = static_cast<uint8_t>(*text);
}

void Screen::FillDirect(int col, int row, uint8_t ch, int count) {
  int pos = row * kScreenCols + col;
  for (int i = 0; i < count && pos + i >= 0 && pos + i < kPageCells; ++i) display_[pos + i].ch = ch;
}

void Screen::StatusLine(int n, const char* text, const char* shiftText) {
  char normal[101];
  char shifted[101];
  // The arguments are copied to locals before the members change, and cut to 100 characters. The
  // members are set before the page check, so RedrawStatusLine has the new texts even if this page
  // is not open.
  std::snprintf(normal, sizeof normal, "%s", text);
  std::snprintf(shifted, sizeof shifted, "%s", shiftText);
  std::memcpy(statusText_, normal, sizeof normal);
  std::memcpy(statusShiftText_, shifted, sizeof shifted);
  if (!Checked(n)) return;
  SetAttrs(n, 0, 24, roles.BorderInfoColor, 80);
  if (keys_ && keys_->ModifierState == kShiftHeld && shifted[0] != 0) {
    PutFieldText(n, 2, 24, 78, shifted);
    PutHotLetter(n, 0, 24, roles.BorderInfoColor, 'S');
    PutHotLetter(n, 1, 24, roles.BorderInfoColor, '+');
  } else {
    PutFieldText(n, 2, 24, 78, normal);
    // Erases an earlier "S+"; its letter colours were already reset by SetAttrs above.
    PutText(n, 0, 24, "  ");
  }
}

void Screen::RedrawStatusLine(int n) {
  char normal[101];
  char shifted[101];
  std::memcpy(normal, statusText_, sizeof normal);
  std::memcpy(shifted, statusShiftText_, sizeof shifted);
  StatusLine(n, normal, shifted);
}

void Screen::BuildClock() {
  LocalTime t = platform_.clock->Now();
  // Every key asks for the clock; the text changes once a second.
  if (clockBuilt_ && t == clockBuiltFor_) return;
  clockBuilt_ = true;
  clockBuiltFor_ = t;
  auto two = [](int v) { return static_cast<unsigned>(v) % 100u; };
  char text[48];
  // The remainders keep the fields at fixed width: 2 + 10 + 1 + 5 + 2 = 20 characters, the length
  // copied below and stamped into pages. The colon shows on odd seconds only, which makes it
  // blink.
  std::snprintf(text, sizeof text, "[ %02u/%02u/%4u %02u%c%02u ]", two(t.month), two(t.day),
                static_cast<unsigned>(t.year) % 10000u, two(t.hour), (t.second & 1) ? ':' : ' ', two(t.minute));
  std::memcpy(clockText_, text, 20);
  clockText_[20] = 0;
}

// Mode 1 turns into 0 once the second has changed, and mode 2 leaves display_ alone. Stamping
// pages keeps ShowPage from bringing back an old time; it replaces whatever they hold in row 23,
// columns 30 to 49. Nothing is presented until Sync.
void Screen::UpdateClock(int mode) {
  if (mode == 1) {
    int second = platform_.clock->Now().second;
    if (second == clockSecond_) return;
    clockSecond_ = second;
    mode = 0;
  }
  BuildClock();
  if (mode == 0) PutTextDirect(kClockCol, kClockRow, clockText_);
  for (int n = 0; n < 100; ++n)
    if (pages_[n])
      for (int i = 0; i < 20; ++i)
        (*pages_[n])[kClockRow * kScreenCols + kClockCol + i].ch = static_cast<uint8_t>(clockText_[i]);
}

void Screen::SetCursor(int col, int row) {
  frame_.cursorCol = col;
  frame_.cursorRow = row;
}

void Screen::Beep(int count) {
  // Shows pending changes before the bell sounds, even for a count of 0.
  Sync();
  for (int i = 0; i < count; ++i) {
    // Bells back to back merge into one on most terminals.
    if (i > 0) platform_.clock->SleepMs(120);
    platform_.display->Bell();
  }
}

void Screen::ColorDefaults() {
  roles = kColorDefaults;
  StoreUserColors();
}

// Leaves UserColors untouched, unlike ColorDefaults, so ApplyUserColors can bring the colours
// back.
void Screen::MonoColors() { roles = kMonoColors; }

void Screen::ApplyUserColors() {
  roles.BackColor = UserColors[0];
  roles.InputColor = UserColors[1];
  roles.HighlightColor = UserColors[2];
  roles.BorderInfoColor = UserColors[3];
  roles.MenuColor = UserColors[4];
  roles.ErrorColor = UserColors[5];
  // Eleven roles share ten slots. StoreUserColors saves the warning colour in slot 5, so after
  // ColorDefaults a call here turns ErrorColor from 0x4C into 0x4E.
  roles.WarningColor = UserColors[5];
  roles.WindowColor = UserColors[6];
  roles.HelpColor = UserColors[7];
  roles.HotLetterColor = UserColors[8];
  roles.ShadowColor = UserColors[9];
}

void Screen::StoreUserColors() {
  UserColors[0] = roles.BackColor;
  UserColors[1] = roles.InputColor;
  UserColors[2] = roles.HighlightColor;
  UserColors[3] = roles.BorderInfoColor;
  UserColors[4] = roles.MenuColor;
  UserColors[5] = roles.WarningColor;
  UserColors[6] = roles.WindowColor;
  UserColors[7] = roles.HelpColor;
  UserColors[8] = roles.HotLetterColor;
  UserColors[9] = roles.ShadowColor;
}

void Screen::DetectMonoAdapter() { MonoAdapter = platform_.display->Monochrome() ? 1 : 0; }

void Screen::Sync() {
  // Only the shown cells are copied; the spare ones at the end of display_ never reach the frame.
  std::copy(display_.begin(), display_.begin() + kScreenCells, frame_.cells);
  platform_.display->Present(frame_);
}

}  // namespace rm
