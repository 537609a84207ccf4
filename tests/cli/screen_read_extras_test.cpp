// What a read from the screens does beyond the original: the backup before anything can
// change, and the serial trace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "cli/run_program.h"
#include "datafile/data_file.h"
#include "link/rig.h"
#include "protocol/line_trace.h"
#include "sim/radio_sim.h"
#include "support/harness.h"
#include "support/radiosim_process.h"

namespace rm::test {
namespace {

namespace fs = std::filesystem;

// Reads a simulated radio and checks what is left beside the data: the backup file, the trace, and
// the messages about either failing. The fixture joins a Harness to a RadioSim holding a known
// pattern and points DataPath at a temporary directory. Its tests first arrange a refusing disk or
// a trace observer, then press the keys of a read, then look at the screen and the files. The
// tests without the fixture start the real program or drive a Rig directly, with trace targets
// that cannot be opened, fill up or refuse writes.
struct ScreenRead : ::testing::Test {
  Harness h;
  sim::RadioSim radio;
  TempDir data;
  void SetUp() override {
    FillPattern(radio, 0x21);
    h.serial.Attach(&radio);
    h.StartAtMainScreen();
    std::snprintf(h.program().DataPath, sizeof h.program().DataPath, "%s", data.path().c_str());
  }
  // Leaves the box with the result on the screen; a test that needs the exchange to be over must
  // close it with one more Enter.
  void Read() {
    h.AltTap();
    for (int i = 0; i < 3; ++i) h.Right();
    h.Type("r");
    h.Enter();  // Ok
  }
  std::vector<std::string> Backups() {
    std::vector<std::string> names;
    // directory_iterator throws on a missing directory, so a folder that was never made has to
    // give an empty list here.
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
  ASSERT_EQ(file.size(), kDataFileSize);
  // The file is a header followed by the radio's memory. The size check above keeps this
  // comparison inside the file.
  EXPECT_TRUE(std::equal(radio.memory.begin(), radio.memory.end(), file.begin() + kFileHeaderSize));
  EXPECT_TRUE(h.Shows(fs::path(backups[0]).filename().string()));
}

TEST_F(ScreenRead, AFailedBackupIsShownAndTheReadStillCompletes) {
  // Must come before the read, since the backup is written in the course of it.
  h.disk.readOnlyDir = data.File("backups");
  Read();
  EXPECT_TRUE(h.Shows("Done reading the radio data."));
  EXPECT_TRUE(h.Shows("Backup NOT saved:"));
  EXPECT_TRUE(h.Shows("Read-only file system"));
  // A failed backup costs only the copy: the model still has to hold exactly what the radio held.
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
  // The link belongs to the fixture and outlives the local trace, so the pointer is taken back
  // before the trace is destroyed.
  h.program().link.SetObserver(nullptr);
  std::istringstream lines(ReadWhole(data.File("trace.txt")));
  std::string line;
  std::vector<std::string> frames;
  while (std::getline(lines, line))
    if (line[0] != '#') frames.push_back(line.substr(18));  // past the time
  // Four frames come first, then four for each of 36 blocks, 148 in all. Blocks start at EC00 and
  // go up by 80 hex to FD80: 1180 hex divided by 80 hex is 35 steps, hence 36 blocks.
  ASSERT_EQ(frames.size(), 4u + 36 * 4);
  EXPECT_EQ(frames[0], "identity   PC>radio    1 byte   02");
  EXPECT_EQ(frames[4], "read EC00  PC>radio    4 bytes  52 EC 00 80");
  // The request above asks for 80 hex, which is 128 bytes; the reply carries four more, 132.
  EXPECT_EQ(frames[5].substr(0, 38), "read EC00  radio>PC  132 bytes  57 EC ");
  EXPECT_EQ(frames.back(), "read FD80  radio>PC    1 byte   06");
}

TEST(ScreenTrace, AnUnwritableTraceIsSaidPlainlyBeforeTheScreens) {
  TempDir dir;
  ProgramRun r = RunProgram(dir.path(), {"--trace", dir.File("no/such/dir/trace.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "rm640: " + dir.File("no/such/dir/trace.txt") +
                       ": the trace cannot be written: No such file or directory\n");
}

TEST(LineTraceLimits, ATraceThatCannotKeepUpIsDroppedAndCountedNeverWaitedFor) {
  // A FIFO whose reader never reads, with room for a few lines only.
  TempDir dir;
  const std::string fifo = dir.File("trace.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reading end is opened before the trace, and without blocking: a plain open would wait for
  // a writer, and a writer that does not wait is refused while a FIFO has no reader.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_GT(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
  // The two targets fail differently. The FIFO takes lines until it is full, while /dev/full can
  // be opened but refuses each write for lack of space, so not even the opening line gets out.
  struct Case {
    std::string path;
    bool someGoThrough;
  } cases[] = {{fifo, true}, {"/dev/full", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Rig rig;
    FillPattern(rig.radio, 3);
    LineTrace trace;
    ASSERT_TRUE(trace.Open(c.path));
    rig.link.SetObserver(&trace);
    // The transfer has to end as Done although lines are being lost.
    ASSERT_EQ(rig.transfer.Run(TransferDirection::Read), TransferOutcome::Done);
    ASSERT_GT(trace.Dropped(), 0u);
    EXPECT_EQ(trace.DroppedNote(c.path), std::to_string(trace.Dropped()) +
                                             " lines of the trace could not be written to " + c.path +
                                             " and were dropped");
    if (c.someGoThrough) {
      EXPECT_LT(trace.Dropped(), 4u + 36 * 4);
      // Seven characters are read into eight zeroed bytes, so the text is always terminated for
      // the comparison.
      char first[8] = {};
      ASSERT_EQ(read(reader, first, 7), 7);
      EXPECT_STREQ(first, "# rm640");
    } else {
      EXPECT_EQ(trace.Dropped(), 1u + 4 + 36 * 4) << "the opening line and every frame";
    }
  }
  close(reader);
  EXPECT_EQ(LineTrace().DroppedNote("x"), "");
}

TEST(LineTraceLimits, TheCommandLineSaysWhatTheTraceLost) {
  TempDir dir;
  RadioModel model;
  WriteBytes(dir.File("a.420"), EncodeDataFile(model));
  RadiosimProcess sim;
  ASSERT_TRUE(sim.Start(RM640_RADIOSIM, {"--load", dir.File("a.420")}));
  ProgramRun r = RunProgram(dir.path(), {"read", "--port", sim.path(), "-o", "b.420", "--trace", "/dev/full"});
  // Lost trace lines are only reported; the read itself still counts as a success.
  EXPECT_EQ(r.status, 0) << r.err;
  // 149 is one opening line, 4 first frames and 36 * 4 = 144 block frames.
  EXPECT_NE(r.err.find("rm640 read: 149 lines of the trace could not be written to /dev/full and were dropped"),
            std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace rm::test
