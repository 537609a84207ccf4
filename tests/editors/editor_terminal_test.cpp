// The real program behind a real terminal emulator: a conventional system opened from
// the list, a frequency and a name typed, F4, and the bytes of the file it saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/harness.h"
#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

TEST(EditorTerminal, ConventionalEntrySavedWithF4) {
  TempDir dir;
  VtermTerminal::Options o;
  o.workDir = dir.path();
  VtermTerminal t(o);
  ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY)) << t.error();
  t.Send(" ");  // the format window of system 1
  ASSERT_TRUE(t.WaitForText(28, 8, "║    System Format     ║", 5000));
  t.Send("\x1b[B\x1b[B\r");  // Conventional
  ASSERT_TRUE(t.WaitForText(14, 7, "Conventional", 5000));
  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(4, 5, "║  System No. : 1   Format : Conventional    Frequency : 450-470 MHz  ║", 5000));
  t.Send("460.0125\r");
  ASSERT_TRUE(t.WaitForText(12, 9, "460.01250", 5000));
  t.Send("\x1b[C\x1b[C\x1b[Cbase\r");  // over Dec and Enc to the name
  ASSERT_TRUE(t.WaitForText(47, 9, "BASE", 5000));
  t.Send("\x1bOS");  // F4
  ASSERT_TRUE(t.WaitForText(20, 8, "╔", 5000));
  t.Send("o");
  const std::string file = dir.File("RM640.420");
  ASSERT_TRUE(t.WaitUntil([&] { return FileBytes(file).size() == 4614u; }, 5000)) << "the file is saved";
  ASSERT_TRUE(t.WaitForText(47, 9, "BASE", 5000)) << "back in the editor";

  const std::vector<uint8_t> bytes = FileBytes(file);
  const size_t group = 6 + 0x18;  // system 1, group 1
  // Receive channel 12801 on the 12.5 kHz raster (bit 15 of the word kept), transmit
  // blank, no tones; flags: bit 2 (the channels differ), bit 3 clear (no transmit typed
  // after the receive), bit 15 (12.5 kHz receive); the name as typed.
  const std::vector<uint8_t> expected = {0x01, 0xB2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0xFF, 0xF7, 0xFF, 'B',  'A',  'S',  'E'};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + group, bytes.begin() + group + 14), expected);
  EXPECT_EQ(bytes[6 + 0x00], 0xF8) << "conventional, an active group";
  EXPECT_EQ(bytes[6 + 0x04], 0x00) << "group 1 is the first active one";
  EXPECT_EQ(bytes[6 + 0x1194], 0x00) << "system 1 is the first with an active group";
  t.Send("\x1b");
  ASSERT_TRUE(t.WaitForText(29, 4, "< System Information >", 5000));
}

}  // namespace
}  // namespace rm::test
