/*
 * Gives the ScreenContext and HelpTopic that belong to a menu command, by using the command's enum
 * value as the index into a constant table. There is no search, so a row's position matters as
 * much as its content, and the two compile-time checks stop the build when table and enum drift
 * apart.
 */
#include "ui/command.h"

#include <iterator>

#include "ui/contexts.h"
#include "ui/help_topics.h"

namespace rm {

namespace {

using namespace context;
using namespace topic;

// In Command order.
constexpr CommandInfo kCommands[] = {
    {Command::New, kFileMenu, kFileNew},
    {Command::Load, kFileMenu, kFileLoad},
    {Command::Save, kFileMenu, kFileSave},
    {Command::SaveAs, kFileMenu, kFileSaveAs},
    {Command::Delete, kFileMenu, kFileDelete},
    {Command::PrintData, kFileMenu, kFilePrint},
    {Command::ReadRadio, kProgramMenu, kReadRadio},
    {Command::WriteRadio, kProgramMenu, kWriteRadio},
    {Command::TestMode, context::kTestMode, kIndex},
    {Command::MemoryMap, kProgramMenu, kIndex},
    {Command::TestFrequency, kEditMenu, kTestFrequency},
    {Command::OptionalFeature, context::kOptionalFeature, kIndex},
    {Command::EmbeddedMessage, kEditMenu, kEmbeddedMessage},
    {Command::GoToDos, kFileMenu, kGoToDos},
    {Command::Exit, kFileMenu, kExit},
    {Command::ModelF1, kModelMenu, kModel},
    {Command::ModelF2, kModelMenu, kModel},
    {Command::ModelF3, kModelMenu, kModel},
    {Command::ModelF4, kModelMenu, kModel},
    {Command::ModelSp, kModelMenu, kModel},
    {Command::SystemMerge, kEditMenu, kSystemMerge},
    {Command::SystemInfo, context::kSystemList, topic::kSystemList},
    {Command::ComPort, kSetupMenu, kComPort},
    {Command::DisplayColor, context::kColorEditor, kIndex},
    {Command::HelpPath, kSetupMenu, kHelpPath},
    {Command::GeneralHelp, kHelpMenu, kGeneralHelp},
    {Command::KeyboardHelp, kHelpMenu, kKeyboardHelp},
};

// Being constexpr, this runs in the static_assert below. If the Load and Save rows were swapped,
// row 1 would hold value 2 and the build would stop.
constexpr bool InOrder() {
  for (size_t i = 0; i < std::size(kCommands); ++i)
    if (static_cast<size_t>(kCommands[i].command) != i) return false;
  return true;
}
static_assert(InOrder(), "the command table follows the Command order");
// InOrder passes a table that merely ends early, so the length is tied to the last command:
// KeyboardHelp is 26, hence 27 rows. A command added after it must be named here instead.
static_assert(std::size(kCommands) == static_cast<size_t>(Command::KeyboardHelp) + 1, "every command has its entry");

}  // namespace

const CommandInfo& CommandInfoOf(Command command) { return kCommands[static_cast<size_t>(command)]; }

}  // namespace rm
