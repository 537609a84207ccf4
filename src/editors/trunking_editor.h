// The trunking system editor: the ten groups of a trunking system as a table (IDs, name,
// options), its System Data window of IDs and lockouts, and the key to the repeaters.
#pragma once

#include <array>

#include "editors/repeater_window.h"
#include "editors/system_editor.h"

namespace rm {

constexpr int kTrunkingColumns = 9;     // EncID DecID Grp-Name Pwr Call OptSig Grp-Lockout Trnspnd TlkArnd
constexpr int kTrunkingDataItems = 17;  // 5 single rows, 6 rows of two sub-columns

class TrunkingEditor : public SystemEditor {
 public:
  explicit TrunkingEditor(ScreenServices& ui);

  // The System Data window of system s with the cursor on row (0..10) and sub-column
  // sub, into an open page.
  void DrawSystemData(int page, int s, int row, int sub);
  RepeaterWindow& repeaters() { return repeaters_; }

 private:
  void BuildEditorFields();
  void BuildSystemDataFields();
  bool GroupBlank(int g) const override;
  StatusText EditorStatus(const FormCursor& c) const override;
  FormKey FormatKey(FormCursor& c) override;
  void OpenSystemData() override;
  FormKey SystemDataKey(FormCursor& c);
  void TypedColumn(int column, int g, char* text, bool edited) override;
  void TypedSystemData(char* text, bool edited);  // the ID rows
  static int DataItem(int row, int sub);

  RepeaterWindow repeaters_;
  std::array<FormField, kTrunkingColumns> columns_;
  std::array<FormField, kTrunkingDataItems> dataFields_;
  int dataRow_ = 0;
  int dataSub_ = 0;
};

}  // namespace rm
