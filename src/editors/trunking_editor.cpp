#include "editors/trunking_editor.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "editors/editor_support.h"
#include "model/ltr_id.h"
#include "model/small_values.h"
#include "model/stored_text.h"
#include "values/system_field_text.h"
#include "values/trunking_entry.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"
#include "ui/results.h"

namespace rm {

namespace {

constexpr const char* kBlankRow = "║                                                                        ║"_cp;
const char* const kEditorRows[] = {
    "╔════════════════════════════════════════════════════════════════════════╗"_cp,
    "║   System No. :     Format : Trunking                                   ║"_cp,
    "╟────────────────────────────────────────────────────────────────────────╢"_cp,
    "║ F Grp EncID DecID Grp-Name Pwr Call OptSig Grp-Lockout Trnspnd TlkArnd ║"_cp,
    kBlankRow, kBlankRow, kBlankRow, kBlankRow, kBlankRow,
    kBlankRow, kBlankRow, kBlankRow, kBlankRow, kBlankRow,
    "╚════════════════════════════════════════════════════════════════════════╝"_cp,
};
constexpr BoxShape kEditorBox{.col = 3, .row = 4, .rows = kEditorRows, .rowCount = 15};

const char* const kDataRows[] = {
    "╔═════════════════════════════╗"_cp, "║         System Data         ║"_cp,
    "╟─────────────────────────────╢"_cp, "║ System Name     :           ║"_cp,
    "║ System Lockout  :           ║"_cp, "║ Scan Weight     :           ║"_cp,
    "║ Auto TEL Search :           ║"_cp, "║ TA Busy Ch LO   :           ║"_cp,
    "║ Fixed ID          1st   2nd ║"_cp, "║  ID             :           ║"_cp,
    "║  Call Indicator :           ║"_cp, "║  Opt Signalling :           ║"_cp,
    "║ Block ID's       Start Stop ║"_cp, "║  Telephone      :     -     ║"_cp,
    "║  TX Inhibit     :     -     ║"_cp, "║  Decode         :     -     ║"_cp,
    "╚═════════════════════════════╝"_cp,
};
constexpr BoxShape kDataBox{.col = 24, .row = 4, .rows = kDataRows, .rowCount = 17};

constexpr int kGroupRow0 = 8;
constexpr int kRowTextCol = 5;
constexpr int kFirstOptionColumn = 3;
constexpr int kDataRowCount = 11;
constexpr int kFirstPairRow = 5;

// The help lines of the editor.
constexpr StatusText kIdStatus{"Arrows:Move  Enter:Input  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main", ""};
constexpr StatusText kIdStatusInUse{"Arrows:Move  Enter:Input  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main",
                                    "F3 Grp Copy"};
constexpr StatusText kBlankStatus{"Arrows:Move  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main", ""};
constexpr StatusText kOptionStatus{
    "Arrows:Move  Space,F2:Select  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main",
    "Space,F2:Select  F3:Grp Copy"};

// The help lines of the System Data window.
constexpr StatusText kDataInput{"\x18\x19:Move  Enter:Input  Alt:Abort  Esc:Main", ""};
constexpr StatusText kDataMoveOnly{"\x18\x19:Move  Alt:Abort  Esc:Main", ""};
constexpr StatusText kDataSelect{"\x18\x19:Move  Space,F2:Select  Alt:Abort  Esc:Main", kShiftSelect};
constexpr StatusText kDataWeight{"\x18\x19:Move  Enter:Input  Space,F2:Up  Alt:Abort  Esc:Main", "Spsce,F2:Down"};
constexpr StatusText kDataIdInput{"Arrows:Move  Enter:Input  Alt:Abort  Esc:Main", ""};
constexpr StatusText kDataIdBlank{"Arrows:Move  Alt:Abort  Esc:Main", ""};
constexpr StatusText kDataIdSelect{"Arrows:Move  Space,F2:Select  Alt:Abort  Esc:Main", kShiftSelect};

const char* const kYesNoOptions[] = {"Yes", "No "};
const char* const kPowerOptions[] = {"Low", "Low", "Med", "Hi "};
const char* const kOptionSignallingOptions[] = {"No ", "No ", "Yes", "No "};

void CopyText(char* dest, const std::string& text, size_t width) {
  const size_t n = text.size() < width ? text.size() : width;
  std::memcpy(dest, text.data(), n);
  dest[n] = 0;
}

FixedIdSlot Slot(int sub) { return sub == 0 ? FixedIdSlot::First : FixedIdSlot::Second; }
BlockIdRange Range(int row) { return static_cast<BlockIdRange>(row - 8); }

}  // namespace

TrunkingEditor::TrunkingEditor(ScreenServices& ui) : ui_(ui), repeaters_(ui) {
  BuildEditorFields();
  BuildSystemDataFields();
}

bool TrunkingEditor::GroupBlank(int g) const { return ui_.model.TrunkingEdit().Group(g).Blank(); }

void TrunkingEditor::BuildEditorFields() {
  RadioModel& m = ui_.model;
  const int optionCols[] = {32, 36, 42, 52, 62, 70};
  for (int c = 0; c < kTrunkingColumns; ++c) {
    FormField& f = columns_[c];
    f.row = kGroupRow0;
    f.topic = static_cast<uint16_t>(topic::kFirstTrunkingColumn + c);
    if (c < kFirstOptionColumn) {
      f.typed = [this, c](int g, char* text, bool edited) { TypedColumn(c, g, text, edited); };
      continue;
    }
    f.kind = FieldKind::Choice;
    f.col = optionCols[c - kFirstOptionColumn];
    f.width = 3;
    f.options = kYesNoOptions;
    f.optionCount = 2;
    // The option rules live in StepTrunkingOption; the form only asks for a step.
    f.stepChoice = [&m, c](int g, int value, int direction) {
      StepTrunkingOption(m, g, c, direction > 0);
      return value;
    };
    f.set = [](int, int) {};
  }
  FormField& enc = columns_[0];
  enc.kind = FieldKind::Number;
  enc.col = 12;
  enc.edit = FieldType::IdDigits;
  enc.get = [&m](int g) { return static_cast<int>(m.TrunkingEdit().Group(g).EncodeId()); };
  enc.blank = [&m](int g) { return m.TrunkingEdit().Group(g).EncodeId() == kNoId; };
  FormField& dec = columns_[1];
  dec.kind = FieldKind::Number;
  dec.col = 18;
  dec.edit = FieldType::IdDigits;
  dec.get = [&m](int g) { return static_cast<int>(m.TrunkingEdit().Group(g).DecodeId()); };
  dec.blank = [&m](int g) { return m.TrunkingEdit().Group(g).DecodeId() == kNoId; };
  FormField& name = columns_[2];
  name.kind = FieldKind::Text;
  name.col = 25;
  name.width = 4;
  name.edit = FieldType::Text;
  name.getText = [&m](int g, char* t) { CopyText(t, TrunkingGroupNameText(m, g), 4); };
  name.editText = [&m](int g, char* t) { CopyText(t, TrunkingNameFieldText(m, g), 4); };

  columns_[3].options = kPowerOptions;
  columns_[3].optionCount = 4;
  columns_[3].get = [&m](int g) {
    TrunkingGroup group = m.TrunkingEdit().Group(g);
    return group.Blank() ? -1 : static_cast<int>(group.Power() & 3);
  };
  columns_[5].options = kOptionSignallingOptions;
  columns_[5].optionCount = 4;
  columns_[5].get = [&m](int g) {
    TrunkingGroup group = m.TrunkingEdit().Group(g);
    return group.Blank() ? -1 : static_cast<int>(group.OptionSignalling() & 3);
  };
  using Flag = bool (TrunkingGroup::*)() const;
  const Flag flags[] = {&TrunkingGroup::Call, &TrunkingGroup::GroupLockout, &TrunkingGroup::Transpond,
                        &TrunkingGroup::Talkaround};
  const int flagColumns[] = {4, 6, 7, 8};
  for (int i = 0; i < 4; ++i) {
    columns_[flagColumns[i]].get = [&m, flag = flags[i]](int g) {
      TrunkingGroup group = m.TrunkingEdit().Group(g);
      return group.Blank() ? -1 : ((group.*flag)() ? 0 : 1);
    };
  }

  editorSpec_ = FormSpec{.page = page::kEditorDraw, .underPage = page::kEditorUnder, .box = &kEditorBox,
                         .fields = columns_.data(), .count = kTrunkingColumns, .tableRows = kGroupCount,
                         .move = FormMove::Grid, .rowMarkerCol = 8, .rowMarkerWidth = 2, .context = context::kTrunkingEditor};
  editorSpec_.drawExtra = [this](int page, const FormCursor&) {
    Screen& s = ui_.screen;
    ui_.nav.DrawMenuBarLine(page);
    char number[12];
    std::snprintf(number, sizeof number, "%-2d", s_ + 1);
    s.PutTextAttr(page, 20, 5, s.roles.WindowColor, number);
    for (int g = 0; g < kGroupCount; ++g)
      s.PutTextAttr(page, kRowTextCol, kGroupRow0 + g, s.roles.WindowColor,
                    TrunkingGroupRowText(ui_.model, s_, g).c_str());
  };
  editorSpec_.status = [this](const FormCursor& c) { return EditorStatus(c); };
  editorSpec_.onKey = [this](FormCursor& c) { return EditorKey(c); };
}

StatusText TrunkingEditor::EditorStatus(const FormCursor& c) const {
  const bool blank = GroupBlank(c.row);
  if (c.item <= 1) return blank ? kIdStatus : kIdStatusInUse;
  if (c.item == 2) return blank ? kBlankStatus : kIdStatusInUse;
  return blank ? kBlankStatus : kOptionStatus;
}

void TrunkingEditor::TypedColumn(int column, int g, char* text, bool edited) {
  TypedField f{text, edited, ui_.keys.PendingKey};
  EntryOutcome out;
  switch (column) {
    case 0: out = EnterEncodeId(ui_.model, g, f); break;
    case 1: out = EnterDecodeId(ui_.model, s_, g, f); break;
    default: out = EnterTrunkingGroupName(ui_.model, g, f); break;
  }
  ShowOutcome(ui_, out);
}

FormKey TrunkingEditor::EditorKey(FormCursor& c) {
  RadioModel& m = ui_.model;
  editorCursor_ = c;
  // After a window: Esc goes on to the list, anything else stays in the editor.
  auto afterWindow = [this]() { return ui_.keys.PendingKey == KEY_ESC ? FormKey::Close : FormKey::Taken; };
  switch (ui_.keys.PendingKey) {
    case KEY_F6:
      repeaters_.EditRepeaters(s_);
      return afterWindow();
    case KEY_F7:
    case KEY_F8: {
      const int t = NextUsedSystem(m, s_, ui_.keys.PendingKey == KEY_F7);
      if (t < 0) {
        ShowNoOtherSystem(ui_, "Other systems not used.");
        return FormKey::Taken;
      }
      c = FormCursor{};
      if (m.SystemFormat(t) == kFormatTrunking) {
        table_->SwitchTo(t);
        s_ = t;
        return FormKey::Taken;
      }
      result_ = EditorHandOver(t);
      return FormKey::Close;
    }
    case KEY_F9:
      SystemData();
      return afterWindow();
    case KEY_F10:
      if (!m.FixedCallKeyFlag) return FormKey::Taken;
      if (GroupBlank(c.row)) {
        ShowOutcome(ui_, EntryOutcome{EntryMessage::FirstInputId, 0, false});
        return FormKey::Taken;
      }
      SetFixedRevertCall(ui_, s_, c.row);
      return afterWindow();
    case KEY_SHIFT_F3:
      if (GroupBlank(c.row)) return FormKey::Taken;
      CopyGroup(ui_, s_, c.row, context::kTrunkingEditor,
                [this, g = c.row, col = c.item](int page) { DrawEditor(page, s_, g, col); });
      return afterWindow();
    default:
      return FormKey::Pass;
  }
}

void TrunkingEditor::DrawEditor(int page, int s, int g, int c) {
  s_ = s;
  Form form(ui_.screen, ui_.keys, ui_.messages, editorSpec_);
  form.cursor = FormCursor{c, g};
  form.Draw(page);
}

int TrunkingEditor::EditTrunkingSystem(int s) {
  s_ = s;
  result_ = kBackToList;
  EditorTable table(ui_, s_);
  table_ = &table;
  Form form(ui_.screen, ui_.keys, ui_.messages, editorSpec_);
  form.Run();
  table_ = nullptr;
  return result_;
}

// ---- System Data window ----------------------------------------------------------------

int TrunkingEditor::DataItem(int row, int sub) {
  return row < kFirstPairRow ? row : kFirstPairRow + 2 * (row - kFirstPairRow) + sub;
}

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
        f.row = row < 8 ? 8 + row : 9 + row;
        f.labelCol = 27;
        f.labelWidth = 14;
      }
      if (row == 0 || row == 5 || row >= 8) {
        f.kind = row == 0 ? FieldKind::Text : FieldKind::Number;
        f.typed = [this, item](int, char* text, bool edited) { TypedSystemData(item, text, edited); };
        continue;
      }
      if (row == 2) continue;
      f.kind = FieldKind::Choice;
      f.width = 3;
      f.options = kYesNoOptions;
      f.optionCount = 2;
      f.stepChoice = [&m, this, row, sub](int, int value, int) {
        ToggleTrunkingSystemData(m, s_, row, sub);
        return value;
      };
      f.set = [](int, int) {};
    }
  }
  FormField& name = dataFields_[0];
  name.width = 8;
  name.edit = FieldType::Text;
  name.status = kDataInput;
  name.getText = [this](int, char* t) { CopyText(t, SystemNameText(ui_.model, s_), 8); };
  name.editText = [this](int, char* t) { ui_.model.GetSystemName(s_, std::span<char>(t, 8)); };

  FormField& lockout = dataFields_[1];
  lockout.get = [this](int) { return ui_.model.System(s_).SystemLockout() ? 0 : 1; };
  lockout.enabled = [this](int) { return ui_.model.General().SystemLockoutApplies(); };
  lockout.disabledText = kNotApplicableText;
  lockout.status = kDataSelect;
  lockout.disabledStatus = kDataMoveOnly;

  FormField& weight = dataFields_[2];
  weight.kind = FieldKind::Number;
  weight.width = 1;
  weight.edit = FieldType::SmallNumber;
  weight.min = kMinScanWeight;
  weight.max = kMaxScanWeight;
  weight.step = 1;
  weight.get = [this](int) { return ui_.model.System(s_).ScanWeight(); };
  weight.set = [this](int, int v) { ui_.model.System(s_).SetScanWeight(v); };
  weight.enabled = [this](int) { return ui_.model.General().ScanWeightApplies(); };
  weight.disabledText = "*";
  weight.status = kDataWeight;
  weight.disabledStatus = kDataMoveOnly;

  dataFields_[3].get = [this](int) { return ui_.model.System(s_).AutoTelSearch() ? 0 : 1; };
  dataFields_[4].get = [this](int) { return ui_.model.System(s_).TaBusyLockout() ? 0 : 1; };
  dataFields_[3].status = dataFields_[4].status = kDataSelect;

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
      f->enabled = [this, slot](int) { return ui_.model.System(s_).FixedId(slot) != kNoId; };
      f->disabledText = kNotApplicableText;
      f->status = kDataIdSelect;
      f->disabledStatus = kDataIdBlank;
    }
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

  dataSpec_ = FormSpec{.page = page::kSystemDataDraw, .underPage = page::kSystemDataUnder,
                       .fields = dataFields_.data(), .count = kTrunkingDataItems, .context = context::kSystemData};
  dataSpec_.drawExtra = [this](int page, const FormCursor&) {
    DrawEditor(page, s_, editorCursor_.row, editorCursor_.item);
    DrawBox(ui_.screen, page, kDataBox);
  };
  dataSpec_.onKey = [this](FormCursor& c) { return SystemDataKey(c); };
}

void TrunkingEditor::TypedSystemData(int item, char* text, bool edited) {
  RadioModel& m = ui_.model;
  TypedField f{text, edited, ui_.keys.PendingKey};
  if (item == 0) {
    // The whole buffer: typed text with its NUL padding, or the stored bytes as they were.
    if (f.EndedWithEnter()) m.SetSystemName(s_, std::string_view(text, kSystemNameSize));
    return;
  }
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
      if (dataRow_ >= kFirstPairRow && dataSub_ == 0) {
        dataSub_ = 1;
      } else {
        dataRow_ = (dataRow_ + 1) % kDataRowCount;
        dataSub_ = 0;
      }
      break;
    case KEY_UP: dataRow_ = (dataRow_ + kDataRowCount - 1) % kDataRowCount; break;
    case KEY_DOWN: dataRow_ = (dataRow_ + 1) % kDataRowCount; break;
    case KEY_LEFT:
    case KEY_RIGHT:
      if (dataRow_ >= kFirstPairRow) dataSub_ = 1 - dataSub_;
      break;
    default:
      break;
  }
  c.item = DataItem(dataRow_, dataRow_ < kFirstPairRow ? 0 : dataSub_);
  return FormKey::Taken;
}

void TrunkingEditor::SystemData() {
  dataRow_ = 0;
  dataSub_ = 0;
  Form form(ui_.screen, ui_.keys, ui_.messages, dataSpec_);
  form.Run();
}

void TrunkingEditor::DrawSystemData(int page, int s, int row, int sub) {
  s_ = s;
  dataRow_ = row;
  dataSub_ = sub;
  Form form(ui_.screen, ui_.keys, ui_.messages, dataSpec_);
  form.cursor.item = DataItem(row, row < kFirstPairRow ? 0 : sub);
  form.Draw(page);
}

}  // namespace rm
