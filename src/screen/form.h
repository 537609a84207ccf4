// The form engine: a screen of fields under a cursor, declared as a table and run by one
// loop. Each field has a kind, a place, its help topic and help line, and small get/set
// hooks that bind it to whatever it edits (the engine knows no model). A table screen
// (ten group rows by several columns) declares its columns once and sets tableRows; the
// hooks then receive the table row.
//
//   GeneralBlockView g = model.General();
//   FormField fields[] = {
//     {.kind = FieldKind::Number, .col = 27, .row = 8, .width = 3, .topic = 12,
//      .status = {"Arrows:Move  Enter:Input  Space,F2:Up  Alt:Abort  Esc:Main", "Space,F2:Down"},
//      .edit = FieldType::SmallNumber, .commit = Commit::Always, .min = 15, .max = 600, .step = 15,
//      .get = [&](int) { return TimeOutSeconds(g.TotDispatch()); },
//      .set = [&](int, int v) { g.SetTotDispatch(TimeOutStored(v)); }},
//     {.kind = FieldKind::YesNo, .col = 64, .row = 10, .width = 3, .topic = 21, ...},
//   };
//   FormSpec desc{.page = page::kFeatureDraw, .underPage = page::kFeatureUnder, .box = &kBox,
//                 .fields = fields, .count = 2, .context = context::kOptionalFeature};
//   Form form(screen, keys, messages, desc);
//   form.Run();   // until Esc or Alt; PendingKey says which (KEY_ESC: back to the main screen)
//
// Each round sets ScreenContext and HelpTopic, redraws the whole form into desc.page
// (from the screen under it when underPage is kept, so nothing a message box left stays;
// then box, extra drawing, values, highlights, help line; with drawState, the frame of
// the round before stands in for box, extra drawing and values while nothing they are
// drawn from has changed), then lets the field under the cursor read its key:
//  - Number: EditField with the field's character class. A text left blank calls
//    clear() when given. An edited text ended with Enter that holds a space is refused:
//    refuseBeeps beeps (two unless set), or invalidMessage in an error box and PendingKey
//    KEY_DROPPED. Otherwise
//    the text is read as a number when commit allows, Space/F2 steps up and Shift+Space
//    / Shift+F2 down (wrapping at the limits), a value outside min..max is replaced by the
//    nearest limit with two beeps, and set() stores it.
//  - Text: EditField; setText() when commit allows.
//  - Choice: Space/F2 step forward through the options, the Shift forms back; step()
//    replaces the plain modulo step where the order has holes. YesNo toggles on both.
//  - Action: Enter calls open(); Esc left by it closes the form, anything else stays.
// A field whose enabled() is false shows disabledText and only reads a key. Then onKey()
// may take the key (special rules of the screen); else Esc and Alt end the form, and the
// movement keys move the cursor (List: Up/Down and Enter by one item, Left/Right by
// columnStride; Grid: Up/Down, Home/End over the table rows, Left/Right and Enter over
// the columns, Enter wrapping to the next row).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "screen/box.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/status_text.h"

namespace rm {

class Messages;

enum class FieldKind : uint8_t { Number, Text, Choice, YesNo, Action };

// When an edited number or text is stored.
enum class Commit : uint8_t {
  Always,       // whatever closed the field, edited or not (stored values get corrected)
  Edited,       // when edited, whatever key closed it
  EditedEnter,  // when edited and closed with Enter
};

struct FormField {
  FieldKind kind = FieldKind::Number;
  int col = 0, row = 0;               // the value, in table row 0
  int width = 3;                      // characters of the value: edit length, value highlight
  int labelCol = -1, labelWidth = 0;  // label highlight while the cursor is here
  uint16_t context = 0;               // ScreenContext here; 0: the form's
  uint16_t topic = 0;                 // HelpTopic here
  StatusText status{};

  // Number and Text.
  FieldType edit = FieldType::Digits;
  Commit commit = Commit::EditedEnter;
  // Number. The value is in units of 1, or of 1/10 when decimals is 1 (shown "%*.1f").
  int min = 0, max = 0, step = 0;  // step 0: Space/F2 do not step
  int decimals = 0;
  const char* invalidMessage = nullptr;
  // Choice: the texts shown for the values 0..optionCount-1 (others show blanks).
  const char* const* options = nullptr;
  int optionCount = 0;
  bool highlightValue = true;  // Choice and YesNo: highlight the value too

  int refuseBeeps = 2;  // Number: beeps for a refused text when no invalidMessage

  const char* disabledText = nullptr;  // shown while enabled() is false
  StatusText disabledStatus{};

  // Hooks; row is the table row (0 on a plain form).
  std::function<int(int row)> get;  // Number, Choice; YesNo: 1 yes, 0 no
  std::function<void(int row, int value)> set;
  std::function<void(int row, char* text)> getText;  // Text: width + 1 bytes
  std::function<void(int row, const char* text)> setText;
  std::function<bool(int row)> blank;                                // Number: shown as blanks
  std::function<void(int row)> clear;                                // Number: edited and left blank
  std::function<int(int row, int value, int direction)> stepChoice;  // Choice: +1 / -1
  std::function<bool(int row)> enabled;
  std::function<void(int row)> open;  // Action: Enter
  // Number and Text, for fields whose rules go beyond the built-in ones: editText gives
  // the text the field editor starts with when it is not the text shown (raw stored
  // bytes, say), and typed, when given, replaces the built-in handling after the field
  // editor: it receives the text as left and whether it was edited (the ending key is in
  // PendingKey, which it may change).
  std::function<void(int row, char* text)> editText;  // width + 1 bytes
  std::function<void(int row, char* text, bool edited)> typed;
  // The value as shown, in place of the kind's own text (a screen whose texts are
  // shared with other output keeps them in one routine). Not used while disabled.
  std::function<std::string(int row)> show;
};

enum class FormMove : uint8_t { List, Grid };

struct FormCursor {
  int item = 0;  // the field
  int row = 0;   // the table row
};

// What onKey did with the key.
enum class FormKey : uint8_t { Pass, Taken, Close };

struct FormSpec {
  int page = 0;        // drawn into this page each round
  int underPage = -1;  // kept while the form runs and shown when it ends; -1: none
  const BoxShape* box = nullptr;
  const FormField* fields = nullptr;
  int count = 0;
  int tableRows = 1;
  int rowStep = 1;  // screen rows from one table row to the next
  FormMove move = FormMove::List;
  int columnStride = 0;                       // List: Left/Right jump
  int rowMarkerCol = -1, rowMarkerWidth = 0;  // Grid: highlight of the current row's number
  uint16_t context = 0;

  std::function<void(int page, const FormCursor& cursor)> drawExtra;  // after the box
  // When given: appends to state everything the box, the extra drawing and the values
  // are drawn from (drawExtra must then not depend on the cursor). A round whose state
  // and page are those of the round before puts back what that round drew, and draws
  // only the cursor's highlights and the help line anew: most keys only move the cursor.
  std::function<void(std::string& state)> drawState;
  std::function<FormKey(FormCursor& cursor)> onKey;
  // A help line other than the field's (null text: the field's).
  std::function<StatusText(const FormCursor& cursor)> status;
};

class Form {
 public:
  Form(Screen& screen, Keys& keys, Messages& messages, const FormSpec& desc)
      : screen_(screen), keys_(keys), messages_(messages), spec_(desc) {}

  // Runs until Esc or Alt (or onKey's Close); PendingKey is left as it ended.
  void Run();
  // One round: draw, let the field read its key, act on it. False when the form ends.
  bool Step();
  void Draw(int page);

  // The value text as drawn (width characters), for drawing and for tests.
  void FormatValue(const FormField& field, int row, char* text) const;

  // Tests set this: every frame put back is checked against a fresh drawing, and a
  // difference ends the program (a drawState that leaves something out).
  static bool checkReusedFrames;
  const FormField& Current() const { return spec_.fields[cursor.item]; }

  FormCursor cursor;

 private:
  int ScreenRow(const FormField& field, int row) const { return field.row + row * spec_.rowStep; }
  bool Enabled(const FormField& field) const { return !field.enabled || field.enabled(cursor.row); }
  void EditNumber(const FormField& field);
  void EditText(const FormField& field);
  void StepChoice(const FormField& field, int direction);
  void EditTextOf(const FormField& field, char* text) const;
  bool Move(KeyCode key);
  // Box, extra drawing and values; then what depends on the cursor.
  void DrawBase(int page);
  void DrawCursor(int page);

  // The last frame drawn from a drawState, with what it was drawn from.
  struct Drawn {
    std::string state;
    PageCells before, after;
  };
  std::unique_ptr<Drawn> drawn_;

  Screen& screen_;
  Keys& keys_;
  Messages& messages_;
  const FormSpec& spec_;
};

// The number in an edited text: leading blanks, digits, and with decimals 1 one digit
// after a '.'; in the field's units.
int ParseNumber(const char* text, int decimals);

}  // namespace rm
