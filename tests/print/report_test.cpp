// The programming information report as text, compared line by line with pages written
// out by hand: New data of every variant, and one image that uses every kind of value.
#include "print/report.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/frequency_code.h"
#include "model/small_values.h"
#include "model/stored_text.h"

namespace rm::test {
namespace {

using Lines = std::vector<std::string>;

// A fixed time makes the date line of each page header predictable. PageTop spells it out as "Dec.
// 22 2026     9:30 AM", so the two must change together.
const LocalTime kWhen{2026, 12, 22, 9, 30, 0};

// The report split into pages of lines. Every page must end with a line end and a
// form feed, and nothing may follow the last form feed.
std::vector<Lines> Pages(const std::string& text) {
  std::vector<Lines> pages;
  size_t start = 0;
  for (;;) {
    // Each pass takes the text up to the next form feed as one page. When no form feed is left,
    // start stands just behind the last one and must equal the length of the text.
    const size_t ff = text.find('\f', start);
    if (ff == std::string::npos) {
      EXPECT_EQ(start, text.size()) << "text after the last form feed";
      return pages;
    }
    const std::string page = text.substr(start, ff - start);
    EXPECT_GE(page.size(), 2u);
    EXPECT_EQ(page.substr(page.size() - 2), "\n\r") << "page " << pages.size() + 1 << " ends its last line";
    Lines lines;
    size_t at = 0;
    while (at < page.size()) {
      // A line end is two characters, "\n\r", hence the step of 2. As the page closes with a line
      // end, at lands exactly on page.size() after the last line and no empty line is added.
      const size_t end = page.find("\n\r", at);
      lines.push_back(page.substr(at, end - at));
      at = end + 2;
    }
    pages.push_back(lines);
    start = ff + 1;
  }
}

std::vector<Lines> Report(RadioModel& m) {
  Printout out(kWhen);
  PrintReport(out, m);
  return Pages(out.Text());
}

void ExpectPage(const Lines& got, const Lines& want, const char* what) {
  SCOPED_TRACE(what);
  const size_t n = std::max(got.size(), want.size());
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(i < got.size() ? got[i] : "<missing>", i < want.size() ? want[i] : "<none>") << "line " << i + 1;
  }
}

std::string Sp(int n) { return std::string(static_cast<size_t>(n), ' '); }
// Rules inside the page are indented by six blanks, in line with the items; PageRule starts at the
// left edge and is 78 wide.
std::string Rule(char c, int n, int indent = 6) { return Sp(indent) + std::string(static_cast<size_t>(n), c); }
std::string PageRule() { return std::string(78, '='); }
Lines Section(const std::string& title) { return {Rule('=', 67), Sp(6) + title, Rule('=', 67)}; }
// Adds just the one blank between label and value. The labels bring their own padding and bar, and
// values keep their trailing blanks, because the comparison is exact.
std::string Item(const std::string& label, const std::string& value) { return Sp(6) + label + " " + value; }

void Add(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }

// The parts of a page header that depend on the image. An unset message line prints as 32 blanks,
// which is the default here; a line that holds a NUL prints shorter and has to be given as it
// comes out.
struct Top {
  const char* model;
  std::string message1 = Sp(32);
  std::string message2 = Sp(32);
};

// These seven lines open each page, so the body starts at line index 7. Tests that pick lines by
// index rely on that count.
Lines PageTop(int page, const Top& t) {
  return {"     << HALVERN RM-640 Radio Programming Information >>",
          Sp(65) + "Page : " + std::to_string(page),
          Sp(49) + "Dec. 22 2026     9:30 AM",
          "      Model Name       : " + std::string(t.model),
          "      File Name        : RM640.420",
          "      Embedded Message : " + t.message1,
          Sp(25) + t.message2};
}

// One row of the test frequency table: channel r on the left, r + 5 on the right, each
// given as "rx  tx" (nine characters each) or empty for a blank channel.
std::string TestRow(int r, const std::string& left, const std::string& right) {
  char num[8];
  std::snprintf(num, sizeof num, "%2d", r);
  std::string row = Sp(9) + num + "   |";
  // A blank channel still fills its half of the row. On the left, 22 blanks replace two blanks and
  // a pair of 9 + 2 + 9 characters; on the right there are only 21, so such a row ends one
  // character earlier.
  row += left.empty() ? Sp(22) : "  " + left;
  std::snprintf(num, sizeof num, "%2d", r + 5);
  row += "  |  " + std::string(num) + "   |";
  row += right.empty() ? Sp(21) : "  " + right;
  return row;
}

// Both frequencies must be nine characters wide. A channel without a transmit frequency passes
// nine blanks for it, which keeps the columns in place.
std::string Pair(const char* rx, const char* tx) { return std::string(rx) + "  " + tx; }

// Page 3 holds the test channels and the list of systems, and it is printed for every model. The
// caller's lockoutKind includes the closing bracket, as in "Fixed]", since the heading only opens
// it.
Lines TestFrequencyPage(const Top& top, const char* band, const Lines& rows, const Lines& systemRows,
                        const char* lockoutKind) {
  Lines p = PageTop(3, top);
  p.push_back(PageRule());
  p.push_back(Rule('=', 67));
  p.push_back("      Test Frequency        " + std::string(band));
  p.push_back(Rule('=', 67));
  p.push_back("              |       Frequency        |       |       Frequency         ");
  p.push_back("         No.  |  Receive    Transmit   |  No.  |  Receive    Transmit    ");
  p.push_back("      ---------------------------------+---------------------------------");
  Add(p, rows);
  p.push_back(Rule('-', 67));
  p.push_back(PageRule());
  p.push_back("");
  p.push_back("");
  p.push_back(PageRule());
  Add(p, Section("System Information"));
  p.push_back("         System  |  Format        System Name  System Lockout [" + std::string(lockoutKind));
  p.push_back(Rule('-', 67));
  Add(p, systemRows);
  p.push_back(Rule('-', 67));
  p.push_back(PageRule());
  return p;
}

std::string NotUsedRow(int s) {
  char num[8];
  std::snprintf(num, sizeof num, "%2d", s);
  // The blanks after "Not Used" are part of the printed line and count in the comparison.
  return Sp(11) + num + "    |  Not Used    ";
}

// Sixteen rows, numbered from 1. A test with systems in use replaces single elements afterwards,
// where system 2 is element 1.
Lines AllNotUsed() {
  Lines rows;
  for (int s = 1; s <= 16; ++s) rows.push_back(NotUsedRow(s));
  return rows;
}

// ---- New data ----------------------------------------------------------------------------

Lines NewPageOne(const Top& top) {
  Lines p = PageTop(1, top);
  p.push_back(PageRule());
  Add(p, Section("Optional Feature"));
  // Values are padded to the width of their field, as in "None       ". The system number display
  // prints asterisks because the display is set to system and group numbers; with "Group Name" the
  // rich image gets a real value there.
  Add(p, {Item("Time Out Timer (Dispatch)    |", " 60 [second]"),
          Item("Time Out Timer (Telephone)   |", "180 [second]"),
          Item("Drop Out Delay Time          |", "  3 [second]"),
          Item("Dwell Time                   |", "  3 [second]"),
          Item("Transpond Delay Time         |", "  3 [second]"),
          Item("TX Inhibit Time              |", "5.0 [second]"),
          Item("S Switch                     |", "None       "),
          Item("A Switch                     |", "None       "),
          Item("B Switch                     |", "Group Down "),
          Item("C Switch                     |", "Group Up   "),
          Item("Monitor Switch               |", "Monitor    "),
          Item("Knob Select                  |", "System Up/Down"),
          Item("Revert System Type           |", "Last Called"),
          Item("Free System Ring Back        |", "No "),
          Item("Clear to Talk                |", "Yes"),
          Item("System Search                |", "None"),
          Item("Display Character            |", "System#/Group#"),
          Item("System Number Display        |", "***"),
          Item("Selective Call LED           |", "No "),
          Rule('-', 67)});
  Add(p, Section("DTMF Decode"));
  // New data has no decode codes. Without a code, its response prints asterisks, and so do the
  // auto reset and its timer; the rich image shows the values that appear once codes are stored.
  Add(p, {Item("Primary Code                 |", ""), Item("Secondary Code               |", ""),
          Item("Dead Beat Disable Code       |", ""), Item("Primary Decode Response      |", "*********"),
          Item("Secondary Decode Response    |", "*********"), Item("Dead Beat Disable Response   |", "*************"),
          Item("Auto Reset                   |", "*******"), Item("Auto Reset Timer             |", "***"),
          Rule('-', 67)});
  return p;
}

Lines NewPageTwo(const Top& top) {
  Lines p = PageTop(2, top);
  // Pages 1 and 2 share one frame: page 1 opens it with a full-width rule but does not close it,
  // so page 2 starts with an empty line and ends with the closing rule.
  p.push_back("");
  Add(p, Section("DTMF Encode"));
  Add(p,
      {Item("12Key/16Key                  |", "12Key"), Item("DTMF Encode Sidetone         |", "Enable "),
       Item("Manual Dial                  |", "Enable "), Item("Autodial                     |", "Enable "),
       Item("Memory Write                 |", "Enable "),
       // Stored 0x1B: 6 digits a second, as the DTMF Encode screen shows it.
       Item("Digit Time                   |", "   6 [dps]"), Item("First Digit Time             |", "   0 [msecond]"),
       Item("* and # Digit Time           |", "   0 [msecond]")});
  for (int k = 1; k <= 9; ++k) p.push_back(Item("Autodial Memory " + std::to_string(k) + "            |", ""));
  p.push_back(Rule('-', 67));
  Add(p, Section("Mode"));
  Add(p, {Item("Test Mode                    |", "Disable"), Item("Main Programming Mode        |", "Disable"),
          Item("Clone Mode                   |", "Disable"), Rule('-', 67), PageRule()});
  return p;
}

TEST(Report, NewDataOfEveryVariantHasThreePages) {
  // The variant decides the model name, the band heading and the default test frequencies. For F1
  // to F4 each set lies in its own range, while Sp Tune has the same frequencies as F1 under a
  // wider band.
  struct Case {
    ModelVariant variant;
    const char* model;
    const char* band;
    Lines rows;
  } cases[] = {
      {kVariantF1,
       "RM-640 [400MHz F1]",
       "( 450-470 MHz Radio )",
       {TestRow(1, Pair("460.10000", "460.00000"), Pair("460.40000", "460.40000")),
        TestRow(2, Pair("450.10000", "450.00000"), ""), TestRow(3, Pair("469.97500", "469.98750"), ""),
        TestRow(4, Pair("460.00000", "460.00000"), ""), TestRow(5, Pair("460.20000", "460.20000"), "")}},
      {kVariantF2,
       "RM-640 [400MHz F2]",
       "( 470-490 MHz Radio )",
       {TestRow(1, Pair("480.10000", "480.00000"), Pair("480.40000", "480.40000")),
        TestRow(2, Pair("470.10000", "470.00000"), ""), TestRow(3, Pair("489.97500", "489.98750"), ""),
        TestRow(4, Pair("480.00000", "480.00000"), ""), TestRow(5, Pair("480.20000", "480.20000"), "")}},
      {kVariantF3,
       "RM-640 [400MHz F3]",
       "( 490-520 MHz Radio )",
       {TestRow(1, Pair("500.10000", "500.00000"), Pair("500.40000", "500.40000")),
        TestRow(2, Pair("490.10000", "490.00000"), ""), TestRow(3, Pair("511.97500", "511.98750"), ""),
        TestRow(4, Pair("500.00000", "500.00000"), ""), TestRow(5, Pair("500.20000", "500.20000"), "")}},
      {kVariantF4,
       "RM-640 [400MHz F4]",
       "( 400-430 MHz Radio )",
       {TestRow(1, Pair("418.10000", "418.00000"), Pair("418.40000", "418.40000")),
        TestRow(2, Pair("406.10000", "406.00000"), ""), TestRow(3, Pair("429.97500", "429.98750"), ""),
        TestRow(4, Pair("418.00000", "418.00000"), ""), TestRow(5, Pair("418.20000", "418.20000"), "")}},
      {kVariantSp,
       "RM-640 [Sp Tune]",
       "( 327-550 MHz Radio )",
       {TestRow(1, Pair("460.10000", "460.00000"), Pair("460.40000", "460.40000")),
        TestRow(2, Pair("450.10000", "450.00000"), ""), TestRow(3, Pair("469.97500", "469.98750"), ""),
        TestRow(4, Pair("460.00000", "460.00000"), ""), TestRow(5, Pair("460.20000", "460.20000"), "")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    RadioModel m;
    // The variant is set before the new data is made, because the expected defaults follow it:
    // channel 1 receives on 460.1 for F1 and on 480.1 for F2.
    m.SetVariant(c.variant);
    m.NewModel(true);
    const std::vector<Lines> pages = Report(m);
    ASSERT_EQ(pages.size(), 3u) << "all systems Not Used: no system pages";
    const Top top{c.model};
    ExpectPage(pages[0], NewPageOne(top), "page 1");
    ExpectPage(pages[1], NewPageTwo(top), "page 2");
    ExpectPage(pages[2], TestFrequencyPage(top, c.band, c.rows, AllNotUsed(), "Fixed]"), "page 3");
  }
}

// ---- An image with every kind of value ---------------------------------------------------

void SetFrequency(RecordKind kind, std::span<uint8_t> record, FrequencyWhich which, const char* text) {
  // Converts a text such as "460.0125" to the stored code and writes it as the receive or transmit
  // frequency of a record. The record kind tells WriteFrequency which layout it has, so this one
  // helper serves test channels, repeaters and conventional groups.
  WriteFrequency(kind, record, which, ParseFrequencyText(text));
}

// System 2 trunking, system 5 conventional, the rest Not Used; options, codes, memories,
// test channels and a message that use every printed form.
RadioModel RichImage() {
  RadioModel m;
  // Starts from new data, so whatever is not touched below prints its default, for example test
  // channels 2 to 6 or the 12Key setting.
  m.NewModel(true);
  GeneralBlockView g = m.General();
  // The two time-out timers are stored in steps of 15 seconds: 40 prints as 600 and 1 as 15. The
  // three delays after them are stored in seconds.
  g.SetTotDispatch(40);
  g.SetTotTelephone(1);
  g.SetDropOutDelayTime(0);
  g.SetDwellTime(254);
  g.SetTranspondDelayTime(10);
  // Stored in half seconds, so 16 prints as "8.0".
  g.SetTxInhibitTime(16);
  g.SetKeyFunction(SwitchKey::S, kKeySystemScan);
  // This choice reaches beyond its own row on page 1: while a key has it, the system lockout
  // prints as asterisks on the system pages as well as in the list on page 3.
  g.SetKeyFunction(SwitchKey::A, kKeyDelAdd);
  g.SetKeyFunction(SwitchKey::B, kKeyFixedCall);
  g.SetKeyFunction(SwitchKey::C, kKeyAlpSysGrp);
  g.SetKeyFunction(SwitchKey::Monitor, kKeyMonitor);
  // Runs after the switch functions are set, since it derives other settings from them. Called
  // earlier, it would work from the old functions.
  m.UpdateKeyDerived();
  g.SetKnobSelect(1);
  m.generalBlock[0x1E] = 0x90;  // Last Used, ring back Yes, Manual, Clear to Talk No, Group Name, No
  m.generalBlock[0x1F] = 0xFE;  // Selective Call LED Yes
  g.SetTestMode(true);
  // Message: 0xFF shows as a blank; a NUL ends the printed line.
  StoreMessageLine(g.MessageLine(0), "HELLO");
  std::span<uint8_t, 32> line2 = g.MessageLine(1);
  // Prints as "AB C": the 0xFF turns into the blank, and the two Z behind the NUL must not show
  // up.
  const uint8_t second[] = {'A', 'B', 0xFF, 'C', 0x00, 'Z', 'Z'};
  std::memcpy(line2.data(), second, sizeof second);

  DtmfBlockView d = m.Dtmf();
  // Only the primary and the dead beat disable code are set. The secondary code stays empty, so
  // one page shows responses with a code and, as asterisks, a response without one.
  d.SetCodeText(DecodeCode::Primary, "12*");
  d.SetCodeText(DecodeCode::Dbd, "0D");
  d.SetPrimaryResponseAlert(true);
  d.SetDbdResponseTxInhibitOnly(true);
  d.SetAutoReset(true);
  d.SetAutoResetTimer(45);
  d.SetDigitTime(11);  // 15 digits a second
  // Thirty steps make a second: 15 prints as 500 milliseconds and 30 as 1000.
  d.SetFirstDigit(15);
  d.SetStarHashDigit(30);
  // Memories count from 0 here and from 1 on paper, so these are the first and the last, Autodial
  // Memory 1 and 9.
  d.SetAutodialText(0, "5551234");
  d.SetAutodialText(8, "*#0A");

  // Channels count from 0. Clearing index 0 blanks channel 1 on the left of the first row; index 6
  // is channel 7, on the right of the second row. Index 9 is channel 10, which gets a receive
  // frequency only, so its transmit column must stay blank.
  m.TestChannelAt(0).Clear();
  SetFrequency(RecordKind::TestChannel, m.TestChannelAt(6).Bytes(), FrequencyWhich::Receive, "460.0125");
  SetFrequency(RecordKind::TestChannel, m.TestChannelAt(6).Bytes(), FrequencyWhich::Transmit, "465.0125");
  SetFrequency(RecordKind::TestChannel, m.TestChannelAt(9).Bytes(), FrequencyWhich::Receive, "455.5");

  // System 2: trunking.
  m.InitSystem(1, kFormatTrunking);
  SystemBlockView s2 = m.System(1);
  // One name printed in two ways. The list on page 3 shows all eight bytes, "TRK X YZ", with 0xFF
  // and NUL as blanks; the system's own page stops at the NUL and shows "TRK X".
  const uint8_t name2[8] = {'T', 'R', 'K', 0xFF, 'X', 0x00, 'Y', 'Z'};
  std::memcpy(s2.Name().data(), name2, 8);
  s2.SetScanWeight(5);
  s2.SetAutoTelSearch(true);
  s2.SetTaBusyLockout(false);
  // Only the first fixed ID is filled in. The second then prints a blank ID and asterisks in its
  // other two columns.
  s2.SetFixedId(FixedIdSlot::First, 12);
  s2.SetFixedIdCallIndicator(FixedIdSlot::First, true);
  s2.SetFixedIdOptionSignalling(FixedIdSlot::First, false);
  // The TX inhibit range is left unset, so page 4 must print blanks between the telephone and the
  // decode values.
  s2.SetBlockIdStart(BlockIdRange::Telephone, 1);
  s2.SetBlockIdStop(BlockIdRange::Telephone, 250);
  s2.SetBlockIdStart(BlockIdRange::Decode, 100);
  s2.SetBlockIdStop(BlockIdRange::Decode, 200);
  s2.SetHomeRepeater(3);
  s2.SetAreaCode(1);
  TrunkingTable trunk = s2.Trunk();
  // Indexes 0, 2 and 12 are repeaters 1, 3 and 13. Only repeater 1 gets the telephone flag, and
  // repeater 13 has no transmit frequency. Repeaters 3 and 13 share a row, which tests both halves
  // side by side.
  SetFrequency(RecordKind::Repeater, trunk.RepeaterBytes(0), FrequencyWhich::Receive, "460.1");
  SetFrequency(RecordKind::Repeater, trunk.RepeaterBytes(0), FrequencyWhich::Transmit, "465.1");
  trunk.Repeater(0).SetTel(true);
  SetFrequency(RecordKind::Repeater, trunk.RepeaterBytes(2), FrequencyWhich::Receive, "461.0");
  SetFrequency(RecordKind::Repeater, trunk.RepeaterBytes(2), FrequencyWhich::Transmit, "466.0");
  SetFrequency(RecordKind::Repeater, trunk.RepeaterBytes(12), FrequencyWhich::Receive, "461.01");
  // The two groups hold opposite settings, so each yes/no column is seen with both values. Group 2
  // also has neither an encode ID nor a name, which must leave blanks of the right width.
  TrunkingGroup g1 = trunk.Group(0);
  g1.SetDecodeId(5);
  g1.SetEncodeId(5);
  std::memcpy(g1.Name().data(), "ABCD", 4);
  g1.SetPower(kPowerHi);
  g1.SetCall(true);
  g1.SetOptionSignalling(kOptionSignallingYes);
  g1.SetGroupLockout(false);
  g1.SetTranspond(true);
  g1.SetTalkaround(false);
  TrunkingGroup g2 = trunk.Group(1);
  g2.SetDecodeId(250);
  g2.SetPower(kPowerLow);
  g2.SetCall(false);
  g2.SetOptionSignalling(kOptionSignallingNo);
  g2.SetGroupLockout(true);
  g2.SetTranspond(false);
  g2.SetTalkaround(true);
  // Both indexes count from 0: system 2, group 2. This is what puts the asterisk in the F column
  // of that group on page 4.
  g.SetFixedCall(1, 1);

  // System 5: conventional.
  m.InitSystem(4, kFormatConventional);
  SystemBlockView s5 = m.System(4);
  // The name field is eight bytes, so the text is filled up with NULs. They print as blanks in the
  // list on page 3 and end the name on page 5.
  std::memcpy(s5.Name().data(), "CONV\0\0\0\0", 8);
  ConventionalTable conv = s5.Conventional();
  ConventionalGroup c1 = conv.Group(0);
  SetFrequency(RecordKind::ConventionalGroup, conv.GroupBytes(0), FrequencyWhich::Receive, "460.0125");
  SetFrequency(RecordKind::ConventionalGroup, conv.GroupBytes(0), FrequencyWhich::Transmit, "465.0125");
  c1.SetDecodeWord(0xC29E);  // 67.0 Hz
  c1.SetEncodeWord(0xEC81);  // D023N
  std::memcpy(c1.Name().data(), "FIRE", 4);
  c1.SetPower(kPowerMed);
  c1.SetCall(false);
  c1.SetOptionSignalling(kOptionSignallingYes);
  c1.SetBusyLockout(true);
  // The sparse counterpart of group 1: a receive frequency but no transmit frequency, no tones and
  // no name. Its call, option signalling and busy lockout settings are the reverse of those above.
  ConventionalGroup c2 = conv.Group(1);
  SetFrequency(RecordKind::ConventionalGroup, conv.GroupBytes(1), FrequencyWhich::Receive, "451.01");
  c2.SetPower(kPowerLow);
  c2.SetCall(true);
  c2.SetOptionSignalling(kOptionSignallingNo);
  c2.SetBusyLockout(false);
  m.RefreshKeyFlags();
  return m;
}

TEST(Report, EveryKindOfValueAsTheScreensShowIt) {
  RadioModel m = RichImage();
  const std::vector<Lines> pages = Report(m);
  ASSERT_EQ(pages.size(), 5u) << "systems 2 and 5 get pages 4 and 5";
  // StoreMessageLine filled the first line up to its 32 characters, so HELLO prints with 27 blanks
  // after it. The second was written byte by byte and ends at its NUL, without padding.
  const Top top{"RM-640 [400MHz F1]", "HELLO" + Sp(27), "AB C"};

  Lines one = PageTop(1, top);
  one.push_back(PageRule());
  Add(one, Section("Optional Feature"));
  Add(one,
      {Item("Time Out Timer (Dispatch)    |", "600 [second]"), Item("Time Out Timer (Telephone)   |", " 15 [second]"),
       Item("Drop Out Delay Time          |", "  0 [second]"), Item("Dwell Time                   |", "254 [second]"),
       Item("Transpond Delay Time         |", " 10 [second]"), Item("TX Inhibit Time              |", "8.0 [second]"),
       Item("S Switch                     |", "System Scan"),  Item("A Switch                     |", "Del/Add    "),
       Item("B Switch                     |", "Fixed Call "),  Item("C Switch                     |", "ALP/sys.grp"),
       Item("Monitor Switch               |", "Monitor    "),  Item("Knob Select                  |", "Group Up/Down"),
       Item("Revert System Type           |", "Last Used"),    Item("Free System Ring Back        |", "Yes"),
       Item("Clear to Talk                |", "No "),          Item("System Search                |", "Manual"),
       Item("Display Character            |", "Group Name"),   Item("System Number Display        |", "No "),
       Item("Selective Call LED           |", "Yes"),          Rule('-', 67)});
  Add(one, Section("DTMF Decode"));
  Add(one, {Item("Primary Code                 |", "12*"), Item("Secondary Code               |", ""),
            Item("Dead Beat Disable Code       |", "0D"), Item("Primary Decode Response      |", "Alert"),
            Item("Secondary Decode Response    |", "*********"), Item("Dead Beat Disable Response   |", "TX Inhibit"),
            Item("Auto Reset                   |", "Enable "), Item("Auto Reset Timer             |", " 45 [second]"),
            Rule('-', 67)});
  ExpectPage(pages[0], one, "page 1");

  Lines two = PageTop(2, top);
  two.push_back("");
  Add(two, Section("DTMF Encode"));
  Add(two,
      {Item("12Key/16Key                  |", "12Key"), Item("DTMF Encode Sidetone         |", "Enable "),
       Item("Manual Dial                  |", "Enable "), Item("Autodial                     |", "Enable "),
       Item("Memory Write                 |", "Enable "),
       // Stored 11 (0x0B): the DTMF Encode screen shows 15 digits a second.
       Item("Digit Time                   |", "  15 [dps]"), Item("First Digit Time             |", " 500 [msecond]"),
       Item("* and # Digit Time           |", "1000 [msecond]"), Item("Autodial Memory 1            |", "5551234")});
  for (int k = 2; k <= 8; ++k) two.push_back(Item("Autodial Memory " + std::to_string(k) + "            |", ""));
  two.push_back(Item("Autodial Memory 9            |", "*#0A"));
  two.push_back(Rule('-', 67));
  Add(two, Section("Mode"));
  Add(two, {Item("Test Mode                    |", "Enable "), Item("Main Programming Mode        |", "Disable"),
            Item("Clone Mode                   |", "Disable"), Rule('-', 67), PageRule()});
  ExpectPage(pages[1], two, "page 2");

  // Starts with sixteen unused rows and replaces the two systems in use, system 2 at index 1 and
  // system 5 at index 4.
  Lines systems = AllNotUsed();
  // The System Information row shows all eight name bytes, NUL and 0xFF as blanks; the
  // lockout does not apply while a key has "Del/Add".
  systems[1] = Sp(11) + " 2    |  Trunking       TRK X YZ          ***";
  systems[4] = Sp(11) + " 5    |  Conventional   CONV              ***";
  const Lines rows = {TestRow(1, "", Pair("460.40000", "460.40000")),
                      TestRow(2, Pair("450.10000", "450.00000"), Pair("460.01250", "465.01250")),
                      TestRow(3, Pair("469.97500", "469.98750"), ""), TestRow(4, Pair("460.00000", "460.00000"), ""),
                      TestRow(5, Pair("460.20000", "460.20000"), Pair("455.50000", "         "))};
  ExpectPage(pages[2], TestFrequencyPage(top, "( 450-470 MHz Radio )", rows, systems, "Selectable]"), "page 3");

  // System pages follow the three fixed pages in the order of the systems, and unused systems are
  // skipped. System 2 therefore comes on page 4 and system 5 on page 5.
  Lines four = PageTop(4, top);
  four.push_back(PageRule());
  Add(four, Section("System  2 Data"));
  Add(four, {"      Format         | Trunking",
             Item("System Name    |", "TRK X"),  // up to the NUL
             Item("System Lockout |", "***"),
             Item("Scan Weight    |", "5 [second]"),
             Item("Auto TEL Search|", "Yes"),
             Item("TA Busy Ch LO  |", "No "),
             Rule('-', 67),
             "         Fixed ID    |      ID      Call Indicator   Option Signalling",
             Rule('-', 67),
             "           1st       |" + Sp(6) + " 12" + Sp(10) + "Yes" + Sp(15) + "No ",
             "           2nd       |" + Sp(6) + "   " + Sp(10) + "***" + Sp(15) + "***",
             Rule('-', 67),
             "         Block ID's  |   Telepone     TX Inhibit          Decode",
             Rule('-', 67),
             "           Start     |" + Sp(6) + "  1" + Sp(10) + "   " + Sp(15) + "100",
             "           Stop      |" + Sp(6) + "250" + Sp(10) + "   " + Sp(15) + "200",
             Rule('-', 67),
             Rule('=', 70),
             "      Group Data",
             Rule('=', 70),
             "      F Grp EncID DecID Grp-Name Pwr Call OptSig Grp-Lockout Trnspnd TlkArnd"});
  // The text is cut at the columns of the heading: the F mark, group, encode ID, decode ID, name,
  // power and the five yes/no columns. A changed width in the report can then be traced to one
  // piece.
  four.push_back(Sp(6) + "  " + "  1 " + "   5  " + "   5    " + "ABCD" + "   Hi  " + "Yes " + "  Yes  " + "     No  " +
                 "      Yes " + "    No    ");
  four.push_back(Sp(6) + "* " + "  2 " + Sp(6) + " 250    " + "    " + "   Low " + "No  " + "  No   " + "     Yes " +
                 "      No  " + "    Yes   ");
  // All ten groups are listed. An unused one prints its number and then 62 blanks; 6, 8 and 4 of
  // them are the encode ID, decode ID and name columns.
  for (int grp = 3; grp <= 10; ++grp) {
    char num[8];
    std::snprintf(num, sizeof num, "%3d ", grp);
    four.push_back(Sp(6) + "  " + num + Sp(6 + 8 + 4 + 44));
  }
  four.push_back(Rule('-', 70));
  Add(four, Section("Repeater Information"));
  Add(four, {Item("Area Code     :", "1"), Item("Home Repeater :", "3 "), Rule('-', 67),
             "               Radio Frequency                  Radio Frequency",
             "        No   Receive    Transmit   TEL   No   Receive    Transmit   TEL", Rule('-', 67)});
  // A blank repeater takes as much room as a filled one: 9 + 2 + 9 for the frequencies, two blanks
  // and three for the telephone column make 25.
  const std::string blankRepeater = Sp(25);
  // Twenty repeaters in ten rows, r on the left and r + 10 on the right.
  for (int r = 1; r <= 10; ++r) {
    char left[8], right[8];
    std::snprintf(left, sizeof left, "%2d", r);
    std::snprintf(right, sizeof right, "%2d", r + 10);
    std::string row = Sp(4) + Sp(3) + left;
    if (r == 1)
      row += "   460.10000  465.10000  Yes";
    else if (r == 3)
      row += "   461.00000  466.00000  No ";
    else
      row += Sp(3) + blankRepeater;
    row += Sp(3) + right;
    // Repeater 13 has no transmit frequency: 2 + 9 blanks take the place of the gap and the
    // number, yet the telephone column still says "No " because the repeater is in use.
    row += r == 3 ? "   461.01000" + Sp(2 + 9) + "  No " : Sp(3) + blankRepeater;
    four.push_back(row);
  }
  four.push_back(Rule('-', 67));
  four.push_back(PageRule());
  ExpectPage(pages[3], four, "page 4");

  Lines five = PageTop(5, top);
  five.push_back(PageRule());
  Add(five, Section("System  5 Data"));
  Add(five, {"      Format         | Conventional", Item("System Name    |", "CONV"), Item("System Lockout |", "***"),
             Rule('-', 67)});
  Add(five, Section("Group Data"));
  Add(five, {"                Frequency           SG/DSG",
             "      F Grp Receive   Transmit    Dec   Enc  Grp-Name Pwr Call OptSig Bsy",
             Sp(6) + "  " + "  1 " + "460.01250" + " " + "465.01250" + "  " + " 67.0" + " " + "D023N" + "   " + "FIRE" +
                 "   Med " + "No   " + " Yes " + "  Yes",
             Sp(6) + "  " + "  2 " + "451.01000" + " " + Sp(9) + "  " + Sp(5) + " " + Sp(5) + "   " + Sp(4) +
                 "   Low " + "Yes  " + " No  " + "  No "});
  // The 61 blanks are exactly the width of a filled row behind the group number, from the receive
  // frequency to the busy lockout.
  for (int grp = 3; grp <= 10; ++grp) {
    char num[8];
    std::snprintf(num, sizeof num, "%3d ", grp);
    five.push_back(Sp(6) + "  " + num + Sp(61));
  }
  five.push_back(Rule('-', 67));
  five.push_back(PageRule());
  ExpectPage(pages[4], five, "page 5");
}

// ---- Rules the system pages share with the screens -----------------------------------------

TEST(Report, LockoutAndScanWeightFollowTheSystemScreens) {
  // Each case combines two switch functions and gives what the lockout and the scan weight must
  // then print. They depend on different markers, so one can be shown while the other is masked,
  // as the second case does. A masked lockout prints three asterisks, a masked scan weight only
  // one and without its unit.
  struct Case {
    uint8_t keyA, keyB;  // switch functions that set the markers 0x29 / 0x2A
    const char* lockout;
    const char* weight;
  } cases[] = {
      {kKeySystemScan, kKeyMonitor, "No ", "3 [second]"},  // 0x29 0x00, 0x2A 0xFF: both apply
      {kKeySystemScan, kKeyDelAdd, "***", "3 [second]"},   // 0x2A 0x00: no lockout
      {kKeyDelAdd, kKeyMonitor, "***", "*"},               // 0x29 0xFF: no scan weight
      {kKeyMonitor, kKeyMonitor, "***", "*"},
  };
  for (const Case& c : cases) {
    RadioModel m;
    m.General().SetKeyFunction(SwitchKey::A, c.keyA);
    m.General().SetKeyFunction(SwitchKey::B, c.keyB);
    // The markers come from the switch functions set just above, so they are brought up to date
    // before the report reads them.
    m.UpdateKeyDerived();
    m.InitSystem(0, kFormatTrunking);
    m.System(0).SetScanWeight(3);
    const std::vector<Lines> pages = Report(m);
    ASSERT_EQ(pages.size(), 4u);
    SCOPED_TRACE(std::to_string(m.generalBlock[0x29]) + " " + std::to_string(m.generalBlock[0x2A]));
    // Index 13 follows from the page layout: seven header lines, a rule and three heading lines
    // take 0 to 10, then come the format at 11 and the name at 12. The scan weight is next, at 14.
    EXPECT_EQ(pages[3][13], Item("System Lockout |", c.lockout));
    EXPECT_EQ(pages[3][14], Item("Scan Weight    |", c.weight));
    EXPECT_EQ(pages[2][29].substr(43), Sp(10) + c.lockout) << "the System Information row agrees";
  }
}

TEST(Report, HomeRepeaterAboveTwentyPrintsNothing) {
  // 20 is the last repeater in the table and still prints. 21 is the first value past it and 31
  // one well beyond.
  for (int home : {20, 21, 31}) {
    RadioModel m;
    m.InitSystem(0, kFormatTrunking);
    m.System(0).SetHomeRepeater(home);
    const std::vector<Lines> pages = Report(m);
    ASSERT_EQ(pages.size(), 4u);
    const Lines& p = pages[3];
    // Looks the line up by its label, so the test doesn't depend on how many lines come before it
    // on the page.
    auto it = std::find_if(p.begin(), p.end(),
                           [](const std::string& l) { return l.find("Home Repeater") != std::string::npos; });
    ASSERT_NE(it, p.end());
    // Above 20 the label stays and only the number is missing, so the line ends with the blank
    // that Item puts after the colon.
    EXPECT_EQ(*it, Item("Home Repeater :", home == 20 ? "20" : "")) << home;
  }
}

}  // namespace
}  // namespace rm::test
