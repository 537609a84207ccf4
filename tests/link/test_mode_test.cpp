// Test mode on the in-process radio: entry, the command bytes of every exchange, the
// channel & signalling screen, the tuning menu and adjustments, leaving, the print-out.
#include <gtest/gtest.h>

#include "link/tuning_print.h"
#include "platform/fake_serial.h"
#include "protocol/test_mode_link.h"
#include "screen/cp437_literal.h"
#include "sim/radio_sim.h"
#include "support/harness.h"
#include "values/radio_field_text.h"

namespace rm::test {
namespace {

using Frame = std::vector<uint8_t>;

// Each test drives the whole program by keys and checks it from two sides: the text and colours on
// the screen, and the frames recorded by the simulated radio. Both run in one process, so what a
// key causes can be checked as soon as the key call returns.
struct TestMode : ::testing::Test {
  Harness h;
  sim::RadioSim radio;
  // Index into radio.frames of the first frame that Sent() has not yet returned.
  size_t mark = 0;

  void SetUp() override { h.serial.Attach(&radio); }
  // Goes in as a user would: Alt for the menu bar, three steps right to the Program menu, then its
  // letter. The entry exchange has already run when this returns, so faults and radio memory must
  // be set before the call.
  void Open() {
    h.StartAtMainScreen();
    h.AltTap();
    for (int i = 0; i < 3; ++i) h.Right();
    h.Type("t");
  }
  RadioModel& model() { return h.program().model; }
  // Frames the PC sent since the last call.
  std::vector<Frame> Sent() {
    // Copies from the mark to the end and then moves the mark, so two calls never return the same
    // frame. A call whose result is dropped discards earlier traffic, and the next comparison then
    // covers only the keys pressed after it.
    std::vector<Frame> f(radio.frames.begin() + static_cast<long>(mark), radio.frames.end());
    mark = radio.frames.size();
    return f;
  }
  bool AtChannelScreen() {
    return h.Text(10, 4, 56) == std::string("║           Test Mode  Channel & Signalling            ║"_cp);
  }
  // Counts down from the highlighted line, so it reaches the line meant only when the menu has
  // just opened on its first one: 4 gives Maximum Deviation, 10 the battery level.
  void MenuLine(int line) {
    for (int i = 0; i < line; ++i) h.Down();
  }
};

TEST_F(TestMode, EntryReadsTuningChecksChannelsAndShowsTheScreen) {
  // Fresh data: the test channels are filled in first, then compared with the radio's.
  Open();
  ASSERT_TRUE(AtChannelScreen());
  std::vector<Frame> expected = {{0x22, 0x0D}, {0x02}, {0x06}, {0x05}, {0x06}};
  // Channel numbers are zero-based on the line, so screen channels 1 to 10 go out as 0 to 9, each
  // followed by 0x06. After this pass channel 0 is selected again and signalling 0 is sent, which
  // is the state the screen then shows as " 1" and " 1".
  for (uint8_t c = 0; c < 10; ++c) {
    expected.push_back({0x10, c});
    expected.push_back({0x06});
  }
  expected.insert(expected.end(), {{0x10, 0x00}, {0x06}, {0x11, 0x00}});
  EXPECT_EQ(Sent(), expected);
  EXPECT_TRUE(radio.inTestMode);
  EXPECT_FALSE(model().TestChannelsUnset());
  // A tuning byte is shown as its value plus one: 0x7F is 127 here and appears as 128 on the
  // adjustment screen.
  EXPECT_EQ(model().tuningBlock[0x00], 0x7F) << "tuning values read from the radio";
  EXPECT_EQ(model().tuningBlock[0xF0], 0x60);
  EXPECT_EQ(h.Text(25, 6, 2), " 1");
  EXPECT_EQ(h.Text(45, 6, 2), " 1");
  EXPECT_EQ(h.Text(17, 8, 13), TestReceiveText(model(), 0) + " MHz");
  EXPECT_EQ(h.Text(17, 9, 13), TestTransmitText(model(), 0) + " MHz");
  EXPECT_EQ(h.Text(34, 8, 4), "None");
  EXPECT_EQ(h.Attr(16, 6), h.program().screen.roles.HighlightColor);
  EXPECT_EQ(h.Attr(13, 8), h.program().screen.roles.BorderInfoColor);
  // 0x18 and 0x19 are the up and down arrows of code page 437, so the help line is compared in the
  // screen's own bytes and not as UTF-8.
  EXPECT_EQ(h.Text(2, 24, 78), "<-,->:Move  \x18:Up  \x19:Down  Enter:Input  Space,F2:TX On/Off  Alt:Abort  Esc:Main");
  EXPECT_EQ(h.program().keys.ScreenContext, 133);
  EXPECT_EQ(h.program().keys.HelpTopic, 91);
}

TEST_F(TestMode, ChannelAndSignallingSelection) {
  Open();
  Sent();
  h.Up();
  EXPECT_EQ(h.Text(25, 6, 2), " 2") << "pending until Enter";
  EXPECT_TRUE(Sent().empty());
  h.Enter();
  // Only Enter sends the selection. Byte 0x12 of the tuning block keeps the current channel and
  // 0x13 the current signalling, both zero-based, so channel 2 is stored as 1.
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x10, 1}, {0x06}}));
  EXPECT_EQ(model().tuningBlock[0x12], 1);

  // Channel 7 onwards are blank in the defaults: two beeps each, on to channel 1.
  const int bells = h.Bells();
  h.Type("7");
  h.Enter();
  // The typed 7 goes out as 6. Channels 7, 8, 9 and 10 are each selected, found blank and passed
  // over, and the search wraps from 10 to channel 1. Four blanks at two beeps each make the 8
  // bells below.
  EXPECT_EQ(Sent(),
            (std::vector<Frame>{
                {0x10, 6}, {0x06}, {0x10, 7}, {0x06}, {0x10, 8}, {0x06}, {0x10, 9}, {0x06}, {0x10, 0}, {0x06}}));
  EXPECT_EQ(model().tuningBlock[0x12], 0);
  EXPECT_EQ(h.Bells() - bells, 8);

  h.Right();
  EXPECT_EQ(h.program().keys.HelpTopic, 92);
  h.Down();  // wraps: 11
  h.Enter();
  // Signalling goes out as a single frame, without the 0x06 that follows a channel selection.
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x11, 10}}));
  EXPECT_EQ(model().tuningBlock[0x13], 10);
  EXPECT_EQ(h.Text(34, 8, 20), "DTMF Encode Code (7)");
  h.Type("3");
  h.Enter();
  EXPECT_EQ(h.Text(34, 8, 29), "LTR Format (Area=0, Goto=12, ");
  EXPECT_EQ(h.Text(33, 9, 30), "     Home=12, ID=47, Free=25)]");
  // A number above the range is pulled back and not refused: 99 becomes 11, stored as 10.
  h.Type("99");
  h.Enter();
  EXPECT_EQ(model().tuningBlock[0x13], 10) << "held to the highest value";

  // Selecting a channel resets the signalling in the data.
  h.Left();
  h.Up();
  h.Enter();
  EXPECT_EQ(model().tuningBlock[0x13], 0);
}

TEST_F(TestMode, TransmitterAndLeaving) {
  Open();
  Sent();
  h.Space();
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x08, 0x0D}}));
  EXPECT_TRUE(radio.transmitting);
  // The highlight moves from the receive frequency on row 8 to the transmit frequency on row 9
  // while the transmitter is on.
  EXPECT_EQ(h.Attr(13, 9), h.program().screen.roles.BorderInfoColor);
  EXPECT_EQ(h.Text(2, 24, 39), "Space,F2:TX On/Off  Alt:Abort  Esc:Main");
  h.Up();
  h.Enter();
  EXPECT_TRUE(Sent().empty()) << "keys other than the transmitter switch do nothing";
  h.Esc();
  // Order matters here: the transmitter is switched off before the command that leaves test mode,
  // so the radio is not left sending.
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x08, 0x0E}, {0x22, 0x0E}}));
  EXPECT_FALSE(radio.transmitting);
  EXPECT_FALSE(radio.inTestMode);
  EXPECT_FALSE(AtChannelScreen());
  EXPECT_FALSE(h.program().link.TakeProblem().has_value());
}

TEST_F(TestMode, CancelAfterALinkFailureEndsTestModeAtOnce) {
  Open();
  // A silent radio still records the frames it gets and only withholds its answers, which is why
  // the frame counts below remain usable.
  radio.faults.silent = true;
  h.Space();  // transmitter on: no answer
  EXPECT_TRUE(h.Shows("Check connection. Retry or Cancel ?"));
  h.Enter();  // Retry: still nothing
  EXPECT_TRUE(h.Shows("Check connection. Retry or Cancel ?"));
  // Taken after the retry has failed, so the difference counts only what Cancel sends. One more
  // frame means the leave command went out once and was not repeated, although it got no answer
  // either.
  const size_t sent = radio.frames.size();
  h.Type("c");
  EXPECT_FALSE(h.Shows("Check connection. Retry or Cancel ?")) << "the leave command is not asked about again";
  EXPECT_EQ(radio.frames.size(), sent + 1);
  EXPECT_EQ(radio.frames.back(), (Frame{0x22, 0x0E}));
  EXPECT_EQ(h.Text(19, 2, 19), std::string("│ Read from radio │"_cp)) << "back in the menu";
}

TEST_F(TestMode, AdjustingSquelchStepsStoresAndKeepsTheLimits) {
  Open();
  h.F(10);
  EXPECT_EQ(h.Text(41, 5, 29), std::string("║        Tuning Mode        ║"_cp));
  EXPECT_EQ(h.Attr(44, 7), h.program().screen.roles.HighlightColor);
  Sent();
  h.Enter();
  // The second byte is the action: 0x0D begins an adjustment, 0x0A steps up, 0x0B steps down and
  // 0x0E stores. The first byte names the item, here 0x16 for Squelch.
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x16, 0x0D}}));
  EXPECT_EQ(h.Text(42, 19, 3), "128");
  h.Right();
  h.Right();
  h.Left();
  // Two steps up and one down move the value from 128 to 129 on the screen. Each key sends its own
  // frame at once, so the radio follows the adjustment live.
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x16, 0x0A}, {0x16, 0x0A}, {0x16, 0x0B}}));
  EXPECT_EQ(h.Text(42, 19, 3), "129");
  // 0xDB is the full block and 0xB0 the light shade in code page 437: at 129 sixteen cells are
  // filled and the next is empty.
  EXPECT_EQ(h.Text(23, 15, 17), std::string(16, '\xDB') + '\xB0');
  EXPECT_EQ(h.Text(36, 17, 2), "\xDB\xB0");
  h.Space();
  EXPECT_TRUE(Sent().empty()) << "no transmitter on Squelch";
  h.Enter();
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x16, 0x0E}}));
  // Storing updates both sides: the program's tuning byte and the same offset in the radio's
  // memory, where the tuning block starts at 0x1000. The shown 129 is kept as 128.
  EXPECT_EQ(model().tuningBlock[0x00], 128);
  EXPECT_EQ(radio.memory[0x1000], 128);

  // At 256 Right sends nothing; at 1 Left does not either.
  radio.memory[0x1002] = 0xFF;
  model().tuningBlock[0x02] = 0xFF;
  h.Down();
  h.Enter();
  Sent();
  h.Right();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(h.Text(42, 19, 3), "256");
  h.Esc();
  // Only the program's copy is set to the lowest value, so the refusal to step below 1 is decided
  // from that copy without asking the radio.
  model().tuningBlock[0x04] = 0x00;
  h.Down();
  h.Enter();
  Sent();
  h.Left();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(TestMode, LeavingAnAdjustmentWithAltReloadsFromTheRadio) {
  Open();
  h.F(10);
  h.Down();
  h.Enter();  // RF Power High
  h.Right();
  Sent();
  h.Modifiers(kAltFlag);
  h.Modifiers(0);
  // No store command is sent. The tuning values are read again, and then the channel and
  // signalling are selected anew, so that program and radio agree after the abandoned step.
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x05}, {0x06}, {0x10, 0}, {0x06}, {0x11, 0}}));
  EXPECT_EQ(model().tuningBlock[0x02], 0x7F) << "the unstored step is not in the data";
  EXPECT_EQ(h.Text(41, 5, 29), std::string("║        Tuning Mode        ║"_cp)) << "back in the menu";
  h.Esc();
  EXPECT_FALSE(radio.inTestMode) << "Esc in the menu ends test mode";
}

TEST_F(TestMode, DeviationPoints) {
  Open();
  h.F(10);
  MenuLine(4);
  h.Enter();
  EXPECT_EQ(h.Text(21, 12, 37).find("Maximum Deviation (Test Frequency)"), 1u);
  EXPECT_EQ(h.Text(13, 10, 10), "Tab:Change");
  EXPECT_EQ(h.Text(17, 9, 13), TestTransmitText(model(), 0) + " MHz");
  Sent();
  // Tab walks the points in a ring: test frequency, Low, Center, Hi and back. Each point has its
  // own command byte, and arriving on one by Tab sends its begin command, 0x24 for Low.
  h.Key(9, 15);  // Tab
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x24, 0x0D}}));
  EXPECT_NE(h.Text(21, 12, 37).find("Maximum Deviation (Low)"), std::string::npos);
  EXPECT_EQ(h.Text(17, 9, 13), "450.00000 MHz");
  h.Right();
  h.Enter();
  // Storing a point other than the first is followed by 0x27 0x0D and a return to the
  // test-frequency point. A begin command for that point, 0x17 0x0D, would show up here as an
  // extra frame.
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x24, 0x0A}, {0x24, 0x0E}, {0x27, 0x0D}}));
  EXPECT_EQ(model().tuningBlock[0x22], 0x80);
  EXPECT_NE(h.Text(21, 12, 37).find("Maximum Deviation (Test Frequency)"), std::string::npos)
      << "back on the test-frequency point, without a begin command";
  for (int i = 0; i < 3; ++i) h.Key(9, 15);
  EXPECT_NE(h.Text(21, 12, 37).find("Maximum Deviation (Hi)"), std::string::npos);
  h.F(5);  // prints all four points and stays on Hi
  EXPECT_TRUE(h.Shows("Tuning data print out."));
  h.Enter();
  EXPECT_TRUE(h.Shows("Print out complete."));
  h.Enter();
  ASSERT_EQ(h.printer.Jobs().size(), 1u);
  EXPECT_NE(h.printer.Jobs()[0].find("Maximum Deviation (Hi     : 469.98750 MHz)   | 128"), std::string::npos);
  // Low was stepped once from 128 and stored, so it prints as 129, while the untouched Hi point
  // still prints 128.
  EXPECT_NE(h.printer.Jobs()[0].find("Maximum Deviation (Low    : 450.00000 MHz)   | 129"), std::string::npos);
  EXPECT_NE(h.Text(21, 12, 37).find("Maximum Deviation (Hi)"), std::string::npos);
  Sent();
  // From Hi, Tab wraps to the test-frequency point, this time with its begin command.
  h.Key(9, 15);
  h.Enter();
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x17, 0x0D}, {0x17, 0x0E}, {0x27, 0x0D}}));
  EXPECT_EQ(h.Text(41, 5, 29), std::string("║        Tuning Mode        ║"_cp)) << "storing point 0 closes the screen";
}

TEST_F(TestMode, BatteryReadingWhileTransmittingIsStoredAsTheWarningLevel) {
  radio.battery = 150;
  Open();
  h.F(10);
  MenuLine(10);
  h.Enter();
  // There is no reading until the transmitter is on, so asterisks stand in place of a number.
  EXPECT_EQ(h.Text(35, 19, 10), "Data : ***");
  Sent();
  h.Space();
  EXPECT_EQ(h.Text(42, 19, 3), "150");
  EXPECT_EQ(h.Text(26, 18, 4), " TX ");
  EXPECT_EQ(Sent(), (std::vector<Frame>{{0x08, 0x0D}, {0x1E, 0x0A}, {0x06}}));
  radio.battery = 149;
  // Moves the test's clock on; the new reading must appear without a key press.
  h.Advance(600);  // the next poll, about half a second later
  EXPECT_EQ(h.Text(42, 19, 3), "149");
  h.Enter();
  // The last reading shown is what gets stored, one lower as for the other tuning values: 149 is
  // kept as 148. The same Enter also switches the transmitter off.
  EXPECT_EQ(model().tuningBlock[0xF0], 148);
  EXPECT_FALSE(radio.transmitting);
}

TEST_F(TestMode, EveryChannelBlankIsALinkFailureNotAnEndlessEntry) {
  // Receive frequencies without transmit ones, in the radio and the data alike: every
  // channel matches, and every one is reported blank.
  h.StartAtMainScreen();
  RadioModel& m = model();
  for (int c = 0; c < 10; ++c) {
    // The first two bytes are the receive frequency, and 0xFF 0xFF in the last two marks the
    // transmit frequency as blank. Records lie six bytes apart in the radio. The same bytes go to
    // both sides, since a difference would end in the mismatch message before any blank was looked
    // for.
    const uint8_t record[4] = {0x34, 0x12, 0xFF, 0xFF};
    for (int i = 0; i < 4; ++i) {
      radio.memory[0x1080 + 6 * c + i] = record[i];
      m.TestChannelAt(c).Bytes()[i] = record[i];
    }
  }
  h.AltTap();
  for (int i = 0; i < 3; ++i) h.Right();
  h.Type("t");
  EXPECT_TRUE(h.Shows("Check connection. Retry or Cancel ?"));
  h.Enter();  // Retry: the same again
  EXPECT_TRUE(h.Shows("Check connection. Retry or Cancel ?"));
  h.Type("c");
  EXPECT_FALSE(radio.inTestMode) << "Cancel leaves test mode";
  EXPECT_EQ(radio.frames.back(), (Frame{0x22, 0x0E}));
}

TEST_F(TestMode, CurrentValuesOutOfRangeCountAsTheFirst) {
  // 0xFF is far past the ten channels and eleven signalling entries. Used unchecked as an index it
  // would reach outside both lists, so each must fall back to 0.
  radio.faults.reportChannel = 0xFF;
  radio.faults.reportSignalling = 0xFF;
  Open();
  ASSERT_TRUE(AtChannelScreen());
  const std::vector<Frame> f = Sent();
  // The checks below count back from the end: channel selection, 0x06, signalling. The size is
  // asserted first because the unsigned subtraction would wrap on a shorter list.
  ASSERT_GE(f.size(), 3u);
  EXPECT_EQ(f[f.size() - 3], (Frame{0x10, 0}));
  EXPECT_EQ(f.back(), (Frame{0x11, 0}));
  EXPECT_EQ(h.Text(25, 6, 2), " 1");
  EXPECT_EQ(h.Text(45, 6, 2), " 1");
}

TEST_F(TestMode, MismatchesEndTestMode) {
  {
    radio.memory[0x1080] = 0x12;  // channel 1 differs from the data's defaults
    Open();
    EXPECT_TRUE(h.Shows("Test frequency mismatch."));
    EXPECT_TRUE(h.Shows("or write to radio."));
    h.Enter();
    const std::vector<Frame> f = Sent();
    EXPECT_EQ(f[f.size() - 2], Frame{0x15});
    EXPECT_EQ(f.back(), (Frame{0x22, 0x0E}));
    EXPECT_FALSE(radio.inTestMode);
  }
}

TEST(TestModeIdentity, OtherModelOrBandLeavesTestMode) {
  struct Case {
    const char* model;
    uint8_t band;
    const char* message;
  };
  const Case cases[] = {{"R650", '1', "Model name mismatch."}, {"", '2', "Model type mismatch."}};
  for (const Case& c : cases) {
    Harness h;
    sim::RadioSim radio;
    radio.modelCode = c.model;
    radio.SetBand(c.band);
    h.serial.Attach(&radio);
    h.StartAtMainScreen();
    h.AltTap();
    for (int i = 0; i < 3; ++i) h.Right();
    h.Type("t");
    EXPECT_TRUE(h.Shows(c.message)) << c.message;
    h.Enter();
    EXPECT_FALSE(radio.inTestMode) << c.message;
    // Exactly one leave command must be sent: none would strand the radio in test mode, and two
    // would mean that both the message and the clean-up had sent it.
    int leaves = 0;
    for (const auto& f : radio.frames) leaves += f == Frame{0x22, 0x0E};
    EXPECT_EQ(leaves, 1) << c.message;
  }
}

TEST(TestModeCommands, EveryItemStepsAndStoresItsOwnByte) {
  // The radio's side keeps its own table of commands and offsets: both must agree.
  struct Case {
    int item, point;
    uint8_t command, offset;
  };
  const Case cases[] = {{0, 0, 0x16, 0x00}, {1, 0, 0x12, 0x02}, {2, 0, 0x13, 0x04}, {3, 0, 0x14, 0x06},
                        {4, 0, 0x17, 0x08}, {4, 1, 0x24, 0x22}, {4, 2, 0x25, 0x24}, {4, 3, 0x26, 0x26},
                        {5, 0, 0x18, 0x0A}, {6, 0, 0x19, 0x0E}, {7, 0, 0x1A, 0x0F}, {8, 0, 0x1B, 0x2A},
                        {9, 0, 0x1D, 0x0C}};
  for (const Case& c : cases) {
    // Puts item and point into one number for the failure message: item 4, point 2 reads as 42.
    SCOPED_TRACE(c.item * 10 + c.point);
    FakeClock clock;
    FakeSerial serial{clock};
    sim::RadioSim radio;
    serial.Attach(&radio);
    RadioModel model;
    RadioLink link{&serial, clock, [] { return std::string("/dev/ttyS0"); }};
    TestModeLink tm(link, model);
    ASSERT_EQ(tm.Enter(), 0);
    // A middle value, so neither limit interferes. Two steps up and one down, then a store, turn
    // 0x40 into 0x41. If a command acted on some other byte, this one would still be 0x40.
    radio.memory[0x1000 + c.offset] = 0x40;
    ASSERT_EQ(tm.ItemCommand(c.item, c.point, 0x0D), 0);
    ASSERT_EQ(tm.ItemCommand(c.item, c.point, 0x0A), 0);
    ASSERT_EQ(tm.ItemCommand(c.item, c.point, 0x0A), 0);
    ASSERT_EQ(tm.ItemCommand(c.item, c.point, 0x0B), 0);
    ASSERT_EQ(tm.ItemCommand(c.item, c.point, 0x0E), 0);
    // The last five frames must be exactly the five commands in order, which also rules out
    // repeats and extra frames between them.
    const std::vector<Frame> tail(radio.frames.end() - 5, radio.frames.end());
    EXPECT_EQ(tail,
              (std::vector<Frame>{
                  {c.command, 0x0D}, {c.command, 0x0A}, {c.command, 0x0A}, {c.command, 0x0B}, {c.command, 0x0E}}));
    EXPECT_EQ(radio.memory[0x1000 + c.offset], 0x41);
    EXPECT_EQ(TuningValueOf(c.item, c.point).offset, c.offset);
  }
}

TEST(TuningPrintOut, ValuesAndPointFrequencies) {
  RadioModel m;
  m.SetVariant(kVariantF4);
  m.NewModel(false);
  // Each value prints one higher than its byte: 9 as 10, and the 0xFF of the battery level as 256,
  // which must not wrap to 0.
  for (uint8_t offset : kTuningReadOffsets) m.tuningBlock[offset] = 9;
  m.tuningBlock[0xF0] = 0xFF;
  // A fixed time keeps the printed text independent of the machine's clock.
  Printout out(LocalTime{2026, 12, 22, 9, 30, 0});
  TuningPrint(out, m);
  const std::string& t = out.Text();
  EXPECT_NE(t.find("      Tuning Mode"), std::string::npos);
  EXPECT_NE(t.find("      Squelch                                      |  10"), std::string::npos);
  EXPECT_NE(t.find("      Maximum Deviation (Center : 418.00000 MHz)   |  10"), std::string::npos);
  EXPECT_NE(t.find("      Maximum Deviation (Hi     : 429.9875 MHz)   |  10"), std::string::npos);
  EXPECT_NE(t.find("      Battery Warning Level                        | 256"), std::string::npos);
  // The print-out ends with a form feed, so the printer ejects the page.
  EXPECT_EQ(t.back(), '\x0C');
  EXPECT_NE(t.find("Model Name       : RM-640 [400MHz F4]"), std::string::npos);
}

}  // namespace
}  // namespace rm::test
