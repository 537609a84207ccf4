// The subcommands that work on files, through the real binary.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "cli/data_images.h"
#include "cli/run_program.h"
#include "config/options.h"
#include "support/harness.h"
#include "support/pdf_text.h"

namespace rm::test {
namespace {

// A single line on standard error, and no other output.
void ExpectOneLineError(const ProgramRun& r, int status) {
  EXPECT_EQ(r.status, status);
  EXPECT_EQ(r.out, "");
  // Needed before the next check: for an empty string find gives npos and size() - 1 wraps to the
  // same value, so the two would compare equal.
  ASSERT_FALSE(r.err.empty());
  // The first line feed has to be the last character, which rules out both a second line and a
  // missing line end.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(FileCommands, ExportImportRoundTripAndDiffThroughTheProgram) {
  TempDir dir;
  const std::vector<uint8_t> rich = RichDataFile();
  WriteBytes(dir.File("A.420"), rich);

  ProgramRun r = RunProgram(dir.path(), {"export", "A.420", "-o", "a.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = RunProgram(dir.path(), {"import", "a.json", "-o", "B.420"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.File("B.420")), rich);
  // Without -o the JSON goes to standard output and has to match the file written above.
  r = RunProgram(dir.path(), {"export", "A.420"});  // to standard output
  EXPECT_EQ(r.out, ReadWhole(dir.File("a.json")));

  r = RunProgram(dir.path(), {"diff", "A.420", "B.420"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");

  std::string json = ReadWhole(dir.File("a.json"));
  const std::string dwell = "\"Dwell Time\": 3";
  // Guards the replace below, which would throw if the text were not found.
  ASSERT_NE(json.find(dwell), std::string::npos);
  json.replace(json.find(dwell), dwell.size(), "\"Dwell Time\": 7");
  std::ofstream(dir.File("c.json")) << json;
  ASSERT_EQ(RunProgram(dir.path(), {"import", "c.json", "-o", "C.420"}).status, 0);
  r = RunProgram(dir.path(), {"diff", "A.420", "C.420"});
  // Status 1 means that the files differ, not that the run failed; errors of diff have status 2.
  EXPECT_EQ(r.status, 1);
  // The number is shown in its three-column field, so 3 appears as "  3". One changed value in the
  // JSON gives exactly one line.
  EXPECT_EQ(r.out, "Dwell Time: \"  3\" -> \"  7\"\n");
}

TEST(FileCommands, BadInputGivesOneLineAStatusAndNoOutputFile) {
  TempDir dir;
  WriteBytes(dir.File("short.420"), std::vector<uint8_t>(100, 0xFF));
  WriteBytes(dir.File("good.420"), RichDataFile());
  // Valid JSON with a wrong header, so it gets past the parser and is refused by the check of the
  // fields; junk.json below already fails as JSON.
  std::ofstream(dir.File("bad.json")) << "{\"format\": \"rm640 data file\", \"version\": 2, \"header\": 5}";
  std::ofstream(dir.File("junk.json")) << "\x01\x02 not json";
  // One byte too many. Reading just the expected 4614 bytes would miss it, so the length has to be
  // checked as well.
  std::vector<uint8_t> longer = RichDataFile();
  longer.push_back(0);
  WriteBytes(dir.File("long.420"), longer);
  // With no writer on the FIFO, a plain open for reading would hang the run instead of failing it.
  ASSERT_EQ(mkfifo(dir.File("fifo.420").c_str(), 0644), 0);
  struct Case {
    std::vector<std::string> args;
    // For the same missing or short file, diff gives 2 where the other commands give 1, since its
    // 1 is taken by "they differ".
    int status;
    const char* says;
  } cases[] = {
      {{"export", "missing.420", "-o", "out"}, 1, "missing.420: No such file or directory"},
      {{"export", "short.420", "-o", "out"}, 1, "short.420: not a data file (100 bytes, 4614 expected)"},
      {{"export", ".", "-o", "out"}, 1, ".: Is a directory"},
      {{"report", "short.420"}, 1, "short.420: not a data file"},
      {{"diff", "good.420", "missing.420"}, 2, "missing.420: No such file or directory"},
      {{"diff", "short.420", "good.420"}, 2, "short.420: not a data file"},
      {{"import", "missing.json", "-o", "out"}, 1, "missing.json: No such file or directory"},
      {{"import", "junk.json", "-o", "out"}, 1, "junk.json: not valid JSON"},
      {{"import", "bad.json", "-o", "out"}, 1, "bad.json: header: expected 6 bytes as hex"},
      {{"import", "good.420", "-o", "out"}, 1, "good.420: not valid JSON"},
      {{"export", "good.420", "-o", "no/such/dir/out"}, 1, "no/such/dir/out: not written: No such file or directory"},
      {{"export", "long.420", "-o", "out"}, 1, "long.420: not a data file (more than 4614 bytes, 4614 expected)"},
      {{"report", "long.420"}, 1, "long.420: not a data file (more than 4614 bytes"},
      {{"diff", "good.420", "long.420"}, 2, "long.420: not a data file (more than 4614 bytes"},
      {{"write", "long.420", "--port", "out"}, 1, "long.420: not a data file (more than 4614 bytes"},
      {{"export", "fifo.420", "-o", "out"}, 1, "fifo.420: not a regular file"},
      {{"import", "fifo.420", "-o", "out"}, 1, "fifo.420: not a regular file"},
      {{"report", "/dev/null"}, 1, "/dev/null: not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ProgramRun r = RunProgram(dir.path(), c.args);
    ExpectOneLineError(r, c.status);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // In the write case "out" is the port, so this also shows that the refused data file did not
    // cause a file of that name to be made.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out")));
  }
}

TEST(FileCommands, OutputsReplaceOnlyRegularFilesAndDashIsStandardOutput) {
  TempDir dir;
  const std::vector<uint8_t> rich = RichDataFile();
  WriteBytes(dir.File("good.420"), rich);
  ASSERT_EQ(RunProgram(dir.path(), {"export", "good.420", "-o", "a.json"}).status, 0);
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
  // A link to the FIFO, to show that the check looks at what a link points to and not just at the
  // name given.
  std::filesystem::create_symlink(dir.File("fifo"), dir.File("to-fifo"));
  for (const char* node : {"fifo", "to-fifo"}) {
    // One run for each command that writes a file. The read case names a port that this directory
    // does not hold, yet its one line has to be about the output, so the output is checked before
    // the port.
    for (std::vector<std::string> args : {std::vector<std::string>{"import", "a.json", "-o", node},
                                          std::vector<std::string>{"export", "good.420", "-o", node},
                                          std::vector<std::string>{"report", "good.420", "--pdf", node},
                                          std::vector<std::string>{"read", "--port", "none", "-o", node}}) {
      SCOPED_TRACE(args[0] + " -o " + node);
      ProgramRun r = RunProgram(dir.path(), args);
      ExpectOneLineError(r, 1);
      EXPECT_NE(r.err.find(std::string(node) + ": not a regular file: not written"), std::string::npos) << r.err;
      struct stat st;
      // stat on the FIFO's own name, also in the round through the link: a file renamed over it
      // would show up here as a regular file.
      ASSERT_EQ(stat(dir.File("fifo").c_str(), &st), 0);
      EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
    }
  }
  ProgramRun r = RunProgram(dir.path(), {"import", "a.json", "-o", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The data file is binary, so it is compared byte for byte; a status line or line end mixed into
  // standard output would break it.
  EXPECT_EQ(std::vector<uint8_t>(r.out.begin(), r.out.end()), rich);
  EXPECT_FALSE(std::filesystem::exists(dir.File("-")));
}

TEST(FileCommands, UsageErrorsAndHelp) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int status;
    // Help asked for goes to standard output with status 0; a wrong call puts its text on standard
    // error with status 2.
    const char* stream;  // "out" or "err"
    // A part of the text that has to appear, so the rest of the wording can change without
    // touching the test.
    const char* says;
  } cases[] = {
      {{"--help"}, 0, "out", "  diff             every field in which two data files differ"},
      {{"diff", "--help"}, 0, "out", "Exit status: 0 the files hold the same data, 1 they differ, 2 error."},
      {{"read", "--help"}, 0, "out", "-o,--output"},
      {{"write", "--help"}, 0, "out", "--no-password"},
      {{"diff", "a.420"}, 2, "err", "rm640 diff: "},
      {{"read"}, 2, "err", "rm640 read: --output is required"},
      {{"export", "a.420", "b.420"}, 2, "err", "rm640 export: "},
      {{"export", "a.420", "--bogus"}, 2, "err", "rm640: unknown option --bogus"},
      {{"write", "a.420", "--password", "X", "--no-password"}, 2, "err", "excludes"},
      {{"--com1"}, 2, "err", "rm640: --com1 needs a value\nUsage: rm640"},
      {{"export", "a.420", "-o", ""}, 2, "err", "must not be empty"},
      {{"import", "a.json", "-o", ""}, 2, "err", "must not be empty"},
      {{"read", "-o", "x.420", "--port", ""}, 2, "err", "must not be empty"},
      {{"write", "a.420", "--port", ""}, 2, "err", "must not be empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    ProgramRun r = RunProgram(dir.path(), c.args);
    EXPECT_EQ(r.status, c.status);
    const std::string& text = std::string(c.stream) == "out" ? r.out : r.err;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
}

TEST(CommandLine, TyposAndExtraArgumentsAreUsageErrors) {
  TempDir dir;
  struct Case {
    // The slips are swapped letters, a capital and a missing letter. A first argument unlike any
    // command is not called an unknown command; there the error is about the extra argument after
    // it.
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"reprot", "x.420"}, "rm640: unknown command 'reprot'; did you mean 'report'?\n"},
      {{"wirte"}, "did you mean 'write'?"},
      {{"Export"}, "did you mean 'export'?"},
      {{"dif", "a.420", "b.420"}, "did you mean 'diff'?"},
      {{"9KXRTLBZ", "x.420"}, "rm640: unexpected argument 'x.420'"},
      {{"report", "a.420", "--bogus"}, "rm640: unknown option --bogus\nRun 'rm640 report --help' for its options.\n"},
      {{"diff", "a.420"}, "Run 'rm640 diff --help' for its options.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    ProgramRun r = RunProgram(dir.path(), c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // The configured access code is never taken for a slip, even when it looks like one.
  for (const char* code : {"reports", "9KXRTLBZ"}) {
    SCOPED_TRACE(code);
    Options options;
    options.accessCode = code;
    std::string message;
    // The word typed is the same in both rounds and just the configured code changes. When the
    // code is "reports" too, the program runs; with the other code, "reports" is so close to
    // "report" that it is refused as a slip.
    const char* argv[] = {"rm640", "reports"};
    EXPECT_EQ(ParseCommandLine(2, argv, options, message),
              std::string(code) == "reports" ? ParseResult::Run : ParseResult::Error);
  }
}

TEST(CommandLine, VersionAfterAnyCommandAndHelpInPlainWords) {
  TempDir dir;
  const std::string version = std::string("rm640 ") + RM640_VERSION + "\n";
  // The commands are given without the arguments they need, such as the output file of read, so
  // --version and --help have to be answered before those are checked.
  for (const char* command : {"read", "write", "report", "diff", "export", "import"}) {
    SCOPED_TRACE(command);
    ProgramRun r = RunProgram(dir.path(), {command, "--version"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, version);
    r = RunProgram(dir.path(), {command, "--help"});
    EXPECT_EQ(r.status, 0);
    // Raw markings of a generated help text, which have to be turned into plain words before a
    // user sees them.
    for (const char* raw : {"Excludes", "REQUIRED", "(2x)", " x 2", "Positionals"})
      EXPECT_EQ(r.out.find(raw), std::string::npos) << raw << " in\n" << r.out;
  }
  EXPECT_NE(RunProgram(dir.path(), {"diff", "--help"}).out.find("Usage: rm640 diff [OPTIONS] A.420 B.420\n"),
            std::string::npos);
  EXPECT_NE(RunProgram(dir.path(), {"read", "--help"}).out.find("Usage: rm640 read -o FILE.420 [OPTIONS]\n"),
            std::string::npos);
#ifdef RM640_RADIOSIM
  // The macro is both the switch and the path of the simulator, so this part is compiled just
  // where the build provides one.
  ProgramRun sim = RunProgram(dir.path(), {"--version"}, RM640_RADIOSIM);
  EXPECT_EQ(sim.status, 0) << sim.err;
  EXPECT_EQ(sim.out, std::string("rm640-radiosim ") + RM640_VERSION + "\n");
#endif
}

TEST(FileCommands, ReportIsTheTextThePrinterGets) {
  TempDir dir;
  WriteBytes(dir.File("A.420"), RichDataFile());
  ProgramRun r = RunProgram(dir.path(), {"report", "A.420"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("DISPATCH"), std::string::npos);
  EXPECT_NE(r.out.find("472.50000"), std::string::npos);
  EXPECT_EQ(r.out.find('\r'), std::string::npos);  // plain line feeds, as a file or a pipe wants
  EXPECT_NE(r.out.find('\f'), std::string::npos);  // the pages stay pages
  EXPECT_NE(r.out.find("File Name        : A.420"), std::string::npos);

  // The file named is the one loaded, without its directory, as after a Load on the screens.
  std::filesystem::create_directory(dir.File("sub"));
  WriteBytes(dir.File("sub/crafted.420"), RichDataFile());
  r = RunProgram(dir.path(), {"report", "sub/crafted.420"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("File Name        : crafted.420\n"), std::string::npos) << r.out.substr(0, 400);
}

// The files in dir besides the given ones: what a failed write may have left behind.
std::vector<std::string> OtherFiles(const std::string& dir, const std::vector<std::string>& known) {
  // Directory order is not fixed, so a list of several names could come in any order; the callers
  // here compare it with an empty one. Hidden names are listed too, which is why RunPrepared has
  // to remove its .stdout and .stderr first.
  std::vector<std::string> others;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
  }
  return others;
}

// Runs the program as RunProgram does, after setUp has run in the child; setUp returns
// false when what it needs is not there (the run then ends with status 99).
ProgramRun RunPrepared(const std::string& dir, std::vector<std::string> args, const std::function<bool()>& setUp) {
  const std::string outPath = dir + "/.stdout", errPath = dir + "/.stderr";
  args.insert(args.begin(), RM640_BINARY);
  // The pointers lead into the strings of args, so args must not change from here until execv has
  // used them. The null pointer ends the list, as execv requires.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // Runs before the output files are opened and before execv, so limits, ignored signals and
    // mounts set here carry over to the program. The statuses 99, 98 and 97 tell which step
    // failed. _exit is used because exit would flush the buffers copied from the parent and run
    // its exit handlers a second time.
    if (!setUp()) _exit(99);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(dir.c_str()) != 0) _exit(98);
    execv(RM640_BINARY, argv.data());
    _exit(97);
  }
  ProgramRun run;
  int status = 0;
  // A signal can interrupt waitpid, so it is called again until it returns the child.
  while (waitpid(pid, &status, 0) < 0) {
  }
  // After a death by signal there is no exit status, and run.status keeps the value that
  // ProgramRun starts with.
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = ReadWhole(outPath);
  run.err = ReadWhole(errPath);
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return run;
}

TEST(FileCommands, ReportAsPdfHoldsTheReportsOwnPagesAndTitle) {
  const std::pair<const char*, std::vector<uint8_t>> images[] = {{"New", NewDataFile(kVariantF1)},
                                                                 {"rich", RichDataFile()}};
  for (const auto& [name, image] : images) {
    SCOPED_TRACE(name);
    TempDir dir;
    WriteBytes(dir.File("A.420"), image);
    // The plain report is the reference for the PDF: its pages, their text and their number are
    // taken from this output.
    ProgramRun text = RunProgram(dir.path(), {"report", "A.420"});
    ProgramRun r = RunProgram(dir.path(), {"report", "A.420", "--pdf", "A.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const PdfInfo info = ReadPdfInfo(dir.File("A.pdf"));
    // Each page of the text ends in a form feed, the last one included, so the number of form
    // feeds is the number of pages.
    EXPECT_EQ(info.pages, std::count(text.out.begin(), text.out.end(), '\f'));
    EXPECT_EQ(info.title, "RM-640 programming information - A.420");
    // Each page reads back as that page of the report, blanks and all.
    EXPECT_EQ(ReadPdfPages(dir.File("A.pdf")), TextPages(text.out));
    // Nothing but the input and the PDF may be left, so a working file made on the way has to be
    // gone by now.
    EXPECT_EQ(OtherFiles(dir.path(), {"A.420", "A.pdf"}), std::vector<std::string>{});
  }
}

TEST(FileCommands, ReportPdfPaperComesFromTheSystemUnlessChosen) {
  struct Case {
    const char* papersize;  // PAPERSIZE, which libpaper reads before /etc/papersize
    std::vector<std::string> option;
    // Sizes are in points, 72 to the inch. Letter is 8.5 by 11 inches, so 612 by 792. A4 is 210 by
    // 297 mm, about 595.3 by 841.9, which is why the checks below allow a difference of 1.
    double width, height;
  };
  const Case cases[] = {
      {"a4", {}, 595, 842},
      {"letter", {}, 612, 792},
      {"letter", {"--paper", "a4"}, 595, 842},
      {"a4", {"--paper", "letter"}, 612, 792},
      {"a4", {"--paper", "Letter"}, 612, 792},
  };
  TempDir dir;
  WriteBytes(dir.File("A.420"), RichDataFile());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.papersize) + (c.option.empty() ? "" : " " + c.option[1]));
    // Set in the test's own environment, for the program to inherit. It is removed after the loop,
    // so that the legal run and later tests do not depend on it.
    setenv("PAPERSIZE", c.papersize, 1);
    std::vector<std::string> args = {"report", "A.420", "--pdf", "A.pdf"};
    args.insert(args.end(), c.option.begin(), c.option.end());
    ProgramRun r = RunProgram(dir.path(), args);
    ASSERT_EQ(r.status, 0) << r.err;
    const PdfInfo info = ReadPdfInfo(dir.File("A.pdf"));
    EXPECT_NEAR(info.width, c.width, 1);
    EXPECT_NEAR(info.height, c.height, 1);
    // All of every page is on the sheet, clear of its edges.
    const std::vector<PdfWord> words = ReadPdfWords(dir.File("A.pdf"));
    // Without words the loop below would check nothing and pass.
    ASSERT_FALSE(words.empty());
    for (const PdfWord& w : words) {
      // 18 points are a quarter of an inch, the margin asked for on all four sides.
      ASSERT_GE(w.xMin, 18) << w.text;
      ASSERT_GE(w.yMin, 18) << w.text;
      ASSERT_LE(w.xMax, info.width - 18) << w.text;
      ASSERT_LE(w.yMax, info.height - 18) << w.text;
    }
  }
  unsetenv("PAPERSIZE");
  // An unknown paper is a wrong call, status 2, and has to be refused before the PDF is created.
  ProgramRun r = RunProgram(dir.path(), {"report", "A.420", "--pdf", "B.pdf", "--paper", "legal"});
  EXPECT_EQ(r.status, 2) << "only a4 and letter";
  EXPECT_FALSE(std::filesystem::exists(dir.File("B.pdf")));
}

TEST(FileCommands, ReportPdfFailuresSayWhyInOneLineAndLeaveNoFile) {
  TempDir dir;
  WriteBytes(dir.File("A.420"), RichDataFile());
  // The first path fails because its directory is missing, the second because A.420 is a regular
  // file and cannot be a directory.
  for (const char* path : {"no/such/dir/B.pdf", "A.420/B.pdf"}) {
    SCOPED_TRACE(path);
    ExpectOneLineError(RunProgram(dir.path(), {"report", "A.420", "--pdf", path}), 1);
  }

  // A disk that fills up while the PDF is written: the file size limit makes write()
  // fail as a full disk does (the signal it would raise is ignored).
  ProgramRun r = RunPrepared(dir.path(), {"report", "A.420", "--pdf", "B.pdf"}, [] {
    // An ignored signal stays ignored through execv, and so does the limit set below. A write past
    // 4096 bytes then returns an error that the program can report, where SIGXFSZ would have
    // killed it. The limit also holds for the captured output files, where the one line expected
    // fits easily.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  });
  ExpectOneLineError(r, 1);
  EXPECT_NE(r.err.find("B.pdf"), std::string::npos) << r.err;

  // No font: the fonts hidden under an empty directory in a mount namespace of the
  // program's own.
  const std::string empty = dir.File("nofonts");
  std::filesystem::create_directory(empty);
  r = RunPrepared(dir.path(), {"report", "A.420", "--pdf", "B.pdf"}, [&empty] {
    // Making a mount namespace takes privileges. Root can do it directly; another user first needs
    // a user namespace, in which the process has the rights to mount.
    if (unshare(geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // The mounts are made private first, so that covering the font directory stays within this
    // namespace and does not reach the rest of the system.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(empty.c_str(), "/usr/share/fonts", nullptr, MS_BIND, nullptr) == 0;
  });
  // 99 is the status RunPrepared gives when setUp returns false. Some systems do not allow these
  // namespaces, and there the case is passed over without failing the test.
  if (r.status == 99) {
    std::printf("no mount namespace here: the missing font is not tried\n");
  } else {
    ExpectOneLineError(r, 1);
    EXPECT_NE(r.err.find("DejaVu Sans Mono"), std::string::npos) << r.err;
  }
  // Covers the failed runs above together: no B.pdf, not even a partial one, and no working file.
  EXPECT_EQ(OtherFiles(dir.path(), {"A.420", "nofonts"}), std::vector<std::string>{});
}

TEST(FileCommands, ReportPdfIsDrawnWithoutStandardDescriptors) {
  // As from a job started with none: the descriptors made for the drawing program then
  // take the numbers it is handed its own on.
  TempDir dir;
  WriteBytes(dir.File("A.420"), RichDataFile());
  // Taken from an ordinary run, since the child below has no standard output from which the text
  // could be read.
  const ProgramRun text = RunProgram(dir.path(), {"report", "A.420"});
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(98);
    // A new descriptor gets the lowest free number, so with these closed the first ones the
    // program opens become 0, 1 and 2. Passing them on by dup2 then needs care: a source may
    // itself be one of the targets, and be overwritten before it has been copied.
    for (int fd = 0; fd <= 2; ++fd) close(fd);
    execl(RM640_BINARY, RM640_BINARY, "report", "A.420", "--pdf", "A.pdf", static_cast<char*>(nullptr));
    _exit(97);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const PageLines pages = ReadPdfPages(dir.File("A.pdf"));
  // The page count comes first, so that a PDF cut short fails here before its last page is
  // compared.
  ASSERT_EQ(pages.size(), static_cast<size_t>(std::count(text.out.begin(), text.out.end(), '\f')));
  // The last page is the part that would be missing if the data stopped early on its way to the
  // drawing program.
  EXPECT_EQ(pages.back(), TextPages(text.out).back());
}

}  // namespace
}  // namespace rm::test
