// The editors together: walking the used systems of both formats with F7/F8, and the
// hot keys F4 and F5 inside an editor, which must save and print what it shows and never
// write one system's table into another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/editors/editor_fixture.h"

namespace rm::test {
namespace {

class EditorChainTest : public EditorTest {
 protected:
  int Shown() {  // the system number in an editor's title row
    return std::atoi(h.Text(20, 5, 2).c_str()) - 1;
  }
};

TEST_F(EditorChainTest, F7AndF8WalkTheUsedSystemsOfBothFormats) {
  Make(1, kFormatTrunking);
  Make(4, kFormatConventional);
  Make(9, kFormatConventional);
  Make(15, kFormatTrunking);
  Open(4);
  ASSERT_EQ(Context(), 12321);
  struct Step {
    bool f7;
    int system;
    uint16_t context;
  };
  const Step steps[] = {
      {true, 9, 12321},                       // conventional to conventional: the same editor switches
      {true, 15, 12311},                      // to the trunking editor (hand-over)
      {true, 1, 12311},                       // from the last used system round to the first
      {true, 4, 12321},   {false, 1, 12311},  // and back
      {false, 15, 12311}, {false, 9, 12321},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.system);
    h.Right();
    h.Down();  // the cursor starts on group 1, first column, in every system
    if (s.f7)
      h.F(7);
    else
      h.F(8);
    EXPECT_EQ(Shown(), s.system);
    EXPECT_EQ(Context(), s.context);
    EXPECT_EQ(h.Attr(s.context == 12311 ? 8 : 9, s.context == 12311 ? 8 : 9), roles().HighlightColor);
    EXPECT_EQ(Topic(), s.context == 12311 ? 51 : 76);
  }
  h.Esc();
  ASSERT_TRUE(AtList());
  EXPECT_EQ(h.program().systemList.current, 9) << "the list stands on the last system visited";
  EXPECT_EQ(h.Attr(4, 7 + 9), roles().HighlightColor);
}

TEST_F(EditorChainTest, OnlyOneUsedSystem) {
  Make(7, kFormatConventional);
  Open(7);
  h.F(7);
  EXPECT_TRUE(h.Shows("Other systems not used."));
  h.Enter();
  h.F(8);
  EXPECT_TRUE(h.Shows("Other systems not nsed.")) << "the F8 text, spelt as it always was";
  h.Enter();
  EXPECT_EQ(Shown(), 7);
  Make(7, kFormatTrunking);  // the same alone, in the trunking editor
  h.Esc();
  Open(7);
  h.F(8);
  EXPECT_TRUE(h.Shows("Other systems not used."));
}

TEST_F(EditorChainTest, F4InsideAnEditorSavesWhatItShows) {
  const std::string data = h.dir.File("d");
  std::filesystem::create_directory(data);
  std::snprintf(h.program().DataPath, sizeof h.program().DataPath, "%s", data.c_str());
  Make(2, kFormatConventional);
  Open(2);
  h.Type("455.5");
  h.Enter();
  h.Right();
  h.Right();
  h.Right();
  h.Type("BASE");
  h.Enter();
  h.F(4);
  EXPECT_TRUE(h.Shows("Save file name : RM640.420"));
  h.Type("O");
  EXPECT_EQ(Context(), 12321) << "back in the editor";
  std::ifstream in(data + "/RM640.420", std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(file.size(), 4614u);
  const size_t group = 6 + 256 * 2 + 0x18;
  EXPECT_EQ(file[group] | (file[group + 1] << 8), 0x8000 | 12440) << "455.5 MHz, 12.5 kHz";
  EXPECT_EQ(std::string(file.begin() + group + 10, file.begin() + group + 14), "BASE");
  EXPECT_EQ(file[6 + 256 * 2 + 0x04], 0) << "derived fields saved with it";
  EXPECT_EQ(file[6 + 0x1194], 2);

  for (int i = 0; i < 5; ++i) h.Left();
  h.Down();
  h.Type("456");  // editing goes on in the same table
  h.Enter();
  h.Esc();
  EXPECT_EQ(Block(2, 0x18 + 14) | (Block(2, 0x18 + 15) << 8), 0x8000 | 12480);
  EXPECT_EQ(Bytes(2, 0x18 + 10, 4), (std::vector<uint8_t>{'B', 'A', 'S', 'E'}));
}

TEST_F(EditorChainTest, F5InsideAnEditorPrintsItAndKeepsEverySystemItsOwnTable) {
  Make(1, kFormatConventional);
  Make(3, kFormatConventional);
  model().OpenSystemTable(3);
  model().StoreFrequency(RecordKind::ConventionalGroup, 0, FrequencyWhich::Receive, "462.5");
  model().CloseSystemTable(3);
  const std::vector<uint8_t> other = Bytes(3, 0, 256);
  Open(1);
  h.Type("451.25");
  h.Enter();
  h.F(5);
  h.Enter();  // Ok: print
  ASSERT_EQ(h.printer.Jobs().size(), 1u);
  const std::string job = h.printer.Jobs()[0];
  EXPECT_NE(job.find("    1 451.25000"), std::string::npos) << "the open editor's value is printed";
  EXPECT_NE(job.find("    1 462.50000"), std::string::npos);
  h.Space();  // "Print out complete."
  EXPECT_EQ(Context(), 12321);
  EXPECT_EQ(h.Text(12, 9, 9), "451.25000") << "the editor shows its own table again";
  h.Esc();
  EXPECT_EQ(Bytes(3, 0, 256), other) << "system 4 keeps its table";
  EXPECT_EQ(Block(1, 0x18) | (Block(1, 0x19) << 8), 0x8000 | 12100);
}

}  // namespace
}  // namespace rm::test
