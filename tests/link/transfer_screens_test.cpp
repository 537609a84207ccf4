// The boxes of a radio read or write, and the whole command through the menus on the
// in-process radio.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "link/rig.h"
#include "link/transfer_screens.h"
#include "platform/linux_serial.h"
#include "screen/cp437_literal.h"
#include "sim/radio_sim.h"
#include "support/harness.h"
#include "support/kit.h"

namespace rm::test {
namespace {

// The percent table is declared before the screens because they receive it while being
// constructed. It is filled only afterwards, in the constructor body, so it must be complete
// before a progress box is drawn. Each entry is three characters and the ending zero: "  7",
// "100".
struct ScreensKit : Kit {
  char percent[101][4] = {};
  TransferScreens screens{screen, keys, messages, percent};
  ScreensKit() {
    for (int k = 0; k <= 100; ++k) std::snprintf(percent[k], sizeof percent[k], "%3d", k);
  }
};

TEST(ProgressBox, AsDrawnAndFollowingTheBlocks) {
  ScreensKit k;
  k.screens.ProgressOpen(TransferDirection::Write);
  EXPECT_EQ(k.Text(22, 9, 36), std::string("╔══════════════════════════════════╗"_cp));
  EXPECT_EQ(k.Text(22, 10, 36), std::string("║          Now data writing.       ║"_cp));
  EXPECT_EQ(k.Text(22, 11, 36), std::string("╟──────────────────────────────────╢"_cp));
  EXPECT_EQ(k.Text(22, 12, 36), std::string("║ Block  0                     0 % ║"_cp));
  EXPECT_EQ(k.Text(22, 13, 36), std::string("║ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ║"_cp));
  const uint8_t window = k.screen.roles.WindowColor;
  // The top bit of a text attribute is the blink bit. Flipping it marks the note alone, while the
  // border in the same row keeps the plain window colour.
  EXPECT_EQ(k.Attr(33, 10), window ^ 0x80) << "the note blinks";
  EXPECT_EQ(k.Attr(22, 10), window);

  struct Step {
    int offset;
    const char* block;
    const char* percent;
    int cells;
  };
  // Blocks are 0x80 bytes, so 0x0F80 is block 0x0F80 / 0x80 + 1 = 32. Percent and cells are also
  // rounded down and raised by one over a span of 0x1200 bytes: 3968 * 100 / 4608 gives 86, shown
  // as 87, and 3968 * 32 / 4608 gives 27, drawn as 28. The first block therefore already shows
  // progress, and at 0x1180 the bar is full while the figure says 98.
  const Step steps[] = {
      {0x0000, "  1", "  1", 1}, {0x0F80, " 32", " 87", 28}, {0x1080, " 34", " 92", 30}, {0x1180, " 36", " 98", 32}};
  for (const Step& s : steps) {
    k.screens.ProgressBlock(s.offset);
    EXPECT_EQ(k.Text(29, 12, 3), s.block) << s.offset;
    EXPECT_EQ(k.Text(51, 12, 3), s.percent) << s.offset;
    EXPECT_EQ(k.Text(24, 13, 32), std::string(s.cells, '\xDB') + std::string(32 - s.cells, '\xB0')) << s.offset;
  }
}

TEST(PasswordBox, ShowsAsterisksAndKeepsTheCharacters) {
  ScreensKit k;
  // The keys are queued before the box opens, because the call below returns only once the box has
  // been closed by Enter or Esc.
  k.Type("ab1");
  k.Key(13, 28);
  std::array<uint8_t, kPasswordSize> bytes{};
  ASSERT_TRUE(k.screens.EnterReadPassword(bytes));
  // Letters are turned into capitals as they are kept, digits stay as typed, and the byte after
  // the last character is zero.
  EXPECT_EQ(bytes[0], 'A');
  EXPECT_EQ(bytes[1], 'B');
  EXPECT_EQ(bytes[2], '1');
  EXPECT_EQ(bytes[3], 0);
  EXPECT_EQ(k.Text(27, 11, 21), std::string("║  Input password ! ║"_cp));
  EXPECT_EQ(k.Text(32, 13, 5), "***  ");
  EXPECT_EQ(k.keys.HelpTopic, 88);

  k.Key(27, 1);
  EXPECT_FALSE(k.screens.EnterReadPassword(bytes)) << "Esc abandons";
}

struct MenuRead : ::testing::Test {
  Harness h;
  sim::RadioSim radio;
  void SetUp() override {
    h.serial.Attach(&radio);
    h.StartAtMainScreen();
    // A read saves a backup under the data directory: keep it in the test's own folder.
    std::snprintf(h.program().DataPath, sizeof h.program().DataPath, "%s", h.dir.path().c_str());
  }
  // The letter picks the entry of the Program menu: "r" reads and "w" writes. Both stop at their
  // confirming question, which the caller answers.
  void ChooseProgram(const char* letter) {
    h.AltTap();
    for (int i = 0; i < 3; ++i) h.Right();
    h.Type(letter);
  }
};

TEST_F(MenuRead, ReadWithPasswordThroughTheBoxes) {
  radio.SetPassword("SECRET");
  radio.paced = true;  // replies take line time, so the link waits for them
  ChooseProgram("r");
  // Counted before the transfer starts. The read has 36 blocks, so at least 36 new frames show
  // that the box was redrawn during the read and not just once at its end.
  const int framesBefore = h.display.Frames();
  EXPECT_TRUE(h.Shows("Read data from the radio."));
  h.Enter();
  EXPECT_TRUE(h.Shows("Input password !"));
  // Typed in small letters on purpose: the box keeps capitals, and so the entry matches the
  // radio's password.
  h.Type("secret");
  EXPECT_EQ(h.Text(32, 13, 6), "******");
  h.Enter();
  EXPECT_TRUE(h.Shows("Done reading the radio data."));
  EXPECT_GE(h.display.Frames() - framesBefore, 36) << "the progress box reaches the terminal block by block";
  h.Enter();
  EXPECT_EQ(h.Text(0, 0, 8), "  File  ") << "the menu bar closed after the read";
  EXPECT_EQ(h.program().model.image, radio.memory);
}

// Write, Ok, Yes, a half-typed password, then Esc or Alt.
void AbandonThePasswordBox(MenuRead& t, bool alt) {
  Harness& h = t.h;
  const uint8_t old[kPasswordSize] = {'O', 'L', 'D', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // Password() gives a view into the model's own bytes, so this copy changes the program's data
  // directly. The old password is filled up with 0xFF, which lets the comparison at the end catch
  // a change in any of the ten bytes.
  std::copy(std::begin(old), std::end(old), h.program().model.General().Password().begin());
  t.ChooseProgram("w");
  h.Enter();  // Ok
  // A failed ASSERT leaves only this helper and not the test that called it, so callers should do
  // nothing after it.
  ASSERT_TRUE(h.Shows("Do you need a password ?"));
  h.Type("Y");
  ASSERT_TRUE(h.Shows("Input password !"));
  // Two characters are in the box when it is abandoned; they must reach neither the model nor the
  // radio.
  h.Type("xy");
  if (alt)
    h.AltTap();
  else
    h.Esc();
  EXPECT_FALSE(h.Shows("Done writing the PC data."));
  std::span<const uint8_t> now = h.program().model.General().Password();
  EXPECT_TRUE(std::equal(now.begin(), now.end(), std::begin(old))) << "the password before the command";
  EXPECT_EQ(t.radio.memory[kGeneralImageOffset + 0x36], 0xFF) << "nothing written";
}

TEST_F(MenuRead, EscInTheWritePasswordBoxLeavesTheOldPassword) { AbandonThePasswordBox(*this, false); }
TEST_F(MenuRead, AltInTheWritePasswordBoxLeavesTheOldPassword) { AbandonThePasswordBox(*this, true); }

TEST_F(MenuRead, PortThatCannotBeOpenedIsNamedBeforeTheRetryQuestion) {
  h.serial.openResult = {SerialStatus::NoPermission, 13};
  ChooseProgram("w");
  h.Enter();  // Ok
  EXPECT_TRUE(h.Shows("Cannot open the serial port"));
  EXPECT_TRUE(h.Shows("/dev/ttyS0"));
  EXPECT_TRUE(h.Shows("Not permitted: join group dialout."));
  h.Enter();
  EXPECT_TRUE(h.Shows("Check connection. Retry or Cancel ?"));
  // The port is made to open again before Retry is pressed, since the new attempt happens within
  // that key press. The write then goes on to the password question without asking for
  // confirmation a second time.
  h.serial.openResult = {};
  h.Enter();  // Retry
  EXPECT_TRUE(h.Shows("Do you need a password ?"));
  h.Enter();  // No
  EXPECT_TRUE(h.Shows("Done writing the PC data."));
}

TEST(RealPortPaths, AFileOrADirectoryIsNamedAndTheDataStay) {
  TempDir dir;
  std::ofstream(dir.File("plain")) << "not a port";
  for (const std::string& path : {dir.File("plain"), dir.path(), dir.File("missing")}) {
    SCOPED_TRACE(path);
    Harness h;
    LinuxSerial port;
    // The real port replaces the fake one before the program starts, so the operating system
    // itself refuses these paths.
    h.platform.serial = &port;
    Options o;
    o.com1 = path;
    h.StartAtMainScreen(o);
    h.program().model.BlocksToImage();  // the image of New data is not filled in until needed
    const DataSnapshot before = Snapshot(h.program().model);
    h.AltTap();
    for (int i = 0; i < 3; ++i) h.Right();
    h.Type("r");
    h.Enter();
    EXPECT_TRUE(h.Shows("Cannot open the serial port"));
    // A path of up to 38 characters is expected whole, and a longer one only by its last 35: of 50
    // characters the first 15 are dropped. The end is the part that tells one port from another.
    EXPECT_TRUE(h.Shows(path.substr(path.size() > 38 ? path.size() - 35 : 0)));
    EXPECT_TRUE(h.Shows(path == dir.File("missing") ? "It does not exist." : "It is not a serial port."));
    h.Enter();
    EXPECT_TRUE(h.Shows("Check connection. Retry or Cancel ?"));
    h.Type("c");
    // Compares the image, all the separate blocks and the model variant, so even a partly begun
    // read would be noticed.
    EXPECT_EQ(Snapshot(h.program().model), before);
  }
}

TEST(RealPortPaths, ThePortProblemBoxLeavesNothingBehindItsRetryQuestion) {
  LinuxSerial port;  // outlives the program that uses it
  Harness h;
  h.platform.serial = &port;
  Options o;
  // This device exists and can be opened but is not a terminal, so the port is refused on any
  // Linux machine without special hardware.
  o.com1 = "/dev/null";
  h.StartAtMainScreen(o);
  std::vector<std::string> before;
  // The rows are taken before any menu or box opens, as the picture that must come back once the
  // taller box has gone.
  for (int row = 17; row < 23; ++row) before.push_back(h.Row(row));
  h.AltTap();
  for (int i = 0; i < 3; ++i) h.Right();
  h.Type("r");
  h.Enter();
  ASSERT_TRUE(h.Shows("Cannot open the serial port"));
  h.Enter();
  ASSERT_TRUE(h.Shows("Check connection. Retry or Cancel ?"));
  // The retry question ends on row 16: below it the main screen shows again, not the
  // rest of the taller box before it.
  for (int row = 17; row < 23; ++row) EXPECT_EQ(h.Row(row), before[static_cast<size_t>(row - 17)]) << "row " << row;
  h.Type("c");
}

}  // namespace
}  // namespace rm::test
