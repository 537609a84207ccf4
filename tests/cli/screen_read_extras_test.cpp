// What a read from the screens does beyond the original: the backup before anything can
// change, and the serial trace.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "cli/run_program.h"
#include "files/data_file.h"
#include "link/line_trace.h"
#include "link/rig.h"
#include "sim/radio_sim.h"
#include "support/harness.h"

namespace rm::test {
namespace {

namespace fs = std::filesystem;

// Runs the screens in this process against a simulated radio, with a known pattern in its memory
// to compare with what was read.
struct ScreenRead : ::testing::Test {
  Harness h;
  sim::RadioSim radio;
  TempDir data;
  void SetUp() override {
    FillPattern(radio, 0x21);
    h.serial.Attach(&radio);
    h.StartAtMainScreen();
    // Points the program's data path at the temporary directory, which is where Backups() looks.
    std::snprintf(h.program().DataPath, sizeof h.program().DataPath, "%s", data.path().c_str());
  }
  // Starts a read by keys alone. It returns with the done box still open, so tests can look at its
  // text.
  void Read() {
    h.AltTap();
    for (int i = 0; i < 3; ++i) h.Right();
    h.Type("r");
    h.Enter();  // Ok
  }
  std::vector<std::string> Backups() {
    std::vector<std::string> names;
    // A directory_iterator on a missing folder would throw, and a folder that was never made
    // simply means no backups.
    if (fs::exists(data.File("backups")))
      for (const auto& e : fs::directory_iterator(data.File("backups"))) names.push_back(e.path().string());
    return names;
  }
};

TEST_F(ScreenRead, TheDataReadAreBackedUpAndTheDoneBoxSaysWhere) {
  Read();
  EXPECT_TRUE(h.Shows("Done reading the radio data."));
  EXPECT_TRUE(h.Shows("Backup saved as"));
  const std::vector<std::string> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  const std::vector<uint8_t> file = ReadBytes(backups[0]);
  // std::equal below gets no end for the file's range, so a short file has to stop the test here.
  ASSERT_EQ(file.size(), kDataFileSize);
  EXPECT_TRUE(std::equal(radio.memory.begin(), radio.memory.end(), file.begin() + kFileHeaderSize));
  EXPECT_TRUE(h.Shows(fs::path(backups[0]).filename().string()));
}

TEST_F(ScreenRead, AFailedBackupIsShownAndTheReadStillCompletes) {
  h.disk.readOnlyDir = data.File("backups");
  Read();
  EXPECT_TRUE(h.Shows("Done reading the radio data."));
  EXPECT_TRUE(h.Shows("Backup NOT saved:"));
  EXPECT_TRUE(h.Shows("Read-only file system"));
  // The failed backup must not cost the user the data: the program's image still equals the
  // radio's memory.
  EXPECT_EQ(h.program().model.image, radio.memory);
  EXPECT_TRUE(Backups().empty());
}

TEST_F(ScreenRead, TheTraceHasALinePerFrameInOrder) {
  LineTrace trace;
  ASSERT_TRUE(trace.Open(data.File("trace.txt")));
  h.program().link.SetObserver(&trace);
  Read();
  EXPECT_TRUE(h.Shows("Done reading the radio data."));
  h.Enter();  // the exchange ends, and with it the last frame
  // The link holds a pointer to trace, which is destroyed before the fixture's harness, so it is
  // taken away here.
  h.program().link.SetObserver(nullptr);
  std::istringstream lines(ReadWhole(data.File("trace.txt")));
  std::string line;
  std::vector<std::string> frames;
  while (std::getline(lines, line))
    if (line[0] != '#') frames.push_back(line.substr(18));  // past the time
  // Four identity frames, then 36 blocks of four frames each, 148 in all. The blocks are 128 bytes
  // long, so the last starts at EC00 + 35 * 80 hex = FD80.
  ASSERT_EQ(frames.size(), 4u + 36 * 4);
  EXPECT_EQ(frames[0], "identity   PC>radio    1 byte   02");
  EXPECT_EQ(frames[4], "read EC00  PC>radio    4 bytes  52 EC 00 80");
  // The reply is 4 leading bytes and 128 of data, 132 in all; the cut at 38 characters leaves out
  // the rest of the bytes.
  EXPECT_EQ(frames[5].substr(0, 38), "read EC00  radio>PC  132 bytes  57 EC ");
  EXPECT_EQ(frames.back(), "read FD80  radio>PC    1 byte   06");
}

TEST(ScreenTrace, AnUnwritableTraceIsSaidPlainlyBeforeTheScreens) {
  TempDir dir;
  // Uses the real binary, since the message must appear on standard error before any screen is
  // drawn. The parent directory does not exist, so the open fails.
  ProgramRun r = RunProgram(dir.path(), {"--trace", dir.File("no/such/dir/trace.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "rm640: " + dir.File("no/such/dir/trace.txt") +
                       ": the trace cannot be written: No such file or directory\n");
}

}  // namespace
}  // namespace rm::test
