// The conventional system editor: the ten groups (channels) of a conventional system as
// a table (frequencies, SG/DSG tones, name, options), the tone list, and its System Data
// window of name and lockout.
#pragma once

#include <array>

#include "editors/system_editor.h"

namespace rm {

constexpr int kConventionalColumns = 9;  // Receive Transmit Dec Enc Grp-Name Pwr Call OptSig Bsy

class ConventionalEditor : public SystemEditor {
 public:
  explicit ConventionalEditor(ScreenServices& ui);

  // The System Data window of system s with the cursor on row, into an open page.
  void DrawSystemData(int page, int s, int row);

 private:
  void BuildEditorFields();
  void BuildSystemDataFields();
  bool GroupBlank(int g) const override;
  StatusText EditorStatus(const FormCursor& c) const override;
  FormKey FormatKey(FormCursor& c) override;
  void TypedColumn(int column, int g, char* text, bool edited) override;
  void TypedTone(ToneWhich which, int g, char* text, bool edited);

  std::array<FormField, kConventionalColumns> columns_;
  std::array<FormField, 2> dataFields_;
};

}  // namespace rm
