/*
 * Turns the command line and the key = value configuration file into one Options object.
 * LoadConfigFile stores its values first; ParseCommandLine then binds the CLI11 options to the
 * same fields, so an option that is given replaces the configured value and an absent one leaves
 * it alone. Each subcommand has a parser of its own, and all of them fill the shared
 * SubcommandArguments. Words the parser cannot place come back as leftovers, which
 * ParseCommandLine judges itself as unknown option, stray argument, mistyped command or access
 * code. Nothing is printed here: texts go back through message and warnings.
 */
#include "config/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include <CLI/CLI.hpp>

namespace rm {

namespace {

// Far more than a few key = value lines need.
constexpr size_t kMaxConfigBytes = 64 * 1024;

// Sent back for --help without a command and after some errors. It is plain text that nothing
// checks, so the COM port defaults must be kept in step with Options, and the command list with
// AddSubcommands.
constexpr const char* kUsage =
    "Usage: rm640 [ACCESS-CODE] [--com1 PATH] [--com2 PATH] [--printer NAME] [--print-to FILE]\n"
    "             [--trace FILE]\n"
    "       rm640 COMMAND [OPTIONS]   (rm640 COMMAND --help for its options)\n"
    "\n"
    "Programming tool for RM-640 series UHF portable radios.\n"
    "\n"
    "  ACCESS-CODE      enables the Memory map command\n"
    "  --com1 PATH      serial device of COM1 (default /dev/ttyS0)\n"
    "  --com2 PATH      serial device of COM2 (default /dev/ttyS1)\n"
    "  --printer NAME   print to this CUPS printer instead of the default one\n"
    "  --print-to FILE  append print jobs to FILE (UTF-8 text) instead of printing\n"
    "  --trace FILE     append every byte to and from the radio to FILE\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Commands (without the screens; messages on standard error):\n"
    "  read             read a radio into a data file\n"
    "  write            write a data file into a radio\n"
    "  report           the programming information report of a data file\n"
    "  diff             every field in which two data files differ\n"
    "  export           a data file as JSON in the screens' terms, or its channel plan as CSV\n"
    "  import           a data file from such JSON, or a channel plan into a data file\n"
    "  get              fields of a data file as the screens show them\n"
    "  set              change fields of a data file as the screens would\n"
    "\n"
    "Settings are kept in VRT58M.BK in the working directory; rm640.conf beside it may set\n"
    "com1, com2, printer, print_to and access_code (one \"key = value\" per line).\n";

// Cutting \r as well lets a file with CRLF line ends read correctly, since getline splits at \n
// and leaves the \r on the line. A string of blanks returns early, so the second search is sure to
// find a character.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Changes a to z and leaves other bytes as they are, so the result does not depend on the locale.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Two dashes with nothing after them do not count, nor does a word with a single dash.
bool IsLongOption(const std::string& a) { return a.size() > 2 && a.compare(0, 2, "--") == 0; }

// The order decides ties in CloseCommand: "aaport" is two edits from report, export and import
// alike, and gets report because it stands first.
constexpr const char* kCommandNames[] = {"read", "write", "report", "diff", "export", "import"};

// Edits (insert, delete, change, swap two neighbours) between two words, ASCII case aside.
size_t EditDistance(const std::string& a, const std::string& b) {
  // d[i][j] is the distance between the first i letters of a and the first j of b. Row 0 and
  // column 0 are the distances to an empty word, so they simply count letters; each other cell is
  // built from neighbours already filled in.
  const size_t n = a.size(), m = b.size();
  std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
  for (size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      const size_t cost = Upper(a[i - 1]) == Upper(b[j - 1]) ? 0 : 1;
      // In order: drop a letter of a, insert one of b, or replace one, which costs nothing when
      // the letters agree.
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Two neighbours swapped cost one edit instead of two replacements, so "raed" is 1 from
      // "read". The tests on i and j keep the look two rows and two columns back inside the table.
      if (i > 1 && j > 1 && Upper(a[i - 1]) == Upper(b[j - 2]) && Upper(a[i - 2]) == Upper(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[n][m];
}

// The command a plain argument was most likely meant to be, or null: one slip in a short
// word, two in a longer one. Access codes are eight characters of another kind.
const char* CloseCommand(const std::string& word) {
  // Bounds the table for a long argument and loses no match: the longest name has six letters and
  // two edits are the limit, so nothing over eight letters could qualify.
  if (word.size() > 12) return nullptr;
  const size_t allowed = word.size() <= 4 ? 1 : 2;
  const char* best = nullptr;
  // Starting one above the limit lets the strict comparison below do two jobs: refuse what is too
  // far away and keep the closest. For "exort" the limit is 2, so this starts at 3; report is
  // taken at 2, then export replaces it at 1.
  size_t bestDistance = allowed + 1;
  for (const char* name : kCommandNames) {
    const size_t d = EditDistance(word, name);
    if (d < bestDistance) {
      best = name;
      bestDistance = d;
    }
  }
  return best;
}

// Help as a person would write it: the value's name after an option, and nothing of the
// parser's own notes (requirements, exclusions and counts are said in the texts).
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() {
    // These settings and the overrides below reach the subcommands because a CLI11 subcommand
    // copies its parent's formatter when it is created.
    label("Positionals", "Arguments");
    column_width(24);
  }
  // A plain argument is listed by its value name, such as FILE.420, rather than by the internal
  // name "file" it is registered under.
  std::string make_option_name(const CLI::Option* opt, bool positional) const override {
    return positional ? opt->get_type_name() : opt->get_name(false, true);
  }
  std::string make_option_opts(const CLI::Option* opt) const override {
    // A plain argument already shows its value name in the name column, and a flag takes no value,
    // so neither gets one here.
    if (opt->get_positional() || opt->get_type_size() == 0 || opt->get_type_name().empty()) return "";
    return " " + opt->get_type_name();
  }
  std::string make_usage(const CLI::App* app, std::string name) const override {
    // Required named options go before [OPTIONS], by their short name if they have one, and plain
    // arguments go last. For read this gives "Usage: rm640 read -o FILE.420 [OPTIONS]", for write
    // "Usage: rm640 write [OPTIONS] FILE.420".
    std::string out = "Usage: " + name;
    for (const CLI::Option* opt :
         app->get_options([](const CLI::Option* o) { return o->nonpositional() && o->get_required(); }))
      out += (opt->get_snames().empty() ? " --" + opt->get_lnames().front() : " -" + opt->get_snames().front()) + " " +
             opt->get_type_name();
    out += " [OPTIONS]";
    for (const CLI::Option* opt : app->get_options([](const CLI::Option* o) { return o->get_positional(); }))
      out += " " + opt->get_type_name();
    return out + "\n";
  }
};
// A path or a device given as "" would quietly mean standard output or the default: it
// is refused as a usage error instead.
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); }, "", "");

// The subcommands' own options, bound to the arguments they fill.
struct SubcommandTable {
  // Owned by the main CLI::App, so a row is valid only as long as that app lives.
  CLI::App* app;
  Subcommand which;
};

void AddPortOptions(CLI::App* sub, SubcommandArguments& args) {
  // Bound to a vector, the option would by default take several values in a row. Without
  // allow_extra_args(false), "write --port /dev/ttyS0 a.420" would swallow a.420 as a second port.
  sub->add_option("--port", args.ports,
                  "serial device of the radio (default: the COM port set up); give it once per radio to "
                  "serve several at once")
      ->type_name("PATH")
      ->allow_extra_args(false)
      ->check(kNotEmpty);
  sub->add_option("--ports-from", args.portsFrom, "serve the radios on the devices listed in FILE, one per line")
      ->type_name("FILE")
      ->check(kNotEmpty);
}

// A subcommand starts with its parent's settings. The main app has no CLI11 help flag and accepts
// leftovers, so both are set afresh here.
CLI::App* AddSubcommand(CLI::App& app, const char* name, const char* description, const char* footer) {
  CLI::App* sub = app.add_subcommand(name, description);
  sub->set_help_flag("-h,--help", "show this text and exit");
  sub->set_version_flag("--version", std::string("rm640 ") + RM640_VERSION, "show the version and exit");
  sub->allow_extras(false);
  sub->fallthrough();  // --com1, --com2 and --trace may follow the command
  sub->footer(footer);
  return sub;
}

// A password given on the command line can be seen by every user in the process list.
constexpr const char* kPasswordFileHelp =
    "read the password from the first line of FILE (- for standard input) instead";

// The options keep references into args, which must therefore outlive the parse. Several commands
// bind the same field, such as files or output; its meaning depends on the command that was given.
std::vector<SubcommandTable> AddSubcommands(CLI::App& app, SubcommandArguments& args) {
  std::vector<SubcommandTable> table;
  CLI::App* sub;

  sub = AddSubcommand(app, "read", "Reads the radio on the serial port and saves its data in FILE.420.",
                      "--com1 PATH, --com2 PATH and --trace FILE may be given too.\n"
                      "With several ports, -o names a directory: each radio is saved there as\n"
                      "PORT-YYYYMMDD-HHMMSS.420, all read at the same time.\n"
                      "A copy of every read is also kept in backups/ under the data directory.\n"
                      "Exit status: 0 read and saved (every radio), 1 a read failed, 2 usage.");
  AddPortOptions(sub, args);
  // The pointer is kept so that --password-file can exclude this option: the password comes from
  // one source or the other.
  CLI::Option* readPw =
      sub->add_option("--password", args.password, "the radio's password, when it holds one")->type_name("TEXT");
  sub->add_option("--password-file", args.passwordFile, kPasswordFileHelp)
      ->type_name("FILE")
      ->excludes(readPw)
      ->check(kNotEmpty);
  sub->add_option("-o,--output", args.output, "the data file to write (- standard output; DIR/ for several radios)")
      ->type_name("FILE.420")
      ->required()
      ->check(kNotEmpty);
  table.push_back({sub, Subcommand::Read});

  sub = AddSubcommand(app, "write", "Writes the data of FILE.420 into the radio on the serial port.",
                      "--com1 PATH, --com2 PATH and --trace FILE may be given too.\n"
                      "With several ports every radio is written at the same time and a table of\n"
                      "the results is printed at the end.\n"
                      "Exit status: 0 written (and verified, with --verify; every radio), 1 a write\n"
                      "failed, was refused or the radio holds other data, 2 usage.");
  // files is a vector because other commands take more than one; expected(1) holds this one to a
  // single file.
  sub->add_option("file", args.files, "the data file")->type_name("FILE.420")->required()->expected(1);
  AddPortOptions(sub, args);
  CLI::Option* pw = sub->add_option("--password", args.password, "give the radio this password")->type_name("TEXT");
  CLI::Option* nopw = sub->add_flag("--no-password", args.noPassword, "give the radio no password");
  // Together with the two exclusions on --password-file this makes the three password choices
  // exclusive in pairs. CLI11 applies an exclusion in both directions, so stating it once per pair
  // is enough.
  pw->excludes(nopw);
  sub->add_option("--password-file", args.passwordFile, kPasswordFileHelp)
      ->type_name("FILE")
      ->excludes(pw)
      ->excludes(nopw)
      ->check(kNotEmpty);
  sub->add_flag("--force", args.force, "write into a radio of another model type");
  sub->add_flag("--verify", args.verify, "read the radio back and list every field that differs");
  table.push_back({sub, Subcommand::Write});

  sub = AddSubcommand(app, "report", "Prints the programming information report of FILE.420 (UTF-8 text).",
                      "Exit status: 0 done, 1 the file or the PDF could not be made, 2 usage.");
  sub->add_option("file", args.files, "the data file")->type_name("FILE.420")->required()->expected(1);
  sub->add_option("--pdf", args.pdf, "write the report pages as a PDF file instead")
      ->type_name("OUT.pdf")
      ->check(kNotEmpty);
  // check tests the value without rewriting it, so "A4" passes and is stored as "A4", not "a4".
  sub->add_option("--paper", args.paper, "the PDF's paper instead of the system's (libpaper)")
      ->type_name("a4|letter")
      ->check(CLI::IsMember({"a4", "letter"}, CLI::ignore_case));
  table.push_back({sub, Subcommand::Report});

  sub = AddSubcommand(app, "diff", "Lists every field in which two data files differ, as the screens show it.",
                      "Exit status: 0 the files hold the same data, 1 they differ, 2 error.");
  sub->add_option("files", args.files, "the two data files")->type_name("A.420 B.420")->required()->expected(2);
  table.push_back({sub, Subcommand::Diff});

  sub =
      AddSubcommand(app, "export", "Writes every field of FILE.420 as the screens show it, as JSON on standard output.",
                    "Exit status: 0 done, 1 the file could not be read, 2 usage.");
  sub->add_option("file", args.files, "the data file")->type_name("FILE.420")->required()->expected(1);
  sub->add_option("-o,--output", args.output, "write the JSON or the plan to this file instead")
      ->type_name("FILE.json")
      ->check(kNotEmpty);
  sub->add_flag("--csv", args.csv, "write the channel plan instead: one row per group of every system in use");
  table.push_back({sub, Subcommand::Export});

  sub = AddSubcommand(app, "import",
                      "Builds a data file from JSON written by export, or fills the groups of "
                      "a data file from a channel plan.",
                      "Exit status: 0 done, 1 the input was refused (nothing is written), 2 usage.");
  CLI::Option* json = sub->add_option("file", args.files, "the JSON file")->type_name("FILE.json")->expected(1);
  CLI::Option* plan = sub->add_option("--csv", args.plan, "a channel plan (CSV) to fill the groups from")
                          ->type_name("PLAN.csv")
                          ->check(kNotEmpty)
                          ->excludes(json);
  sub->add_option("--into", args.into, "the data file the plan goes into")
      ->type_name("FILE.420")
      ->check(kNotEmpty)
      ->needs(plan);
  // needs works in one direction, unlike excludes, so the pair is tied from both ends: a plan
  // requires --into, and --into requires a plan. This half has to follow the add_option of --into,
  // which it looks up by name.
  plan->needs("--into");
  sub->add_option("-o,--output", args.output, "the data file to write (- standard output)")
      ->type_name("FILE.420")
      ->required()
      ->check(kNotEmpty);
  table.push_back({sub, Subcommand::Import});

  sub = AddSubcommand(app, "get", "Prints fields of FILE.420 as the screens show them, one per line.",
                      "PATH is a field's key path in the export, such as \"System 3.Group 1.Receive\".\n"
                      "Exit status: 0 done, 1 the file could not be read or a PATH names no field, 2 usage.");
  // File and field paths share one list, the file first. A negative count means "at least": -2
  // asks for the file and one or more PATHs.
  sub->add_option("file", args.files, "the data file and the fields")
      ->type_name("FILE.420 PATH...")
      ->required()
      ->expected(-2);
  table.push_back({sub, Subcommand::Get});

  sub = AddSubcommand(app, "set", "Changes fields of FILE.420 as typing them into their screens would.",
                      "PATH is a field's key path in the export, such as \"System 3.Group 1.Receive\".\n"
                      "Exit status: 0 done, 1 a value was refused (nothing is written), 2 usage.");
  sub->add_option("file", args.files, "the data file and the changes")
      ->type_name("FILE.420 PATH=VALUE...")
      ->required()
      ->expected(-2);
  // Not required, unlike the -o of read and import: when it is absent output stays empty, which
  // stands for writing over FILE.420.
  sub->add_option("-o,--output", args.output,
                  "write the changed data here instead of over FILE.420 (- standard output)")
      ->type_name("OUT.420")
      ->check(kNotEmpty);
  table.push_back({sub, Subcommand::Set});
  return table;
}

}  // namespace

// The result is relative for "" and ".", and otherwise joined with a slash: "/srv/radio" and
// "rm640.conf" give "/srv/radio/rm640.conf".
std::string WorkDirFile(const std::string& workDir, const std::string& name) {
  if (workDir.empty() || workDir == ".") return name;
  return workDir + "/" + name;
}

bool AccessCodeMatches(const std::string& argument, const std::string& code) {
  // Equal lengths make the indexing below valid for both strings. An empty code matches nothing,
  // not even an empty argument.
  if (argument.size() != code.size() || code.empty()) return false;
  for (size_t i = 0; i < code.size(); ++i)
    if (Upper(argument[i]) != Upper(code[i])) return false;
  return true;
}

// Works in stages: declare the options, let CLI11 parse, turn its exceptions into a message, then
// judge the leftovers. The configured access code is used in that last stage, another reason to
// load the configuration first.
ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& message) {
  CLI::App app("Programming tool for RM-640 series UHF portable radios.", "rm640");
  // Has to come before AddSubcommands, since subcommands copy the formatter at creation.
  app.formatter(std::make_shared<HelpFormatter>());
  // Plain arguments and unknown options are judged below, as they always were.
  app.allow_extras();
  // Without arguments this removes CLI11's own help flag. --help without a command then just sets
  // the bool below and is answered with kUsage, while CallForHelp comes from a subcommand's flag.
  app.set_help_flag();
  bool help = false, version = false;
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  // Kept, like printTo, to ask after the parse whether the option was given: the field alone
  // cannot tell a command-line value from a configured one.
  CLI::Option* printer = app.add_option("--printer", options.printer);
  CLI::Option* printTo = app.add_option("--print-to", options.printTo);
  app.add_option("--com1", options.com1)->check(kNotEmpty);
  app.add_option("--com2", options.com2)->check(kNotEmpty);
  app.add_option("--trace", options.trace)->check(kNotEmpty);
  SubcommandArguments& args = options.command;
  const std::vector<SubcommandTable> subcommands = AddSubcommands(app, args);

  // CallForHelp and CallForVersion derive from ParseError, so their handlers must stand before the
  // general one or help would be reported as an error.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    message = app.help();  // the help of the subcommand given, if any
    return ParseResult::Help;
  } catch (const CLI::CallForVersion& e) {
    message = std::string(e.what()) + "\n";
    return ParseResult::Version;
  } catch (const CLI::ParseError& e) {
    const std::string what = e.what();
    // Applies when no command was recognised. For "rm640 --com1" the text up to the colon is
    // "--com1", giving "rm640: --com1 needs a value" and the usage text.
    if (e.get_name() == "ArgumentMismatch" && app.get_subcommands().empty()) {
      // "--com1: 1 required TEXT missing": say it as the program always has.
      message = "rm640: " + what.substr(0, what.find(':')) + " needs a value\n" + kUsage;
      return ParseResult::Error;
    }
    // Names the command that was being parsed, so a mistake in read points to 'rm640 read --help'
    // and not to the general help.
    std::string where = "rm640";
    for (const CLI::App* sub : app.get_subcommands()) where += " " + sub->get_name();
    message = where + ": " + what + "\nRun '" + where + " --help' for its options.\n";
    return ParseResult::Error;
  }
  if (help) {
    message = kUsage;
    return ParseResult::Help;
  }
  if (version) {
    message = std::string("rm640 ") + RM640_VERSION + "\n";
    return ParseResult::Version;
  }
  for (const SubcommandTable& s : subcommands)
    if (s.app->parsed()) args.which = s.which;
  // One radio is the usual case, and has a field of its own.
  if (args.ports.size() == 1) {
    // From here on ports is either empty or holds at least two devices. Devices named through
    // --ports-from are not counted, as that file is not read here.
    args.port = args.ports.front();
    args.ports.clear();
  }

  std::string command = "rm640";
  for (const CLI::App* sub : app.get_subcommands()) command += " " + sub->get_name();
  const std::string runHelp = "Run '" + command + " --help' for its options.\n";
  // Leftovers are judged in order and the first bad one ends the parse, so message describes a
  // single problem.
  for (const std::string& a : app.remaining()) {
    if (IsLongOption(a)) {
      message = "rm640: unknown option " + a + "\n";
      message += args.which == Subcommand::None ? kUsage : runHelp;
      return ParseResult::Error;
    }
    // Subcommands fall through to the main app, so a word they have no place for can end up in its
    // leftovers. It has to be refused before the tests below, which would take it for an access
    // code.
    if (args.which != Subcommand::None) {
      message = command + ": unexpected argument " + a + "\n" + runHelp;
      return ParseResult::Error;
    }
    // A slip in a command's name must not start the screens with the word taken for an
    // access code (the configured code itself always counts as one).
    const char* meant = AccessCodeMatches(a, options.accessCode) ? nullptr : CloseCommand(a);
    // "rm640 raed" ends here with "did you mean 'read'?", while a word close to no command name
    // goes on as an access code.
    if (meant != nullptr) {
      message = "rm640: unknown command '" + a + "'; did you mean '" + meant + "'?\n" +
                "Run 'rm640 --help' for the commands and options.\n";
      return ParseResult::Error;
    }
    if (options.hasAccessArgument) {
      message = "rm640: unexpected argument '" + a + "': the screens take one ACCESS-CODE at most\n" +
                "Run 'rm640 --help' for the commands and options.\n";
      return ParseResult::Error;
    }
    // Stored as typed, whether or not it matches the configured code; a wrong code is not a parse
    // error.
    options.hasAccessArgument = true;
    options.accessArgument = a;
  }
  // A printer named on the command line wins over a print_to file of rm640.conf.
  if (printer->count() > 0 && printTo->count() == 0) options.printTo.clear();
  // With print_to = jobs.txt configured, --printer LP1 arrives here with printTo empty; if
  // --print-to is given too, its file stays.
  return ParseResult::Run;
}

// Goes line by line and writes straight into options. A bad line adds a warning and is skipped
// without undoing earlier ones, a key that is absent keeps its default, and of a repeated key the
// last value stays.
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
    // Counted before blank and comment lines are skipped, so the number in a warning is the one an
    // editor shows.
    ++number;
    // A # starts a comment anywhere in the line and there is no quoting: "printer = lab#2" sets
    // "lab".
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    // The first = separates, so a value may contain others: "print_to = a=b" gives "a=b".
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      warnings += path + ":" + std::to_string(number) + ": expected key = value\n";
      continue;
    }
    std::string key = Trim(line.substr(0, eq));
    std::string val = Trim(line.substr(eq + 1));
    // Keys are compared exactly, case included. An empty value is stored too: "access_code ="
    // leaves a code that AccessCodeMatches never accepts.
    if (key == "com1")
      options.com1 = val;
    else if (key == "com2")
      options.com2 = val;
    else if (key == "printer")
      options.printer = val;
    else if (key == "print_to")
      options.printTo = val;
    else if (key == "access_code")
      options.accessCode = val;
    else
      warnings += path + ":" + std::to_string(number) + ": unknown key " + key + "\n";
  }
}

}  // namespace rm
