// The title screen, the menu bar on row 0 with its six pull-downs, Exit and Go to dos.
#pragma once

#include <cstdint>

#include "model/model_variant.h"
#include "ui/command.h"

namespace rm {

class Program;

class MenuBar {
 public:
  explicit MenuBar(Program& program) : p_(program) {}

  void TitleScreen();
  void DrawMenuBarLine(int page);
  void Run();  // MenuBar: the pull-downs until the user leaves
  // A menu command, as if chosen in its pull-down.
  void RunCommand(Command command);
  void ExitConfirm();
  void DosShell();
  // The Model pull-down's entries: a new variant clears the data after a warning (Sp
  // only relabels it).
  void SelectModel(ModelVariant variant);
  // Draws the Setup pull-down into an open page that already holds the screen under it.
  void DrawSetupPullDown(int page, int selection);

  int index = 0;          // File, Model, Edit, Program, Setup, Help
  int selection[6] = {};  // Model's is taken from the variant at each opening

 private:
  void RunPullDown(int menu);

  Program& p_;
};

}  // namespace rm
