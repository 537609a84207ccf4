// The one table of the commands the menus run: every menu entry names a command here,
// and the program carries it out (Navigation::RunCommand). The table also holds the
// ScreenContext and HelpTopic in force while the entry is selected.
//
//   p.RunCommand(Command::SystemMerge);          // as if chosen in the Edit menu
//   keys.HelpTopic = CommandInfoOf(Command::Load).topic;
#pragma once

#include <cstdint>

namespace rm {

enum class Command : uint8_t {
  New, Load, Save, SaveAs, Delete, PrintData,
  ReadRadio, WriteRadio, TestMode, MemoryMap,
  TestFrequency, OptionalFeature, EmbeddedMessage,
  GoToDos, Exit,
  ModelF1, ModelF2, ModelF3, ModelF4, ModelSp,  // in ModelVariant order
  SystemMerge,  // merge mode on
  SystemInfo,   // merge mode off: the system information list
  ComPort, DisplayColor, HelpPath,
  GeneralHelp, KeyboardHelp,
};

struct CommandInfo {
  Command command;
  uint16_t context;
  uint16_t topic;
};

const CommandInfo& CommandInfoOf(Command command);

}  // namespace rm
