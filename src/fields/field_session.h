// The fields of one set of radio data, read and changed through the field table. A
// group or repeater field is read from the table of its own system; to change one the
// session loads that table into the edit buffer as an editor does, and writes it back
// when the session moves to another system or finishes, with the derived fields
// recomputed the way leaving the editor recomputes them.
//
//   RadioModel m;  ApplyDataFile(m, file, ...);
//   FieldSession fields(m);
//   FieldInstance f;
//   if (fields.Find("System 3.Group 1.Receive", f, error)) fields.Enter(f, "460.5");
//   fields.Finish();  // then EncodeDataFile(m)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fields/field_table.h"

namespace rm {

struct FieldInstance {
  const FieldDescriptor* field = nullptr;
  FieldAt at;
};

class FieldSession {
 public:
  explicit FieldSession(RadioModel& model) : model_(model) {}
  ~FieldSession() { Finish(); }
  FieldSession(const FieldSession&) = delete;
  FieldSession& operator=(const FieldSession&) = delete;

  RadioModel& model() { return model_; }

  // What the screen draws in the field.
  std::string Text(const FieldInstance& f);
  // The same without the padding: "" for a blank field.
  std::string Shown(const FieldInstance& f);
  // The field is shown with a value on its screen (not "***", not left out).
  bool Applies(const FieldInstance& f);
  // Types value into the field; "" when stored, else the reason it was refused (the data
  // may be half changed then).
  std::string Enter(const FieldInstance& f, std::string_view value);
  // Writes a changed table back.
  void Finish();

  // Every field the data shows, in screen order: the radio-wide screens, the test
  // channels and the message, then each system (its format, its own fields, its records).
  std::vector<FieldInstance> Shown();

  // "Optional Feature.Dwell Time", "Test Frequency.Channel 2.Transmit",
  // "System 3.Group 1.Receive" to its field; false with the reason.
  bool Find(std::string_view path, FieldInstance& out, std::string& error);

 private:
  void Use(const FieldInstance& f, bool entering);

  RadioModel& model_;
  int open_ = -1;  // the system whose table is in the edit buffer
  bool changed_ = false;
};

// The path of a field, as Find takes it.
std::string FieldPathOf(const FieldInstance& f);

}  // namespace rm
