// What the command line and the optional rm640.conf choose: the access code argument,
// the serial device of each COM port, the printer, and where files live.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace rm {

// The commands that run without the screens.
enum class Subcommand : uint8_t { None, Read, Write, Report, Diff, Export, Import, Get, Set };

struct SubcommandArguments {
  Subcommand which = Subcommand::None;
  std::vector<std::string> files;  // the plain arguments: FILE.420, A and B, FILE.json, PATH...
  std::string output;              // -o
  std::string port;                // --port given once: the device, instead of the configured COM port
  std::vector<std::string> ports;  // --port given more than once: one device per radio, served at once
  std::string portsFrom;           // --ports-from: more devices, one per line of FILE
  bool verify = false;             // write: read the radio back and compare
  std::string password;            // --password
  std::string passwordFile;        // --password-file: first line of FILE, "-" standard input
  bool noPassword = false;         // write: --no-password
  bool force = false;              // write: into a radio of another model
  std::string pdf;                 // report: --pdf
  bool csv = false;                // export: --csv, the channel plan
  std::string plan;                // import: --csv PLAN.csv
  std::string into;                // import: --into FILE.420, the data the plan fills
  std::string paper;               // report: --paper a4|letter; empty: the system's paper
};

struct Options {
  bool hasAccessArgument = false;
  std::string accessArgument;  // the first plain argument
  std::string accessCode = "9KXRTLBZ";
  std::string com1 = "/dev/ttyS0";
  std::string com2 = "/dev/ttyS1";
  std::string printer;        // empty: the system's default printer
  std::string printTo;        // non-empty: print jobs are appended to this file
  std::string workDir = ".";  // settings file and rm640.conf live here
  std::string dataDir;        // the program's own files (help); empty: built-in
  std::string trace;          // non-empty: every byte on the serial line is logged here
  SubcommandArguments command;
};

enum class ParseResult { Run, Help, Version, Error };

// Parses argv into options. Command-line values win over the configuration file, so
// call LoadConfigFile first. message gets the text to print for Help, Version, Error.
// Run with options.command.which set means a subcommand is to run instead of the screens.
ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& message);

// Reads "key = value" lines (# comments) from path when it exists. Unknown keys,
// malformed lines and a path that holds no readable file are reported in warnings and
// otherwise ignored.
void LoadConfigFile(Disk& disk, const std::string& path, Options& options, std::string& warnings);

// A file in the working directory: the name alone when that is "." (or not given).
std::string WorkDirFile(const std::string& workDir, const std::string& name);

// Access code comparison: equal length, ASCII letters compared without case.
bool AccessCodeMatches(const std::string& argument, const std::string& code);

}  // namespace rm
