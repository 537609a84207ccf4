// The subcommands that work on files, through the real binary.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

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
  std::vector<uint8_t> longer = RichDataFile();
  longer.push_back(0);
  WriteBytes(dir.File("long.420"), longer);
  ASSERT_EQ(mkfifo(dir.File("fifo.420").c_str(), 0644), 0);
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
    EXPECT_FALSE(std::filesystem::exists(dir.File("out")));
  }
}

TEST(FileCommands, OutputsReplaceOnlyRegularFilesAndDashIsStandardOutput) {
  TempDir dir;
  const std::vector<uint8_t> rich = RichDataFile();
  WriteBytes(dir.File("good.420"), rich);
  ASSERT_EQ(RunProgram(dir.path(), {"export", "good.420", "-o", "a.json"}).status, 0);
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink(dir.File("fifo"), dir.File("to-fifo"));
  for (const char* node : {"fifo", "to-fifo"}) {
    for (std::vector<std::string> args : {std::vector<std::string>{"import", "a.json", "-o", node},
                                          std::vector<std::string>{"export", "good.420", "-o", node},
                                          std::vector<std::string>{"report", "good.420", "--pdf", node},
                                          std::vector<std::string>{"read", "--port", "none", "-o", node}}) {
      SCOPED_TRACE(args[0] + " -o " + node);
      ProgramRun r = RunProgram(dir.path(), args);
      ExpectOneLineError(r, 1);
      EXPECT_NE(r.err.find(std::string(node) + ": not a regular file: not written"), std::string::npos) << r.err;
      struct stat st;
      ASSERT_EQ(stat(dir.File("fifo").c_str(), &st), 0);
      EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
    }
  }
  ProgramRun r = RunProgram(dir.path(), {"import", "a.json", "-o", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::vector<uint8_t>(r.out.begin(), r.out.end()), rich);
  EXPECT_FALSE(std::filesystem::exists(dir.File("-")));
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

TEST(FileCommands, ReportIsTheTextThePrinterGets) {
  TempDir dir;
  WriteBytes(dir.File("A.420"), RichDataFile());
  ProgramRun r = RunProgram(dir.path(), {"report", "A.420"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("DISPATCH"), std::string::npos);
  EXPECT_NE(r.out.find("472.50000"), std::string::npos);
  EXPECT_EQ(r.out.find('\r'), std::string::npos);  // plain line feeds, as a file or a pipe wants
  EXPECT_NE(r.out.find('\f'), std::string::npos);  // the pages stay pages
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
