/*
 * Builds the two forms for a trunking system: a table of its groups, and a System Data window with
 * single values and first/second pairs. The constructor fills the field arrays once; their
 * callbacks look up the current system through s_ at each call, so the same fields serve whichever
 * system is being edited. Typed texts go through the Enter functions, whose outcome is then shown
 * to the user. In the System Data window dataRow_ and dataSub_ hold the cursor, and typed values
 * are stored by that position, so it must match the form's current item.
 */
#include "editors/trunking_editor.h"

#include <string>

#include "editors/editor_support.h"
#include "model/ltr_id.h"
#include "model/small_values.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "values/system_field_text.h"
#include "values/trunking_entry.h"

namespace rm {

namespace {

// Stands for each of the ten group rows, which the form fields fill in.
constexpr const char* kBlankRow = "║                                                                        ║"_cp;
const char* const kEditorRows[] = {
    "╔════════════════════════════════════════════════════════════════════════╗"_cp,
    "║   System No. :     Format : Trunking                                   ║"_cp,
    "╟────────────────────────────────────────────────────────────────────────╢"_cp,
    "║ F Grp EncID DecID Grp-Name Pwr Call OptSig Grp-Lockout Trnspnd TlkArnd ║"_cp,
    kBlankRow,
    kBlankRow,
    kBlankRow,
    kBlankRow,
    kBlankRow,
    kBlankRow,
    kBlankRow,
    kBlankRow,
    kBlankRow,
    kBlankRow,
    "╚════════════════════════════════════════════════════════════════════════╝"_cp,
};
// The first group row is entry 4 of the rows, so it falls on screen row 4 + 4 = 8, the value of
// kGroupRow0.
constexpr BoxShape kEditorBox{.col = 3, .row = 4, .rows = kEditorRows, .rowCount = 15};

const char* const kDataRows[] = {
    "╔═════════════════════════════╗"_cp, "║         System Data         ║"_cp, "╟─────────────────────────────╢"_cp,
    "║ System Name     :           ║"_cp, "║ System Lockout  :           ║"_cp, "║ Scan Weight     :           ║"_cp,
    "║ Auto TEL Search :           ║"_cp, "║ TA Busy Ch LO   :           ║"_cp, "║ Fixed ID          1st   2nd ║"_cp,
    "║  ID             :           ║"_cp, "║  Call Indicator :           ║"_cp, "║  Opt Signalling :           ║"_cp,
    "║ Block ID's       Start Stop ║"_cp, "║  Telephone      :     -     ║"_cp, "║  TX Inhibit     :     -     ║"_cp,
    "║  Decode         :     -     ║"_cp, "╚═════════════════════════════╝"_cp,
};
constexpr BoxShape kDataBox{.col = 24, .row = 4, .rows = kDataRows, .rowCount = 17};

constexpr int kGroupRow0 = 8;
constexpr int kRowTextCol = 5;
// Columns 0 to 2 (both IDs and the name) are typed; columns 3 to 8 are chosen from options.
constexpr int kFirstOptionColumn = 3;
constexpr int kDataRowCount = 11;
// Rows 0 to 4 of the System Data window hold one value each; rows 5 to 10 hold two, side by side.
constexpr int kFirstPairRow = 5;

// The help lines of the editor.
constexpr StatusText kIdStatus{"Arrows:Move  Enter:Input  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main", ""};
constexpr StatusText kIdStatusInUse{"Arrows:Move  Enter:Input  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main",
                                    "F3 Grp Copy"};
constexpr StatusText kBlankStatus{"Arrows:Move  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main", ""};
constexpr StatusText kOptionStatus{"Arrows:Move  Space,F2:Select  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main",
                                   "Space,F2:Select  F3:Grp Copy"};

// The help lines of the System Data window.
constexpr StatusText kDataWeight{"\x18\x19:Move  Enter:Input  Space,F2:Up  Alt:Abort  Esc:Main", "Spsce,F2:Down"};
constexpr StatusText kDataIdInput{"Arrows:Move  Enter:Input  Alt:Abort  Esc:Main", ""};
constexpr StatusText kDataIdBlank{"Arrows:Move  Alt:Abort  Esc:Main", ""};
constexpr StatusText kDataIdSelect{"Arrows:Move  Space,F2:Select  Alt:Abort  Esc:Main", kShiftSelect};

constexpr SystemEditorLayout kLayout{.format = kFormatTrunking,
                                     .editorBox = &kEditorBox,
                                     .dataBox = &kDataBox,
                                     .groupRow0 = kGroupRow0,
                                     .rowTextCol = kRowTextCol,
                                     .rowMarkerCol = 8,
                                     .context = context::kTrunkingEditor,
                                     .fixedCallOnBlank = EntryMessage::FirstInputId,
                                     .noPreviousSystem = "Other systems not used.",
                                     .rowText = TrunkingGroupRowText};

FixedIdSlot Slot(int sub) { return sub == 0 ? FixedIdSlot::First : FixedIdSlot::Second; }
// Valid for rows 8 to 10 only, which become ranges 0 to 2: Telephone, TX Inhibit and Decode. The
// enum's order must match the order of these rows.
BlockIdRange Range(int row) { return static_cast<BlockIdRange>(row - 8); }

}  // namespace

TrunkingEditor::TrunkingEditor(ScreenServices& ui) : SystemEditor(ui, kLayout), repeaters_(ui) {
  BuildEditorFields();
  BuildSystemDataFields();
}

bool TrunkingEditor::GroupBlank(int g) const { return ui_.model.TrunkingTableOf(s_).Group(g).Blank(); }

void TrunkingEditor::BuildEditorFields() {
  RadioModel& m = ui_.model;
  // One screen column for each option column from 3 to 8, in the order of the headings in
  // kEditorRows.
  const int optionCols[] = {32, 36, 42, 52, 62, 70};
  SetUpEditor(columns_, kFirstOptionColumn, optionCols, topic::kFirstTrunkingColumn, StepTrunkingOption);
  using Id = uint8_t (TrunkingGroup::*)() const;
  const Id ids[] = {&TrunkingGroup::EncodeId, &TrunkingGroup::DecodeId};
  for (int c = 0; c < 2; ++c) {
    FormField& f = columns_[c];
    f.kind = FieldKind::Number;
    f.col = 12 + 6 * c;
    f.edit = FieldType::IdDigits;
    // The member pointer is copied into the callback, since the loop variable has moved on by the
    // time it is called. The group is looked up anew each time, because s_ can change.
    f.get = [this, &m, id = ids[c]](int g) { return static_cast<int>((m.TrunkingTableOf(s_).Group(g).*id)()); };
    f.blank = [this, &m, id = ids[c]](int g) { return (m.TrunkingTableOf(s_).Group(g).*id)() == kNoId; };
  }
  FormField& name = columns_[2];
  name.kind = FieldKind::Text;
  name.col = 25;
  name.width = 4;
  name.edit = FieldType::Text;
  // Showing and editing take the name from different functions: the first needs the system as well
  // as the group, the second the group alone. Both are limited to the four characters of the
  // field.
  name.getText = [this, &m](int g, char* t) { CopyText(t, TrunkingGroupNameText(m, s_, g), 4); };
  name.editText = [&m](int g, char* t) { CopyText(t, TrunkingNameFieldText(m, g), 4); };

  auto group = [this, &m](int g) { return m.TrunkingTableOf(s_).Group(g); };
  columns_[3].options = kPowerOptions;
  columns_[3].optionCount = 4;
  // The mask keeps the index within 0 to 3, so it cannot run past the four options.
  columns_[3].get = GroupOption(group, [](TrunkingGroup x) { return x.Power() & 3; });
  columns_[5].options = kOptionSignallingOptions;
  columns_[5].optionCount = 4;
  columns_[5].get = GroupOption(group, [](TrunkingGroup x) { return x.OptionSignalling() & 3; });
  using Flag = bool (TrunkingGroup::*)() const;
  const Flag flags[] = {&TrunkingGroup::Call, &TrunkingGroup::GroupLockout, &TrunkingGroup::Transpond,
                        &TrunkingGroup::Talkaround};
  // Entry i names the column of flags[i], so both lists must be changed together. Columns 3 and 5
  // are left out because they hold four-way options.
  const int flagColumns[] = {4, 6, 7, 8};
  for (int i = 0; i < 4; ++i) {
    // A set flag picks option 0 and a clear one option 1, the reverse of the usual number for a
    // bool.
    columns_[flagColumns[i]].get =
        GroupOption(group, [flag = flags[i]](TrunkingGroup x) { return (x.*flag)() ? 0 : 1; });
  }
}

// The ID columns offer input even in a blank group, since an ID is what brings it into use. The
// name and the options offer only moves until then.
StatusText TrunkingEditor::EditorStatus(const FormCursor& c) const {
  const bool blank = GroupBlank(c.row);
  if (c.item <= 1) return blank ? kIdStatus : kIdStatusInUse;
  if (c.item == 2) return blank ? kBlankStatus : kIdStatusInUse;
  return blank ? kBlankStatus : kOptionStatus;
}

// Only columns 0 to 2 are typed, so the default case is the group name.
void TrunkingEditor::TypedColumn(int column, int g, char* text, bool edited) {
  TypedField f{text, edited, ui_.keys.PendingKey};
  EntryOutcome out;
  switch (column) {
    case 0:
      out = EnterEncodeId(ui_.model, g, f);
      break;
    case 1:
      out = EnterDecodeId(ui_.model, s_, g, f);
      break;
    default:
      out = EnterTrunkingGroupName(ui_.model, g, f);
      break;
  }
  ShowOutcome(ui_, out);
}

// F6 opens the repeater window for the current system; any other key is passed on.
FormKey TrunkingEditor::FormatKey(FormCursor&) {
  if (ui_.keys.PendingKey != KEY_F6) return FormKey::Pass;
  repeaters_.EditRepeaters(s_);
  return AfterWindow();
}

// ---- System Data window ----------------------------------------------------------------

int TrunkingEditor::DataItem(int row, int sub) {
  // Numbers the fields row by row, with two to a row from row 5 on. Row 4 is item 4, row 5 gives
  // items 5 and 6, and row 8 with sub 1 gives 5 + 2 * 3 + 1 = 12. The last item is 16; sub has no
  // effect in the first five rows.
  return row < kFirstPairRow ? row : kFirstPairRow + 2 * (row - kFirstPairRow) + sub;
}

// The loop places every field and gives it its kind of input; the code after it adds what differs
// from row to row, such as the model value each field reads.
void TrunkingEditor::BuildSystemDataFields() {
  RadioModel& m = ui_.model;
  for (int row = 0; row < kDataRowCount; ++row) {
    for (int sub = 0; sub < (row < kFirstPairRow ? 1 : 2); ++sub) {
      const int item = DataItem(row, sub);
      FormField& f = dataFields_[item];
      f.topic = static_cast<uint16_t>(topic::kFirstSystemDataRow + row);
      f.col = 44 + 6 * sub;
      if (row < kFirstPairRow) {
        f.row = 7 + row;
        f.labelCol = 26;
        f.labelWidth = 15;
      } else {
        // The heading lines of the window push the rows down: Fixed ID stands above row 5 and
        // Block ID's above row 8. Row 5 is thus drawn at 8 + 5 = 13 and row 8 at 9 + 8 = 17.
        f.row = row < 8 ? 8 + row : 9 + row;
        f.labelCol = 27;
        f.labelWidth = 14;
      }
      if (row == 5 || row >= 8) {
        f.kind = FieldKind::Number;
        // The callback does not use the item it is given; TypedSystemData finds the target from
        // dataRow_ and dataSub_.
        f.typed = [this](int, char* text, bool edited) { TypedSystemData(text, edited); };
        continue;
      }
      if (row <= 2) continue;  // name, lockout and weight: below
      // Reached by rows 3, 4, 6 and 7, the two-way values. The model does the toggling, so these
      // fields need no setter here.
      ModelStepsChoice(f, [&m, this, row, sub](int, int) { ToggleTrunkingSystemData(m, s_, row, sub); });
    }
  }
  BindSystemName(dataFields_[0]);
  BindSystemLockout(dataFields_[1]);

  FormField& weight = dataFields_[2];
  weight.kind = FieldKind::Number;
  weight.width = 1;
  weight.edit = FieldType::SmallNumber;
  weight.min = kMinScanWeight;
  weight.max = kMaxScanWeight;
  weight.step = 1;
  weight.get = [this](int) { return ui_.model.System(s_).ScanWeight(); };
  weight.set = [this](int, int v) { ui_.model.System(s_).SetScanWeight(v); };
  // The weight can be edited only while the general settings make it apply; otherwise the field
  // shows a star and offers moves alone.
  weight.enabled = [this](int) { return ui_.model.General().ScanWeightApplies(); };
  weight.disabledText = "*";
  weight.status = kDataWeight;
  weight.disabledStatus = kSystemDataMoveOnly;

  // As in the group table, a set flag is option 0.
  dataFields_[3].get = [this](int) { return ui_.model.System(s_).AutoTelSearch() ? 0 : 1; };
  dataFields_[4].get = [this](int) { return ui_.model.System(s_).TaBusyLockout() ? 0 : 1; };
  dataFields_[3].status = dataFields_[4].status = kSystemDataSelect;

  for (int sub = 0; sub < 2; ++sub) {
    const FixedIdSlot slot = Slot(sub);
    FormField& id = dataFields_[DataItem(5, sub)];
    id.edit = FieldType::IdDigits;
    id.get = [this, slot](int) { return static_cast<int>(ui_.model.System(s_).FixedId(slot)); };
    id.blank = [this, slot](int) { return ui_.model.System(s_).FixedId(slot) == kNoId; };
    id.status = kDataIdInput;
    FormField& call = dataFields_[DataItem(6, sub)];
    FormField& opt = dataFields_[DataItem(7, sub)];
    call.get = [this, slot](int) { return ui_.model.System(s_).FixedIdCallIndicator(slot) ? 0 : 1; };
    opt.get = [this, slot](int) { return ui_.model.System(s_).FixedIdOptionSignalling(slot) ? 0 : 1; };
    for (FormField* f : {&call, &opt}) {
      // The call indicator and optional signalling belong to the fixed ID of the same slot, so
      // they stay disabled while that slot has no ID.
      f->enabled = [this, slot](int) { return ui_.model.System(s_).FixedId(slot) != kNoId; };
      f->disabledText = kNotApplicableText;
      f->status = kDataIdSelect;
      f->disabledStatus = kDataIdBlank;
    }
    // The two subs are the ends of one range: sub 0 reads its start, sub 1 its stop, and either
    // may be blank by itself.
    for (int row = 8; row < kDataRowCount; ++row) {
      FormField& block = dataFields_[DataItem(row, sub)];
      const BlockIdRange range = Range(row);
      block.edit = FieldType::IdDigits;
      block.get = [this, range, sub](int) {
        SystemBlockView v = ui_.model.System(s_);
        return static_cast<int>(sub == 0 ? v.BlockIdStart(range) : v.BlockIdStop(range));
      };
      block.blank = [this, range, sub](int) {
        SystemBlockView v = ui_.model.System(s_);
        return (sub == 0 ? v.BlockIdStart(range) : v.BlockIdStop(range)) == kNoId;
      };
      block.status = kDataIdInput;
    }
  }

  SetUpSystemData(dataFields_.data(), kTrunkingDataItems, context::kSystemData);
  // The window needs its own key handler because its rows have one or two fields, so a step up or
  // down is not a fixed step in item numbers.
  dataSpec_.onKey = [this](FormCursor& c) { return SystemDataKey(c); };
}

// Called for rows 5 and 8 to 10, the only fields given this callback; Range would be wrong for any
// other row. It must run before SystemDataKey moves the cursor, or the value would go to the new
// row.
void TrunkingEditor::TypedSystemData(char* text, bool edited) {
  RadioModel& m = ui_.model;
  TypedField f{text, edited, ui_.keys.PendingKey};
  if (dataRow_ == 5) {
    ShowOutcome(ui_, EnterFixedId(m, s_, Slot(dataSub_), f));
    return;
  }
  ShowOutcome(ui_, EnterBlockId(m, s_, Range(dataRow_), dataSub_ == 1, f));
}

FormKey TrunkingEditor::SystemDataKey(FormCursor& c) {
  switch (ui_.keys.PendingKey) {
    case KEY_ESC:
    case KEY_ALT:
      return FormKey::Pass;
    case KEY_ENTER:
      // Enter visits both halves of a pair before going down: row 5 first, row 5 second, then row
      // 6 first. From the second half of row 10 it returns to row 0.
      if (dataRow_ >= kFirstPairRow && dataSub_ == 0) {
        dataSub_ = 1;
      } else {
        dataRow_ = (dataRow_ + 1) % kDataRowCount;
        dataSub_ = 0;
      }
      break;
    case KEY_UP:
      // Up and Down leave dataSub_ alone, so going from the second half of row 5 up to row 4 and
      // down again returns to the second half.
      dataRow_ = (dataRow_ + kDataRowCount - 1) % kDataRowCount;
      break;
    case KEY_DOWN:
      dataRow_ = (dataRow_ + 1) % kDataRowCount;
      break;
    case KEY_LEFT:
    case KEY_RIGHT:
      if (dataRow_ >= kFirstPairRow) dataSub_ = 1 - dataSub_;
      break;
    default:
      break;
  }
  // Recomputed after every key, including those that moved nothing, so the form's item stays in
  // step with the row and sub.
  c.item = DataItem(dataRow_, dataRow_ < kFirstPairRow ? 0 : dataSub_);
  return FormKey::Taken;
}

void TrunkingEditor::OpenSystemData() {
  // Each opening starts at the system name; the position must be reset before the base class runs
  // the window.
  dataRow_ = 0;
  dataSub_ = 0;
  SystemEditor::OpenSystemData();
}

// Sets the cursor members as well as drawing, so the position drawn is also the one a later key or
// typed value works from.
void TrunkingEditor::DrawSystemData(int page, int s, int row, int sub) {
  dataRow_ = row;
  dataSub_ = sub;
  DrawSystemDataForm(page, s, DataItem(row, row < kFirstPairRow ? 0 : sub));
}

}  // namespace rm
