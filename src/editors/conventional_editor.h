// The conventional system editor: the ten groups (channels) of a conventional system as
// a table (frequencies, SG/DSG tones, name, options), the tone list, its System Data
// window, group copy, the fixed revert call and the next or previous used system.
#pragma once

#include <array>

#include "screen/form.h"
#include "ui/screen_services.h"

namespace rm {

class EditorTable;

constexpr int kConventionalColumns = 9;  // Receive Transmit Dec Enc Grp-Name Pwr Call OptSig Bsy

class ConventionalEditor {
 public:
  explicit ConventionalEditor(ScreenServices& ui);
  // Edits conventional system s: kBackToList, or EditorHandOver(t) to open trunking
  // system t.
  int EditConventionalSystem(int s);

  // Drawing into an open page, for the windows over the editor and for tests.
  void DrawEditor(int page, int s, int g, int c);
  void DrawSystemData(int page, int s, int row);

 private:
  void BuildEditorFields();
  void BuildSystemDataFields();
  StatusText EditorStatus(const FormCursor& c) const;
  FormKey EditorKey(FormCursor& c);
  void TypedColumn(int column, int g, char* text, bool edited);
  void TypedTone(ToneWhich which, int g, char* text, bool edited);
  bool GroupBlank(int g) const;

  ScreenServices& ui_;
  std::array<FormField, kConventionalColumns> columns_;
  std::array<FormField, 2> dataFields_;
  FormSpec editorSpec_;
  FormSpec dataSpec_;
  EditorTable* table_ = nullptr;  // while EditConventionalSystem runs
  FormCursor editorCursor_;
  int s_ = 0;
  int result_ = 0;
};

}  // namespace rm
