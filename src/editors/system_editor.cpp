/*
 * Runs the group table of one system and the windows opened from it, leaving what differs between
 * formats to the layout and the virtual hooks. A format first calls SetUpEditor and
 * SetUpSystemData, which build two form descriptions whose callbacks work on s_. Edit then opens
 * the system's table and runs the form, and EditorKey handles the shared keys before passing the
 * rest to FormatKey. Moving to a used system of the same format happens inside the running form;
 * another format ends it, and result_ carries the target back to the caller.
 */
#include "editors/system_editor.h"

#include <cstdio>

#include "editors/editor_support.h"
#include "model/small_values.h"
#include "model/stored_text.h"
#include "screen/box.h"
#include "ui/pages.h"
#include "ui/results.h"
#include "values/conventional_entry.h"
#include "values/system_field_text.h"

namespace rm {

namespace {

constexpr StatusText kDataInput{"\x18\x19:Move  Enter:Input  Alt:Abort  Esc:Main", ""};

}  // namespace

const char* const kYesNoOptions[2] = {"Yes", "No "};
// Indexed by the two stored bits, so each of the four values needs an entry; 0 and 1 both read
// "Low".
const char* const kPowerOptions[4] = {"Low", "Low", "Med", "Hi "};
// Only the stored value 2 reads "Yes".
const char* const kOptionSignallingOptions[4] = {"No ", "No ", "Yes", "No "};

// The step callback changes the model itself. Returning the old value and giving set an empty body
// keep the form from writing a second time; the new state is seen through the field's get.
void ModelStepsChoice(FormField& f, std::function<void(int row, int direction)> step) {
  f.kind = FieldKind::Choice;
  f.width = 3;
  f.options = kYesNoOptions;
  f.optionCount = 2;
  f.stepChoice = [step = std::move(step)](int row, int value, int direction) {
    step(row, direction);
    return value;
  };
  f.set = [](int, int) {};
}

// The specification keeps a pointer to columns, so the caller's array must outlive it. Help topics
// must be numbered consecutively in column order, since column c uses firstTopic + c.
void SystemEditor::SetUpEditor(std::span<FormField> columns, int firstOption, const int* optionCols,
                               uint16_t firstTopic, StepOption step) {
  RadioModel& m = ui_.model;
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    FormField& f = columns[c];
    // All columns get the row of group 1; tableRows tells the form that the table has kGroupCount
    // rows.
    f.row = layout_.groupRow0;
    f.topic = static_cast<uint16_t>(firstTopic + c);
    if (c < firstOption) {
      f.typed = [this, c](int g, char* text, bool edited) { TypedColumn(c, g, text, edited); };
      continue;
    }
    ModelStepsChoice(f, [&m, step, c](int g, int direction) { step(m, g, c, direction > 0); });
    // optionCols starts at the first option column: with firstOption 2, column 3 takes
    // optionCols[1].
    f.col = optionCols[c - firstOption];
  }
  editorSpec_ = FormSpec{.page = page::kEditorDraw,
                         .underPage = page::kEditorUnder,
                         .box = layout_.editorBox,
                         .fields = columns.data(),
                         .count = static_cast<int>(columns.size()),
                         .tableRows = kGroupCount,
                         .move = FormMove::Grid,
                         .rowMarkerCol = layout_.rowMarkerCol,
                         .rowMarkerWidth = 2,
                         .context = layout_.context};
  editorSpec_.drawExtra = [this](int page, const FormCursor&) { DrawEditorExtra(page); };
  editorSpec_.drawState = [this](std::string& state) { AppendDrawState(state); };
  editorSpec_.status = [this](const FormCursor& c) { return EditorStatus(c); };
  editorSpec_.onKey = [this](FormCursor& c) { return EditorKey(c); };
}

void SystemEditor::SetUpSystemData(const FormField* fields, int count, uint16_t context) {
  dataSpec_ = FormSpec{.page = page::kSystemDataDraw,
                       .underPage = page::kSystemDataUnder,
                       .fields = fields,
                       .count = count,
                       .context = context};
  // The order matters: the editor is drawn first and the data box over it, or the editor would
  // cover the box. The box is therefore drawn here instead of being named in the specification.
  dataSpec_.drawExtra = [this](int page, const FormCursor&) {
    DrawEditor(page, s_, editorCursor_.row, editorCursor_.item);
    DrawBox(ui_.screen, page, *layout_.dataBox);
  };
}

void SystemEditor::BindSystemName(FormField& f) {
  f.kind = FieldKind::Text;
  f.width = 8;
  f.edit = FieldType::Text;
  f.status = kDataInput;
  f.getText = [this](int, char* t) { CopyText(t, SystemNameText(ui_.model, s_), 8); };
  // Editing starts from the stored bytes, while getText shows a prepared text.
  f.editText = [this](int, char* t) { ui_.model.GetSystemName(s_, std::span<char>(t, 8)); };
  f.typed = [this](int, char* text, bool) {
    // The whole buffer: typed text with its NUL padding, or the stored bytes as they were.
    if (ui_.keys.PendingKey == KEY_ENTER) ui_.model.SetSystemName(s_, std::string_view(text, kSystemNameSize));
  };
}

void SystemEditor::BindSystemLockout(FormField& f) {
  // Both directions do the same, as there are just two states.
  ModelStepsChoice(f, [this](int, int) { ToggleSystemLockout(ui_.model, s_); });
  f.get = [this](int) { return ui_.model.System(s_).SystemLockout() ? 0 : 1; };
  f.enabled = [this](int) { return ui_.model.General().SystemLockoutApplies(); };
  f.disabledText = kNotApplicableText;
  f.status = kSystemDataSelect;
  f.disabledStatus = kSystemDataMoveOnly;
}

void SystemEditor::DrawEditorExtra(int page) {
  Screen& s = ui_.screen;
  ui_.nav.DrawMenuBarLine(page);
  char number[12];
  // Padded to two places, so that going from system 10 to 9 leaves no old digit behind.
  std::snprintf(number, sizeof number, "%-2d", s_ + 1);
  s.PutTextAttr(page, 20, 5, s.roles.WindowColor, number);
  if (layout_.showsBand) s.PutTextAttr(page, 61, 5, s.roles.WindowColor, BandText(ui_.model).c_str());
  for (int g = 0; g < kGroupCount; ++g)
    s.PutTextAttr(page, layout_.rowTextCol, layout_.groupRow0 + g, s.roles.WindowColor,
                  layout_.rowText(ui_.model, s_, g).c_str());
}

// Everything of the data the editor's screen may show: the system, the working tables,
// the blocks, the key flags and the variant.
void SystemEditor::AppendDrawState(std::string& state) const {
  // Whatever else the editor comes to show from the model must be appended here as well.
  const RadioModel& m = ui_.model;
  auto bytes = [&state](const auto& array) {
    // The size is counted in bytes, so arrays of wider elements are copied whole too.
    state.append(reinterpret_cast<const char*>(array.data()), array.size() * sizeof(array[0]));
  };
  state.reserve(state.size() + 64 + m.systemBlocks.size() + 2 * kSystemTableSize + m.generalBlock.size() +
                m.dtmfBlock.size() + m.dataAssignments.size());
  state += static_cast<char>(s_);
  state += static_cast<char>(m.Variant());
  state += static_cast<char>(m.FixedCallKeyFlag);
  state += static_cast<char>(m.AlpKeyFlag);
  bytes(m.systemBlocks);
  bytes(m.trunkingTable);
  bytes(m.conventionalTable);
  bytes(m.generalBlock);
  bytes(m.dtmfBlock);
  bytes(m.dataAssignments);
}

FormKey SystemEditor::EditorKey(FormCursor& c) {
  RadioModel& m = ui_.model;
  // Saved before any window opens, because System Data redraws the editor beneath it with this
  // cursor.
  editorCursor_ = c;
  switch (ui_.keys.PendingKey) {
    case KEY_F7:
    case KEY_F8: {
      const bool forward = ui_.keys.PendingKey == KEY_F7;
      const int t = NextUsedSystem(m, s_, forward);
      if (t < 0) {
        ShowNoOtherSystem(ui_, forward ? "Other systems not used." : layout_.noPreviousSystem);
        return FormKey::Taken;
      }
      // The new system starts at its first group and column, in either format.
      c = FormCursor{};
      // The form can carry on with the same columns: the working table is switched and s_ follows.
      // Otherwise the form closes, and Edit returns the encoded target.
      if (m.SystemFormat(t) == layout_.format) {
        table_->SwitchTo(t);
        s_ = t;
        return FormKey::Taken;
      }
      result_ = EditorHandOver(t);
      return FormKey::Close;
    }
    case KEY_F9:
      OpenSystemData();
      return AfterWindow();
    case KEY_F10:
      if (!m.FixedCallKeyFlag) return FormKey::Taken;
      // Fixed call on a blank group gives the format's message, whereas group copy below ignores
      // the key silently.
      if (GroupBlank(c.row)) {
        ShowOutcome(ui_, EntryOutcome{layout_.fixedCallOnBlank, 0, false});
        return FormKey::Taken;
      }
      SetFixedRevertCall(ui_, s_, c.row);
      return AfterWindow();
    case KEY_SHIFT_F3:
      if (GroupBlank(c.row)) return FormKey::Taken;
      // Row and column are captured by value, so the callback draws the editor as it stood when
      // the key was pressed.
      CopyGroup(ui_, s_, c.row, layout_.context,
                [this, g = c.row, col = c.item](int page) { DrawEditor(page, s_, g, col); });
      return AfterWindow();
    default:
      return FormatKey(c);
  }
}

void SystemEditor::OpenSystemData() {
  Form form(ui_.screen, ui_.keys, ui_.messages, dataSpec_);
  form.Run();
}

void SystemEditor::DrawEditor(int page, int s, int g, int c) {
  s_ = s;
  Form form(ui_.screen, ui_.keys, ui_.messages, editorSpec_);
  // The form's item is the column and its row is the group, hence the swapped order.
  form.cursor = FormCursor{c, g};
  form.Draw(page);
}

void SystemEditor::DrawSystemDataForm(int page, int s, int item) {
  s_ = s;
  Form form(ui_.screen, ui_.keys, ui_.messages, dataSpec_);
  form.cursor.item = item;
  form.Draw(page);
}

int SystemEditor::Edit(int s) {
  s_ = s;
  // Preset, so that closing by any way other than a hand-over returns to the list.
  result_ = kBackToList;
  editorCursor_ = FormCursor{};
  EditorTable table(ui_, s_);
  // EditorKey reaches the local table through this pointer, which is valid only while the form
  // runs and is cleared before the table is destroyed.
  table_ = &table;
  Form form(ui_.screen, ui_.keys, ui_.messages, editorSpec_);
  form.Run();
  table_ = nullptr;
  return result_;
}

}  // namespace rm
