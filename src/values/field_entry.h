// What typing into one field of a system editor did to the data, for the screen to
// answer: the message to show, the bells to sound and whether the key that ended the
// field must be dropped. The entry routines change only the model; the screens draw.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/key_codes.h"

namespace rm {

enum class EntryMessage : uint8_t {
  None,
  InvalidData,   // "Invalid data. Press any key."
  FirstInputId,  // "First input ID data. Press any key."
  FirstInputRx,  // "First input Rx frequency data." / " " / "Press any key."
  FirstInputTx,  // "First input Tx frequency data." / " " / "Press any key."
};

struct EntryOutcome {
  EntryMessage message = EntryMessage::None;
  int beeps = 0;         // two for a value held to its limit, one for a refused block ID
  bool dropKey = false;  // PendingKey := KEY_DROPPED, so the ending key is not acted on
};

// Whether text has a space other than blanks after a number.
bool SpaceInsideText(std::string_view text);

// One field as the field editor left it: the text up to its terminator, whether the
// user edited it (the field editor's result was not 255) and the key that ended it
// (PendingKey).
struct TypedField {
  std::string_view text;
  bool edited = false;
  KeyCode key = KEY_NONE;
  bool EndedWithEnter() const { return key == KEY_ENTER; }
  bool EditedWithEnter() const { return edited && key == KEY_ENTER; }
  // The text is empty or all of its width is spaces.
  bool Blank(size_t width) const;
  bool SpaceInFirstThree() const;
  // A space inside or before the number, or blanks and no number; blanks after the
  // number do not count (the conversion stops there and stores what is shown).
  bool SpaceInside() const { return SpaceInsideText(text); }
};

// The lines of an error box for a message (line 2 and 3 may be empty).
struct MessageLines {
  const char* line1;
  const char* line2;
  const char* line3;
};
MessageLines EntryMessageLines(EntryMessage message);

}  // namespace rm
