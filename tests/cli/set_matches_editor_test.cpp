// `set` against the screens: a change made by set gives the same file as the same change
// typed into its editor and saved there with F4.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "cli/data_images.h"
#include "cli/field_commands.h"
#include "cli/image_diff.h"
#include "support/harness.h"

namespace rm::test {
namespace {

// Holds two ways of changing a data file against each other: a PATH=VALUE assignment given to
// SetFields, and keystrokes typed into the editors of a running Harness. Both start from the same
// base bytes; the editor side loads them, runs the keys, saves with F4 and reads the file back,
// and the two results must be equal byte for byte. Field differences are listed when they are not.
// The later tests check what SetFields refuses and what GetFields prints, without any screen.
void Times(int n, const std::function<void()>& key) {
  for (int i = 0; i < n; ++i) key();
}

// The rich data, with a transmit frequency beside the first conventional receive one so
// that moving the cursor over it changes nothing.
std::vector<uint8_t> Base() {
  std::vector<uint8_t> file;
  std::string error;
  // EXPECT is used because ASSERT cannot stand in a function that returns a value; a failure is
  // reported here and the caller goes on.
  EXPECT_TRUE(SetFields(RichDataFile(), {"System 3.Group 1.Transmit=477.5"}, file, error)) << error;
  return file;
}

// The base data in a program at its main screen; keys make the change; F4 saves it.
std::vector<uint8_t> EditAndSave(const std::function<void(Harness&)>& keys) {
  // A new Harness for each call keeps the cursor, menus and edits of one case away from the next.
  Harness h;
  h.StartAtMainScreen();
  const std::string data = h.dir.File("d");
  std::filesystem::create_directory(data);
  // Has to be set before F4, because the file is looked for in this directory afterwards.
  std::snprintf(h.program().DataPath, sizeof h.program().DataPath, "%s", data.c_str());
  // The callback answers Ok to a question about bands, so the load cannot end as cancelled because
  // of one.
  ApplyDataFile(h.program().model, Base(), [] { return true; });
  keys(h);
  h.F(4);
  EXPECT_TRUE(h.Shows("Save file name : RM640.420"));
  // The proposed name is kept, so the file read back below is RM640.420.
  h.Type("O");
  std::ifstream in(data + "/RM640.420", std::ios::binary);
  // If nothing was saved the stream yields an empty vector, which the caller's size check catches.
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

void OpenSystem(Harness& h, int s) {
  // s counts from zero, so system 3 is opened with 2. Home makes the number of Downs independent
  // of where the cursor stood.
  h.Home();
  Times(s, [&] { h.Down(); });
  h.Enter();
}

void OpenEdit(Harness& h, const char* letter) {
  // Choosing the menu by its index spares counting Right presses; only the letter of the item is
  // then typed.
  h.program().menus.index = 2;  // Edit
  h.AltTap();
  h.Type(letter);
}

// "Other" in an Enable/Disable or Yes/No field of the rich data: the value set writes.
std::string Toggled(const std::string& path) {
  std::vector<std::string> values;
  std::string error;
  EXPECT_TRUE(GetFields(Base(), {path}, values, error)) << error;
  // The present value is looked up instead of assumed, so the case is a real change whichever way
  // the rich data has it. Enable gives No and Disable gives Yes: set is given Yes or No for both
  // kinds of field.
  return values.at(0) == "Yes" || values.at(0) == "Enable" ? "No" : "Yes";
}

TEST(SetMatchesEditor, EveryEditorGivesTheSameFileAsSet) {
  // keys starts at the main screen and must leave its value fully entered, because F4 is pressed
  // right after it.
  struct Case {
    std::vector<std::string> set;
    std::function<void(Harness&)> keys;
  };
  const Case cases[] = {
      // Conventional editor (system 3).
      {{"System 3.Group 1.Receive=473.125"},
       [](Harness& h) {
         OpenSystem(h, 2);
         h.Type("473.125");
         h.Enter();
       }},
      {{"System 3.Group 1.Transmit=475.5"},
       [](Harness& h) {
         OpenSystem(h, 2);
         h.Right();
         h.Type("475.5");
         h.Enter();
       }},
      {{"System 3.Group 1.Dec=D115N"},
       [](Harness& h) {
         OpenSystem(h, 2);
         // The editor opens on Receive of group 1, so the number of Rights is the distance from
         // that column: Transmit 1, Dec 2, Grp-Name 4, Pwr 5, Bsy 8.
         Times(2, [&] { h.Right(); });
         h.Type("D115N");
         h.Enter();
       }},
      {{"System 3.Group 1.Grp-Name=BASE"},
       [](Harness& h) {
         OpenSystem(h, 2);
         Times(4, [&] { h.Right(); });
         h.Type("BASE");
         h.Enter();
       }},
      {{"System 3.Group 1.Pwr=Med"},
       [](Harness& h) {
         OpenSystem(h, 2);
         Times(5, [&] { h.Right(); });
         // The field holds Hi in the rich data, and a single Space has to bring it to Med.
         h.Space();
       }},
      {{"System 3.Group 1.Bsy=Yes"},
       [](Harness& h) {
         OpenSystem(h, 2);
         Times(8, [&] { h.Right(); });
         h.Space();
       }},
      {{"System 3.Group 3.Receive=479.9875"},
       [](Harness& h) {
         OpenSystem(h, 2);
         // Rows are groups, so two Downs lead from group 1 to group 3.
         Times(2, [&] { h.Down(); });
         h.Type("479.9875");
         h.Enter();
       }},
      {{"System 3.System Name=LOCAL"},
       [](Harness& h) {
         OpenSystem(h, 2);
         h.F(9);
         h.Type("LOCAL");
         h.Enter();
       }},
      // Trunking editor (system 1) and its repeater window.
      {{"System 1.Group 1.EncID=12"},
       [](Harness& h) {
         OpenSystem(h, 0);
         h.Type("12");
         h.Enter();
       }},
      {{"System 1.Group 2.DecID=7"},
       [](Harness& h) {
         OpenSystem(h, 0);
         h.Down();
         h.Right();
         h.Type("7");
         h.Enter();
       }},
      {{"System 1.System Name=PATROL"},
       [](Harness& h) {
         OpenSystem(h, 0);
         h.F(9);
         h.Type("PATROL");
         h.Enter();
       }},
      {{"System 1.Repeater 1.Transmit=477.5"},
       [](Harness& h) {
         OpenSystem(h, 0);
         h.F(6);
         h.Down();
         h.Down();
         h.Right();
         h.Type("477.5");
         h.Enter();
       }},
      // The radio-wide editors.
      {{"Optional Feature.Dwell Time=9"},
       [](Harness& h) {
         OpenEdit(h, "O");
         Times(3, [&] { h.Down(); });
         h.Type("9");
         h.Enter();
       }},
      {{"Optional Feature.Clear to Talk=" + Toggled("Optional Feature.Clear to Talk")},
       [](Harness& h) {
         OpenEdit(h, "O");
         // One Right changes the column before the Downs are counted: 3 reach Clear to Talk, 8
         // DTMF Decode and 10 Mode. The last two need an Enter before their own fields can be
         // typed into.
         h.Right();
         Times(3, [&] { h.Down(); });
         h.Space();
       }},
      {{"DTMF Decode.Primary Code=1234"},
       [](Harness& h) {
         OpenEdit(h, "O");
         h.Right();
         Times(8, [&] { h.Down(); });
         h.Enter();
         h.Type("1234");
         h.Enter();
       }},
      {{"Mode.Test Mode=" + Toggled("Mode.Test Mode")},
       [](Harness& h) {
         OpenEdit(h, "O");
         h.Right();
         Times(10, [&] { h.Down(); });
         h.Enter();
         h.Space();
       }},
      {{"Test Frequency.Channel 1.Receive=471.0125"},
       [](Harness& h) {
         OpenEdit(h, "T");
         h.Type("471.0125");
         h.Enter();
       }},
      {{"Embedded message 2=HELLO THERE"},
       [](Harness& h) {
         OpenEdit(h, "E");
         h.Down();
         h.Type("HELLO THERE");
         h.Enter();
       }},
  };
  const std::vector<uint8_t> before = Base();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set[0]);
    std::vector<uint8_t> viaSet;
    std::string error;
    ASSERT_TRUE(SetFields(before, c.set, viaSet, error)) << error;
    // Without this a case could pass while proving nothing: if the base already held the value,
    // keys that do nothing would give the same file as set.
    EXPECT_NE(viaSet, before) << "the change changes something";
    const std::vector<uint8_t> viaEditor = EditAndSave(c.keys);
    // Stops at a missing or cut file, before the field comparison is given it.
    ASSERT_EQ(viaEditor.size(), kDataFileSize);
    std::string differences;
    for (const std::string& line : DiffDataFiles(viaEditor, viaSet)) differences += "\n  " + line;
    EXPECT_EQ(viaEditor, viaSet) << "editor -> set:" << differences;
  }
}

TEST(SetFields, RefusesAsImportDoesAndChangesNothing) {
  const std::vector<uint8_t> before = RichDataFile();
  const struct {
    std::vector<std::string> set;
    const char* error;
  } cases[] = {
      {{"System 3.Group 1.Receive=460.5"},
       "System 3.Group 1.Receive: \"460.5\" outside the band (the band is 470-490 MHz)"},
      {{"System 3.Group 1.Pwr=Med", "System 1.Group 1.DecID=300"},
       "System 1.Group 1.DecID: \"300\" out of range (1 to 250)"},
      {{"System 3.Home Repeater=2"}, "System 3.Home Repeater: not a field of a Conventional system"},
      {{"System 9.Group 1.Receive=471"}, "System 9.Group 1.Receive: not a field of a Not Used system"},
      {{"System 3.Group 1"}, "System 3.Group 1: expected PATH=VALUE"},
      {{"Optional Feature.Colour=Red"}, "Optional Feature.Colour: unknown field"},
      {{"System 3.Group 1.Call=maybe"}, "System 3.Group 1.Call: \"maybe\" expected Yes or No"},
  };
  for (const auto& c : cases) {
    // The last assignment names the case because it is the refused one in each row. In the row
    // with two, Pwr=Med is acceptable by itself and DecID=300 is not.
    SCOPED_TRACE(c.set.back());
    // Starts with one byte in it, so the check for empty below shows that a refusal clears the
    // output. With two assignments this also means that the good one is not handed back alone.
    std::vector<uint8_t> out{1};
    std::string error;
    EXPECT_FALSE(SetFields(before, c.set, out, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(out.empty());
  }
}

TEST(GetFields, PrintsTheScreensTexts) {
  std::vector<std::string> values;
  std::string error;
  // One unknown path fails the whole call, even though the path before it is good.
  EXPECT_FALSE(GetFields(RichDataFile(), {"System 3.Group 1.Receive", "Band"}, values, error));
  EXPECT_EQ(error, "Band: unknown field");
  ASSERT_TRUE(GetFields(RichDataFile(),
                        {"System 3.Group 1.Receive", "System 3.Group 1.Dec", "System 3.Group 1.Transmit",
                         "System 1.System Name", "System 3.Group 1.Pwr", "Optional Feature.T.O.T.(Dispatch)"},
                        values, error))
      << error;
  // An unset frequency comes back as an empty text and not as an error. This is the Transmit field
  // that Base fills in for the editor test.
  EXPECT_EQ(values, (std::vector<std::string>{"472.50000", "D023N", "", "DISPATCH", "Hi", "60"}));
}

}  // namespace
}  // namespace rm::test
