// One descriptor per field a screen shows: where it lives (its block or record kind),
// the stored fields it is made of, its label on the screen, and the screens' own text and
// entry routines for it. diff, export/import, get/set and the channel plans all walk this
// table, so a value leaves and enters the program exactly as a technician sees and types
// it. What no descriptor shows (fixed radio parameters, tuning values, derived bytes,
// unnamed bits) is kept by its bytes.
//
// The text routine returns what the screen draws (fixed width, "***" where a setting does
// not apply). The entry routine takes a value as typed and either stores it the way the
// screen would, or gives the reason it is refused: a value the screen would hold to a
// limit is refused, not held.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/field_layout.h"
#include "model/image_fields.h"
#include "model/radio_model.h"

namespace rm {

enum class FieldScope : uint8_t {
  General,             // Optional Feature, Mode, the embedded message
  Dtmf,                // DTMF Decode and Encode
  TestChannel,         // record = channel 0..9
  System,              // every system, whatever its format
  TrunkingSystem,      // the System Data and repeater windows of a trunking system
  ConventionalSystem,  // the System Data window of a conventional one
  Repeater,            // record = repeater 0..19
  TrunkingGroup,       // record = group 0..9
  ConventionalGroup,   // record = group 0..9
};

// How the value is written outside the screens: a frequency or tone text, a whole
// number (IDs), a number in its unit (times), Yes/No, one of the screen's words, or text.
enum class ValueKind : uint8_t { Frequency, Tone, Id, Number, YesNo, Choice, Text };

// One place of a field: system 0..15 and record 0.., -1 where the scope has none.
struct FieldAt {
  int system = -1;
  int record = -1;
};

struct FieldDescriptor;
using FieldTextFn = std::string (*)(RadioModel&, const FieldDescriptor&, FieldAt);
using FieldAppliesFn = bool (*)(RadioModel&, const FieldDescriptor&, FieldAt);
// "" when stored; else why not (the data may then be half changed: the caller drops it).
using FieldEnterFn = std::string (*)(RadioModel&, const FieldDescriptor&, FieldAt, std::string_view);

struct FieldDescriptor {
  FieldScope scope;
  const char* section;  // the screen a radio-wide field is on; nullptr in a system or record
  const char* label;
  ValueKind kind;
  int arg;                                   // which of several alike fields (a key, a code, a fixed ID slot, a column)
  std::array<const FieldLayout*, 3> stored;  // the stored fields behind the value
  FieldTextFn text;
  FieldAppliesFn applies;  // nullptr: always; false: the screen shows "***" or nothing
  FieldEnterFn enter;
  const char* words = nullptr;  // Choice: the screen's words, '|' between them
};

std::span<const FieldDescriptor> FieldTable();

// Records of a scope: 10 groups or test channels, 20 repeaters, 0 otherwise.
int RecordCount(FieldScope scope);
// "Group", "Repeater", "Channel".
const char* RecordName(FieldScope scope);
bool IsRecordScope(FieldScope scope);
bool IsSystemScope(FieldScope scope);
// The scopes of a system of this format (its own fields, then its records).
bool ScopeFitsFormat(FieldScope scope, int format);

// Where the records or block of a scope sit in the image.
FieldPlace PlaceOf(FieldScope scope);
// The descriptor that shows a stored field (by its layout's name) of that place;
// nullptr for one no screen shows.
const FieldDescriptor* ShowingField(FieldPlace place, std::string_view layoutName);

// The format's name as the system list shows it.
const char* FormatName(int format);

}  // namespace rm
