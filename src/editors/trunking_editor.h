// The trunking system editor: the ten groups of a trunking system as a table (IDs, name,
// options), its System Data window, and the keys to the repeaters, group copy, the
// fixed revert call and the next or previous used system.
#pragma once

#include <array>

#include "editors/repeater_window.h"
#include "screen/form.h"
#include "ui/screen_services.h"

namespace rm {

class EditorTable;

constexpr int kTrunkingColumns = 9;  // EncID DecID Grp-Name Pwr Call OptSig Grp-Lockout Trnspnd TlkArnd
constexpr int kTrunkingDataItems = 17;  // 5 single rows, 6 rows of two sub-columns

class TrunkingEditor {
 public:
  explicit TrunkingEditor(ScreenServices& ui);
  // Edits trunking system s: kBackToList, or EditorHandOver(t) to open conventional
  // system t. The table is open in the edit buffer while it runs.
  int EditTrunkingSystem(int s);

  // Drawing into an open page, for the windows over the editor and for tests: the
  // editor of system s with the cursor on group g and column c, and its System Data
  // window with the cursor on row (0..10) and sub-column sub.
  void DrawEditor(int page, int s, int g, int c);
  void DrawSystemData(int page, int s, int row, int sub);
  RepeaterWindow& repeaters() { return repeaters_; }

 private:
  void BuildEditorFields();
  void BuildSystemDataFields();
  StatusText EditorStatus(const FormCursor& c) const;
  FormKey EditorKey(FormCursor& c);
  FormKey SystemDataKey(FormCursor& c);
  void SystemData();
  void TypedColumn(int column, int g, char* text, bool edited);
  void TypedSystemData(int item, char* text, bool edited);
  static int DataItem(int row, int sub);
  bool GroupBlank(int g) const;

  ScreenServices& ui_;
  RepeaterWindow repeaters_;
  std::array<FormField, kTrunkingColumns> columns_;
  std::array<FormField, kTrunkingDataItems> dataFields_;
  FormSpec editorSpec_;
  FormSpec dataSpec_;
  EditorTable* table_ = nullptr;  // while EditTrunkingSystem runs
  FormCursor editorCursor_;  // the cursor the editor is drawn with under its windows
  int s_ = 0;
  int result_ = 0;
  int dataRow_ = 0;
  int dataSub_ = 0;
};

}  // namespace rm
