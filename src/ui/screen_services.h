// What a screen may use, instead of the whole program: the screen kit, the radio model,
// the program-wide state and a small navigation interface. A new screen takes a
// ScreenServices& in its constructor; only app/program.cpp knows every screen.
//
//   class OptionalFeatureScreen {
//    public:
//     explicit OptionalFeatureScreen(ScreenServices& ui) : ui_(ui) {}
//     void Run() {
//       ui_.keys.ScreenContext = context::kOptionalFeature;
//       ui_.nav.DrawMenuBarLine(page::kMain);
//       ... ui_.model.generalBlock ... ui_.state.DataPath ...
//     }
//    private:
//     ScreenServices& ui_;
//   };
#pragma once

#include <cstdint>

#include "model/radio_model.h"
#include "platform/platform.h"
#include "screen/disk_error.h"
#include "screen/keys.h"
#include "screen/message_box.h"
#include "screen/screen.h"
#include "ui/command.h"

namespace rm {

constexpr int kNoEditedSystem = -1;

// The program-wide settings and flags every screen may read and set.
struct ProgramState {
  uint8_t ExitRequested = 0;
  uint8_t MemoryMapEnabled = 0;
  uint8_t MergeMode = 0;
  uint8_t ComPortIndex = 0;
  uint8_t DisplayColorMode = 1;
  char DataPath[30] = {};
  char HelpPath[30] = {};
  char HelpFileName[15] = {};
  char PercentTexts[101][4] = {};
  // The system whose table a system editor holds in the edit buffer, or none.
  int EditedSystem = kNoEditedSystem;
};

// What a screen asks of the program around it. The program implements it.
class Navigation {
 public:
  virtual ~Navigation() = default;
  // Runs the editor of a system's format (kFormatTrunking, kFormatConventional);
  // kBackToList, or EditorHandOver(t) to open system t in the other editor.
  virtual int EditSystem(int format, int system) = 0;
  // The menu bar line on row 0 of an open page (with the F10 hint where it applies).
  virtual void DrawMenuBarLine(int page) = 0;
  // A command of the menus, as if chosen there.
  virtual void RunCommand(Command command) = 0;
};

struct ScreenServices {
  Platform& platform;
  Screen& screen;
  Keys& keys;
  Messages& messages;
  DiskErrors& disk;
  RadioModel& model;
  ProgramState& state;
  Navigation& nav;
};

}  // namespace rm
