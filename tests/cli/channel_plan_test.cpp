/*
 * Checks the CSV channel plan in both directions: ExportChannelPlan turns a data file image into
 * rows, and ImportChannelPlan lays rows over a base image to give a new one. The images come from
 * the shared builders, chiefly the rich one, where system 1 is trunking, system 3 conventional and
 * system 2 not in use. Results are read back with GetFields or compared as whole images, and
 * refusals by their exact message.
 */
#include "cli/channel_plan.h"

#include <gtest/gtest.h>

#include "cli/data_images.h"
#include "cli/field_commands.h"

namespace rm::test {
namespace {

// Splits at \r\n, the line end the export writes, which it expects after the last line too; the
// end of the text therefore adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::vector<std::string> Get(const std::vector<uint8_t>& file, const std::vector<std::string>& paths) {
  std::vector<std::string> values;
  std::string error;
  // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(GetFields(file, paths, values, error)) << error;
  return values;
}

TEST(ChannelPlan, OneRowPerGroupOfEverySystemInUse) {
  const std::vector<std::string> lines = Lines(ExportChannelPlan(RichDataFile()));
  // System 2 gives no rows, so the rows of system 3 start at index 11, straight after 1 to 10 for
  // system 1.
  ASSERT_EQ(lines.size(), 21u) << "a header, ten groups of system 1 and ten of system 3";
  EXPECT_EQ(lines[0],
            "System,Format,Group,Receive,Transmit,Dec,Enc,Grp-Name,Pwr,Call,OptSig,Bsy,EncID,DecID,Grp-Lockout,"
            "Trnspnd,TlkArnd");
  EXPECT_EQ(lines[1], "1,Trunking,1,,,,,,,,,,,,,,");
  EXPECT_EQ(lines[11], "3,Conventional,1,472.50000,,D023N,,,Hi,No,No,No,,,,,");
  EXPECT_EQ(lines[12], "3,Conventional,2,480.01000,,,,,Hi,No,No,No,,,,,");
  EXPECT_EQ(lines[20], "3,Conventional,10,,,,,,,,,,,,,,");
}

TEST(ChannelPlan, ExportThenImportChangesNothing) {
  for (const std::vector<uint8_t>& file : {RichDataFile(), NewDataFile(kVariantF4)}) {
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(ImportChannelPlan(ExportChannelPlan(file), file, out, error)) << error;
    // Comparing the whole image shows that the trip through text also leaves alone the data that
    // has no column in the plan.
    EXPECT_EQ(out, file);
  }
}

TEST(ChannelPlan, ACustomersListFillsTheNamedGroupsAndKeepsTheRest) {
  // Mixes \n with \r\n, quoted with plain cells, and names a few of the columns in use.
  const std::string plan =
      "System,Group,Receive,Transmit,Dec\n"
      "3,1,471.5,476.5,67.0\n"
      "3,\"4\",\"472.0125\",,\n"
      "1,2,,,\r\n";  // a trunking row leaves the conventional columns empty
  std::vector<uint8_t> out;
  std::string error;
  ASSERT_TRUE(ImportChannelPlan(plan, RichDataFile(), out, error)) << error;
  // Pwr has no column in this plan and group 2 has no row, so both keep what the base image holds.
  // Values come back in the form of the fields: 471.5 as 471.50000.
  EXPECT_EQ(
      Get(out, {"System 3.Group 1.Receive", "System 3.Group 1.Transmit", "System 3.Group 1.Dec", "System 3.Group 1.Pwr",
                "System 3.Group 2.Receive", "System 3.Group 4.Receive", "System 1.System Name"}),
      (std::vector<std::string>{"471.50000", "476.50000", "67.0", "Hi", "480.01000", "472.01250", "DISPATCH"}));

  // A system not in use takes the format its rows give it.
  ASSERT_TRUE(ImportChannelPlan("System,Format,Group,Receive\n5,Conventional,1,485\n", RichDataFile(), out, error))
      << error;
  EXPECT_EQ(Get(out, {"System 5.Format", "System 5.Group 1.Receive"}),
            (std::vector<std::string>{"Conventional", "485.00000"}));
}

TEST(ChannelPlan, RefusalsNameTheRowAndColumnAndWriteNothing) {
  // Rows are counted from the header as row 1, so the first data row is row 2. The messages depend
  // on the base image: system 3 takes no DecID because it is conventional, and Pwr is refused for
  // its group 5, which was given no frequency.
  const struct {
    const char* plan;
    const char* error;
  } cases[] = {
      {"System,Group,Receive\n3,1,460.5\n",
       "row 2, column 3 (Receive): \"460.5\" outside the band (the band is 470-490 MHz)"},
      {"System,Group,Dec\n3,1,D098N\n", "row 2, column 3 (Dec): \"D098N\" invalid data"},
      {"System,Group,Grp-Name\n3,1,base\n",
       "row 2, column 3 (Grp-Name): \"base\" the field does not take the character 'b'"},
      {"System,Group,Colour\n3,1,red\n", "row 1, column 3 (Colour): not a column of the system editors"},
      {"System,Group,Receive,Receive\n", "row 1, column 4 (Receive): the column is named twice"},
      {"Group,Receive\n1,471\n", "row 1: the header row needs the columns System and Group"},
      {"System,Group,DecID\n3,1,5\n", "row 2, column 3 (DecID): not a field of a Conventional system"},
      {"System,Group,Receive\n2,1,471\n", "row 2: System 2 is not used"},
      {"System,Format,Group\n1,Conventional,1\n", "row 2, column 2 (Format): System 1 is Trunking"},
      {"System,Group,Receive\n17,1,471\n", "row 2, column 1 (System): not a system number 1 to 16"},
      {"System,Group,Receive\n3,11,471\n", "row 2, column 2 (Group): not a group number 1 to 10"},
      {"System,Group,Receive\n3,1\n", "row 2: 2 cells, the header has 3"},
      {"System,Group,Receive\n3,1,\"471\n", "line 3: a quoted cell is not closed"},
      {"System,Group,Pwr\n3,5,Hi\n", "row 2, column 3 (Pwr): does not apply here (the editor shows nothing there)"},
      {"", "row 1: no header row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan);
    // Starts with one byte in it, so that finding it empty proves that a refusal clears the
    // output.
    std::vector<uint8_t> out{1};
    std::string error;
    EXPECT_FALSE(ImportChannelPlan(c.plan, RichDataFile(), out, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace rm::test
