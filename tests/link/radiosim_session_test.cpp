// The real program in a terminal emulator against rm640-radiosim on a pseudo-terminal:
// the serial line is a real termios line from end to end.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <iterator>

#include "link/rig.h"
#include "protocol/radio_transfer.h"
#include "support/harness.h"
#include "support/radiosim_process.h"
#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Program menu, Read from radio, Ok: the read begins.
::testing::AssertionResult StartReadFromRadio(VtermTerminal& t) {
  t.Send("\x1b[24~\x1b[C\x1b[C\x1b[C");  // menu bar, Program
  if (!t.WaitForText(19, 2, "│ Read from radio │", 5000)) return ::testing::AssertionFailure() << "no Program menu";
  t.Send("r");
  if (!t.WaitUntil([&] { return t.screen().Text(21, 10, 40).find("Read data from the radio.") != std::string::npos; },
                   5000))
    return ::testing::AssertionFailure() << "no read question";
  t.Send("\r");
  return ::testing::AssertionSuccess();
}

TEST(RadiosimSession, ReadFromOneRadioAndWriteIntoAnother) {
  TempDir dir;
  // Radio A holds data of its own; radio B is fresh with the same identity.
  sim::RadioSim a;
  FillPattern(a, 0x5C);
  WriteAll(dir.File("a.420"), DataFileOf(a.memory.data(), a.memory.size()));
  sim::RadioSim b;
  const RadioImage bBefore = b.memory;

  RadiosimProcess simA, simB;
  ASSERT_TRUE(simA.Start(RM640_RADIOSIM, {"--load", dir.File("a.420"), "--save", dir.File("a-saved.420")}));
  ASSERT_TRUE(simB.Start(RM640_RADIOSIM, {"--save", dir.File("b-saved.420")}));

  VtermTerminal::Options o;
  o.workDir = dir.path();
  VtermTerminal t(o);
  ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY, {"--com1", simA.path(), "--com2", simB.path()})) << t.error();

  ASSERT_TRUE(StartReadFromRadio(t));
  ASSERT_TRUE(t.WaitUntil(
      [&] { return t.screen().Text(21, 10, 38).find("Done reading the radio data.") != std::string::npos; }, 20000));
  t.Send("\r");

  t.Send("\x1b[24~\x1b[C");  // menu bar, Setup
  ASSERT_TRUE(t.WaitForText(28, 2, "│ Communication port │", 5000));
  t.Send("c2");
  t.Send("\x1b[24~\x1b[D");  // back to Program
  ASSERT_TRUE(t.WaitForText(19, 3, "│ Write to radio  │", 5000));
  t.Send("w");
  ASSERT_TRUE(t.WaitUntil(
      [&] { return t.screen().Text(21, 10, 40).find("Write data to the radio.") != std::string::npos; }, 5000));
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil(
      [&] { return t.screen().Text(21, 10, 40).find("Do you need a password ?") != std::string::npos; }, 10000));
  t.Send("\r");  // No
  ASSERT_TRUE(t.WaitUntil(
      [&] { return t.screen().Text(21, 10, 38).find("Done writing the PC data.") != std::string::npos; }, 30000));
  t.Send("\r");
  t.Send("\x1b[24~");
  t.Send("\x1b[D\x1b[D\x1b[D");
  ASSERT_TRUE(t.WaitForText(0, 11, "│ Exit (=F3) │", 5000));
  t.Send("e\r");
  ASSERT_TRUE(t.WaitExit(5000));

  EXPECT_EQ(simA.Stop(), 0);
  EXPECT_EQ(simB.Stop(), 0);
  const std::vector<uint8_t> savedB = FileBytes(dir.File("b-saved.420"));
  ASSERT_EQ(savedB.size(), 6u + kImageSize);
  for (size_t i = 0; i < kImageSize; ++i) {
    const bool sent = i < 0x1000 || (i >= 0x1080 && i < 0x10C0) || i >= 0x1100;
    ASSERT_EQ(savedB[6 + i], sent ? a.memory[i] : bBefore[i]) << "image offset " << i;
  }
  EXPECT_EQ(FileBytes(dir.File("a-saved.420")), FileBytes(dir.File("a.420"))) << "a read changes nothing in the radio";
}

// A wait box is drawn only once its wait has lasted a while: a radio slow to answer keeps
// the program blocked on the line, and the box must still reach the terminal meanwhile.
TEST(RadiosimSession, TheWaitBoxOfASlowRadioIsShownWhileTheProgramWaits) {
  TempDir dir;
  RadiosimProcess sim;
  ASSERT_TRUE(sim.Start(RM640_RADIOSIM, {"--delay", "3000"}));
  VtermTerminal::Options o;
  o.workDir = dir.path();
  VtermTerminal t(o);
  ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY, {"--com1", sim.path()})) << t.error();
  ASSERT_TRUE(StartReadFromRadio(t));
  ASSERT_TRUE(t.WaitUntil(
      [&] { return t.screen().Text(21, 10, 38).find("Please wait for checking model type.") != std::string::npos; },
      5000))
      << "the box is on the terminal while the identity reply is still coming";
  EXPECT_EQ(t.screen().Text(20, 8, 1), "╔");
}

TEST(RadiosimSession, CableOutMidReadIsReportedBeforeTheRetryQuestion) {
  TempDir dir;
  RadiosimProcess sim;
  // Through a link that goes with the radio: the pseudo-terminal's own number may be
  // given to another test's terminal at once, and then the port would be there again.
  const std::string cable = dir.File("cable");
  ASSERT_TRUE(sim.Start(RM640_RADIOSIM, {"--stop-after", "10", "--hang-up", "--link", cable}));
  VtermTerminal::Options o;
  o.workDir = dir.path();
  VtermTerminal t(o);
  ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY, {"--com1", cable})) << t.error();
  t.Send("\x1b[24~\x1b[C\x1b[C\x1b[C");
  ASSERT_TRUE(t.WaitForText(19, 2, "│ Read from radio │", 5000));
  t.Send("r\r");
  auto shows = [&](const std::string& text) {
    return t.WaitUntil(
        [&] {
          for (int row = 8; row < 18; ++row)
            if (t.screen().Text(20, row, 40).find(text) != std::string::npos) return true;
          return false;
        },
        10000);
  };
  ASSERT_TRUE(shows("Lost the serial port"));
  EXPECT_TRUE(shows(cable));
  EXPECT_TRUE(shows("The device has gone away."));
  t.Send("\r");
  ASSERT_TRUE(shows("Check connection. Retry or Cancel ?"));
  t.Send("\r");  // Retry: the device is not there any more
  ASSERT_TRUE(shows("Cannot open the serial port"));
  EXPECT_TRUE(shows("It does not exist."));
  t.Send("\r");
  ASSERT_TRUE(shows("Check connection. Retry or Cancel ?"));
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(19, 2, "│ Read from radio │", 5000)) << "back in the pull-down";
  t.Send("\x1b");
  ASSERT_TRUE(t.WaitForText(3, 2, "Model Name : RM-640[400MHz F1]", 5000));
  t.Signal(SIGTERM);
  EXPECT_TRUE(t.WaitExit(5000));
}

}  // namespace
}  // namespace rm::test
