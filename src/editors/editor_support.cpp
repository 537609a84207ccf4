/*
 * Keeps a system's table open while an editor works on it, answers entry outcomes, looks for the
 * next used system and runs two small windows over the editor. EditorTable opens the table on
 * construction and closes it on destruction, publishing the system number in EditedSystem in
 * between. Both windows hold a PageGuard for their whole run and repaint through a draw callback.
 * Keys travel through the shared PendingKey, which an entry callback overwrites with KEY_DROPPED
 * to cancel one.
 */
#include "editors/editor_support.h"

#include <cstdio>
#include <cstring>

#include "model/number_text.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "screen/form.h"
#include "ui/help_topics.h"
#include "ui/pages.h"
#include "values/conventional_entry.h"

namespace rm {

namespace {

const char* const kFixedCallRows[] = {
    "╔═════════════════════════╗"_cp, "║    Fixed Revert Call    ║"_cp, "╟─────────────────────────╢"_cp,
    "║                         ║"_cp, "║    [ On ]    [ Off ]    ║"_cp, "║                         ║"_cp,
    "╚═════════════════════════╝"_cp,
};
constexpr BoxShape kFixedCallBox{.col = 29, .row = 7, .rows = kFixedCallRows, .rowCount = 7, .status = kChoiceStatus};
// Screen positions, not offsets in the box: "On" stands 7 columns and 4 rows into a box at 29, 7,
// hence 36, 11. Moving the box means moving these too.
constexpr ChoiceOption kFixedCallOptions[] = {{0, 36, 11, 2}, {0, 46, 11, 3}};

const char* const kGroupCopyRows[] = {
    "╔══════════════════════════╗"_cp, "║        Group Copy        ║"_cp, "╟──────────────────────────╢"_cp,
    "║  Grp     --->  Grp [  ]  ║"_cp, "╚══════════════════════════╝"_cp,
};
constexpr StatusText kGroupCopyStatus{"Space,F2:Up  Enter:Input  Alt:Abort  Esc:Main", "Space,F2:Down"};
constexpr BoxShape kGroupCopyBox{
    .col = 29, .row = 8, .rows = kGroupCopyRows, .rowCount = 5, .status = kGroupCopyStatus};

constexpr int kGroups = kGroupCount;

}  // namespace

EditorTable::EditorTable(ScreenServices& ui, int s) : ui_(ui), s_(s) {
  ui_.model.OpenSystemTable(s_);
  ui_.state.EditedSystem = s_;
}

// Close must come before s_ changes, because it writes back the system s_ still names. After an
// earlier Close it does nothing, so a closed table can be reopened this way.
void EditorTable::SwitchTo(int t) {
  Close();
  s_ = t;
  ui_.model.OpenSystemTable(s_);
  ui_.state.EditedSystem = s_;
  open_ = true;
}

void EditorTable::Close() {
  // Makes a second call harmless: the destructor closes again after an explicit Close.
  if (!open_) return;
  ui_.state.EditedSystem = kNoEditedSystem;
  ui_.model.CloseSystemTable(s_);
  open_ = false;
}

// dest needs width + 1 bytes, since a text of full width puts the terminator at dest[width].
void CopyText(char* dest, const std::string& text, size_t width) {
  const size_t n = text.size() < width ? text.size() : width;
  std::memcpy(dest, text.data(), n);
  dest[n] = 0;
}

void ShowOutcome(ScreenServices& ui, const EntryOutcome& outcome) {
  if (outcome.beeps > 0) ui.screen.Beep(outcome.beeps);
  if (outcome.message != EntryMessage::None) {
    MessageLines lines = EntryMessageLines(outcome.message);
    ui.messages.MessageBox(lines.line1, lines.line2, lines.line3, "", MessageKind::Error);
  }
  if (outcome.dropKey) ui.keys.PendingKey = KEY_DROPPED;
}

int NextUsedSystem(const RadioModel& m, int s, bool forward) {
  int t = s;
  for (int i = 0; i < kSystemCount - 1; ++i) {
    // Both directions wrap, and adding kSystemCount - 1 steps back without going negative: with 16
    // systems, 0 becomes 15. One step fewer than there are systems means s itself is never
    // returned.
    t = forward ? (t + 1) % kSystemCount : (t + kSystemCount - 1) % kSystemCount;
    if (m.SystemFormat(t) != kFormatNotUsed) return t;
  }
  return -1;
}

void ShowNoOtherSystem(ScreenServices& ui, const char* text) {
  ui.messages.MessageBox(text, " ", "Press any key.", "", MessageKind::Error);
}

void DrawFixedRevertCall(ScreenServices& ui, int page, bool on) {
  Screen& s = ui.screen;
  DrawBox(s, page, kFixedCallBox);
  // Hides the menu bar's "F10=Fix Call" hint while the window is open.
  s.PutTextAttr(page, 56, 0, s.roles.BorderInfoColor, "            ");
  const ChoiceSpec desc{kFixedCallOptions, 2};
  HighlightOption(s, page, desc, on ? 0 : 1);
}

void SetFixedRevertCall(ScreenServices& ui, int s, int g) {
  ui.keys.HelpTopic = topic::kFixedRevertCall;
  PageGuard under(ui.screen, page::kFixedCallUnder);
  const ChoiceSpec desc{kFixedCallOptions, 2};
  int selection = 0;  // On, whatever the present setting
  ChoiceEnd end = RunChoice(ui.screen, ui.keys, page::kFixedCallDraw, desc, selection,
                            [&](int page, int sel) { DrawFixedRevertCall(ui, page, sel == 0); });
  // Any other end leaves the setting as it was. Off clears it without looking at s or g.
  if (end != ChoiceEnd::Chosen) return;
  GeneralBlockView general = ui.model.General();
  if (selection == 0)
    general.SetFixedCall(s, g);
  else
    general.ClearFixedCall();
}

void DrawGroupCopy(ScreenServices& ui, int page, int g) {
  DrawBox(ui.screen, page, kGroupCopyBox);
  char number[12];
  // Groups count from 0 inside and from 1 on screen; left-justified to two places, group 0 shows
  // as "1 " and group 9 as "10".
  std::snprintf(number, sizeof number, "%-2d", g + 1);
  ui.screen.PutTextAttr(page, 36, 11, ui.screen.roles.WindowColor, number);
}

void CopyGroup(ScreenServices& ui, int s, int g, uint16_t context, const std::function<void(int page)>& drawEditor) {
  PageGuard under(ui.screen, page::kGroupCopyUnder);
  // Shared by the callbacks below: typing and F2 change it, getText shows it and Enter copies to
  // it. It starts on the source group.
  int target = g;
  FormField field{.kind = FieldKind::Text,
                  .col = 51,
                  .row = 11,
                  .width = 2,
                  .topic = topic::kGroupCopy,
                  .status = kGroupCopyStatus,
                  .edit = FieldType::SmallNumber};
  field.getText = [&](int, char* text) {
    char number[12];
    std::snprintf(number, sizeof number, "%2d", target + 1);
    std::memcpy(text, number, 3);  // target is 0..9: two digits and the terminator
  };
  field.typed = [&](int, char* text, bool edited) {
    if (!edited || ui.keys.PendingKey != KEY_ENTER) return;
    // Typed "3" gives 2. "12" gives 11, which is out of range, so the target becomes 9 and the
    // field shows 10.
    long n = ParseIntegerPrefix(text) - 1;
    if (n < 0 || n >= kGroups) {
      // Held to 1..10; this Enter copies nothing.
      n = n < 0 ? 0 : kGroups - 1;
      ui.screen.Beep(2);
      ui.keys.PendingKey = KEY_DROPPED;
    }
    target = static_cast<int>(n);
  };
  FormSpec desc{.page = page::kGroupCopyDraw, .fields = &field, .count = 1, .context = context};
  desc.drawExtra = [&](int page, const FormCursor&) {
    // The editor goes first, as the window has to lie on top of it.
    drawEditor(page);
    DrawGroupCopy(ui, page, g);
  };
  desc.onKey = [&](FormCursor&) {
    switch (ui.keys.PendingKey) {
      case KEY_F2:
        target = (target + 1) % kGroups;
        return FormKey::Taken;
      case KEY_SHIFT_F2:
        target = (target + kGroups - 1) % kGroups;
        return FormKey::Taken;
      case KEY_ENTER:
        CopyGroupRecord(ui.model, s, g, target);
        return FormKey::Taken;
      default:
        return FormKey::Pass;
    }
  };
  Form form(ui.screen, ui.keys, ui.messages, desc);
  form.Run();
}

}  // namespace rm
