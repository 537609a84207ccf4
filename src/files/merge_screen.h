// The merge screen: the main screen while merge mode is on. The 16 data systems on the
// left, 16 of the 20 merge source systems on the right, and between them the column of
// assignments that F7 copies by.
#pragma once

#include <cstdint>

#include "datafile/system_merge.h"

namespace rm {

struct ScreenServices;

class MergeScreen {
 public:
  explicit MergeScreen(ScreenServices& ui) : ui_(ui) {}

  // Until Alt (back to the menu bar) or until the program's exit flag is set.
  void Run();
  void Draw();

  // Kept between visits.
  MergeDirection direction = MergeDirection::SourceToData;
  int focus = 0;   // 0 the data list header, 1 the assignment column, 2 the source list
  int row = 0;     // 0..15 in the assignment column
  int offset = 0;  // 0..4: the first source system shown

 private:
  void DrawMiddle(int page);
  void DrawSourceRows(int page);
  void DrawFocus(int page);
  void EditAssignment();
  void Scroll(int by);
  void Copy();
  uint8_t& Assignment(int r);

  ScreenServices& ui_;
};

}  // namespace rm
