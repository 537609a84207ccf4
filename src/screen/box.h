// Pop-up windows as data: one BoxShape describes a window (where it stands, its rows or
// its frame size, shadow, hot letters, help line) and DrawBox draws it. PageGuard keeps
// the page under a pop-up and puts it back on every way out of the dialog. RunChoice is
// the one loop of every window that picks one of a few buttons or lines.
//
//   const char* const kRows[] = {"╔══╗"_cp, "║  ║"_cp, "╚══╝"_cp};
//   constexpr HotLetter kHot[] = {{'O', 30, 12}, {'C', 40, 12}};
//   constexpr BoxShape kBox{.col = 23, .row = 8, .rows = kRows, .rowCount = 3,
//                           .hot = kHot, .hotCount = 2, .status = kChoiceStatus};
//
//   PageGuard under(screen, kMyUnderPage);   // what the dialog covers
//   ChoiceOption opts[] = {{'O', 30, 12, 2}, {'C', 40, 12, 6}};
//   ChoiceSpec desc{opts, 2};
//   int sel = 0;
//   ChoiceEnd end = RunChoice(screen, keys, kMyDrawPage, desc, sel,
//                             [&](int page, int s) { DrawBox(screen, page, kBox); });
//   if (end == ChoiceEnd::Escape) under.Leave();   // Esc: the caller redraws anyway
//   // leaving the scope restores the covered screen
#pragma once

#include <cstdint>
#include <functional>

#include "screen/key_codes.h"
#include "screen/screen.h"
#include "screen/status_text.h"

namespace rm {

class Keys;

struct HotLetter {
  char letter;
  int col, row;
};

struct BoxShape {
  int col = 0, row = 0;
  // Either the window's rows as text (code page 437, all of one width) ...
  const char* const* rows = nullptr;
  int rowCount = 0;
  // ... or, with no rows, a double-line frame of this size drawn around blanks.
  int width = 0, height = 0;
  bool shadow = true;
  const HotLetter* hot = nullptr;
  int hotCount = 0;
  StatusText status{};
  bool drawStatus = true;
  // The colour role the window is drawn in; WindowColor unless set.
  uint8_t ColorRoles::*attr = &ColorRoles::WindowColor;
};

// Width and height of the window as drawn.
int BoxWidth(const BoxShape& box);
int BoxHeight(const BoxShape& box);

// Draws the window into open page `page`: rows (or frame), hot letters, shadow, help
// line. attrOverride, when not 0, replaces the shape's colour role.
void DrawBox(Screen& screen, int page, const BoxShape& box, uint8_t attrOverride = 0);

// Keeps the display in `page` from construction on. On destruction (or Restore) the
// kept display is shown again; Leave drops it and leaves the display as the dialog left
// it (the way out of a dialog with Esc, where the main screen redraws everything).
class PageGuard {
 public:
  PageGuard(Screen& screen, int page) : screen_(screen), page_(page) { screen_.OpenPage(page_); }
  PageGuard(const PageGuard&) = delete;
  PageGuard& operator=(const PageGuard&) = delete;
  ~PageGuard() { Restore(); }

  void Restore() {
    if (armed_) screen_.ShowPage(page_);
    armed_ = false;
  }
  void Leave() {
    if (armed_) screen_.DropPage(page_);
    armed_ = false;
  }
  int page() const { return page_; }

 private:
  Screen& screen_;
  int page_;
  bool armed_ = true;
};

// One selectable button or line of a choice window. letter 0: no hot letter.
struct ChoiceOption {
  char letter = 0;
  int col = 0, row = 0, width = 0;  // the highlight when selected
};

struct ChoiceSpec {
  const ChoiceOption* options = nullptr;
  int count = 0;
  // The keys that move to the next / previous option (KEY_NONE ends each list). The
  // defaults are those of the two-button windows, where every one of them toggles.
  KeyCode next[5] = {KEY_F2, KEY_SHIFT_F2, KEY_LEFT, KEY_RIGHT, KEY_NONE};
  KeyCode previous[5] = {KEY_NONE, KEY_NONE, KEY_NONE, KEY_NONE, KEY_NONE};
};

enum class ChoiceEnd : uint8_t { Chosen, Escape, Abort, Stopped };

// Draws the highlight of the selected option into an open page.
void HighlightOption(Screen& screen, int page, const ChoiceSpec& desc, int selection);

// Each round: OpenPage(drawPage), draw(drawPage, selection), ShowPage(drawPage),
// ReadKey. A hot letter selects its option and acts as Enter. Enter ends with Chosen,
// Esc with Escape, Alt with Abort; PendingKey is left as read. Any other key goes to
// other(), which may end the loop (Stopped) by returning true.
ChoiceEnd RunChoice(Screen& screen, Keys& keys, int drawPage, const ChoiceSpec& desc, int& selection,
                    const std::function<void(int page, int selection)>& draw, const std::function<bool()>& other = {});

}  // namespace rm
