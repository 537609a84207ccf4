// Many radios at once: write one plan into several simulated radios on pseudo-terminals
// (verified by reading back), read several into a directory, and stop them all with
// Ctrl-C; each radio must end exactly as the table says.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/data_images.h"
#include "cli/fleet.h"
#include "cli/run_program.h"
#include "cli/write_verify.h"
#include "protocol/radio_transfer.h"
#include "support/harness.h"
#include "support/radiosim_process.h"
#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ImageOf(const std::vector<uint8_t>& file) {
  return std::vector<uint8_t>(file.begin() + kFileHeaderSize, file.end());
}

// What a radio that held original holds after the first frames of a write of plan.
std::vector<uint8_t> AfterFrames(const std::vector<uint8_t>& plan, const std::vector<uint8_t>& original, int frames) {
  std::vector<uint8_t> image = ImageOf(original);
  const std::vector<uint8_t> planImage = ImageOf(plan);
  for (int i = 0; i < frames; ++i) {
    const WriteFrame& f = WritePlan()[static_cast<size_t>(i)];
    std::copy_n(planImage.begin() + f.offset, f.length, image.begin() + f.offset);
  }
  return image;
}

// New data of a variant whose tuning values are the radio's own (not New defaults).
std::vector<uint8_t> RadioData(ModelVariant variant, uint8_t tuning) {
  std::vector<uint8_t> file = NewDataFile(variant);
  std::fill_n(file.begin() + kFileHeaderSize + kTuningImageOffset, 0x80, tuning);
  return file;
}

// The row of the table (standard output) whose first cell is port.
std::string Row(const std::string& table, const std::string& port) {
  std::istringstream in(table);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(port + "  ", 0) == 0) return line;
  return "";
}

std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> names;
  if (!fs::exists(dir)) return names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WrittenDifferences, OnlyWhatAWriteSendsIsCompared) {
  const std::vector<uint8_t> planFile = RichDataFile();
  RadioImage written{};
  std::copy(planFile.begin() + kFileHeaderSize, planFile.end(), written.begin());
  RadioImage back = written;
  // The radio's own tuning values and the unsent rest of the tuning block.
  for (size_t i = 0; i < 0x80; ++i) back[kTuningImageOffset + i] ^= 0x5A;
  back[0x10C0] ^= 0xFF;
  back[0x10FF] ^= 0xFF;
  EXPECT_EQ(WrittenDifferences(written, back), std::vector<std::string>{});

  // A byte of the sent test channels, and a field by the name the screens give it.
  back = written;
  back[0x1080] ^= 0x01;
  back[kGeneralImageOffset + 0x18] = 12;
  const std::vector<std::string> lines = WrittenDifferences(written, back);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Test"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "Dwell Time: \"  3\" -> \" 12\"");
}

TEST(Fleet, PortsNameTheirFilesSafely) {
  const std::pair<const char*, const char*> cases[] = {
      {"/dev/ttyUSB0", "ttyUSB0"},
      {"/dev/serial/by-id/usb-FTDI_FT232R_A50285BI-if00-port0", "usb-FTDI_FT232R_A50285BI-if00-port0"},
      {"/dev/pts/7", "7"},
      {"ttyS1/", "ttyS1"},
      {"/dev/odd name:1", "odd_name_1"},
      {"../..", "port.."},
      {"/dev/.hidden", "port.hidden"},
  };
  for (const auto& [port, name] : cases) EXPECT_EQ(PortFileName(port), name) << port;
}

struct FleetCommands : ::testing::Test {
  TempDir dir;
  std::vector<uint8_t> plan = RichDataFile();  // band 2
  void SetUp() override { WriteBytes(dir.File("plan.420"), plan); }
  ProgramRun Run(std::vector<std::string> args) { return RunProgram(dir.path(), std::move(args)); }
  // A radio that starts from data (written to NAME.420) and saves its memory to NAME-saved.420.
  void Start(RadiosimProcess& sim, const std::string& name, const std::vector<uint8_t>& data,
             std::vector<std::string> extra = {}) {
    WriteBytes(dir.File(name + ".420"), data);
    std::vector<std::string> args = {"--load", dir.File(name + ".420"), "--save", dir.File(name + "-saved.420")};
    args.insert(args.end(), extra.begin(), extra.end());
    ASSERT_TRUE(sim.Start(RM640_RADIOSIM, args));
  }
  std::vector<uint8_t> Saved(RadiosimProcess& sim, const std::string& name) {
    EXPECT_EQ(sim.Stop(), 0);
    return ImageOf(ReadBytes(dir.File(name + "-saved.420")));
  }
};

TEST_F(FleetCommands, EachRadioEndsAsTheTableSays) {
  const std::vector<uint8_t> a = RadioData(kVariantF2, 0x11), fault = RadioData(kVariantF2, 0x22),
                             other = RadioData(kVariantF3, 0x33), locked = RadioData(kVariantF2, 0x44),
                             garbled = RadioData(kVariantF2, 0x55);
  RadiosimProcess simA, simFault, simOther, simLocked, simGarbled;
  Start(simA, "a", a);
  Start(simFault, "fault", fault, {"--stop-after", "5"});
  Start(simOther, "other", other);
  Start(simLocked, "locked", locked, {"--password", "SECRET"});
  Start(simGarbled, "garbled", garbled, {"--garble-write-at", "0"});
  // Two ports given with --port, the rest listed in a file (with a comment and a blank line).
  std::ofstream(dir.File("ports.txt")) << "# bench\n"
                                       << simOther.path() << "\n\n  " << simLocked.path() << "\n"
                                       << simGarbled.path() << "\n";

  const ProgramRun r = Run(
      {"write", "plan.420", "--port", simA.path(), "--port", simFault.path(), "--ports-from", "ports.txt", "--verify"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out.rfind("Port", 0), 0u) << r.out;

  EXPECT_NE(Row(r.out, simA.path()).find("R640   F2 470-490 MHz  verified"), std::string::npos) << r.out;
  EXPECT_EQ(Saved(simA, "a"), AfterFrames(plan, a, kWriteFrameCount)) << "the plan, with the radio's own tuning";

  EXPECT_NE(Row(r.out, simFault.path())
                .find("failed at frame 6 of 35: no answer from a radio on " + simFault.path() +
                      "; the radio holds frames 1-5 of the new data"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(Saved(simFault, "fault"), AfterFrames(plan, fault, 5));

  EXPECT_NE(Row(r.out, simOther.path())
                .find("R640   F3 490-520 MHz  refused: the radio on " + simOther.path() +
                      " is another model type than the data (--force writes it)"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(Saved(simOther, "other"), ImageOf(other)) << "untouched";

  // A write needs no password; the read-back opens the radio with the one written (none).
  EXPECT_NE(Row(r.out, simLocked.path()).find("verified"), std::string::npos) << r.out;
  EXPECT_EQ(Saved(simLocked, "locked"), AfterFrames(plan, locked, kWriteFrameCount));

  // A byte spoilt unseen on the line: written, but the read-back tells.
  std::vector<uint8_t> spoilt = AfterFrames(plan, garbled, kWriteFrameCount);
  spoilt[0] ^= 0xFF;
  EXPECT_NE(Row(r.out, simGarbled.path()).find("written, NOT verified: 6 fields differ"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(simGarbled.path() + ": System 1 Format: \"Trunking\" -> \"Not Used\"\n"), std::string::npos)
      << r.out;
  EXPECT_EQ(Saved(simGarbled, "garbled"), spoilt);

  // Every read-back is backed up, each under a name of its own.
  EXPECT_EQ(Files(dir.File("backups")).size(), 3u);
  EXPECT_NE(r.err.find("rm640 write: 2 of 5 radios written and verified"), std::string::npos) << r.err;
}

TEST_F(FleetCommands, ReadManyIntoOneDirectory) {
  const std::vector<uint8_t> a = RadioData(kVariantF2, 0x11);
  std::vector<uint8_t> b = RadioData(kVariantF3, 0x22);
  const std::string password = "SECRET";
  std::copy(password.begin(), password.end(), b.begin() + kFileHeaderSize + kGeneralImageOffset + 0x36);
  RadiosimProcess simA, simLocked, simFault;
  Start(simA, "a", a);
  Start(simLocked, "locked", b, {"--password", "SECRET"});
  Start(simFault, "fault", a, {"--missing-ack-at", "20"});
  const ProgramRun r = Run({"read", "--port", simA.path(), "--port", simLocked.path(), "--port", simFault.path(),
                            "--password", "secret", "-o", "radios/"});
  EXPECT_EQ(r.status, 1) << r.err;

  // One file per radio read, named after its port and the time, holding what it holds.
  std::map<std::string, std::string> files;  // port name -> file
  for (const std::string& name : Files(dir.File("radios"))) files[name.substr(0, name.find('-'))] = name;
  ASSERT_EQ(files.size(), 2u) << r.out;
  const std::vector<uint8_t>& locked = b;
  for (const auto& [sim, data] : {std::pair{&simA, &a}, std::pair{&simLocked, &locked}}) {
    const std::string name = PortFileName(sim->path());
    ASSERT_EQ(files.count(name), 1u) << name;
    EXPECT_EQ(files[name].size(), name.size() + std::string("-YYYYMMDD-HHMMSS.420").size()) << files[name];
    EXPECT_EQ(ReadBytes(dir.File("radios/" + files[name])), *data);
    EXPECT_NE(Row(r.out, sim->path()).find("read into radios/" + files[name]), std::string::npos) << r.out;
  }
  EXPECT_NE(Row(r.out, simFault.path()).find("failed at block 21 of 36: no answer from a radio on "), std::string::npos)
      << r.out;
  // Backups as for one read: one per radio read, each its own.
  const std::vector<std::string> backups = Files(dir.File("backups"));
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_NE(ReadBytes(dir.File("backups/" + backups[0])), ReadBytes(dir.File("backups/" + backups[1])));
}

// A row says what the radio did and where, as the message of a single write does: the
// byte it refused a frame with, the header it answered a block with.
TEST_F(FleetCommands, ARowSaysWhatTheRadioDidAndWhere) {
  const std::vector<uint8_t> a = RadioData(kVariantF2, 0x11);
  RadiosimProcess refusing, wrongHeader;
  Start(refusing, "refusing", a, {"--wrong-header-at", "5"});
  Start(wrongHeader, "header", a, {"--wrong-header-at", "3"});
  // A list of one port is a fleet too.
  std::ofstream(dir.File("one.txt")) << refusing.path() << "\n";
  std::ofstream(dir.File("other.txt")) << wrongHeader.path() << "\n";

  ProgramRun r = Run({"write", "plan.420", "--ports-from", "one.txt"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(Row(r.out, refusing.path())
                .find("failed at frame 6 of 35: the radio on " + refusing.path() +
                      " refused the frame (15); the radio holds frames 1-5 of the new data"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(Row(r.out, refusing.path()).find("perhaps"), std::string::npos) << "a refused frame was not stored";
  EXPECT_EQ(Saved(refusing, "refusing"), AfterFrames(plan, a, 5));

  // Block 4 is at image offset 0x180: radio address ED80.
  r = Run({"read", "--ports-from", "other.txt", "-o", "radios/"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(Row(r.out, wrongHeader.path())
                .find("failed at block 4 of 36: the radio on " + wrongHeader.path() +
                      " answered with a wrong header (58 ED 80 80), nothing saved"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(Files(dir.File("radios")), std::vector<std::string>{});
}

// The rules of a single command's options hold for several ports too.
TEST_F(FleetCommands, EmptyValuesAndStandardOutputAreRefusedAsForOneRadio) {
  RadiosimProcess sim;
  Start(sim, "a", RadioData(kVariantF2, 0x11));
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"write", "plan.420", "--port", sim.path(), "--port", ""}, 2, "must not be empty"},
      {{"write", "plan.420", "--ports-from", ""}, 2, "must not be empty"},
      {{"read", "--port", sim.path(), "--port", sim.path() + "x", "-o", ""}, 2, "must not be empty"},
      {{"read", "--port", sim.path(), "--port", sim.path() + "x", "-o", "-"},
       1,
       "several radios cannot share standard output"},
      {{"write", "plan.420", "--ports-from", "fifo"}, 1, "fifo: not a regular file"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.says << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(dir.File("-")));
  EXPECT_EQ(Saved(sim, "a"), ImageOf(RadioData(kVariantF2, 0x11)));
}

TEST_F(FleetCommands, MistakesInTheListAreRefusedBeforeAnyRadioIsTouched) {
  RadiosimProcess sim;
  Start(sim, "a", RadioData(kVariantF2, 0x11));
  std::ofstream(dir.File("empty.txt")) << "# nothing yet\n";
  std::ofstream(dir.File("twice.txt")) << sim.path() << "\n";
  fs::create_symlink(sim.path(), dir.File("by-id"));
  std::ofstream(dir.File("taken.420")) << "x";
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"write", "plan.420", "--port", sim.path(), "--port", sim.path()}, sim.path() + " is given twice"},
      {{"write", "plan.420", "--port", dir.File("by-id"), "--ports-from", "twice.txt"},
       sim.path() + " is the same device as " + dir.File("by-id")},
      {{"write", "plan.420", "--ports-from", "empty.txt"}, "empty.txt: lists no port"},
      {{"write", "plan.420", "--ports-from", "none.txt"}, "none.txt: No such file or directory"},
      {{"read", "--port", sim.path(), "--port", sim.path() + "x", "-o", "taken.420"},
       "taken.420: is not a directory (several radios need -o DIR/)"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(Saved(sim, "a"), ImageOf(RadioData(kVariantF2, 0x11)));
}

TEST_F(FleetCommands, ASingleWriteVerifiesAndNamesWhatDiffers) {
  const std::vector<uint8_t> a = RadioData(kVariantF2, 0x11);
  RadiosimProcess good, garbled;
  Start(good, "good", a);
  Start(garbled, "garbled", a, {"--garble-write-at", "33"});
  ProgramRun r = Run({"write", "plan.420", "--port", good.path(), "--verify"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("rm640 write: Radio data backed up to ./backups/"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("rm640 write: verified: the radio holds what was written"), std::string::npos) << r.err;

  // Frame 34 carries the DTMF block.
  r = Run({"write", "plan.420", "--port", garbled.path(), "--verify"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("DTMF"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" -> "), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("NOT verified: the radio holds other data than was written ("), std::string::npos) << r.err;
  EXPECT_EQ(Files(dir.File("backups")).size(), 2u);
}

// The real binary on a terminal: one line per port kept up to date in place, then Ctrl-C
// typed on that terminal stops both radios between two frames.
TEST_F(FleetCommands, CtrlCStopsEveryRadioBetweenFrames) {
  const std::vector<uint8_t> a = RadioData(kVariantF2, 0x11), b = RadioData(kVariantF2, 0x22);
  RadiosimProcess simA, simB;
  Start(simA, "a", a);
  Start(simB, "b", b);
  VtermTerminal::Options o;
  o.workDir = dir.path();
  o.cols = 120;
  VtermTerminal t(o);
  ASSERT_TRUE(t.Start(RM640_BINARY, {"write", "plan.420", "--port", simA.path(), "--port", simB.path(), "--verify"}))
      << t.error();
  auto row = [&](int n) { return t.screen().Text(0, n, 120); };
  ASSERT_TRUE(t.WaitUntil(
      [&] {
        return row(0).find("writing") != std::string::npos && row(1).find("writing") != std::string::npos &&
               row(1).find("[##") != std::string::npos;
      },
      20000))
      << row(0) << "\n"
      << row(1);
  t.Send("\x03");
  int status = -1;
  ASSERT_TRUE(t.WaitExit(20000, &status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  t.Pump(100);

  // The progress lines were rewritten where they stood: each port's line, then the table.
  // The port column is as wide as the longest name (/dev/pts/9 beside /dev/pts/10).
  auto startsWithPortThenStopped = [](const std::string& line, const std::string& port) {
    if (line.rfind(port + "  ", 0) != 0) return false;
    const size_t text = line.find_first_not_of(' ', port.size());
    return text != std::string::npos && line.compare(text, 20, "stopped after frame ") == 0;
  };
  EXPECT_TRUE(startsWithPortThenStopped(row(0), simA.path())) << row(0);
  EXPECT_TRUE(startsWithPortThenStopped(row(1), simB.path())) << row(1);
  EXPECT_EQ(row(2).rfind("Port ", 0), 0u) << row(2);
  for (const auto& [sim, name, data] : {std::tuple{&simA, "a", &a}, std::tuple{&simB, "b", &b}}) {
    const std::string line = row(sim == &simA ? 3 : 4);
    const size_t at = line.find("stopped after frame ");
    ASSERT_NE(at, std::string::npos) << line;
    const int k = std::stoi(line.substr(at + std::string("stopped after frame ").size()));
    EXPECT_NE(line.find("the radio holds frames 1-" + std::to_string(k) + " of the new data"), std::string::npos);
    EXPECT_GT(k, 0);
    EXPECT_LT(k, kWriteFrameCount);
    // Left between frames: the radio answers a read at once, and holds just those frames.
    const ProgramRun r = Run({"read", "--port", sim->path(), "-o", std::string(name) + "-after.420"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Saved(*sim, name), AfterFrames(plan, *data, k)) << name;
  }
}

// One radio stops as each of the fleet's does: between frames, saying where, and a read
// stopped so leaves no file behind.
TEST_F(FleetCommands, CtrlCStopsASingleRadioBetweenFramesToo) {
  const std::vector<uint8_t> a = RadioData(kVariantF2, 0x11);
  struct Case {
    std::vector<std::string> args;
    const char* bar;
  };
  const Case cases[] = {
      {{"write", "plan.420", "--port"}, "Writing [##"},
      {{"read", "-o", "stopped.420", "--port"}, "Reading [##"},
  };
  for (Case c : cases) {
    RadiosimProcess sim;
    Start(sim, "a", a);
    c.args.push_back(sim.path());
    VtermTerminal::Options o;
    o.workDir = dir.path();
    o.cols = 120;
    VtermTerminal t(o);
    ASSERT_TRUE(t.Start(RM640_BINARY, c.args)) << t.error();
    ASSERT_TRUE(t.WaitUntil([&] { return t.screen().Text(0, 0, 120).find(c.bar) != std::string::npos; }, 20000))
        << t.screen().Text(0, 0, 120);
    t.Send("\x03");
    int status = -1;
    ASSERT_TRUE(t.WaitExit(20000, &status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.args[0] << " " << status;
    t.Pump(100);
    std::string shown;
    for (int row = 0; row < 4; ++row) shown += t.screen().Text(0, row, 120) + "\n";
    if (c.args[0] == "write") {
      const std::string says = "rm640 write: stopped before frame ";
      const size_t at = shown.find(says);
      ASSERT_NE(at, std::string::npos) << shown;
      const int k = std::stoi(shown.substr(at + says.size())) - 1;
      EXPECT_GT(k, 0);
      EXPECT_LT(k, kWriteFrameCount);
      EXPECT_NE(shown.find("the radio now holds frames 1-" + std::to_string(k) + " of the new data"), std::string::npos)
          << shown;
      EXPECT_EQ(Saved(sim, "a"), AfterFrames(plan, a, k));
    } else {
      EXPECT_NE(shown.find("stopped"), std::string::npos) << shown;
      EXPECT_FALSE(std::filesystem::exists(dir.File("stopped.420")));
    }
  }
}

}  // namespace
}  // namespace rm::test
