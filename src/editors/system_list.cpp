/*
 * Draws the main screen with its 16 systems and handles choosing a format, opening an editor and
 * moving between editors. Description gathers the drawing and key callbacks, which both the
 * one-time drawing and the running list use. F2 goes through the format pop-up and, on a real
 * change, initialises the system; Enter goes to OpenSystem, which stays in the editors until one
 * returns to the list. The member current ties these together: it names the system acted on and
 * follows hand-overs between formats.
 */
#include "editors/system_list.h"

#include <cstdio>
#include <cstring>

#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "screen/list.h"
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

// Indexed by the stored format number, so the order must stay that of the format constants.
const char* const kFormatNames[] = {"Not Used", "Trunking", "Conventional"};

const char* const kPopupRows[] = {
    "╔══════════════════════╗"_cp, "║    System Format     ║"_cp, "╟──────────────────────╢"_cp,
    "║       Not Used       ║"_cp, "║       Trunking       ║"_cp, "║     Conventional     ║"_cp,
    "╚══════════════════════╝"_cp,
};
const BoxShape kPopupBox{.col = 28, .row = 7, .rows = kPopupRows, .rowCount = 7, .status = kListChoiceStatus};
// The three formats, in kFormatNotUsed .. kFormatConventional order.
constexpr ChoiceOption kFormatLines[] = {{0, 34, 10, 12}, {0, 34, 11, 12}, {0, 34, 12, 12}};
// F2 and Down move to the next line, Shift-F2 and Up to the previous one. The index of a line is
// used directly as the format number, so the lines can't be reordered on their own.
const ChoiceSpec kFormatSpec{kFormatLines, 3, {KEY_F2, KEY_DOWN, KEY_NONE}, {KEY_SHIFT_F2, KEY_UP, KEY_NONE}};

}  // namespace

// Builds the row as one 48-character text: 21 for the format part, 8 for the name, 16 blanks and 3
// for the lockout. An unused system has the format part only.
void SystemList::DrawSystemLine(int page, int s) {
  RadioModel& m = ui_.model;
  const int format = m.SystemFormat(s);
  char line[64];
  int n = std::snprintf(line, sizeof line, "      %-12s   ", kFormatNames[format]);
  if (format != 0) {
    uint8_t name[8];
    std::memset(name, ' ', sizeof name);
    m.GetSystemName(s, std::span<uint8_t>(name));
    // Unset bytes, 0 or 0xFF, become blanks. The first character overwrites the terminator of the
    // format part; the text is terminated again by the snprintf below.
    for (int i = 0; i < 8; ++i) line[n + i] = (name[i] == 0 || name[i] == 0xFF) ? ' ' : static_cast<char>(name[i]);
    n += 8;
    // 0 is locked out and 1 is not; other values show as asterisks instead of being passed off as
    // either.
    const int lockout = m.SystemLockout(s);
    std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "                %-3s",
                  lockout == 0   ? "Yes"
                  : lockout == 1 ? "No"
                                 : "***");
  }
  ui_.screen.PutFieldText(page, 8, 7 + s, 48, line);
}

void SystemList::DrawFrame(int page) {
  Screen& s = ui_.screen;
  RadioModel& m = ui_.model;
  const uint8_t back = s.roles.BackColor;
  char text[80];
  s.DrawRunAttr(page, 0, 2, back, 80, "║ ║"_cp);
  s.DrawRunAttr(page, 0, 3, back, 80, "║ ║"_cp);
  std::snprintf(text, sizeof text, "Model Name : %s", m.VariantData().modelName);
  s.PutTextAttr(page, 3, 2, back, text);
  std::snprintf(text, sizeof text, "Data File   : %-12s", m.DataFileName().c_str());
  s.PutTextAttr(page, 50, 2, back, text);
  std::snprintf(text, sizeof text, "Source File : %-12s", m.SourceFileName().c_str());
  s.PutTextAttr(page, 50, 3, back, text);
  s.DrawRunAttr(page, 0, 4, back, 80, "╟─╢"_cp);
  s.PutTextAttr(page, 29, 4, back, "< System Information >");
  for (int r = 5; r <= 22; ++r) s.DrawRunAttr(page, 0, r, back, 80, "║ ║"_cp);
  // Both texts are 31 characters long, so the shorter one fully replaces the longer.
  s.PutTextAttr(
      page, 5, 5, back,
      m.General().DelAddMarker() == 0xFF ? "< System Lockout = Fixed >     " : "< System Lockout = Selectable >");
  s.PutTextAttr(page, 55, 5, back, "               ");
  s.PutTextAttr(page, 1, 6, back, "   System    Format         System Name        System Lockout                ");
  // Fills what DrawSystemLine leaves: the numbers end at column 7, its field covers 8 to 55, and
  // the blanks start at 56.
  for (int i = 0; i < 16; ++i) {
    std::snprintf(text, sizeof text, "     %2d", i + 1);
    s.PutTextAttr(page, 1, 7 + i, back, text);
    s.PutTextAttr(page, 56, 7 + i, back, "                      ");
  }
}

// The callbacks hold this and read current when called, so one description stays right as the
// selection moves.
ListSpec SystemList::Description() {
  return ListSpec{.page = kListPage,
                  .col = 4,
                  .row = 7,
                  .width = 58,
                  .rows = 16,
                  .keys = {.wrap = true},
                  .rowAttr = &ColorRoles::BackColor,
                  .context = context::kSystemList,
                  .count = 16,
                  .drawFrame = [this](int page, const ListCursor&) { DrawFrame(page); },
                  .drawRow = [this](int page, int system, int) { DrawSystemLine(page, system); },
                  .status = [this](const ListCursor& c) { return Status(c.item); },
                  .topic = [](int) { return topic::kSystemList; },
                  .stop = [this] { return ui_.state.ExitRequested != 0; },
                  .onKey =
                      [this](ListCursor& c) {
                        switch (ui_.keys.PendingKey) {
                          case KEY_F2:
                          case KEY_SHIFT_F2: {
                            const int chosen = ChooseSystemFormat(ui_.model.SystemFormat(current), current);
                            // InitSystem runs only for a changed and, where needed, confirmed
                            // format; the same choice or a cancelled pop-up leaves the system's
                            // data alone.
                            if (chosen != kFormatUnchanged) ui_.model.InitSystem(current, chosen);
                            return ListKey::Taken;
                          }
                          case KEY_ENTER:
                            // On an unused system nothing was opened or drawn over, so no redraw
                            // is asked for.
                            if (!OpenSystem()) return ListKey::Taken;
                            c.item = current;  // the editors may have handed over to another system
                            return ListKey::Redraw;
                          case KEY_ESC:  // the main screen is already here; only Alt leaves it (for the menus)
                            return ListKey::Taken;
                          default:
                            return ListKey::Pass;
                        }
                      }};
}

void SystemList::DrawSystemList() {
  Screen& s = ui_.screen;
  const ListSpec desc = Description();
  List list(s, ui_.keys, desc, current, top_);
  // The page is opened and filled before ShowPage, in that order.
  s.OpenPage(kListPage);
  list.Draw(kListPage);
  s.ShowPage(kListPage);
}

void SystemList::DrawMainFrame() {
  Screen& s = ui_.screen;
  s.OpenPage(kListPage);
  // The whole page is blanked first; the menu bar, the border and then the list go on top. Filling
  // later would wipe them out.
  s.FillPageChars(kListPage, ' ');
  s.FillPageAttrs(kListPage, s.roles.BackColor);
  ui_.nav.DrawMenuBarLine(kListPage);
  s.DrawRunAttr(kListPage, 0, 1, s.roles.BackColor, 80, "╔═╗"_cp);
  s.DrawRunAttr(kListPage, 0, 23, s.roles.BackColor, 80, "╚═╝"_cp);
  s.StatusLine(kListPage, Status(current));
  s.ShowPage(kListPage);
  DrawSystemList();
  s.UpdateClock(0);
}

StatusText SystemList::Status(int system) {
  // Enter is left out of the help for an unused system, as OpenSystem refuses it.
  if (ui_.model.SystemFormat(system) == 0) return {"\x18\x19:Move  Space,F2:Select  Alt:Menu", "Space,F2:Select"};
  return {"\x18\x19:Move  Enter:Open  Space,F2:Select  Alt:Menu", "Space,F2:Select"};
}

void SystemList::ShowSystemList() {
  // Named rather than passed as a temporary, so the description lasts for the whole run.
  const ListSpec desc = Description();
  List(ui_.screen, ui_.keys, desc, current, top_).Run();
}

bool SystemList::OpenSystem() {
  int format = ui_.model.SystemFormat(current);
  if (format == 0) return false;
  int r = ui_.nav.EditSystem(format, current);
  // Each result other than kBackToList names a system of the other format, so the format is
  // flipped instead of read again. From trunking system 3 to conventional system 5, current
  // becomes 4, counted from zero, and the conventional editor opens. The loop ends when an editor
  // goes back to the list.
  while (r != kBackToList) {
    current = HandOverSystem(r);
    format = format == kFormatTrunking ? kFormatConventional : kFormatTrunking;
    r = ui_.nav.EditSystem(format, current);
  }
  return true;
}

int SystemList::ChooseSystemFormat(int present, int system) {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  PageGuard under(s, kPopupSnapshot);
  // The pop-up opens on the present format, so confirming at once counts as no change.
  int cursor = present;
  const ChoiceEnd end = RunChoice(
      s, keys, kPopupPage, kFormatSpec, cursor,
      [&](int page, int sel) {
        DrawBox(s, page, kPopupBox);
        HighlightOption(s, page, kFormatSpec, sel);
      },
      [&] { return ui_.state.ExitRequested != 0; });
  if (end != ChoiceEnd::Chosen || cursor == present) return kFormatUnchanged;
  // Only a system in use has data to lose, so "Not Used" to another format needs no warning. From
  // a used format even the change to "Not Used" asks first, and a zero answer keeps everything as
  // it was.
  if (present != kFormatNotUsed) {
    char line[48];
    std::snprintf(line, sizeof line, "System %d data will be cleared.", system + 1);
    if (!ui_.messages.ChoiceBox(kWarningPage, s.roles.WarningColor, "Warning !!", " ", line, "", ChoiceKind::OkCancel,
                                true, false))
      return kFormatUnchanged;
  }
  return cursor;
}

}  // namespace rm
