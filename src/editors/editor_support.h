// Small pieces the system editors and their windows share: answering an entry outcome,
// finding the next used system, and the fixed revert call and group copy windows.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "ui/screen_services.h"
#include "values/field_entry.h"

namespace rm {

// The table of the system an editor works on: opened into the edit buffer when the
// editor enters the system, written back (with the derived fields) when it leaves it.
// While it is open the program carries it into the block around every hot key, so that
// a save or a report sees what the screen shows.
class EditorTable {
 public:
  EditorTable(ScreenServices& ui, int s);
  ~EditorTable() { Close(); }
  EditorTable(const EditorTable&) = delete;
  EditorTable& operator=(const EditorTable&) = delete;
  void SwitchTo(int t);  // leaves the present system and enters t
  void Close();
  int system() const { return s_; }

 private:
  ScreenServices& ui_;
  int s_;
  bool open_ = true;
};

// At most width characters of text, terminated, into a form field's text buffer.
void CopyText(char* dest, const std::string& text, size_t width);

// Beeps, the error box and the dropped key an entry routine asked for.
void ShowOutcome(ScreenServices& ui, const EntryOutcome& outcome);

// The next (forward) or previous system after s that is not Not Used, at most 15 steps
// away; -1 when there is none.
int NextUsedSystem(const RadioModel& m, int s, bool forward);

// "Other systems not used." (or the conventional editor's own spelling of it for F8)
// over "Press any key.".
void ShowNoOtherSystem(ScreenServices& ui, const char* text);

// Makes group g of system s the fixed revert call, or clears the setting.
void SetFixedRevertCall(ScreenServices& ui, int s, int g);
void DrawFixedRevertCall(ScreenServices& ui, int page, bool on);

// Copies group g of system s onto groups the user picks. drawEditor draws the system
// editor beneath the window into an open page (so each copy shows at once).
void CopyGroup(ScreenServices& ui, int s, int g, uint16_t context, const std::function<void(int page)>& drawEditor);
void DrawGroupCopy(ScreenServices& ui, int page, int g);

}  // namespace rm
