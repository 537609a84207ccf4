/*
 * Draws the main list of sixteen systems, moves a highlight through it, and passes control to the
 * format popup or to a system's editor. ShowSystemList runs the key loop; DrawSystemList paints
 * the list in full, and Highlight afterwards repaints just the rows that changed. current is the
 * selected system, counted from 0, and previous_ is the row that last got the highlight, or -1
 * when no row has it yet. ChooseSystemFormat only reports the choice; the loop applies it to the
 * model with InitSystem.
 */
#include "editors/system_list.h"

#include <cstdio>
#include <cstring>

#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"
#include "ui/results.h"

namespace rm {

namespace {

constexpr int kListPage = page::kSystemList;
constexpr int kPopupSnapshot = page::kFormatUnder;
constexpr int kPopupPage = page::kFormatDraw;
constexpr int kWarningPage = page::kFormatWarning;

const char* const kFormatNames[] = {"Not Used", "Trunking", "Conventional"};

const char* const kPopupRows[] = {
    "╔══════════════════════╗"_cp, "║    System Format     ║"_cp, "╟──────────────────────╢"_cp,
    "║       Not Used       ║"_cp, "║       Trunking       ║"_cp, "║     Conventional     ║"_cp,
    "╚══════════════════════╝"_cp,
};
// The box starts at row 7, so its text rows 3 to 5 fall on screen rows 10 to 12, where
// kFormatLines places the options.
const BoxShape kPopupBox{.col = 28, .row = 7, .rows = kPopupRows, .rowCount = 7, .status = kListChoiceStatus};
// The three formats, in kFormatNotUsed .. kFormatConventional order.
constexpr ChoiceOption kFormatLines[] = {{0, 34, 10, 12}, {0, 34, 11, 12}, {0, 34, 12, 12}};
const ChoiceSpec kFormatSpec{kFormatLines, 3, {KEY_F2, KEY_DOWN, KEY_NONE}, {KEY_SHIFT_F2, KEY_UP, KEY_NONE}};

}  // namespace

void SystemList::DrawSystemLine(int page, int s) {
  RadioModel& m = ui_.model;
  const int format = m.SystemFormat(s);
  char line[64];
  // Six blanks, a format name padded to 12 and three blanks make n = 21. With 8 characters of
  // system name and 19 of lockout text the line ends at 48, the width of the field.
  int n = std::snprintf(line, sizeof line, "      %-12s   ", kFormatNames[format]);
  if (format != 0) {
    uint8_t name[8];
    std::memset(name, ' ', sizeof name);
    m.GetSystemName(s, std::span<uint8_t>(name));
    // Bytes of 0 and 0xFF show as blanks. The loop overwrites the terminator at line[n]; the
    // snprintf after it writes a new one.
    for (int i = 0; i < 8; ++i) line[n + i] = (name[i] == 0 || name[i] == 0xFF) ? ' ' : static_cast<char>(name[i]);
    n += 8;
    const int lockout = m.SystemLockout(s);
    std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "                %-3s",
                  lockout == 0 ? "Yes" : lockout == 1 ? "No" : "***");
  }
  ui_.screen.PutFieldText(page, 8, 7 + s, 48, line);
}

void SystemList::DrawSystemList() {
  Screen& s = ui_.screen;
  RadioModel& m = ui_.model;
  const uint8_t back = s.roles.BackColor;
  s.OpenPage(kListPage);
  char text[80];
  s.DrawRunAttr(kListPage, 0, 2, back, 80, "║ ║"_cp);
  s.DrawRunAttr(kListPage, 0, 3, back, 80, "║ ║"_cp);
  std::snprintf(text, sizeof text, "Model Name : %s", m.VariantData().modelName);
  s.PutTextAttr(kListPage, 3, 2, back, text);
  std::snprintf(text, sizeof text, "Data File   : %-12s", m.DataFileName().c_str());
  s.PutTextAttr(kListPage, 50, 2, back, text);
  std::snprintf(text, sizeof text, "Source File : %-12s", m.SourceFileName().c_str());
  s.PutTextAttr(kListPage, 50, 3, back, text);
  s.DrawRunAttr(kListPage, 0, 4, back, 80, "╟─╢"_cp);
  s.PutTextAttr(kListPage, 29, 4, back, "< System Information >");
  for (int r = 5; r <= 22; ++r) s.DrawRunAttr(kListPage, 0, r, back, 80, "║ ║"_cp);
  s.PutTextAttr(kListPage, 5, 5, back,
                m.General().DelAddMarker() == 0xFF ? "< System Lockout = Fixed >     " : "< System Lockout = Selectable >");
  s.PutTextAttr(kListPage, 55, 5, back, "               ");
  s.PutTextAttr(kListPage, 1, 6, back, "   System    Format         System Name        System Lockout                ");
  for (int i = 0; i < 16; ++i) {
    std::snprintf(text, sizeof text, "     %2d", i + 1);
    s.PutTextAttr(kListPage, 1, 7 + i, back, text);
    s.PutTextAttr(kListPage, 56, 7 + i, back, "                      ");
    DrawSystemLine(kListPage, i);
  }
  // The rows have just been drawn without a highlight, so Highlight has no old row to restore.
  previous_ = -1;
  Highlight(kListPage);
  s.ShowPage(kListPage);
}

// Moves the highlight to current. The old row gets its plain colour back first. When previous_
// equals current that step is skipped, yet the current line is still redrawn, which is how a
// format changed in the popup reaches the screen.
void SystemList::Highlight(int page) {
  Screen& s = ui_.screen;
  if (previous_ >= 0 && previous_ != current) {
    s.SetAttrs(page, 4, 7 + previous_, s.roles.BackColor, 58);
    DrawSystemLine(page, previous_);
  }
  s.SetAttrs(page, 4, 7 + current, s.roles.HighlightColor, 58);
  DrawSystemLine(page, current);
  previous_ = current;
}

// Clears the page and draws the menu bar and the frame on rows 0, 1 and 23. DrawSystemList paints
// only rows 2 to 22, so it can repeat later without touching them.
void SystemList::DrawMainFrame() {
  Screen& s = ui_.screen;
  s.OpenPage(kListPage);
  s.FillPageChars(kListPage, ' ');
  s.FillPageAttrs(kListPage, s.roles.BackColor);
  ui_.nav.DrawMenuBarLine(kListPage);
  s.DrawRunAttr(kListPage, 0, 1, s.roles.BackColor, 80, "╔═╗"_cp);
  s.DrawRunAttr(kListPage, 0, 23, s.roles.BackColor, 80, "╚═╝"_cp);
  ShowStatus(kListPage);
  s.ShowPage(kListPage);
  DrawSystemList();
  s.UpdateClock(0);
}

// A system in format 0 cannot be opened, so its help line leaves out Enter:Open, in step with the
// early return in OpenSystem.
void SystemList::ShowStatus(int page) {
  if (ui_.model.SystemFormat(current) == 0)
    ui_.screen.StatusLine(page, "\x18\x19:Move  Space,F2:Select  Alt:Menu", "Space,F2:Select");
  else
    ui_.screen.StatusLine(page, "\x18\x19:Move  Enter:Open  Space,F2:Select  Alt:Menu", "Space,F2:Select");
}

void SystemList::ShowSystemList() {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  DrawSystemList();
  for (;;) {
    if (ui_.state.ExitRequested) return;
    keys.ScreenContext = context::kSystemList;
    keys.HelpTopic = topic::kSystemList;
    s.OpenPage(kListPage);
    // Redrawn on each pass, because the text depends on the format of the current system, which a
    // move or the popup may have changed.
    ShowStatus(kListPage);
    s.ShowPage(kListPage);
    keys.ReadKey();
    switch (keys.PendingKey) {
      // Adding 15 steps back by one without going negative: 0 becomes 15, and 5 becomes 20 % 16 =
      // 4.
      case KEY_UP: current = (current + 15) % 16; break;
      case KEY_DOWN: current = (current + 1) % 16; break;
      case KEY_HOME: current = 0; break;
      case KEY_END: current = 15; break;
      case KEY_F2:
      case KEY_SHIFT_F2: {
        int chosen = ChooseSystemFormat(ui_.model.SystemFormat(current), current);
        if (chosen != kFormatUnchanged) ui_.model.InitSystem(current, chosen);
        break;
      }
      case KEY_ENTER:
        OpenSystem();
        break;
      case KEY_ALT:
        return;
      case KEY_HANDLED:
        // The list is painted again in full, highlight included, so the row update below is
        // skipped.
        DrawSystemList();
        continue;
      default:
        continue;
    }
    s.OpenPage(kListPage);
    Highlight(kListPage);
    s.ShowPage(kListPage);
  }
}

// Runs the editor of the current system until it returns kBackToList. Any other result names a
// system to go on with: HandOverSystem gives its index and the format flips between trunking and
// conventional, so an editor may hand over only to a system of the other format. current follows,
// which leaves the highlight on the system edited last.
void SystemList::OpenSystem() {
  int format = ui_.model.SystemFormat(current);
  if (format == 0) return;
  int r = ui_.nav.EditSystem(format, current);
  while (r != kBackToList) {
    current = HandOverSystem(r);
    format = format == kFormatTrunking ? kFormatConventional : kFormatTrunking;
    r = ui_.nav.EditSystem(format, current);
  }
  DrawSystemList();
}

// Starts on the present format and returns kFormatUnchanged when the choice is aborted, ends on
// the present format or is refused at the warning. Replacing a system in use asks first: with
// present 1, choice 2 and system 4 the box says "System 5 data will be cleared." A system not in
// use changes without a question.
int SystemList::ChooseSystemFormat(int present, int system) {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  PageGuard under(s, kPopupSnapshot);
  int cursor = present;
  const ChoiceEnd end = RunChoice(s, keys, kPopupPage, kFormatSpec, cursor, [&](int page, int sel) {
    DrawBox(s, page, kPopupBox);
    HighlightOption(s, page, kFormatSpec, sel);
  }, [&] { return ui_.state.ExitRequested != 0; });
  if (end != ChoiceEnd::Chosen || cursor == present) return kFormatUnchanged;
  if (present != kFormatNotUsed) {
    char line[48];
    std::snprintf(line, sizeof line, "System %d data will be cleared.", system + 1);
    if (!ui_.messages.ChoiceBox(kWarningPage, s.roles.WarningColor, "Warning !!", " ", line, "",
                               ChoiceKind::OkCancel, true, false))
      return kFormatUnchanged;
  }
  return cursor;
}

}  // namespace rm
