// The SG/DSG list window: three columns of 83 tone texts (SG, DSG normal, DSG inverted),
// ten entries shown at a time, for choosing a conventional group's tone.
#pragma once

#include "ui/screen_services.h"

namespace rm {

constexpr int kToneListColumns = 3;
constexpr int kToneListRows = 10;
constexpr int kToneListLastTop = kToneListLength - kToneListRows;  // 73

constexpr int kToneChosenEscape = -2;
constexpr int kToneChosenAbort = -3;
// Left in PendingKey after Alt in the list: a code no screen acts on.
constexpr KeyCode KEY_TONE_LIST_ABORTED = 99;

struct ToneListCursor {
  int column = 0;     // 0 SG, 1 DSG normal, 2 DSG inverted
  int top = 0;        // first entry shown
  int row = 0;        // 0..9 on the screen
  int Entry() const;  // top + row, wrapped into the list
};

// The list's movement keys; false for a key that does not move it.
bool MoveToneList(ToneListCursor& cursor, KeyCode key);

// Runs the window. On Enter copies the five characters of the chosen entry into text
// (six bytes at least) and returns the cursor row; kToneChosenEscape for Esc,
// kToneChosenAbort for Alt.
int PickTone(ScreenServices& ui, char* text);
void DrawToneList(ScreenServices& ui, int page, const ToneListCursor& cursor);

}  // namespace rm
