/*
 * Fills in what the shared system editor needs for conventional systems: box drawings, status
 * lines, a table of nine columns and the two-row System Data form. The constructor binds the
 * columns and fields to the model once, through callbacks that look up their values at each call.
 * When a typed column is left, TypedColumn hands the text to the entry rule for that column, and
 * the rule's outcome is shown to the user. Tone columns take a longer way, because the tone list
 * may open between the check and the store.
 */
#include "editors/conventional_editor.h"

#include <string>

#include "editors/editor_support.h"
#include "editors/tone_list.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "values/conventional_entry.h"
#include "values/system_field_text.h"

namespace rm {

namespace {

constexpr const char* kBlankRow = "║                                                                     ║"_cp;
// The column positions used further down are tied to this drawing: with the box at column 4, the
// "Receive" heading starts at column 12, where the receive field is placed. Moving a heading means
// moving its field too.
const char* const kEditorRows[] = {
    "╔═════════════════════════════════════════════════════════════════════╗"_cp,
    "║  System No. :     Format : Conventional    Frequency :              ║"_cp,
    "╟─────────────────────────────────────────────────────────────────────╢"_cp,
    "║           Frequency           SG/DSG                                ║"_cp,
    "║ F Grp Receive   Transmit    Dec   Enc  Grp-Name Pwr Call OptSig Bsy ║"_cp,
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
    "╚═════════════════════════════════════════════════════════════════════╝"_cp,
};
constexpr BoxShape kEditorBox{.col = 4, .row = 4, .rows = kEditorRows, .rowCount = 16};

const char* const kDataRows[] = {
    "╔════════════════════════════╗"_cp, "║         System Data        ║"_cp, "╟────────────────────────────╢"_cp,
    "║ System Name    :           ║"_cp, "║ System Lockout :           ║"_cp, "╚════════════════════════════╝"_cp,
};
constexpr BoxShape kDataBox{.col = 24, .row = 4, .rows = kDataRows, .rowCount = 6};

// The box starts at row 4 and has five lines above the groups, so the first group is on row 9 and
// the tenth on row 18, just above the bottom border.
constexpr int kGroupRow0 = 9;
constexpr int kRowTextCol = 6;
// Columns 0 to 4 are typed in and columns 5 to 8 are chosen from options; the setup and the status
// lines both rely on this split.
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

constexpr SystemEditorLayout kLayout{.format = kFormatConventional,
                                     .editorBox = &kEditorBox,
                                     .dataBox = &kDataBox,
                                     .groupRow0 = kGroupRow0,
                                     .rowTextCol = kRowTextCol,
                                     .rowMarkerCol = 9,
                                     .context = context::kConventionalEditor,
                                     .showsBand = true,
                                     .fixedCallOnBlank = EntryMessage::FirstInputRx,
                                     .noPreviousSystem = "Other systems not nsed.",
                                     .rowText = ConventionalGroupRowText};

}  // namespace

ConventionalEditor::ConventionalEditor(ScreenServices& ui) : SystemEditor(ui, kLayout) {
  BuildEditorFields();
  BuildSystemDataFields();
}

// Also decides what the table draws: a group for which this is true shows blanks in the typed
// columns after the first.
bool ConventionalEditor::GroupBlank(int g) const { return ui_.model.ConventionalTableOf(s_).Group(g).Blank(); }

void ConventionalEditor::BuildEditorFields() {
  RadioModel& m = ui_.model;
  struct Typed {
    int col, width;
    FieldType edit;
    std::string (*text)(RadioModel& m, int s, int g);
  };
  const Typed typed[] = {{12, 9, FieldType::Frequency, ConventionalReceiveText},
                         {22, 9, FieldType::Frequency, ConventionalTransmitText},
                         {33, 5, FieldType::ToneCode, ConventionalDecodeText},
                         {39, 5, FieldType::ToneCode, ConventionalEncodeText},
                         {47, 4, FieldType::Text, ConventionalGroupNameText}};
  // One position for each of the columns 5 to 8, in that order.
  const int optionCols[] = {54, 58, 64, 70};
  SetUpEditor(columns_, kFirstOptionColumn, optionCols, topic::kFirstConventionalColumn, StepConventionalOption);
  for (int c = 0; c < kFirstOptionColumn; ++c) {
    FormField& f = columns_[c];
    f.kind = FieldKind::Text;
    f.col = typed[c].col;
    f.width = typed[c].width;
    f.edit = typed[c].edit;
    // The text function and the width are captured by value because the typed array is gone once
    // this method returns, while the callbacks stay in columns_. They also hold this, so a copied
    // editor would still read from the original one.
    f.getText = [this, c, text = typed[c].text, width = typed[c].width](int g, char* t) {
      // The text is fetched even for a blank group, since its length decides how many spaces
      // replace it.
      const std::string shown = text(ui_.model, s_, g);
      // What a blank group shows: its receive field only.
      CopyText(t, c > 0 && GroupBlank(g) ? std::string(shown.size(), ' ') : shown, static_cast<size_t>(width));
    };
  }
  // Only the name column has a separate text for editing; the one set in the loop above stays in
  // use for drawing.
  columns_[4].editText = [&m](int g, char* t) { CopyText(t, ConventionalNameFieldText(m, g), 4); };

  auto group = [this, &m](int g) { return m.ConventionalTableOf(s_).Group(g); };
  columns_[5].options = kPowerOptions;
  columns_[5].optionCount = 4;
  // The mask keeps the index within 0 to 3, matching the four entries given by optionCount.
  columns_[5].get = GroupOption(group, [](ConventionalGroup x) { return x.Power() & 3; });
  // The index is the reverse of the flag: a set Call gives 0, the first option, and a cleared one
  // gives 1. Busy lockout below follows the same order.
  columns_[6].get = GroupOption(group, [](ConventionalGroup x) { return x.Call() ? 0 : 1; });
  columns_[7].options = kOptionSignallingOptions;
  columns_[7].optionCount = 4;
  columns_[7].get = GroupOption(group, [](ConventionalGroup x) { return x.OptionSignalling() & 3; });
  columns_[8].get = GroupOption(group, [](ConventionalGroup x) { return x.BusyLockout() ? 0 : 1; });
}

// On a blank group only the receive column still offers Enter, because a receive frequency has to
// come before the other values.
StatusText ConventionalEditor::EditorStatus(const FormCursor& c) const {
  const ConventionalGroup group = ui_.model.ConventionalTableOf(s_).Group(c.row);
  const bool blank = group.Blank();
  switch (c.item) {
    case 0:
      return blank ? kReceiveBlank : kInputInUse;
    case 1:
      return blank ? kGeneralBlank : kTransmitInUse;
    case 2:
      return blank ? kGeneralBlank : kToneInUse;
    case 3:
      // Encode depends on the transmit side, not on the whole group: a group that has a receive
      // frequency but no transmit frequency gets the blank status here.
      return group.TransmitBlank() ? kGeneralBlank : kToneInUse;
    case 4:
      return blank ? kGeneralBlank : kInputInUse;
    default:
      return blank ? kGeneralBlank : kGeneralInUse;
  }
}

void ConventionalEditor::TypedColumn(int column, int g, char* text, bool edited) {
  TypedField f{text, edited, ui_.keys.PendingKey};
  switch (column) {
    case 0:
      ShowOutcome(ui_, EnterReceive(ui_.model, s_, g, f));
      break;
    case 1:
      ShowOutcome(ui_, EnterTransmit(ui_.model, g, f));
      break;
    case 2:
      TypedTone(ToneWhich::Decode, g, text, edited);
      break;
    case 3:
      TypedTone(ToneWhich::Encode, g, text, edited);
      break;
    // Column 4, the group name, is the one typed column left for this branch.
    default:
      ShowOutcome(ui_, EnterConventionalGroupName(ui_.model, g, f));
      break;
  }
}

// Works in two steps: CheckToneEntry judges the text without the list, then StoreToneEntry stores
// the tone that was typed, picked or cleared.
void ConventionalEditor::TypedTone(ToneWhich which, int g, char* text, bool edited) {
  TypedField f{text, edited, ui_.keys.PendingKey};
  const ToneCheck check = CheckToneEntry(ui_.model, g, which, f);
  // Either sign ends the entry: a message to show, or a check that says not to go on even though
  // it has no message.
  if (check.outcome.message != EntryMessage::None || !check.proceed) {
    ShowOutcome(ui_, check.outcome);
    return;
  }
  // A cleared entry is stored as an empty tone whatever the buffer still holds, and is passed on
  // below as not edited.
  std::string tone = check.cleared ? std::string() : std::string(text);
  if (check.openList) {
    char picked[kToneTextWidth + 1] = {};
    const int r = PickTone(ui_, picked);
    if (r == kToneChosenEscape) return;  // PendingKey is Esc: the editor closes
    // A negative result other than Escape picks nothing, so the typed tone is stored as it stands.
    if (r >= 0) tone = picked;
  }
  // PendingKey is read again here because the list may have left a different key in it than the
  // one that closed the field.
  ShowOutcome(ui_, StoreToneEntry(ui_.model, g, which, tone, edited && !check.cleared, ui_.keys.PendingKey));
}

// Only adds the follow-up to Enter for the cursor's group; Pass is returned in both cases, so the
// form still handles the key itself.
FormKey ConventionalEditor::FormatKey(FormCursor& c) {
  if (ui_.keys.PendingKey == KEY_ENTER) AfterEnterInGroup(ui_.model, c.row);
  return FormKey::Pass;
}

void ConventionalEditor::BuildSystemDataFields() {
  for (int row = 0; row < 2; ++row) {
    // The box has three lines above its first field, which puts the name on row 7 and the lockout
    // on row 8. Labels start at column 26 and values at column 43, after the colon.
    FormField& f = dataFields_[row];
    f.col = 43;
    f.row = 7 + row;
    f.labelCol = 26;
    f.labelWidth = 14;
    f.topic = static_cast<uint16_t>(topic::kFirstConventionalSystemDataRow + row);
  }
  BindSystemName(dataFields_[0]);
  BindSystemLockout(dataFields_[1]);

  SetUpSystemData(dataFields_.data(), 2, context::kConventionalSystemData);
}

void ConventionalEditor::DrawSystemData(int page, int s, int row) { DrawSystemDataForm(page, s, row); }

}  // namespace rm
