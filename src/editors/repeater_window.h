// The Repeater Information window of a trunking system: area code, home repeater and
// the 20 repeaters with their receive and transmit frequencies and TEL flags.
#pragma once

#include <array>

#include "screen/form.h"
#include "ui/screen_services.h"

namespace rm {

// The cursor runs over 22 rows (area code, home repeater, repeaters 1-10, repeaters
// 11-20) and 6 columns (receive, transmit, TEL of the left and of the right half).
struct RepeaterCursor {
  int row = 0;
  int col = 0;
  bool OnRepeater() const { return row >= 2; }
  int Repeater() const { return row - 2; }  // 0..19 on a repeater row
  int Field() const { return col % 3; }     // 0 receive, 1 transmit, 2 TEL
};

// Up, Down, Left, Right and the Enter step; false for any other key.
bool MoveRepeaterCursor(RepeaterCursor& cursor, KeyCode key);

class RepeaterWindow {
 public:
  explicit RepeaterWindow(ScreenServices& ui);
  // Edits the repeaters of trunking system s, whose table is open in the edit buffer.
  void EditRepeaters(int s);
  // The window as drawn with the cursor at c, into an open page.
  void Draw(int page, int s, const RepeaterCursor& c);

 private:
  static constexpr int kItems = 2 + 3 * kRepeaterCount;
  static int ItemFor(const RepeaterCursor& c);
  StatusText Status() const;
  bool MayLeave();
  void Typed(int item, char* text, bool edited);
  FormKey OnKey();

  ScreenServices& ui_;
  std::array<FormField, kItems> fields_;
  FormSpec spec_;
  int s_ = 0;
  RepeaterCursor cursor_;
};

}  // namespace rm
