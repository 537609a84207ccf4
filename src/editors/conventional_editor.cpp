#include "editors/conventional_editor.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "values/conventional_entry.h"
#include "editors/editor_support.h"
#include "model/ltr_id.h"
#include "model/small_values.h"
#include "model/stored_text.h"
#include "values/system_field_text.h"
#include "editors/tone_list.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"
#include "ui/results.h"

namespace rm {

namespace {

constexpr const char* kBlankRow = "║                                                                     ║"_cp;
const char* const kEditorRows[] = {
    "╔═════════════════════════════════════════════════════════════════════╗"_cp,
    "║  System No. :     Format : Conventional    Frequency :              ║"_cp,
    "╟─────────────────────────────────────────────────────────────────────╢"_cp,
    "║           Frequency           SG/DSG                                ║"_cp,
    "║ F Grp Receive   Transmit    Dec   Enc  Grp-Name Pwr Call OptSig Bsy ║"_cp,
    kBlankRow, kBlankRow, kBlankRow, kBlankRow, kBlankRow,
    kBlankRow, kBlankRow, kBlankRow, kBlankRow, kBlankRow,
    "╚═════════════════════════════════════════════════════════════════════╝"_cp,
};
constexpr BoxShape kEditorBox{.col = 4, .row = 4, .rows = kEditorRows, .rowCount = 16};

const char* const kDataRows[] = {
    "╔════════════════════════════╗"_cp, "║         System Data        ║"_cp,
    "╟────────────────────────────╢"_cp, "║ System Name    :           ║"_cp,
    "║ System Lockout :           ║"_cp, "╚════════════════════════════╝"_cp,
};
constexpr BoxShape kDataBox{.col = 24, .row = 4, .rows = kDataRows, .rowCount = 6};

constexpr int kGroupRow0 = 9;
constexpr int kRowTextCol = 6;
constexpr int kFirstOptionColumn = 5;

constexpr StatusText kGeneralBlank{"Arrows:Move  F9:Sys Data  Alt:Abort  Esc:Main", ""};
constexpr StatusText kGeneralInUse{"Arrows:Move  Space,F2:Select  F9:Sys Data  Alt:Abort  Esc:Main",
                                   "Space,F2:Select  F3:Grp Copy"};
constexpr StatusText kReceiveBlank{"Arrows:Move  Enter:Input  F9:Sys Data  Alt:Abort  Esc:Main", ""};
constexpr StatusText kInputInUse{"Arrows:Move  Enter:Input  F9:Sys Data  Alt:Abort  Esc:Main", "F3:Grp Copy"};
constexpr StatusText kTransmitInUse{"Arrows:Move  Enter:Input  F6:Rx+5MHz  F9:Sys Data  Alt:Abort  Esc:Main",
                                    "F6:Rx+3MHz  F3:Grp Copy"};
constexpr StatusText kToneInUse{"Arrows:Move  Enter:Input  F2:SG/DSG List  F9:Sys Data  Alt:Abort  Esc:Main",
                                "F3:Grp Copy"};

constexpr StatusText kDataName{"\x18\x19:Move  Enter:Input  Alt:Abort  Esc:Main", ""};
constexpr StatusText kDataSelect{"\x18\x19:Move  Space,F2:Select  Alt:Abort  Esc:Main", kShiftSelect};
constexpr StatusText kDataMoveOnly{"\x18\x19:Move  Alt:Abort  Esc:Main", ""};

const char* const kYesNoOptions[] = {"Yes", "No "};
const char* const kPowerOptions[] = {"Low", "Low", "Med", "Hi "};
const char* const kOptionSignallingOptions[] = {"No ", "No ", "Yes", "No "};

void CopyText(char* dest, const std::string& text, size_t width) {
  const size_t n = text.size() < width ? text.size() : width;
  std::memcpy(dest, text.data(), n);
  dest[n] = 0;
}

}  // namespace

ConventionalEditor::ConventionalEditor(ScreenServices& ui) : ui_(ui) {
  BuildEditorFields();
  BuildSystemDataFields();
}

bool ConventionalEditor::GroupBlank(int g) const { return ui_.model.ConventionalEdit().Group(g).Blank(); }

void ConventionalEditor::BuildEditorFields() {
  RadioModel& m = ui_.model;
  struct Typed {
    int col, width;
    FieldType edit;
  };
  const Typed typed[] = {{12, 9, FieldType::Frequency}, {22, 9, FieldType::Frequency},
                         {33, 5, FieldType::ToneCode},  {39, 5, FieldType::ToneCode},
                         {47, 4, FieldType::Text}};
  const int optionCols[] = {54, 58, 64, 70};
  for (int c = 0; c < kConventionalColumns; ++c) {
    FormField& f = columns_[c];
    f.row = kGroupRow0;
    f.topic = static_cast<uint16_t>(topic::kFirstConventionalColumn + c);
    if (c < kFirstOptionColumn) {
      f.kind = FieldKind::Text;
      f.col = typed[c].col;
      f.width = typed[c].width;
      f.edit = typed[c].edit;
      f.typed = [this, c](int g, char* text, bool edited) { TypedColumn(c, g, text, edited); };
      continue;
    }
    f.kind = FieldKind::Choice;
    f.col = optionCols[c - kFirstOptionColumn];
    f.width = 3;
    f.options = kYesNoOptions;
    f.optionCount = 2;
    // The option rules live in StepConventionalOption; the form only asks for a step.
    f.stepChoice = [&m, c](int g, int value, int direction) {
      StepConventionalOption(m, g, c, direction > 0);
      return value;
    };
    f.set = [](int, int) {};
  }
  // What a blank group shows: its receive field only.
  auto shown = [&m](int g, const std::string& text) {
    return m.ConventionalEdit().Group(g).Blank() ? std::string(text.size(), ' ') : text;
  };
  columns_[0].getText = [&m](int g, char* t) { CopyText(t, ConventionalReceiveText(m, g), 9); };
  columns_[1].getText = [&m, shown](int g, char* t) { CopyText(t, shown(g, ConventionalTransmitText(m, g)), 9); };
  columns_[2].getText = [&m, shown](int g, char* t) { CopyText(t, shown(g, ConventionalDecodeText(m, g)), 5); };
  columns_[3].getText = [&m, shown](int g, char* t) { CopyText(t, shown(g, ConventionalEncodeText(m, g)), 5); };
  columns_[4].getText = [&m, shown](int g, char* t) { CopyText(t, shown(g, ConventionalGroupNameText(m, g)), 4); };
  columns_[4].editText = [&m](int g, char* t) { CopyText(t, ConventionalNameFieldText(m, g), 4); };

  columns_[5].options = kPowerOptions;
  columns_[5].optionCount = 4;
  columns_[5].get = [&m](int g) {
    ConventionalGroup group = m.ConventionalEdit().Group(g);
    return group.Blank() ? -1 : static_cast<int>(group.Power() & 3);
  };
  columns_[6].get = [&m](int g) {
    ConventionalGroup group = m.ConventionalEdit().Group(g);
    return group.Blank() ? -1 : (group.Call() ? 0 : 1);
  };
  columns_[7].options = kOptionSignallingOptions;
  columns_[7].optionCount = 4;
  columns_[7].get = [&m](int g) {
    ConventionalGroup group = m.ConventionalEdit().Group(g);
    return group.Blank() ? -1 : static_cast<int>(group.OptionSignalling() & 3);
  };
  columns_[8].get = [&m](int g) {
    ConventionalGroup group = m.ConventionalEdit().Group(g);
    return group.Blank() ? -1 : (group.BusyLockout() ? 0 : 1);
  };

  editorSpec_ = FormSpec{.page = page::kEditorDraw, .underPage = page::kEditorUnder, .box = &kEditorBox,
                         .fields = columns_.data(), .count = kConventionalColumns, .tableRows = kGroupCount,
                         .move = FormMove::Grid, .rowMarkerCol = 9, .rowMarkerWidth = 2, .context = context::kConventionalEditor};
  editorSpec_.drawExtra = [this](int page, const FormCursor&) {
    Screen& s = ui_.screen;
    ui_.nav.DrawMenuBarLine(page);
    char number[12];
    std::snprintf(number, sizeof number, "%-2d", s_ + 1);
    s.PutTextAttr(page, 20, 5, s.roles.WindowColor, number);
    s.PutTextAttr(page, 61, 5, s.roles.WindowColor, BandText(ui_.model).c_str());
    for (int g = 0; g < kGroupCount; ++g)
      s.PutTextAttr(page, kRowTextCol, kGroupRow0 + g, s.roles.WindowColor,
                    ConventionalGroupRowText(ui_.model, s_, g).c_str());
  };
  editorSpec_.status = [this](const FormCursor& c) { return EditorStatus(c); };
  editorSpec_.onKey = [this](FormCursor& c) { return EditorKey(c); };
}

StatusText ConventionalEditor::EditorStatus(const FormCursor& c) const {
  const ConventionalGroup group = ui_.model.ConventionalEdit().Group(c.row);
  const bool blank = group.Blank();
  switch (c.item) {
    case 0: return blank ? kReceiveBlank : kInputInUse;
    case 1: return blank ? kGeneralBlank : kTransmitInUse;
    case 2: return blank ? kGeneralBlank : kToneInUse;
    case 3: return group.TransmitBlank() ? kGeneralBlank : kToneInUse;
    case 4: return blank ? kGeneralBlank : kInputInUse;
    default: return blank ? kGeneralBlank : kGeneralInUse;
  }
}

void ConventionalEditor::TypedColumn(int column, int g, char* text, bool edited) {
  TypedField f{text, edited, ui_.keys.PendingKey};
  switch (column) {
    case 0: ShowOutcome(ui_, EnterReceive(ui_.model, s_, g, f)); break;
    case 1: ShowOutcome(ui_, EnterTransmit(ui_.model, g, f)); break;
    case 2: TypedTone(ToneWhich::Decode, g, text, edited); break;
    case 3: TypedTone(ToneWhich::Encode, g, text, edited); break;
    default: ShowOutcome(ui_, EnterConventionalGroupName(ui_.model, g, f)); break;
  }
}

void ConventionalEditor::TypedTone(ToneWhich which, int g, char* text, bool edited) {
  TypedField f{text, edited, ui_.keys.PendingKey};
  const ToneCheck check = CheckToneEntry(ui_.model, g, which, f);
  if (check.outcome.message != EntryMessage::None || !check.proceed) {
    ShowOutcome(ui_, check.outcome);
    return;
  }
  std::string tone = check.cleared ? std::string() : std::string(text);
  if (check.openList) {
    char picked[kToneTextWidth + 1] = {};
    const int r = PickTone(ui_, picked);
    if (r == kToneChosenEscape) return;  // PendingKey is Esc: the editor closes
    if (r >= 0) tone = picked;
  }
  ShowOutcome(ui_, StoreToneEntry(ui_.model, g, which, tone, edited && !check.cleared, ui_.keys.PendingKey));
}

FormKey ConventionalEditor::EditorKey(FormCursor& c) {
  RadioModel& m = ui_.model;
  editorCursor_ = c;
  auto afterWindow = [this]() { return ui_.keys.PendingKey == KEY_ESC ? FormKey::Close : FormKey::Taken; };
  switch (ui_.keys.PendingKey) {
    case KEY_ENTER:
      AfterEnterInGroup(m, c.row);
      return FormKey::Pass;
    case KEY_F7:
    case KEY_F8: {
      const bool forward = ui_.keys.PendingKey == KEY_F7;
      const int t = NextUsedSystem(m, s_, forward);
      if (t < 0) {
        ShowNoOtherSystem(ui_, forward ? "Other systems not used." : "Other systems not nsed.");
        return FormKey::Taken;
      }
      c = FormCursor{};
      if (m.SystemFormat(t) == kFormatConventional) {
        table_->SwitchTo(t);
        s_ = t;
        return FormKey::Taken;
      }
      result_ = EditorHandOver(t);
      return FormKey::Close;
    }
    case KEY_F9: {
      Form form(ui_.screen, ui_.keys, ui_.messages, dataSpec_);
      form.Run();
      return afterWindow();
    }
    case KEY_F10:
      if (!m.FixedCallKeyFlag) return FormKey::Taken;
      if (GroupBlank(c.row)) {
        ShowOutcome(ui_, EntryOutcome{EntryMessage::FirstInputRx, 0, false});
        return FormKey::Taken;
      }
      SetFixedRevertCall(ui_, s_, c.row);
      return afterWindow();
    case KEY_SHIFT_F3:
      if (GroupBlank(c.row)) return FormKey::Taken;
      CopyGroup(ui_, s_, c.row, context::kConventionalEditor,
                [this, g = c.row, col = c.item](int page) { DrawEditor(page, s_, g, col); });
      return afterWindow();
    default:
      return FormKey::Pass;
  }
}

void ConventionalEditor::BuildSystemDataFields() {
  FormField& name = dataFields_[0];
  name = {.kind = FieldKind::Text, .col = 43, .row = 7, .width = 8, .labelCol = 26, .labelWidth = 14,
          .topic = topic::kFirstConventionalSystemDataRow, .status = kDataName, .edit = FieldType::Text};
  name.getText = [this](int, char* t) { CopyText(t, SystemNameText(ui_.model, s_), 8); };
  name.editText = [this](int, char* t) { ui_.model.GetSystemName(s_, std::span<char>(t, 8)); };
  name.typed = [this](int, char* text, bool) {
    // The whole buffer: typed text with its NUL padding, or the stored bytes as they were.
    if (ui_.keys.PendingKey == KEY_ENTER) ui_.model.SetSystemName(s_, std::string_view(text, kSystemNameSize));
  };
  FormField& lockout = dataFields_[1];
  lockout = {.kind = FieldKind::Choice, .col = 43, .row = 8, .width = 3, .labelCol = 26, .labelWidth = 14,
             .topic = static_cast<uint16_t>(topic::kFirstConventionalSystemDataRow + 1), .status = kDataSelect,
             .options = kYesNoOptions, .optionCount = 2, .disabledText = kNotApplicableText,
             .disabledStatus = kDataMoveOnly};
  lockout.get = [this](int) { return ui_.model.System(s_).SystemLockout() ? 0 : 1; };
  lockout.enabled = [this](int) { return ui_.model.General().SystemLockoutApplies(); };
  lockout.stepChoice = [this](int, int value, int) {
    ToggleConventionalLockout(ui_.model, s_);
    return value;
  };
  lockout.set = [](int, int) {};

  dataSpec_ = FormSpec{.page = page::kSystemDataDraw, .underPage = page::kSystemDataUnder,
                       .fields = dataFields_.data(), .count = 2, .context = context::kConventionalSystemData};
  dataSpec_.drawExtra = [this](int page, const FormCursor&) {
    DrawEditor(page, s_, editorCursor_.row, editorCursor_.item);
    DrawBox(ui_.screen, page, kDataBox);
  };
}

void ConventionalEditor::DrawEditor(int page, int s, int g, int c) {
  s_ = s;
  Form form(ui_.screen, ui_.keys, ui_.messages, editorSpec_);
  form.cursor = FormCursor{c, g};
  form.Draw(page);
}

void ConventionalEditor::DrawSystemData(int page, int s, int row) {
  s_ = s;
  Form form(ui_.screen, ui_.keys, ui_.messages, dataSpec_);
  form.cursor.item = row;
  form.Draw(page);
}

int ConventionalEditor::EditConventionalSystem(int s) {
  s_ = s;
  result_ = kBackToList;
  editorCursor_ = FormCursor{};
  EditorTable table(ui_, s_);
  table_ = &table;
  Form form(ui_.screen, ui_.keys, ui_.messages, editorSpec_);
  form.Run();
  table_ = nullptr;
  return result_;
}

}  // namespace rm
