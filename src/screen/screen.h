// The 80x25 text screen: cells, colour roles, cursor, the numbered off-screen pages that
// every window is drawn into, the help line and the clock.
//
// A caller snapshots the display into a page (OpenPage), draws into it and copies it back
// whole (ShowPage). A page opened before a pop-up and shown after it restores the display
// exactly, so the same pair serves as double buffer and as save-under.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/platform.h"
#include "screen/status_text.h"

namespace rm {

class Keys;

constexpr int kPageSlots = 121;
constexpr int kPageCells = 2005;  // 2000 shown, 5 spare
constexpr int kPageBytes = kPageCells * 2;
constexpr int kClockCol = 30;
// The kit's own pages: the field editor draws in kEditFieldPage, and a global hot key's
// dialog keeps the screen under it in kHotKeyPage (MessageBox: kMessagePage).
constexpr int kEditFieldPage = 6;
constexpr int kHotKeyPage = 7;
constexpr int kClockRow = 23;

struct ColorRoles {
  uint8_t BackColor = 0;
  uint8_t InputColor = 0;
  uint8_t HighlightColor = 0;
  uint8_t BorderInfoColor = 0;
  uint8_t MenuColor = 0;
  uint8_t ErrorColor = 0;
  uint8_t WarningColor = 0;
  uint8_t WindowColor = 0;
  uint8_t HelpColor = 0;
  uint8_t HotLetterColor = 0;
  uint8_t ShadowColor = 0;
};

using PageCells = std::array<Cell, kPageCells>;

class Screen {
 public:
  explicit Screen(Platform& platform);
  void AttachKeys(Keys* keys) { keys_ = keys; }

  // Page management.
  void OpenPage(int n);
  void ShowPage(int n);
  void DropPage(int n);
  void CopyPage(int dst, int src);
  // Every cell of page n set to cells (a page that is not open is left alone).
  void SetPage(int n, const PageCells& cells);
  void ReleaseAllPages();
  bool PageInUse(int n) const { return n >= 0 && n < kPageSlots && pages_[n] != nullptr; }

  // Drawing into page n. Text is zero-terminated code page 437. The text functions return
  // the offset in the text just after the first line feed (the start of the next line).
  void FillPageChars(int n, uint8_t ch);
  void FillPageAttrs(int n, uint8_t attr);
  int PutText(int n, int col, int row, const char* text);
  int PutTextAttr(int n, int col, int row, uint8_t attr, const char* text);
  int PutFieldText(int n, int col, int row, int width, const char* text);
  void SetAttrs(int n, int col, int row, uint8_t attr, int count);
  void PutHotLetter(int n, int col, int row, uint8_t attr, char ch);
  void DrawRun(int n, int col, int row, int count, const char* pattern);
  void DrawRunAttr(int n, int col, int row, uint8_t attr, int count, const char* pattern);
  void DrawFullFrame(int n, int top, int bottom);
  void DrawShadow(int n, int col, int row, int width, int height);
  void ScrollUp(int n, int left, int top, int right, int bottom, const char* text);
  void ScrollDown(int n, int left, int top, int right, int bottom, const char* text);

  // Direct display output, characters only (clock, progress bars).
  void PutTextDirect(int col, int row, const char* text);
  void FillDirect(int col, int row, uint8_t ch, int count);

  void StatusLine(int n, const char* text, const char* shiftText);
  void StatusLine(int n, const StatusText& status) { StatusLine(n, status.text, status.shift); }
  void RedrawStatusLine(int n);
  // 0 full, 1 refresh (only when the second changed), 2 pages only.
  void UpdateClock(int mode);

  void SetCursor(int col, int row);
  void CursorHidden() { frame_.cursor = CursorShape::Hidden; }
  void CursorBlock() { frame_.cursor = CursorShape::Block; }
  void CursorNormal() { frame_.cursor = CursorShape::Normal; }
  void Beep(int count);

  void ColorDefaults();
  void MonoColors();
  void ApplyUserColors();
  void StoreUserColors();
  void DetectMonoAdapter();

  // Bring the real display up to date. Called before every wait and after every page
  // copy; cheap when nothing changed.
  void Sync();
  // What Sync just handed over is a wait notice: shown only once the wait has lasted ms.
  void HoldFrame(int ms) { platform_.display->HoldFrame(ms); }

  // For the owner and for tests.
  const Cell& DisplayCell(int col, int row) const { return display_[row * kScreenCols + col]; }
  const PageCells* Page(int n) const { return PageInUse(n) ? pages_[n].get() : nullptr; }
  const char* ClockText() const { return clockText_; }

  ColorRoles roles;
  uint8_t UserColors[10] = {};
  uint8_t MonoAdapter = 0;

 private:
  PageCells* Checked(int n);
  bool InBounds(int n, int col, int row, int length);
  void InternalError(const char* format, int a, int b, int bells, bool home);
  int WriteText(PageCells& page, int start, const char* text, size_t length, const uint8_t* attr);
  void BuildClock();

  Platform& platform_;
  Keys* keys_ = nullptr;
  PageCells display_{};
  Frame frame_{};
  std::unique_ptr<PageCells> pages_[kPageSlots];
  char clockText_[21] = "                    ";
  int clockSecond_ = -1;
  bool clockBuilt_ = false;
  LocalTime clockBuiltFor_;
  char statusText_[101] = {};
  char statusShiftText_[101] = {};
};

}  // namespace rm
