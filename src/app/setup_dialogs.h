// The three dialogs of the Setup pull-down: COM port, display colours, help path.
#pragma once

namespace rm {

class Program;

class SetupDialogs {
 public:
  explicit SetupDialogs(Program& program) : p_(program) {}
  void ComPortDialog();
  void ColorModeDialog();
  void HelpPathDialog();

 private:
  void DrawModeWindow(int page);
  void ColorEditor();
  void ColorPreview(int item);
  // The screen behind the colour window in the colours being set; false in black & white.
  bool ColorBackground();
  void DrawColorWindow(int page, int item);

  Program& p_;
};

}  // namespace rm
