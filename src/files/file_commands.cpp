#include "files/file_commands.h"

#include "app/program.h"

namespace rm {

void FileCommands::New() {}
void FileCommands::Load() {}
void FileCommands::Save() {}
void FileCommands::SaveAs() {}
void FileCommands::Delete() {}
void FileCommands::SaveCurrent() {}

}  // namespace rm
