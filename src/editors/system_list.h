// The main screen: the model, the file names and one line per system; choosing a
// system's format and opening its editor.
#pragma once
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
  void DrawSystemLine(int page, int s);
  void Highlight(int page);
  void ShowStatus(int page);
  void OpenSystem();

  ScreenServices& ui_;
  int previous_ = -1;
};

}  // namespace rm
