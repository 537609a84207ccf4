// The subcommands: read, write, report, diff, export, import, get and set, without the screens and
// without a terminal, on the same model, file, link and print code the screens use.
// Results go to standard output, messages to standard error (one line each).
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/options.h"
#include "platform/platform.h"

namespace rm {

class RadioModel;

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitDiffer = 1;  // diff: the files differ
constexpr int kExitUsage = 2;
constexpr int kExitDiffError = 2;

struct CommandContext {
  Disk& disk;
  Clock& clock;
  Serial* serial = nullptr;  // read and write
  std::FILE* out = stdout;
  std::FILE* err = stderr;
  bool errIsTerminal = false;  // a progress bar is drawn on err
  int errColumns = 80;         // the width of that terminal
  // A serial service of its own for each radio of several served at once.
  std::function<std::unique_ptr<Serial>()> openSerial;
};

// Runs options.command; returns the exit status.
int RunSubcommand(const Options& options, CommandContext& context);

// get and set (field_commands.cpp).
int RunGet(const Options& options, CommandContext& context);
int RunSet(const Options& options, CommandContext& context);

// The radio commands (radio_commands.cpp).
int RunRead(const Options& options, CommandContext& context);
int RunWrite(const Options& options, CommandContext& context);

// Shared by the commands: reads a data file whole into file; false with a one-line
// message on context.err when it is missing, unreadable, not a regular file, or not
// exactly a data file's size.
bool ReadDataFileBytes(CommandContext& context, const char* command, const std::string& path,
                       std::vector<uint8_t>& file);
// Loads a data file's bytes as a Load on the screens does: image, variant and key flags,
// and the file's name without its directory as the data file name.
bool LoadDataFileInto(RadioModel& model, const std::vector<uint8_t>& file, const std::string& path);
// Whether an output may go to path: a regular file, a name not yet taken, or "-" for
// standard output; false with a one-line message for anything else (a device, a FIFO).
bool OutputPathUsable(CommandContext& context, const char* command, const std::string& path);
// Writes bytes to path atomically ("-": to context.out); false with a one-line message.
bool WriteOutputFile(CommandContext& context, const char* command, const std::string& path,
                     const std::vector<uint8_t>& bytes);
// Why an input file could not be read, r being what reading it gave: "not a regular
// file" for a FIFO or a device, else the error.
std::string InputReason(Disk& disk, const std::string& path, const DiskResult& r);
// "rm640 <command>: <text>" on context.err.
void Complain(CommandContext& context, const char* command, const std::string& text);

// The data directory and COM port chosen in the screens' settings file, VRT58M.BK in
// workDir (the working directory and COM1 when it is missing).
struct SavedSettings {
  std::string dataPath = ".";
  int comPortIndex = 0;
};
SavedSettings ReadSavedSettings(Disk& disk, const std::string& workDir);

}  // namespace rm
