// get, set and the channel plans through the real binary.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/data_images.h"
#include "cli/run_program.h"
#include "support/harness.h"

namespace rm::test {
namespace {

TEST(FieldCommands, SetChangesTheFileInPlaceOrIntoAnotherAndGetReadsItBack) {
  TempDir dir;
  const std::vector<uint8_t> rich = RichDataFile();
  WriteBytes(dir.File("A.420"), rich);
  // Both assignments go into one run, and the changed copy is written to the file after -o.
  ProgramRun r = RunProgram(
      dir.path(), {"set", "A.420", "System 3.Group 1.Receive=471.5", "System 3.Group 1.Pwr=Low", "-o", "B.420"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.File("A.420")), rich) << "-o leaves the file as it was";
  r = RunProgram(dir.path(), {"get", "B.420", "System 3.Group 1.Receive", "System 3.Group 1.Pwr"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "471.50000\nLow\n");
  r = RunProgram(dir.path(), {"diff", "A.420", "B.420"});
  // diff shows a value at the full width of its field, "Hi " with its blank, where get printed
  // "Low" without padding.
  EXPECT_EQ(r.out,
            "System 3 Group 1 Receive: \"472.50000\" -> \"471.50000\"\n"
            // A typed receive frequency clears this, as in the editor.
            "System 3 Group 1 Transmit entered: \"1\" -> \"0\"\n"
            "System 3 Group 1 Pwr: \"Hi \" -> \"Low\"\n");

  // Without -o the named file itself is changed, which the next get confirms.
  ASSERT_EQ(RunProgram(dir.path(), {"set", "A.420", "Optional Feature.Dwell Time=9"}).status, 0);
  EXPECT_EQ(RunProgram(dir.path(), {"get", "A.420", "Optional Feature.Dwell Time"}).out, "9\n");

  // Refused: one line, status 1, the file untouched.
  const std::vector<uint8_t> before = ReadBytes(dir.File("A.420"));
  // Assignments are taken together or not at all. The error names the second one, and the
  // unchanged file shows that the first was not written on its own.
  r = RunProgram(dir.path(), {"set", "A.420", "System 3.Group 2.Pwr=Med", "System 3.Group 1.Receive=500"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "rm640 set: A.420: System 3.Group 1.Receive: \"500\" outside the band (the band is 470-490 MHz)\n");
  EXPECT_EQ(ReadBytes(dir.File("A.420")), before);
  r = RunProgram(dir.path(), {"get", "A.420", "System 3.Grup 1.Receive"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "rm640 get: System 3.Grup 1.Receive: unknown field\n");
  // Status 2 stands for a wrong call, as opposed to status 1 for a field or value that is refused.
  EXPECT_EQ(RunProgram(dir.path(), {"get", "A.420"}).status, 2) << "a PATH is needed";
}

TEST(FieldCommands, ChannelPlanOutAndIn) {
  TempDir dir;
  WriteBytes(dir.File("A.420"), RichDataFile());
  ProgramRun r = RunProgram(dir.path(), {"export", "--csv", "A.420", "-o", "plan.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string plan = ReadWhole(dir.File("plan.csv"));
  // The text up to the comma after the receive frequency picks out group 2 of system 3. Replacing
  // just this prefix leaves the rest of its row, and the other rows, as exported.
  const std::string row = "3,Conventional,2,480.01000,";
  ASSERT_NE(plan.find(row), std::string::npos) << plan;
  plan.replace(plan.find(row), row.size(), "3,Conventional,2,481.00000,");
  std::ofstream(dir.File("edited.csv"), std::ios::binary) << plan;
  r = RunProgram(dir.path(), {"import", "--csv", "edited.csv", "--into", "A.420", "-o", "B.420"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The new receive frequency also clears the transmit mark, as a typed one does with set.
  EXPECT_EQ(RunProgram(dir.path(), {"diff", "A.420", "B.420"}).out,
            "System 3 Group 2 Receive: \"480.01000\" -> \"481.00000\"\n"
            "System 3 Group 2 Transmit entered: \"1\" -> \"0\"\n");

  std::ofstream(dir.File("bad.csv")) << "System,Group,Receive\n3,1,999\n";
  r = RunProgram(dir.path(), {"import", "--csv", "bad.csv", "--into", "A.420", "-o", "C.420"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "rm640 import: bad.csv: row 2, column 3 (Receive): \"999\" outside the band (the band is 470-490 MHz)\n");
  // The refusal comes before anything is written, so not even an empty file is left.
  EXPECT_FALSE(std::filesystem::exists(dir.File("C.420")));
  // The same plan gave status 1 above; status 2 shows that the missing option is reported ahead of
  // the bad row.
  EXPECT_EQ(RunProgram(dir.path(), {"import", "--csv", "bad.csv", "-o", "C.420"}).status, 2) << "--into is needed";
}

TEST(FieldCommands, TheExampleFilesImport) {
  TempDir dir;
  // The directory is a macro set by the build, since the program runs in a temporary directory and
  // needs a full path to the examples.
  const std::string examples = std::string(RM640_DATA_DIR) + "/examples/";
  ProgramRun r = RunProgram(dir.path(), {"import", examples + "fleet.json", "-o", "fleet.420"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The plan is laid over the file just made from JSON, so the two examples have to fit each
  // other: the rows must name systems and groups that the fleet file can take.
  r = RunProgram(dir.path(), {"import", "--csv", examples + "plan.csv", "--into", "fleet.420", "-o", "new.420"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Four fields of different kinds are read in one call and come back one to a line, in the order
  // asked for.
  r = RunProgram(dir.path(), {"get", "new.420", "System 1.Group 2.Grp-Name", "System 2.Group 2.Transmit",
                              "System 2.Group 3.Pwr", "Embedded message 1"});
  EXPECT_EQ(r.out, "EMS\n467.58750\nLow\nCALL DISPATCH 555-0100\n") << r.err;
}

}  // namespace
}  // namespace rm::test
