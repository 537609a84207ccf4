// What the trunking and conventional system editors have in common: the ten groups of a
// system as a table on the form engine under the system's number, the keys to the next
// or previous used system, the System Data window drawn over the editor, the fixed revert
// call and group copy. A format says what differs in a SystemEditorLayout, its columns,
// its System Data fields and a few hooks.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "screen/form.h"
#include "ui/screen_services.h"
#include "values/field_entry.h"

namespace rm {

class EditorTable;

struct SystemEditorLayout {
  int format = 0;  // the format this editor edits; F7/F8 hand the others over
  const BoxShape* editorBox = nullptr;
  const BoxShape* dataBox = nullptr;                   // System Data, drawn over the editor
  int groupRow0 = 0;                                   // screen row of group 1
  int rowTextCol = 0;                                  // where each group's row text is written
  int rowMarkerCol = 0;                                // the group number highlighted with the cursor
  uint16_t context = 0;                                // the editor's screen context
  bool showsBand = false;                              // the variant's band in the title row
  EntryMessage fixedCallOnBlank = EntryMessage::None;  // F10 on a blank group
  const char* noPreviousSystem = "";                   // F8 when no other system is used
  std::string (*rowText)(RadioModel& m, int s, int g) = nullptr;
};

// The option texts both group tables use.
extern const char* const kYesNoOptions[2];
extern const char* const kPowerOptions[4];             // bits 6-7
extern const char* const kOptionSignallingOptions[4];  // bits 0-1

// Help lines of System Data rows both formats have.
constexpr StatusText kSystemDataSelect{"\x18\x19:Move  Space,F2:Select  Alt:Abort  Esc:Main", kShiftSelect};
constexpr StatusText kSystemDataMoveOnly{"\x18\x19:Move  Alt:Abort  Esc:Main", ""};

// A Yes/No field whose rules live in the model: Space/F2 call step(row, direction) and
// the form stores nothing itself.
void ModelStepsChoice(FormField& f, std::function<void(int row, int direction)> step);

// What an option column shows for group g: read(group), or -1 (blanks) for a blank
// group. groupAt gives group g of the format's edit buffer.
template <class GroupAt, class Read>
std::function<int(int)> GroupOption(GroupAt groupAt, Read read) {
  return [groupAt, read](int g) {
    const auto group = groupAt(g);
    return group.Blank() ? -1 : static_cast<int>(read(group));
  };
}

class SystemEditor {
 public:
  SystemEditor(const SystemEditor&) = delete;
  SystemEditor& operator=(const SystemEditor&) = delete;

  // Edits system s: kBackToList, or EditorHandOver(t) to open system t of the other
  // format. The table is open in the edit buffer while it runs.
  int Edit(int s);
  // Drawing into an open page, for the windows over the editor and for tests: the
  // editor of system s with the cursor on group g and column c.
  void DrawEditor(int page, int s, int g, int c);

 protected:
  SystemEditor(ScreenServices& ui, const SystemEditorLayout& layout) : ui_(ui), layout_(layout) {}
  virtual ~SystemEditor() = default;

  // How the format's option rules step option column `column` of group g.
  using StepOption = bool (*)(RadioModel& m, int g, int column, bool down);

  // The group table on columns: those before firstOption are typed (TypedColumn), the
  // others are option columns at optionCols whose rules live in the model. What each
  // column shows and the typed columns' places are the format's to fill in.
  void SetUpEditor(std::span<FormField> columns, int firstOption, const int* optionCols, uint16_t firstTopic,
                   StepOption step);
  void SetUpSystemData(const FormField* fields, int count, uint16_t context);
  // The System Data form of system s with the cursor on item, into an open page.
  void DrawSystemDataForm(int page, int s, int item);
  // The System Data rows both formats have, but for their places and help topics.
  void BindSystemName(FormField& f);
  void BindSystemLockout(FormField& f);

  virtual bool GroupBlank(int g) const = 0;
  virtual StatusText EditorStatus(const FormCursor& c) const = 0;
  // A key the shared ones do not take.
  virtual FormKey FormatKey(FormCursor& c) = 0;
  virtual void TypedColumn(int column, int g, char* text, bool edited) = 0;
  virtual void OpenSystemData();

  // After a window: Esc goes on to the list, anything else stays in the editor.
  FormKey AfterWindow() const { return ui_.keys.PendingKey == KEY_ESC ? FormKey::Close : FormKey::Taken; }

  ScreenServices& ui_;
  FormSpec editorSpec_;
  FormSpec dataSpec_;
  int s_ = 0;

 private:
  FormKey EditorKey(FormCursor& c);
  void DrawEditorExtra(int page);

  void AppendDrawState(std::string& state) const;

  const SystemEditorLayout& layout_;
  EditorTable* table_ = nullptr;  // while Edit runs
  FormCursor editorCursor_;       // the cursor the editor is drawn with under its windows
  int result_ = 0;
};

}  // namespace rm
