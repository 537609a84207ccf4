// read and write through the real binary against rm640-radiosim on a pseudo-terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/settings.h"
#include "cli/data_images.h"
#include "cli/run_program.h"
#include "support/harness.h"
#include "support/radiosim_process.h"
#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Backups(const std::string& dataDir) {
  std::vector<std::string> names;
  if (!fs::exists(dataDir + "/backups")) return names;
  for (const auto& e : fs::directory_iterator(dataDir + "/backups")) names.push_back(e.path().string());
  return names;
}

// The settings file of the screens, choosing where the data (and so the backups) live.
void WriteSettings(const std::string& dir, const std::string& dataPath) {
  std::vector<uint8_t> record(kSettingsSize, 0);
  std::memcpy(record.data() + kSettingsDataPathOffset, dataPath.data(), dataPath.size());
  WriteBytes(dir + "/VRT58M.BK", record);
}

// A byte the trace shows as "**" (the radio's password).
constexpr int kHidden = -1;

// One trace line: its direction and bytes; false when the line is not a frame.
bool ParseFrame(const std::string& line, bool& sent, std::vector<int>& bytes) {
  if (line.empty() || line[0] == '#') return false;
  std::istringstream in(line);
  std::string time, step, direction, unit;
  size_t count = 0;
  in >> time >> step;
  if (step == "read" || step == "write") in >> step;  // "read EC00"
  in >> direction >> count >> unit;
  sent = direction == "PC>radio";
  bytes.clear();
  std::string hex;
  while (in >> hex) bytes.push_back(hex == "**" ? kHidden : static_cast<int>(std::stoul(hex, nullptr, 16)));
  EXPECT_EQ(bytes.size(), count) << line;
  return true;
}

struct RadioCommands : ::testing::Test {
  TempDir dir;
  std::vector<uint8_t> rich = RichDataFile();
  void SetUp() override { WriteBytes(dir.File("rich.420"), rich); }
  ProgramRun Run(std::vector<std::string> args) { return RunProgram(dir.path(), std::move(args)); }
};

TEST_F(RadioCommands, ReadWriteBackAndDiffTheTwoRadios) {
  WriteBytes(dir.File("fresh.420"), NewDataFile(kVariantF2));  // radio B: the same model, New data
  RadiosimProcess a, b;
  ASSERT_TRUE(a.Start(RM640_RADIOSIM, {"--load", dir.File("rich.420")}));
  ASSERT_TRUE(b.Start(RM640_RADIOSIM, {"--load", dir.File("fresh.420"), "--save", dir.File("b-saved.420")}));

  ProgramRun r = Run({"read", "--port", a.path(), "-o", "a.420", "--trace", "trace.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.File("a.420")), rich);

  // Exactly one backup, equal to the data read, and a message that says where.
  const std::vector<std::string> backups = Backups(dir.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(ReadBytes(backups[0]), rich);
  EXPECT_EQ(fs::path(backups[0]).filename().string().size(), std::strlen("YYYYMMDD-HHMMSS-2.420"));
  EXPECT_NE(r.err.find("Radio data backed up to ./backups/" + fs::path(backups[0]).filename().string()),
            std::string::npos)
      << r.err;

  // The trace: every frame on a line of its own, every byte in order.
  std::istringstream trace(ReadWhole(dir.File("trace.txt")));
  std::string line;
  std::vector<int> sentBytes, receivedBytes;
  int frames = 0;
  while (std::getline(trace, line)) {
    bool sent;
    std::vector<int> bytes;
    if (!ParseFrame(line, sent, bytes)) continue;
    ++frames;
    (sent ? sentBytes : receivedBytes).insert((sent ? sentBytes : receivedBytes).end(), bytes.begin(), bytes.end());
  }
  // Identity request, its reply, the acknowledgement and its answer; then per block the
  // request, the block, the acknowledgement and its answer.
  EXPECT_EQ(frames, 4 + 36 * 4);
  // The password field of the general block shows as "**".
  const int password = static_cast<int>(kGeneralImageOffset) + 0x36;
  std::vector<int> expectedSent = {0x02, 0x06};
  std::vector<int> expectedData;
  for (int k = 0; k < 36; ++k) {
    const int offset = k * 128;
    const int high = 0xEC + (offset >> 8), low = offset & 0xFF;
    expectedSent.insert(expectedSent.end(), {0x52, high, low, 0x80, 0x06});
    expectedData.insert(expectedData.end(), {0x57, high, low, 0x80});
    for (int i = offset; i < offset + 128; ++i)
      expectedData.push_back(i >= password && i < password + 10 ? kHidden : rich[6 + i]);
    expectedData.push_back(0x06);
  }
  EXPECT_EQ(sentBytes, expectedSent);
  ASSERT_GE(receivedBytes.size(), 8u);
  EXPECT_EQ(std::vector<int>(receivedBytes.begin() + 8, receivedBytes.end()), expectedData);

  // Write it into radio B, then compare the two radios' images.
  r = Run({"write", "a.420", "--port", b.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(b.Stop(), 0);
  r = Run({"diff", "a.420", "b-saved.420"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "");

  // A field changed in the data and written shows up by its name.
  std::string json = Run({"export", "a.420"}).out;
  const std::string from = "\"Dwell Time\": 3", to = "\"Dwell Time\": 12";
  ASSERT_NE(json.find(from), std::string::npos);
  json.replace(json.find(from), from.size(), to);
  std::ofstream(dir.File("c.json")) << json;
  ASSERT_EQ(Run({"import", "c.json", "-o", "c.420"}).status, 0);
  RadiosimProcess c;
  ASSERT_TRUE(c.Start(RM640_RADIOSIM, {"--load", dir.File("a.420"), "--save", dir.File("c-saved.420")}));
  ASSERT_EQ(Run({"write", "c.420", "--port", c.path()}).status, 0);
  ASSERT_EQ(c.Stop(), 0);
  r = Run({"diff", "a.420", "c-saved.420"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Dwell Time: \"  3\" -> \" 12\"\n");
}

TEST_F(RadioCommands, FailuresSayWhyInOneLineAndWriteNoFile) {
  struct Case {
    const char* what;
    std::vector<std::string> sim;
    std::vector<std::string> extra;
    const char* says;
  } cases[] = {
      {"silent radio", {"--silent"}, {}, "no answer from a radio on "},
      {"wrong model", {"--model", "X999"}, {}, "(wrong model)"},
      {"password refused",
       {"--password", "SECRET", "--refuse-password"},
       {"--password", "SECRET"},
       "the radio refused the password"},
      {"password not given", {"--password", "SECRET"}, {}, "the radio holds a password: give it with --password"},
      {"password too long", {}, {"--password", "ELEVENCHARS"}, "--password: at most 10 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RadiosimProcess sim;
    std::vector<std::string> simArgs = {"--load", dir.File("rich.420")};
    simArgs.insert(simArgs.end(), c.sim.begin(), c.sim.end());
    ASSERT_TRUE(sim.Start(RM640_RADIOSIM, simArgs));
    std::vector<std::string> args = {"read", "--port", sim.path(), "-o", "out.420"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ProgramRun r = Run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_FALSE(fs::exists(dir.File("out.420")));
    EXPECT_TRUE(Backups(dir.path()).empty());
  }

  ProgramRun r = Run({"read", "--port", dir.File("no-such-port"), "-o", "out.420"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_NE(r.err.find(dir.File("no-such-port") + ": "), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir.File("out.420")));

  r = Run({"write", "missing.420", "--port", dir.File("no-such-port")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing.420: No such file or directory"), std::string::npos) << r.err;
}

TEST_F(RadioCommands, AFailureSaysWhereAndAFailedWriteWhatTheRadioHolds) {
  RadiosimProcess sim;
  ASSERT_TRUE(sim.Start(RM640_RADIOSIM, {"--load", dir.File("rich.420"), "--wrong-header-at", "4"}));
  ProgramRun r = Run({"write", "rich.420", "--port", sim.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("refused frame 5 of 35 (15); the radio now holds frames 1-4 of the new data and the rest of "
                       "the old"),
            std::string::npos)
      << r.err;

  // A read cut off by a wrong header, then another at once while the radio still sends
  // the rest of that block: the second fails where the first did, not as a wrong model.
  RadiosimProcess paced;
  ASSERT_TRUE(paced.Start(RM640_RADIOSIM, {"--load", dir.File("rich.420"), "--line-rate", "--wrong-header-at", "3"}));
  for (int run = 0; run < 2; ++run) {
    r = Run({"read", "--port", paced.path(), "-o", "out.420"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("answered block 4 of 36 with a wrong header"), std::string::npos)
        << "run " << run << ": " << r.err;
  }
  EXPECT_FALSE(fs::exists(dir.File("out.420")));
}

TEST_F(RadioCommands, APasswordIsTakenAsThePasswordBoxTakesIt) {
  RadiosimProcess sim;
  ASSERT_TRUE(sim.Start(RM640_RADIOSIM, {"--load", dir.File("rich.420"), "--password", "SECRET"}));
  ProgramRun r = Run({"read", "--port", sim.path(), "--password", "secret", "-o", "a.420", "--trace", "t.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir.File("a.420")));

  // A trace goes to support: the password is not in it, neither as sent to open the radio
  // nor inside the general block the radio sends back.
  const std::string trace = ReadWhole(dir.File("t.txt"));
  EXPECT_NE(trace.find("password   PC>radio   11 bytes  04 ** ** ** ** ** ** ** ** ** **"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("53 45 43 52 45 54"), std::string::npos) << "SECRET in the clear";

  // The same password from a file, out of sight of the process list.
  std::ofstream(dir.File("pw.txt")) << "secret\n";
  r = Run({"read", "--port", sim.path(), "--password-file", "pw.txt", "-o", "b.420"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.File("b.420")), ReadBytes(dir.File("a.420")));
  r = Run({"read", "--port", sim.path(), "--password-file", "none.txt", "-o", "c.420"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("none.txt"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir.File("c.420")));
}

TEST_F(RadioCommands, AProgressBarWhenStandardErrorIsATerminal) {
  RadiosimProcess sim;
  ASSERT_TRUE(sim.Start(RM640_RADIOSIM, {"--load", dir.File("rich.420")}));
  VtermTerminal::Options o;
  o.workDir = dir.path();
  VtermTerminal t(o);
  ASSERT_TRUE(t.Start(RM640_BINARY, {"read", "--port", sim.path(), "-o", "a.420"})) << t.error();
  EXPECT_TRUE(t.WaitForTextAnywhere("Reading [########################################] 100%", 20000));
  EXPECT_TRUE(t.WaitForTextAnywhere("rm640 read: Radio data backed up to ./backups/", 5000));
  int status = -1;
  ASSERT_TRUE(t.WaitExit(5000, &status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadBytes(dir.File("a.420")), rich);
}

TEST_F(RadioCommands, AWriteIntoAnotherModelNeedsForce) {
  WriteBytes(dir.File("f1.420"), NewDataFile(kVariantF1));
  RadiosimProcess sim;
  ASSERT_TRUE(sim.Start(RM640_RADIOSIM, {"--load", dir.File("f1.420"), "--save", dir.File("saved.420")}));
  ProgramRun r = Run({"write", "rich.420", "--port", sim.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("another model type than the data (--force writes it)"), std::string::npos) << r.err;
  r = Run({"write", "rich.420", "--port", sim.path(), "--force", "--password", "abc"});
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(sim.Stop(), 0);
  // Everything a write sends arrived, with the password given; the tuning values stay
  // the radio's.
  const std::vector<uint8_t> saved = ReadBytes(dir.File("saved.420"));
  ASSERT_EQ(saved.size(), kDataFileSize);
  EXPECT_TRUE(std::equal(rich.begin() + 6, rich.begin() + 6 + 0x1000, saved.begin() + 6));
  const size_t password = kFileHeaderSize + kGeneralImageOffset + 0x36;
  EXPECT_EQ(std::string(saved.begin() + password, saved.begin() + password + 4), "ABC\xFF")
      << "letters in capitals, as the password box takes them";
}

TEST_F(RadioCommands, TheFixedCallRefusalApplies) {
  // A key set to Fixed Call, and no fixed call system or group.
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(Run({"export", "rich.420"}).out);
  j["Optional Feature"]["S Switch"] = "Fixed Call";
  j["raw"]["0x119C"] = "FFFF";  // fixed call system and group: none
  std::ofstream(dir.File("fixed.json")) << j.dump();
  ProgramRun r = Run({"import", "fixed.json", "-o", "fixed.420"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Run({"write", "fixed.420", "--port", dir.File("no-radio-needed")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "rm640 write: Fixed call system/group is not programmed.\n");
}

TEST_F(RadioCommands, AFailedBackupIsReportedAndTheReadCompletes) {
  // A data directory nobody may create a folder in (root may write almost anywhere, but
  // not into /proc).
  std::string dataDir = "/proc";
  if (geteuid() != 0) {
    dataDir = dir.File("locked");
    fs::create_directory(dataDir);
    chmod(dataDir.c_str(), 0555);
  }
  WriteSettings(dir.path(), dataDir);
  RadiosimProcess sim;
  ASSERT_TRUE(sim.Start(RM640_RADIOSIM, {"--load", dir.File("rich.420")}));
  ProgramRun r = Run({"read", "--port", sim.path(), "-o", "a.420"});
  if (geteuid() != 0) chmod(dataDir.c_str(), 0755);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Radio data NOT backed up to " + dataDir + "/backups/"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(dir.File("a.420")), rich);
}

}  // namespace
}  // namespace rm::test
