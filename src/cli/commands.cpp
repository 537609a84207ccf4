/*
 * Carries one subcommand from parsed options to an exit status. RunSubcommand fetches the password
 * from its file first, passes reads and writes of several radios to the fleet code, and otherwise
 * picks the handler. The offline commands here read their input whole, convert it in memory, and
 * only then write, so a failed conversion leaves the output alone. ReadDataFileBytes and
 * WriteOutputFile print their own message on failure and their callers just choose a status;
 * PutText leaves the message to its caller.
 */
#include "cli/commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "cli/channel_plan.h"
#include "cli/fleet.h"
#include "cli/image_diff.h"
#include "cli/image_json.h"
#include "config/settings_record.h"
#include "datafile/data_file.h"
#include "model/radio_model.h"
#include "platform/pdf_pages.h"
#include "platform/print_text.h"
#include "print/printout.h"
#include "print/report.h"

namespace rm {

namespace {

// Far larger than any export; a bound on what a stray file can make us hold.
constexpr size_t kMaxJsonBytes = 16 * 1024 * 1024;

// An err of zero means the operation failed without a system error to name, and strerror would
// then describe a success, so a fixed text takes its place.
std::string Reason(const DiskResult& r) { return r.err ? std::strerror(r.err) : "cannot be used"; }

// Something that is there but is neither a file nor a directory: a FIFO, a device.
bool NotARegularFile(Disk& disk, const std::string& path) {
  // A path with nothing at it gives false, so a new output name is accepted and a missing input
  // keeps its own error text from Reason.
  return disk.PathExists(path) && !disk.FileExists(path) && !disk.IsDirectory(path);
}

// The flush belongs to the test: stdio buffers the text, so a full disk or a closed pipe may show
// only when the buffer is written out. Callers read errno right after a false return, so nothing
// that could change it may come in between.
bool PutText(CommandContext& c, const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), c.out) != text.size() || std::fflush(c.out) != 0) return false;
  return true;
}

bool PutBytes(CommandContext& c, const std::vector<uint8_t>& bytes) {
  return PutText(c, std::string(bytes.begin(), bytes.end()));
}

int RunReport(const Options& options, CommandContext& c) {
  const SubcommandArguments& a = options.command;
  // The drawing program starts up while the report is made.
  std::optional<PdfDrawing> drawing;
  // With no PDF path the drawing stays empty, and that emptiness is what selects plain text output
  // further down.
  if (!a.pdf.empty()) drawing.emplace(a.paper, "RM-640 programming information - " + a.files[0]);
  std::vector<uint8_t> file;
  if (!ReadDataFileBytes(c, "report", a.files[0], file)) return kExitFailed;
  RadioModel model;
  LoadDataFileInto(model, file, a.files[0]);
  Printout out(c.clock.Now());
  PrintReport(out, model);
  const std::string text = PrintJobAsUtf8(out.Text());
  if (!drawing) {
    if (!PutText(c, text)) {
      Complain(c, "report", std::string("cannot write the report: ") + std::strerror(errno));
      return kExitFailed;
    }
    return kExitOk;
  }
  std::vector<uint8_t> pdf;
  std::string error;
  if (!drawing->Finish(text, pdf, error)) {
    Complain(c, "report", error);
    return kExitFailed;
  }
  return WriteOutputFile(c, "report", a.pdf, pdf) ? kExitOk : kExitFailed;
}

// The statuses follow the usual diff convention: 0 for no difference, 1 for some, 2 for trouble.
// Failures therefore return kExitDiffError rather than kExitFailed, which has the same value as
// kExitDiffer.
int RunDiff(const Options& options, CommandContext& c) {
  const SubcommandArguments& a = options.command;
  std::vector<uint8_t> first, second;
  if (!ReadDataFileBytes(c, "diff", a.files[0], first) || !ReadDataFileBytes(c, "diff", a.files[1], second))
    return kExitDiffError;
  const std::vector<std::string> lines = DiffDataFiles(first, second);
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  if (!PutText(c, text)) {
    Complain(c, "diff", std::string("cannot write: ") + std::strerror(errno));
    return kExitDiffError;
  }
  return lines.empty() ? kExitOk : kExitDiffer;
}

int RunExport(const Options& options, CommandContext& c) {
  const SubcommandArguments& a = options.command;
  std::vector<uint8_t> file;
  if (!ReadDataFileBytes(c, "export", a.files[0], file)) return kExitFailed;
  const std::string json = a.csv ? ExportChannelPlan(file) : ExportJson(file);
  if (!a.output.empty())
    return WriteOutputFile(c, "export", a.output, std::vector<uint8_t>(json.begin(), json.end())) ? kExitOk
                                                                                                  : kExitFailed;
  if (!PutText(c, json)) {
    Complain(c, "export", std::string("cannot write: ") + std::strerror(errno));
    return kExitFailed;
  }
  return kExitOk;
}

int RunImport(const Options& options, CommandContext& c) {
  const SubcommandArguments& a = options.command;
  // The two emptiness tests are equal when both sources were given or neither was, so exactly one
  // of a JSON file and a plan gets past this point.
  if (a.files.empty() == a.plan.empty()) {
    Complain(c, "import", "give either FILE.json or --csv PLAN.csv --into FILE.420");
    return kExitUsage;
  }
  const std::string& input = a.plan.empty() ? a.files[0] : a.plan;
  std::vector<uint8_t> bytes, into;
  // Asking for one byte beyond the limit lets the size check below tell a file of exactly 16 MiB,
  // which is accepted, from a longer one.
  DiskResult r = c.disk.ReadFile(input, bytes, kMaxJsonBytes + 1);
  if (!r.ok) {
    Complain(c, "import", input + ": " + InputReason(c.disk, input, r));
    return kExitFailed;
  }
  if (bytes.size() > kMaxJsonBytes) {
    Complain(c, "import", input + ": too large for an exported data file");
    return kExitFailed;
  }
  // Only a plan needs a base file, because its groups are filled into a copy of it; the JSON
  // import is given no base and works from its text alone.
  if (!a.plan.empty() && !ReadDataFileBytes(c, "import", a.into, into)) return kExitFailed;
  std::vector<uint8_t> file;
  std::string error;
  // This is a view into bytes, not a copy, so bytes must stay unchanged until the import has
  // returned.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const bool ok = a.plan.empty() ? ImportJson(text, file, error) : ImportChannelPlan(text, into, file, error);
  if (!ok) {
    Complain(c, "import", input + ": " + error);
    return kExitFailed;
  }
  return WriteOutputFile(c, "import", a.output, file) ? kExitOk : kExitFailed;
}

}  // namespace

// The name is set here only after a successful load. For "jobs/north.420" it becomes "north.420";
// a path without a slash is taken whole.
bool LoadDataFileInto(RadioModel& model, const std::vector<uint8_t>& file, const std::string& path) {
  if (ApplyDataFile(model, file, [] { return true; }) != LoadResult::Loaded) return false;
  const size_t slash = path.find_last_of('/');
  model.SetDataFileName(slash == std::string::npos ? path : path.substr(slash + 1));
  return true;
}

// The kind of path is tested before the error is looked at, so a FIFO or a device gets its own
// text even when r carries a system error.
std::string InputReason(Disk& disk, const std::string& path, const DiskResult& r) {
  return NotARegularFile(disk, path) ? "not a regular file" : Reason(r);
}

void Complain(CommandContext& c, const char* command, const std::string& text) {
  std::fprintf(c.err, "rm640 %s: %s\n", command, text.c_str());
}

bool ReadDataFileBytes(CommandContext& c, const char* command, const std::string& path, std::vector<uint8_t>& file) {
  // One byte more than a data file holds tells a longer file from one of the right size.
  DiskResult r = c.disk.ReadFile(path, file, kDataFileSize + 1);
  if (!r.ok) {
    Complain(c, command, path + ": " + InputReason(c.disk, path, r));
    return false;
  }
  if (file.size() != kDataFileSize) {
    // The read stopped one byte past the expected size, so the true length of a longer file is
    // unknown and the message can only say "more than". A shorter file was read to its end and its
    // exact size is given.
    const std::string size =
        file.size() > kDataFileSize ? "more than " + std::to_string(kDataFileSize) : std::to_string(file.size());
    Complain(c, command,
             path + ": not a data file (" + size + " bytes, " + std::to_string(kDataFileSize) + " expected)");
    // Bytes of the wrong size are dropped, so a caller that looks at the vector after a failure
    // does not take them for a data file.
    file.clear();
    return false;
  }
  return true;
}

bool OutputPathUsable(CommandContext& c, const char* command, const std::string& path) {
  // A save puts a new file in the name's place: where a device or a FIFO is (/dev/null,
  // /dev/stdout on a terminal) that would replace the node itself.
  if (path == "-" || !NotARegularFile(c.disk, path)) return true;
  Complain(c, command, path + ": not a regular file: not written (- writes to standard output)");
  return false;
}

bool WriteOutputFile(CommandContext& c, const char* command, const std::string& path,
                     const std::vector<uint8_t>& bytes) {
  if (path == "-") {
    if (PutBytes(c, bytes)) return true;
    Complain(c, command, std::string("standard output: not written: ") + std::strerror(errno));
    return false;
  }
  if (!OutputPathUsable(c, command, path)) return false;
  DiskResult r = c.disk.WriteFileAtomic(path, bytes.data(), bytes.size());
  if (!r.ok) {
    Complain(c, command, path + ": not written: " + Reason(r));
    return false;
  }
  return true;
}

// This has no failure result: a missing, unreadable or rejected settings file yields the defaults
// of SavedSettings, and a stored value replaces its default only when it is usable.
SavedSettings ReadSavedSettings(Disk& disk, const std::string& workDir) {
  SavedSettings saved;
  std::vector<uint8_t> bytes;
  SettingsRecord record;
  if (!disk.ReadFile(WorkDirFile(workDir, kSettingsFileName), bytes, kSettingsSize).ok ||
      !ReadSettingsRecord(bytes.data(), bytes.size(), record))
    return saved;
  // Only 0 and 1 are taken over; with any other stored number the index stays 0.
  if (record.comPort <= 1) saved.comPortIndex = record.comPort;
  // The stored path sits in a fixed-size array and may fill it without a closing zero byte, so
  // strnlen bounds the search by the size of the array.
  std::string dataPath(record.dataPath, strnlen(record.dataPath, sizeof record.dataPath));
  if (!dataPath.empty()) saved.dataPath = dataPath;
  return saved;
}

// The first line of a password file (or of standard input for "-"), without its line end.
bool ReadPasswordFile(CommandContext& c, const char* command, const std::string& path, std::string& password) {
  std::string text;
  if (path == "-") {
    char buffer[256];
    // Standard input is limited to 256 bytes, the same bound the file branch passes to ReadFile.
    const size_t n = std::fread(buffer, 1, sizeof buffer, stdin);
    text.assign(buffer, n);
  } else {
    std::vector<uint8_t> bytes;
    const DiskResult r = c.disk.ReadFile(path, bytes, 256);
    if (!r.ok) {
      Complain(c, command, path + ": " + InputReason(c.disk, path, r));
      return false;
    }
    text.assign(bytes.begin(), bytes.end());
  }
  // Both line end characters are looked for, so "abc\r\n" gives "abc". Without a line end,
  // find_first_of returns npos and substr takes the whole text; an empty first line gives an empty
  // password.
  const size_t end = text.find_first_of("\r\n");
  password = text.substr(0, end);
  return true;
}

// The options are copied because a password read from a file is stored into them, and the caller's
// are const. The copy lives until the chosen command returns, so commands may keep references to
// it while they run.
int RunSubcommand(const Options& given, CommandContext& context) {
  Options options = given;
  const bool radio = options.command.which == Subcommand::Read || options.command.which == Subcommand::Write;
  if (radio && !options.command.passwordFile.empty() &&
      !ReadPasswordFile(context, options.command.which == Subcommand::Read ? "read" : "write",
                        options.command.passwordFile, options.command.password))
    return kExitFailed;
  // This comes after the password step so that the fleet gets the password too, and before the
  // switch because a fleet uses the same Read and Write subcommands.
  if (radio && IsFleet(options, context.disk)) return RunFleet(options, context);
  switch (options.command.which) {
    case Subcommand::Read:
      return RunRead(options, context);
    case Subcommand::Write:
      return RunWrite(options, context);
    case Subcommand::Report:
      return RunReport(options, context);
    case Subcommand::Diff:
      return RunDiff(options, context);
    case Subcommand::Export:
      return RunExport(options, context);
    case Subcommand::Import:
      return RunImport(options, context);
    case Subcommand::Get:
      return RunGet(options, context);
    case Subcommand::Set:
      return RunSet(options, context);
    case Subcommand::None:
      break;
  }
  return kExitUsage;
}

}  // namespace rm
