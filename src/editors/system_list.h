// The main screen: the model, the file names and one line per system; choosing a
// system's format and opening its editor.
#pragma once
#include "screen/list.h"
#include "ui/screen_services.h"

namespace rm {

class SystemList {
 public:
  explicit SystemList(ScreenServices& ui) : ui_(ui) {}

  void ShowSystemList();
  void DrawSystemList();
  void DrawMainFrame();
  // 0, 1 or 2 for a new format; 4 for no change.
  int ChooseSystemFormat(int present, int system);

  int current = 0;

 private:
  ListSpec Description();
  void DrawFrame(int page);
  void DrawSystemLine(int page, int s);
  StatusText Status(int system);
  // False for an unused system, which has no editor.
  bool OpenSystem();

  ScreenServices& ui_;
  int top_ = 0;  // all sixteen are shown
};

}  // namespace rm
