/*
 * Shows and edits one trunking system's repeaters through the form engine, with a cursor of its
 * own. The constructor builds 62 form items and binds them to model reads and entry rules; Draw
 * and EditRepeaters then pick the system and start a form on that description. The callbacks read
 * s_ and cursor_ when they are called, so both must be set before a form draws or runs. After each
 * key given to OnKey, the form's item is recomputed from cursor_, which keeps the two in step.
 */
#include "editors/repeater_window.h"

#include <string>

#include "editors/editor_support.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"
#include "values/repeater_entry.h"
#include "values/system_field_text.h"

namespace rm {

namespace {

const char* const kRepeaterRows[] = {
    "╔═══════════════════════════════════════════════════════════════╗"_cp,
    "║                      Repeater Information                     ║"_cp,
    "╟───────────────────────────────────────────────────────────────╢"_cp,
    "║ Area Code     :              ( 450-470 MHz Radio )            ║"_cp,
    "║ Home Repeater :                                               ║"_cp,
    "║       Radio Frequency                 Radio Frequency         ║"_cp,
    "║ No  Receive    Transmit   TEL   No  Receive    Transmit   TEL ║"_cp,
    "║  1                              11                            ║"_cp,
    "║  2                              12                            ║"_cp,
    "║  3                              13                            ║"_cp,
    "║  4                              14                            ║"_cp,
    "║  5                              15                            ║"_cp,
    "║  6                              16                            ║"_cp,
    "║  7                              17                            ║"_cp,
    "║  8                              18                            ║"_cp,
    "║  9                              19                            ║"_cp,
    "║ 10                              20                            ║"_cp,
    "╚═══════════════════════════════════════════════════════════════╝"_cp,
};
constexpr BoxShape kRepeaterBox{.col = 7, .row = 4, .rows = kRepeaterRows, .rowCount = 18};
constexpr int kBandLineCol = 38;  // "( 450-470 MHz Radio )" in row 7

// Index 0 is TEL set, the reverse of the flag's own value. "No " is padded so that it covers all
// of "Yes".
const char* const kTelOptions[] = {"Yes", "No "};

// Screen columns of receive, transmit and TEL, first for repeaters 1-10, then for 11-20.
constexpr int kFieldCols[] = {13, 24, 35, 45, 56, 67};

// The help lines: [home repeater has a receive frequency][situation].
enum StatusRow { kTopRows, kReceive, kTransmitBlank, kTransmit, kTelBlank, kTel };
// The first index is a bool: while the home repeater has no receive frequency, the lines leave out
// Alt and Esc, because leaving then asks for confirmation. The second follows the order of
// StatusRow, so the enum and both blocks must change together.
constexpr StatusText kStatus[2][6] = {
    {{"\x18\x19:Move  Space,F2:Up  Enter:Input", "Spsce,F2:Down"},
     {"Arrows:Move  Enter:Input", ""},
     {"Arrows:Move", ""},
     {"Arrows:Move  Enter:Input  F6:Rx+5MHz", "F6:Rx+3MHz"},
     {"Arrows:Move", ""},
     {"Arrows:Move  Space,F2:Select", "Space,F2:Select"}},
    {{"\x18\x19:Move  Space,F2:Up  Enter:Input  Alt:Abort  Esc:Main", "Spsce,F2:Down"},
     {"Arrows:Move  Enter:Input  Alt:Abort  Esc:Main", ""},
     {"Arrows:Move  Alt:Abort  Esc:Main", ""},
     {"Arrows:Move  Enter:Input  F6:Rx+5MHz  Alt:Abort  Esc:Main", "F6:Rx+3MHz"},
     {"Arrows:Move  Alt:Abort  Esc:Main", ""},
     {"Arrows:Move  Space,F2:Select  Alt:Abort  Esc:Main", "Space,F2:Select"}},
};

}  // namespace

// Keeps row and col consistent: rows 2-11 go with columns 0-2 and rows 12-21 with columns 3-5, so
// a move between the halves must change both. The two top rows keep the column last used, in 0-2,
// without showing it. Up from row 12, column 4 gives row 11, column 1, which is transmit of
// repeater 10.
bool MoveRepeaterCursor(RepeaterCursor& c, KeyCode key) {
  switch (key) {
    case KEY_UP:
      if (c.row == 12)
        c.col -= 3;
      else if (c.row == 0)
        c.col += 3;
      // Adding 21 modulo 22 is one row up and never goes negative: row 0 becomes 21.
      c.row = (c.row + 21) % 22;
      return true;
    case KEY_DOWN:
      if (c.row == 11)
        c.col += 3;
      else if (c.row == 21)
        c.col -= 3;
      c.row = (c.row + 1) % 22;
      return true;
    case KEY_LEFT:
      if (!c.OnRepeater()) return false;
      // From the left edge of one half to the right edge of the other on the same screen line: row
      // 12, column 3 becomes row 2, column 2.
      if (c.col == 3)
        c.row -= 10;
      else if (c.col == 0)
        c.row += 10;
      c.col = (c.col + 5) % 6;
      return true;
    case KEY_RIGHT:
      if (!c.OnRepeater()) return false;
      if (c.col == 2)
        c.row += 10;
      else if (c.col == 5)
        c.row -= 10;
      c.col = (c.col + 1) % 6;
      return true;
    case KEY_ENTER:
      if (!c.OnRepeater()) {
        // Drops the remembered column, so that Enter on the home repeater lands on the receive
        // frequency of repeater 1.
        c.col = 0;
        ++c.row;
        return true;
      }
      // After TEL, Enter goes to receive of the next repeater. Stepping back two columns first
      // lets the Down case handle the change of half: row 11, column 2 becomes row 12, column 3,
      // and row 21 wraps to the area code.
      if (c.Field() == 2) {
        c.col -= 2;
        return MoveRepeaterCursor(c, KEY_DOWN);
      }
      return MoveRepeaterCursor(c, KEY_RIGHT);
    default:
      return false;
  }
}

// The callbacks capture this and spec_ points into fields_, so the description is valid only for
// the object it was built in. Fields 0 and 1 are the top rows; the repeaters follow, three fields
// each.
RepeaterWindow::RepeaterWindow(ScreenServices& ui) : ui_(ui) {
  FormField& area = fields_[0];
  area = {.kind = FieldKind::Text,
          .col = 25,
          .row = 7,
          .width = 1,
          .labelCol = 9,
          .labelWidth = 13,
          .topic = topic::kAreaCode,
          .edit = FieldType::SmallNumber};
  area.getText = [this](int, char* t) { CopyText(t, AreaCodeText(ui_.model, s_), 1); };
  FormField& home = fields_[1];
  home = {.kind = FieldKind::Text,
          .col = 25,
          .row = 8,
          .width = 2,
          .labelCol = 9,
          .labelWidth = 13,
          .topic = topic::kHomeRepeater,
          .edit = FieldType::SmallNumber};
  home.getText = [this](int, char* t) { CopyText(t, HomeRepeaterText(ui_.model, s_), 2); };
  // Editing starts from a text of its own, which comes from a different function than the one on
  // display.
  home.editText = [this](int, char* t) { CopyText(t, HomeRepeaterFieldText(ui_.model, s_), 2); };
  for (int item = 0; item < 2; ++item)
    fields_[item].typed = [this, item](int, char* text, bool edited) { Typed(item, text, edited); };

  for (int r = 0; r < kRepeaterCount; ++r) {
    for (int k = 0; k < 3; ++k) {
      // Repeater index 12 with k = 1 is item 39, placed at column 56, row 13. ItemFor and Typed
      // rely on this same numbering.
      const int item = 2 + 3 * r + k;
      FormField& f = fields_[item];
      f.col = kFieldCols[(r < 10 ? 0 : 3) + k];
      f.row = 11 + r % 10;
      f.labelCol = r < 10 ? 9 : 41;
      f.labelWidth = 2;
      if (k == 2) {
        f.kind = FieldKind::Choice;
        f.width = 3;
        f.topic = topic::kRepeaterTel;
        f.options = kTelOptions;
        f.optionCount = 2;
        // A blank repeater gives -1, which selects neither option.
        f.get = [this, r](int) {
          TrunkingRepeater rep = ui_.model.TrunkingTableOf(s_).Repeater(r);
          return rep.Blank() ? -1 : (rep.Tel() ? 0 : 1);
        };
        // The chosen value is ignored: with two options, a change is the same as a toggle.
        f.set = [this, r](int, int) { ToggleRepeaterTel(ui_.model, r); };
        continue;
      }
      const FrequencyWhich which = k == 0 ? FrequencyWhich::Receive : FrequencyWhich::Transmit;
      f.kind = FieldKind::Text;
      f.width = kFrequencyTextWidth;
      f.edit = FieldType::Frequency;
      f.topic = k == 0 ? topic::kRepeaterReceive : topic::kRepeaterTransmit;
      f.getText = [this, r, which](int, char* t) {
        RadioModel& model = ui_.model;
        // A blank repeater shows only its (blank) receive field.
        std::string text = which == FrequencyWhich::Transmit && model.TrunkingTableOf(s_).Repeater(r).Blank()
                               ? std::string(kFrequencyTextWidth, ' ')
                               : (which == FrequencyWhich::Receive ? RepeaterReceiveText(model, s_, r)
                                                                   : RepeaterTransmitText(model, s_, r));
        CopyText(t, text, kFrequencyTextWidth);
      };
      f.typed = [this, item](int, char* text, bool edited) { Typed(item, text, edited); };
    }
  }
  spec_ = FormSpec{.page = page::kRepeaterDraw,
                   .box = &kRepeaterBox,
                   .fields = fields_.data(),
                   .count = kItems,
                   .context = context::kRepeaters};
  // Writes the variant's band line over the sample text that the box rows carry.
  spec_.drawExtra = [this](int page, const FormCursor&) {
    ui_.nav.DrawMenuBarLine(page);
    ui_.screen.PutTextAttr(page, kBandLineCol, 7, ui_.screen.roles.WindowColor, ui_.model.VariantData().reportBandLine);
  };
  spec_.status = [this](const FormCursor&) { return Status(); };
  // cursor_ is what moves; the form's item is derived from it afterwards, whatever the key did.
  spec_.onKey = [this](FormCursor& c) {
    FormKey result = OnKey();
    c.item = ItemFor(cursor_);
    return result;
  };
}

// Row 12, column 3 is repeater index 10, field 0, and so item 32.
int RepeaterWindow::ItemFor(const RepeaterCursor& c) {
  if (!c.OnRepeater()) return c.row;
  return 2 + 3 * c.Repeater() + c.Field();
}

StatusText RepeaterWindow::Status() const {
  const bool home = HomeRepeaterHasReceive(ui_.model, s_);
  if (!cursor_.OnRepeater()) return kStatus[home][kTopRows];
  // On a blank repeater the transmit and TEL lines offer movement only; the receive line still
  // offers input.
  const bool blank = ui_.model.TrunkingTableOf(s_).Repeater(cursor_.Repeater()).Blank();
  switch (cursor_.Field()) {
    case 0:
      return kStatus[home][kReceive];
    case 1:
      return kStatus[home][blank ? kTransmitBlank : kTransmit];
    default:
      return kStatus[home][blank ? kTelBlank : kTel];
  }
}

void RepeaterWindow::Typed(int item, char* text, bool edited) {
  // PendingKey is still the key that closed the field, which the entry rules need along with the
  // text.
  TypedField f{text, edited, ui_.keys.PendingKey};
  EntryOutcome out;
  if (item == 0) {
    out = EnterAreaCode(ui_.model, s_, f);
  } else if (item == 1) {
    out = EnterHomeRepeater(ui_.model, s_, f);
  } else {
    // Undoes the item numbering: 39 gives repeater 12, remainder 1, transmit. TEL items have no
    // typed callback and don't get here.
    const int r = (item - 2) / 3;
    const FrequencyWhich which = (item - 2) % 3 == 0 ? FrequencyWhich::Receive : FrequencyWhich::Transmit;
    out = EnterRepeaterFrequency(ui_.model, r, which, f);
  }
  ShowOutcome(ui_, out);
}

// Confirmed leaving takes the key ChoiceBox leaves (none after Ok), so even Esc goes back
// to the editor rather than on to the main screen.
bool RepeaterWindow::MayLeave() {
  // A requested program exit skips the question, so it isn't held up by a prompt.
  if (HomeRepeaterHasReceive(ui_.model, s_) || ui_.state.ExitRequested) return true;
  return ui_.messages.ChoiceBox(page::kHomeWarning, ui_.screen.roles.WarningColor, "Warning !!", " ",
                                "Home repeater number is not correct.", "Are you sure ?", ChoiceKind::OkCancel, true,
                                false, kChoiceAbortStatus) == 1;
}

FormKey RepeaterWindow::OnKey() {
  const KeyCode key = ui_.keys.PendingKey;
  switch (key) {
    case KEY_ESC:
    case KEY_ALT:
      return MayLeave() ? FormKey::Close : FormKey::Taken;
    case KEY_F2:
    case KEY_SHIFT_F2:
      if (cursor_.row == 0)
        ToggleAreaCode(ui_.model, s_);
      else if (cursor_.row == 1)
        StepHomeRepeater(ui_.model, s_, key == KEY_F2);
      return FormKey::Taken;  // TEL was toggled by the form already
    default:
      // The result is ignored: a key that moves nothing is still reported as taken.
      MoveRepeaterCursor(cursor_, key);
      return FormKey::Taken;
  }
}

void RepeaterWindow::Draw(int page, int s, const RepeaterCursor& c) {
  // Stored for the callbacks, which get neither the system nor the cursor from the form.
  s_ = s;
  cursor_ = c;
  Form form(ui_.screen, ui_.keys, ui_.messages, spec_);
  form.cursor.item = ItemFor(c);
  form.Draw(page);
}

void RepeaterWindow::EditRepeaters(int s) {
  s_ = s;
  cursor_ = RepeaterCursor{};
  PageGuard under(ui_.screen, page::kRepeaterUnder);
  Form form(ui_.screen, ui_.keys, ui_.messages, spec_);
  form.cursor.item = 0;
  form.Run();
}

}  // namespace rm
