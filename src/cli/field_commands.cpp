/*
 * Gets and sets single fields of a data file by path. Both directions load the bytes into a fresh
 * RadioModel and work through a FieldSession on it, so the caller's bytes stay as they are. RunGet
 * and RunSet put this on the command line: the first argument is the data file, the rest are paths
 * or assignments.
 */
#include "cli/field_commands.h"

#include "cli/commands.h"
#include "cli/field_values.h"
#include "datafile/data_file.h"
#include "fields/field_session.h"

namespace rm {

bool GetFields(std::span<const uint8_t> file, const std::vector<std::string>& paths, std::vector<std::string>& values,
               std::string& error) {
  RadioModel m;
  ApplyDataFile(m, file, [] { return true; });
  FieldSession session(m);
  values.clear();
  for (const std::string& path : paths) {
    FieldInstance f;
    if (!session.Find(Printable(path), f, error)) return false;
    values.push_back(Cp437ToUtf8(session.Shown(f)));
  }
  return true;
}

bool SetFields(std::span<const uint8_t> file, const std::vector<std::string>& assignments, std::vector<uint8_t>& out,
               std::string& error) {
  out.clear();
  RadioModel m;
  ApplyDataFile(m, file, [] { return true; });
  FieldSession session(m);
  for (const std::string& a : assignments) {
    // The split is at the first '=', so a value may contain one itself: "P=a=b" gives path "P" and
    // value "a=b".
    const size_t eq = a.find('=');
    if (eq == std::string::npos) {
      error = Printable(a) + ": expected PATH=VALUE";
      return false;
    }
    const std::string path = a.substr(0, eq), value = a.substr(eq + 1);
    FieldInstance f;
    std::string typed;
    if (!session.Find(Printable(path), f, error)) return false;
    if (!TextToTyped(*f.field, value, typed, error)) {
      error = path + ": " + error;
      return false;
    }
    // This is asked of the session as the earlier assignments left it, so the order of the
    // arguments matters when one field decides whether another applies.
    if (!session.Applies(f)) {
      error = path + ": does not apply here (the screen shows *** or nothing)";
      return false;
    }
    // Enter reports acceptance with an empty string; any other text is the reason for the refusal.
    const std::string problem = session.Enter(f, typed);
    if (!problem.empty()) {
      error = path + ": \"" + Printable(value) + "\" " + problem;
      return false;
    }
  }
  session.Finish();
  // Encoding waits until each assignment has been accepted and the session finished, so a refusal
  // part way through yields no bytes at all.
  out = EncodeDataFile(m);
  // The header is the file's own, as a save from the screens writes it.
  return true;
}

int RunGet(const Options& options, CommandContext& c) {
  const std::vector<std::string>& args = options.command.files;
  std::vector<uint8_t> file;
  if (!ReadDataFileBytes(c, "get", args[0], file)) return kExitFailed;
  std::vector<std::string> values;
  std::string error;
  // Values are printed only after all paths were found, so one bad path produces no partial
  // output.
  if (!GetFields(file, std::vector<std::string>(args.begin() + 1, args.end()), values, error)) {
    Complain(c, "get", error);
    return kExitFailed;
  }
  for (const std::string& v : values) std::fprintf(c.out, "%s\n", v.c_str());
  return std::fflush(c.out) == 0 ? kExitOk : kExitFailed;
}

int RunSet(const Options& options, CommandContext& c) {
  const std::vector<std::string>& args = options.command.files;
  std::vector<uint8_t> file, changed;
  if (!ReadDataFileBytes(c, "set", args[0], file)) return kExitFailed;
  std::string error;
  if (!SetFields(file, std::vector<std::string>(args.begin() + 1, args.end()), changed, error)) {
    Complain(c, "set", args[0] + ": " + error);
    return kExitFailed;
  }
  // Without an output option the input file itself is replaced, which happens only once all the
  // assignments have succeeded.
  const std::string& target = options.command.output.empty() ? args[0] : options.command.output;
  return WriteOutputFile(c, "set", target, changed) ? kExitOk : kExitFailed;
}

}  // namespace rm
