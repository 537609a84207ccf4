// The File menu's commands: New, Load, Save (also F4 from any screen), Save As, Delete,
// with the Drive & Path dialog, the directory browser and the confirmations.
#pragma once

namespace rm {

class Program;

class FileCommands {
 public:
  explicit FileCommands(Program& program) : p_(program) {}

  void New();
  void Load();
  void Save();
  void SaveAs();
  void Delete();
  // F4: save the current data under its current name.
  void SaveCurrent();

 private:
  Program& p_;
};

}  // namespace rm
