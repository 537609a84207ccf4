// The subcommands that work on files, through the real binary.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app/options.h"
#include "cli/data_images.h"
#include "cli/run_program.h"
#include "support/harness.h"

namespace rm::test {
namespace {

// A single line on standard error, and no other output.
void ExpectOneLineError(const ProgramRun& r, int status) {
  EXPECT_EQ(r.status, status);
  EXPECT_EQ(r.out, "");
  ASSERT_FALSE(r.err.empty());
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
  r = RunProgram(dir.path(), {"export", "A.420"});  // to standard output
  EXPECT_EQ(r.out, ReadWhole(dir.File("a.json")));

  r = RunProgram(dir.path(), {"diff", "A.420", "B.420"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");

  std::string json = ReadWhole(dir.File("a.json"));
  const std::string dwell = "\"Dwell Time\": 3";
  ASSERT_NE(json.find(dwell), std::string::npos);
  json.replace(json.find(dwell), dwell.size(), "\"Dwell Time\": 7");
  std::ofstream(dir.File("c.json")) << json;
  ASSERT_EQ(RunProgram(dir.path(), {"import", "c.json", "-o", "C.420"}).status, 0);
  r = RunProgram(dir.path(), {"diff", "A.420", "C.420"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Dwell Time: \"  3\" -> \"  7\"\n");
}

TEST(FileCommands, BadInputGivesOneLineAStatusAndNoOutputFile) {
  TempDir dir;
  WriteBytes(dir.File("short.420"), std::vector<uint8_t>(100, 0xFF));
  WriteBytes(dir.File("good.420"), RichDataFile());
  std::ofstream(dir.File("bad.json")) << "{\"format\": \"rm640 data file\", \"version\": 1, \"header\": 5}";
  std::ofstream(dir.File("junk.json")) << "\x01\x02 not json";
  struct Case {
    std::vector<std::string> args;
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ProgramRun r = RunProgram(dir.path(), c.args);
    ExpectOneLineError(r, c.status);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out")));
  }
}

TEST(FileCommands, UsageErrorsAndHelp) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* stream;  // "out" or "err"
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
    const char* argv[] = {"rm640", "reports"};
    EXPECT_EQ(ParseCommandLine(2, argv, options, message),
              std::string(code) == "reports" ? ParseResult::Run : ParseResult::Error);
  }
}

TEST(CommandLine, VersionAfterAnyCommandAndHelpInPlainWords) {
  TempDir dir;
  const std::string version = std::string("rm640 ") + RM640_VERSION + "\n";
  for (const char* command : {"read", "write", "report", "diff", "export", "import"}) {
    SCOPED_TRACE(command);
    ProgramRun r = RunProgram(dir.path(), {command, "--version"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, version);
    r = RunProgram(dir.path(), {command, "--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* raw : {"Excludes", "REQUIRED", "(2x)", " x 2", "Positionals"})
      EXPECT_EQ(r.out.find(raw), std::string::npos) << raw << " in\n" << r.out;
  }
  EXPECT_NE(RunProgram(dir.path(), {"diff", "--help"}).out.find("Usage: rm640 diff [OPTIONS] A.420 B.420\n"),
            std::string::npos);
  EXPECT_NE(RunProgram(dir.path(), {"read", "--help"}).out.find("Usage: rm640 read -o FILE.420 [OPTIONS]\n"),
            std::string::npos);
#ifdef RM640_RADIOSIM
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

TEST(FileCommands, ReportAsPdfHasOnePagePerReportPage) {
  TempDir dir;
  WriteBytes(dir.File("A.420"), RichDataFile());
  ProgramRun text = RunProgram(dir.path(), {"report", "A.420"});
  ProgramRun r = RunProgram(dir.path(), {"report", "A.420", "--pdf", "A.pdf"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string pdf = ReadWhole(dir.File("A.pdf"));
  ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
  size_t pages = 0;
  for (size_t at = pdf.find("/Type/Page"); at != std::string::npos; at = pdf.find("/Type/Page", at + 1))
    if (pdf.compare(at, 11, "/Type/Pages") != 0) ++pages;
  EXPECT_EQ(pages, static_cast<size_t>(std::count(text.out.begin(), text.out.end(), '\f')));

  r = RunProgram(dir.path(), {"report", "A.420", "--pdf", "no/such/dir/B.pdf"});
  ExpectOneLineError(r, 1);
}

}  // namespace
}  // namespace rm::test
