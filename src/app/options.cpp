/*
 * Fills an Options from the command line and from a configuration file of key = value lines. Both
 * write the same fields, so the later call wins; for the command line to override the file,
 * LoadConfigFile has to run first on the same object. Mistakes on the command line end in an Error
 * result with a message, while those in the file add a warning and reading goes on.
 * AccessCodeMatches then compares the argument given with the configured code.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdint>
#include <sstream>
#include <vector>

namespace rm {

namespace {

// Far more than a few key = value lines need.
constexpr size_t kMaxConfigBytes = 64 * 1024;

constexpr const char* kUsage =
    "Usage: rm640 [ACCESS-CODE] [--com1 PATH] [--com2 PATH] [--printer NAME] [--print-to FILE]\n"
    "\n"
    "Programming tool for RM-640 series UHF portable radios.\n"
    "\n"
    "  ACCESS-CODE      enables the Memory map command\n"
    "  --com1 PATH      serial device of COM1 (default /dev/ttyS0)\n"
    "  --com2 PATH      serial device of COM2 (default /dev/ttyS1)\n"
    "  --printer NAME   print to this CUPS printer instead of the default one\n"
    "  --print-to FILE  append print jobs to FILE (UTF-8 text) instead of printing\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Settings are kept in VRT58M.BK in the working directory; rm640.conf beside it may set\n"
    "com1, com2, printer, print_to and access_code (one \"key = value\" per line).\n";

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  // Without this test substr would throw for a text of nothing but blanks.
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Converts ASCII letters only, whatever the locale; other bytes are compared as they are.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool AccessCodeMatches(const std::string& argument, const std::string& code) {
  // An empty code matches nothing, so without a configured code even an empty argument is refused.
  if (argument.size() != code.size() || code.empty()) return false;
  for (size_t i = 0; i < code.size(); ++i)
    if (Upper(argument[i]) != Upper(code[i])) return false;
  return true;
}

ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& message) {
  // Needed because a filled options.printTo may come from the configuration file as well as from
  // this command line.
  bool printerGiven = false, printToGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        message = "rm640: " + a + " needs a value\n" + kUsage;
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      message = kUsage;
      return ParseResult::Help;
    }
    if (a == "--version") {
      message = std::string("rm640 ") + RM640_VERSION + "\n";
      return ParseResult::Version;
    }
    if (a == "--com1") {
      if (!value(options.com1)) return ParseResult::Error;
    } else if (a == "--com2") {
      if (!value(options.com2)) return ParseResult::Error;
    } else if (a == "--printer") {
      if (!value(options.printer)) return ParseResult::Error;
      printerGiven = true;
    } else if (a == "--print-to") {
      if (!value(options.printTo)) return ParseResult::Error;
      printToGiven = true;
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      message = "rm640: unknown option " + a + "\n" + kUsage;
      return ParseResult::Error;
    } else if (!options.hasAccessArgument) {
      // A separate flag, so that an empty argument counts as given too.
      options.hasAccessArgument = true;
      options.accessArgument = a;
    }
    // Further plain arguments are ignored, as they always were.
  }
  // A printer named on the command line wins over a print_to file of rm640.conf.
  if (printerGiven && !printToGiven) options.printTo.clear();
  return ParseResult::Run;
}

void LoadConfigFile(Disk& disk, const std::string& path, Options& options, std::string& warnings) {
  std::vector<uint8_t> bytes;
  DiskResult r = disk.ReadFile(path, bytes, kMaxConfigBytes);
  if (!r.ok) {
    // No file is the usual case; anything else in its place (a FIFO, a directory, a file
    // that cannot be read) is passed over with a word.
    if (r.err != ENOENT) warnings += path + ": cannot be read, ignored\n";
    return;
  }
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counts blank and comment lines as well, so warnings give the line number an editor shows.
    ++number;
    size_t hash = line.find('#');
    // Cuts at the first # anywhere, so a value cannot contain one: "printer = lab#2" gives "lab".
    if (hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    // Splits at the first sign, so "print_to = a=b" keeps "a=b" as its value.
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      warnings += path + ":" + std::to_string(number) + ": expected key = value\n";
      continue;
    }
    std::string key = Trim(line.substr(0, eq));
    std::string val = Trim(line.substr(eq + 1));
    // A repeated key replaces the earlier value, and "com1 =" sets an empty one.
    if (key == "com1") options.com1 = val;
    else if (key == "com2") options.com2 = val;
    else if (key == "printer") options.printer = val;
    else if (key == "print_to") options.printTo = val;
    else if (key == "access_code") options.accessCode = val;
    else warnings += path + ":" + std::to_string(number) + ": unknown key " + key + "\n";
  }
}

}  // namespace rm
