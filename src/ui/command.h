// The commands of the menus, by name, so that a screen can run one as if it had been
// chosen there (Navigation::RunCommand). Each is one line of the menu table in
// app/menu_bar.cpp, which holds its label, hot letter, ScreenContext, HelpTopic and what
// it runs.
//
//   ui_.nav.RunCommand(Command::SystemMerge);   // as if chosen in the Edit menu
#pragma once

#include <cstdint>

namespace rm {

enum class Command : uint8_t {
  New,
  Load,
  Save,
  SaveAs,
  Delete,
  PrintData,
  ReadRadio,
  WriteRadio,
  TestMode,
  MemoryMap,
  TestFrequency,
  OptionalFeature,
  EmbeddedMessage,
  GoToDos,
  Exit,
  ModelF1,
  ModelF2,
  ModelF3,
  ModelF4,
  ModelSp,
  SystemMerge,  // merge mode on
  SystemInfo,   // merge mode off: the system information list
  ComPort,
  DisplayColor,
  HelpPath,
  GeneralHelp,
  KeyboardHelp,
  Count  // how many there are; keep it last
};

}  // namespace rm
