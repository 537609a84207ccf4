#pragma once

namespace rm {

// The commands the menus run. The program carries them out (Program::RunCommand).
enum class Command {
  New, Load, Save, SaveAs, Delete, PrintData,
  ReadRadio, WriteRadio, TestMode, MemoryMap,
  TestFrequency, OptionalFeature, EmbeddedMessage,
};

}  // namespace rm
