// The commands the menus run and the program carries out (Navigation::RunCommand).
#pragma once

namespace rm {

enum class Command {
  New, Load, Save, SaveAs, Delete, PrintData,
  ReadRadio, WriteRadio, TestMode, MemoryMap,
  TestFrequency, OptionalFeature, EmbeddedMessage,
};

}  // namespace rm
