/*
 * Writes the programming report into a Printout: three fixed pages, then one page for each system
 * whose format is not kFormatNotUsed. Most values come from the field table, looked up by scope
 * and screen label, so the label strings in the code below are lookup keys as well as wording.
 * Report carries the output, the model and a page counter through its methods, and since they only
 * append text, the order of the calls is the order on paper. Group rows and the test band arrive
 * as finished text from helper functions, and this code only indents them.
 */
#include "print/report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fields/field_table.h"
#include "values/radio_field_text.h"
#include "values/system_field_text.h"

namespace rm {

namespace {

constexpr const char* kModelText = "RM-640";
// Indexed by model.Variant() without a range check, so the names must stand in the order of the
// variant numbers. If kVariantCount grew and this list did not, the added entries would be null
// pointers.
constexpr const char* kReportModelNames[kVariantCount] = {
    "RM-640 [400MHz F1]", "RM-640 [400MHz F2]", "RM-640 [400MHz F3]", "RM-640 [400MHz F4]", "RM-640 [Sp Tune]"};
// Rule lengths in characters. Section rules start after the label indent, so 67 of them end at
// column 73. The trunking group table needs 70, the exact length of its heading line. The page
// rule starts at the left edge.
constexpr int kSectionRule = 67;
constexpr int kPageRule = 78;
constexpr int kTrunkingGroupRule = 70;
constexpr int kLabelIndent = 6;

// The format must hold exactly one int conversion. The result is cut at 31 characters, which the
// short labels and numbers printed here do not reach.
std::string Format(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A stored text up to its first NUL, 0xFF shown as a blank as on the screens.
std::string TextUpToNul(const std::string& bytes) {
  std::string s;
  for (char c : bytes) {
    if (c == 0) break;
    // The cast matters where char is signed: there a stored 0xFF reads as -1 and would not equal
    // 0xFF without it.
    s += static_cast<uint8_t>(c) == 0xFF ? ' ' : c;
  }
  return s;
}

// Makes a table cell exactly three characters wide, so the column after it starts at the same
// place in each row: "7" becomes "7  ", and a longer text loses its end.
std::string Width3(std::string text) {
  text.resize(3, ' ');
  return text;
}

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  // A text that is empty or all blanks has no first character to start from; passing npos on to
  // substr would throw.
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The word at index in a '|'-separated list; "" past its end or for -1.
std::string WordAt(const char* words, int index) {
  // Walks the list word by word. For index 1 in "None|Automatic|Manual" the first pass measures 4
  // letters and skips past the bar, the second measures 9 and returns "Automatic". A null list
  // gives "" too.
  for (int i = 0; words && *words; ++i) {
    const char* end = std::strchr(words, '|');
    const size_t n = end ? static_cast<size_t>(end - words) : std::strlen(words);
    if (i == index) return std::string(words, n);
    if (!end) break;
    words = end + 1;
  }
  return "";
}

// Which of its words a choice shows; -1 for none.
int WordIndex(const char* words, const std::string& shown) {
  // Only the shown text is trimmed. The words in the list are compared as they stand, so one with
  // padding of its own would not match.
  const std::string word = Trimmed(shown);
  for (int i = 0; words && *words; ++i) {
    const char* end = std::strchr(words, '|');
    const size_t n = end ? static_cast<size_t>(end - words) : std::strlen(words);
    if (std::string_view(words, n) == word) return i;
    if (!end) break;
    words = end + 1;
  }
  return -1;
}

// The field the screens show under this label. The report prints only fields the table
// has, so a missing one is a broken table, not a state of the data.
const FieldDescriptor& FieldOf(FieldScope scope, std::string_view label) {
  // Scope and label together form the key, since a label such as "System Name" is looked up in
  // more than one scope. The label must match letter for letter, and the first match wins. The
  // result refers into the table and is not a copy.
  for (const FieldDescriptor& d : FieldTable())
    if (d.scope == scope && label == d.label) return d;
  // A string_view need not end in a NUL, so the length is passed along as the precision.
  std::fprintf(stderr, "report: no field \"%.*s\"\n", static_cast<int>(label.size()), label.data());
  std::abort();
}

// A line of the report that prints one field: its label on the printout, the field's
// label on its screen, the unit after the value, and the report's own words for a choice
// where it says them differently from the screen (nullptr: the screen's text).
struct ReportRow {
  // Padded to 30 characters with the bar last, which puts the values of a section in one column.
  const char* label;
  // A key for FieldOf, not printed. It can differ from the printed label, and rewording it to
  // match would end the program in abort().
  const char* field;
  const char* unit = nullptr;
  // Chosen by position: the list needs the same number of words, in the same order, as the field's
  // own list.
  const char* words = nullptr;
};

// Keeps references to the caller's output and model, so it must not outlive them. The page counter
// is not reset, so a second Run on the same object would number its pages onward.
class Report {
 public:
  Report(Printout& out, RadioModel& m) : out_(out), m_(m) {}

  void Run() {
    PageOne();
    PageTwo();
    PageThree();
    for (int s = 0; s < kSystemCount; ++s) {
      const int format = m_.SystemFormat(s);
      // A system not in use takes neither a page nor a page number, because only PageTop advances
      // the counter. With just systems 1 and 4 in use, they are pages 4 and 5.
      if (format == kFormatNotUsed) continue;
      PageTop();
      Rule('=', kPageRule, 0);
      if (format == kFormatTrunking) {
        TrunkingSystemData(s);
        TrunkingGroupData(s);
        RepeaterInformation(s);
      } else {
        // Any format other than not used and trunking lands here. SystemScope divides the formats
        // the same way, and the two must stay in step or fields would be looked up in the wrong
        // scope.
        ConventionalSystemData(s);
        ConventionalGroupData(s);
      }
      Rule('=', kPageRule, 0);
      out_.PrintFormFeed();
    }
  }

 private:
  // ---- Layout ------------------------------------------------------------------------
  void Rule(char c, int length, int indent) { out_.PrintText(1, indent, std::string(length, c).c_str()); }
  // Opens a section that the caller closes with SectionEnd. The title must fit one line, as
  // PrintText stops at a line feed.
  void SectionTop(const std::string& title) {
    Rule('=', kSectionRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, title.c_str());
    Rule('=', kSectionRule, kLabelIndent);
  }
  void SectionEnd() { Rule('-', kSectionRule, kLabelIndent); }
  // The label is printed without a line end, so the value follows on the same line after one
  // blank. An empty value still ends the line.
  void Line(const std::string& label, const std::string& value) {
    out_.PrintText(0, kLabelIndent, label.c_str());
    out_.PrintText(1, 1, value.c_str());
  }
  // The same line with a unit after the value. The line end moves to the last piece.
  void Line(const std::string& label, const std::string& value, const char* unit) {
    out_.PrintText(0, kLabelIndent, label.c_str());
    out_.PrintText(0, 1, value.c_str());
    out_.PrintText(1, 1, unit);
  }

  // ---- The field table ---------------------------------------------------------------
  std::string Shown(FieldScope scope, std::string_view label, FieldAt at = {}) {
    // The default position suits fields that exist once in the data. Fields of a system need its
    // index, and those of a test channel or repeater need the second index as well.
    const FieldDescriptor& d = FieldOf(scope, label);
    return d.text(m_, d, at);
  }
  bool Applies(FieldScope scope, std::string_view label, FieldAt at = {}) {
    const FieldDescriptor& d = FieldOf(scope, label);
    // A field without an applies function has no condition and counts as applicable.
    return d.applies == nullptr || d.applies(m_, d, at);
  }
  // A choice in the report's words: the one at the place of the word the screen shows.
  std::string InWords(FieldScope scope, std::string_view label, const char* words, FieldAt at = {}) {
    // The screen's text is turned into a position in the field's own words, and the report's word
    // at that position is printed. If the second word of Knob Select is shown, the line reads
    // "Group Up/Down". A text that matches no word gives an empty value.
    const FieldDescriptor& d = FieldOf(scope, label);
    return WordAt(words, WordIndex(d.words, d.text(m_, d, at)));
  }
  // The scope of a system's own fields, by its format.
  FieldScope SystemScope(int s) {
    // A system not in use would fall into the conventional scope here, so callers sort those out
    // first.
    return m_.SystemFormat(s) == kFormatTrunking ? FieldScope::TrunkingSystem : FieldScope::ConventionalSystem;
  }
  // Taking the array by reference lets the compiler supply its length. No position is passed on,
  // so this works only for fields that need no system or channel index.
  template <size_t N>
  void Rows(FieldScope scope, const ReportRow (&rows)[N]) {
    for (const ReportRow& r : rows) {
      // Words of the report's own take precedence; without them the row prints what the screen
      // shows.
      const std::string value = r.words ? InWords(scope, r.field, r.words) : Shown(scope, r.field);
      if (r.unit)
        Line(r.label, value, r.unit);
      else
        Line(r.label, value);
    }
  }

  // ---- Page top ----------------------------------------------------------------------
  void PageTop() { PrintReportPageTop(out_, m_, ++page_); }

  // ---- Page 1 ------------------------------------------------------------------------
  void PageOne() {
    // PageTop comes first because it takes the next page number and prints the header. The form
    // feed comes last, since nothing counts lines or breaks pages automatically.
    PageTop();
    Rule('=', kPageRule, 0);
    OptionalFeature();
    DtmfDecode();
    out_.PrintFormFeed();
  }

  void OptionalFeature() {
    static constexpr ReportRow kRows[] = {
        {"Time Out Timer (Dispatch)    |", "T.O.T.(Dispatch)", "[second]"},
        {"Time Out Timer (Telephone)   |", "T.O.T.(Telephone)", "[second]"},
        {"Drop Out Delay Time          |", "Drop Out Delay Time", "[second]"},
        {"Dwell Time                   |", "Dwell Time", "[second]"},
        {"Transpond Delay Time         |", "Transpnd Delay Time", "[second]"},
        {"TX Inhibit Time              |", "TX Inhibit Time", "[second]"},
        {"S Switch                     |", "S Switch"},
        {"A Switch                     |", "A Switch"},
        {"B Switch                     |", "B Switch"},
        {"C Switch                     |", "C Switch"},
        {"Monitor Switch               |", "Monitor Switch"},
        {"Knob Select                  |", "Knob Select", nullptr, "System Up/Down|Group Up/Down"},
        {"Revert System Type           |", "Revert Sys Type"},
        {"Free System Ring Back        |", "Free Sys Ring Back"},
        {"Clear to Talk                |", "Clear to Talk"},
        {"System Search                |", "System Search", nullptr, "None|Automatic|Manual"},
        {"Display Character            |", "Display Character", nullptr, "Group Name|System#/Group#"},
        {"System Number Display        |", "Sys Number Display"},
        {"Selective Call LED           |", "Selective Call LED"},
    };
    SectionTop("Optional Feature");
    Rows(FieldScope::General, kRows);
    SectionEnd();
  }

  void DtmfDecode() {
    constexpr FieldScope kD = FieldScope::Dtmf;
    SectionTop("DTMF Decode");
    Line("Primary Code                 |", Shown(kD, "Primary Code"));
    Line("Secondary Code               |", Shown(kD, "Secondary Code"));
    // A code that does not apply keeps its line but with an empty value, so the section has the
    // same number of lines for any data.
    Line("Dead Beat Disable Code       |", Applies(kD, "D.B.D.Code") ? Shown(kD, "D.B.D.Code") : "");
    // The responses' words without the padding that keeps the screen's field one width.
    Line("Primary Decode Response      |", Trimmed(Shown(kD, "Primary Response")));
    Line("Secondary Decode Response    |", Trimmed(Shown(kD, "Secondary Response")));
    Line("Dead Beat Disable Response   |", Trimmed(Shown(kD, "D.B.D. Response")));
    Line("Auto Reset                   |", Shown(kD, "Auto Reset"));
    const std::string timer = Shown(kD, "Auto Reset Timer");
    // The unit is added only after a running time: "Off", or the text of a timer that does not
    // apply, would read wrongly with "[second]" behind it.
    if (!Applies(kD, "Auto Reset Timer") || timer == "Off")
      Line("Auto Reset Timer             |", timer);
    else
      Line("Auto Reset Timer             |", timer, "[second]");
    SectionEnd();
  }

  // ---- Page 2 ------------------------------------------------------------------------
  void PageTwo() {
    PageTop();
    out_.PrintNewline();
    DtmfEncode();
    Mode();
    Rule('=', kPageRule, 0);
    out_.PrintFormFeed();
  }

  void DtmfEncode() {
    constexpr FieldScope kD = FieldScope::Dtmf;
    static constexpr ReportRow kSwitches[] = {
        {"12Key/16Key                  |", "12Key"},        {"DTMF Encode Sidetone         |", "Sidetone"},
        {"Manual Dial                  |", "Manual Dial"},  {"Autodial                     |", "Autodial"},
        {"Memory Write                 |", "Memory Write"},
    };
    SectionTop("DTMF Encode");
    Rows(kD, kSwitches);
    // The digit rate as the DTMF Encode screen shows it.
    if (Applies(kD, "Digit Time"))
      Line("Digit Time                   |", "  " + Shown(kD, "Digit Time"), "[dps]");
    else
      Line("Digit Time                   |", "****");
    // When a time does not apply, four stars replace both the value and its unit. The autodial
    // memories below are left empty instead.
    if (Applies(kD, "First Digit"))
      Line("First Digit Time             |", Shown(kD, "First Digit"), "[msecond]");
    else
      Line("First Digit Time             |", "****");
    if (Applies(kD, "* and # Digit"))
      Line("* and # Digit Time           |", Shown(kD, "* and # Digit"), "[msecond]");
    else
      Line("* and # Digit Time           |", "****");
    // Memory numbers start at 1 in both the printed label and the lookup key, so the table needs a
    // field "Autodial Memory N" for each number up to kAutodialMemoryCount. A number of two digits
    // would also push the bar one column to the right.
    for (int mem = 0; mem < kAutodialMemoryCount; ++mem) {
      char label[40];
      std::snprintf(label, sizeof label, "Autodial Memory %1d            |", mem + 1);
      char field[24];
      std::snprintf(field, sizeof field, "Autodial Memory %d", mem + 1);
      Line(label, Applies(kD, field) ? Shown(kD, field) : "");
    }
    SectionEnd();
  }

  void Mode() {
    static constexpr ReportRow kRows[] = {
        {"Test Mode                    |", "Test Mode"},
        {"Main Programming Mode        |", "Main Prog Mode"},
        {"Clone Mode                   |", "Clone Mode"},
    };
    SectionTop("Mode");
    Rows(FieldScope::General, kRows);
    SectionEnd();
  }

  // ---- Page 3 ------------------------------------------------------------------------
  void PageThree() {
    PageTop();
    Rule('=', kPageRule, 0);
    TestFrequency();
    Rule('=', kPageRule, 0);
    out_.PrintNewline();
    out_.PrintNewline();
    Rule('=', kPageRule, 0);
    SystemInformation();
    Rule('=', kPageRule, 0);
    out_.PrintFormFeed();
  }

  // Prints the two frequencies of one channel, c counting from 0, without a line end. The caller
  // picks the indent for blank columns because the halves differ: on the left, 2 + 20 blanks and
  // the 2 before the next bar fill the 24 columns between the bars of the heading; on the right,
  // nothing follows.
  void TestChannelColumns(int c, int blankIndent) {
    constexpr FieldScope kTc = FieldScope::TestChannel;
    // A test channel belongs to no system, hence -1 for the system index.
    const FieldAt at{-1, c};
    // A channel without a transmit frequency to show is an unused one: blank columns.
    if (!Applies(kTc, "Transmit", at)) {
      out_.PrintText(0, blankIndent, std::string(20, ' ').c_str());
      return;
    }
    out_.PrintText(0, 2, Shown(kTc, "Receive", at).c_str());
    out_.PrintText(0, 2, Shown(kTc, "Transmit", at).c_str());
  }

  void TestFrequency() {
    Rule('=', kSectionRule, kLabelIndent);
    // SectionTop is not used here because the title line is built from two pieces, the title and
    // the band text.
    out_.PrintText(0, kLabelIndent, "Test Frequency  ");
    out_.PrintText(1, kLabelIndent, TestBandText(m_).c_str());
    Rule('=', kSectionRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "        |       Frequency        |       |       Frequency         ");
    out_.PrintText(1, kLabelIndent, "   No.  |  Receive    Transmit   |  No.  |  Receive    Transmit    ");
    out_.PrintText(1, kLabelIndent, "---------------------------------+---------------------------------");
    // Each line holds two channels, five apart. For r = 1 it shows numbers 1 and 6 from indexes 0
    // and 5; for r = 5, numbers 5 and 10 from indexes 4 and 9.
    for (int r = 1; r <= 5; ++r) {
      out_.PrintText(0, 9, Format("%2d", r).c_str());
      out_.PrintText(0, 3, "|");
      TestChannelColumns(r - 1, 2);
      out_.PrintText(0, 2, "|");
      out_.PrintText(0, 2, Format("%2d", r + 5).c_str());
      out_.PrintText(0, 3, "|");
      TestChannelColumns(r + 4, 1);
      out_.PrintNewline();
    }
    SectionEnd();
  }

  void SystemInformation() {
    SectionTop("System Information");
    // The bracket stays open and the line unfinished; the next call completes both.
    out_.PrintText(0, kLabelIndent, "   System  |  Format        System Name  System Lockout [");
    // The same rule as the system list's "System Lockout =" line.
    out_.PrintText(1, 0, m_.General().DelAddMarker() == 0xFF ? "Fixed]" : "Selectable]");
    Rule('-', kSectionRule, kLabelIndent);
    for (int s = 0; s < kSystemCount; ++s) {
      out_.PrintText(0, 11, Format("%2d", s + 1).c_str());
      out_.PrintText(0, 4, "|");
      const int format = m_.SystemFormat(s);
      // Handled before any field is looked up, as the scope for the name and lockout depends on a
      // real format. The text is padded to 12 characters, the width the format column has below.
      if (format == kFormatNotUsed) {
        out_.PrintText(1, 2, "Not Used    ");
        continue;
      }
      char name[24];
      // Padding to 12 makes the system names start in one column whatever the format is called.
      std::snprintf(name, sizeof name, "%-12s", Shown(FieldScope::System, "Format", {s}).c_str());
      out_.PrintText(0, 2, name);
      char lockout[24];
      std::snprintf(lockout, sizeof lockout, "          %-3s", Shown(SystemScope(s), "System Lockout", {s}).c_str());
      // The name is not padded here, so the lockout column lines up only as far as the field's
      // text has the same width for each system.
      out_.PrintText(0, 3, Shown(SystemScope(s), "System Name", {s}).c_str());
      out_.PrintText(1, 0, lockout);
    }
    SectionEnd();
  }

  // ---- System pages ------------------------------------------------------------------
  std::string NameOnPage(int s) {
    // Takes the stored bytes rather than the field's text. A span has no terminator, so the string
    // is built from its two ends and then cut at the first NUL.
    std::span<const uint8_t> name = m_.System(s).Name();
    return TextUpToNul(std::string(name.begin(), name.end()));
  }

  // Starts the section for both kinds of system and leaves it open: the caller adds its own lines
  // and then calls SectionEnd. The format argument is a whole line with label and value, and s
  // counts from 0, so system 0 is headed "System  1 Data".
  void SystemDataTop(int s, const char* format) {
    SectionTop(Format("System %2d Data", s + 1));
    out_.PrintText(1, kLabelIndent, format);
    Line("System Name    |", NameOnPage(s));
    // Whether the lockout applies follows the system list and the System Data window.
    Line("System Lockout |", Shown(SystemScope(s), "System Lockout", {s}));
  }

  void TrunkingSystemData(int s) {
    constexpr FieldScope kTs = FieldScope::TrunkingSystem;
    const FieldAt at{s};
    SystemDataTop(s, "Format         | Trunking");
    const std::string weight = Shown(kTs, "Scan Weight", at);
    // The value is printed either way; only the unit depends on whether the field applies.
    if (Applies(kTs, "Scan Weight", at))
      Line("Scan Weight    |", weight, "[second]");
    else
      Line("Scan Weight    |", weight);
    Line("Auto TEL Search|", Shown(kTs, "Auto TEL Search", at));
    Line("TA Busy Ch LO  |", Shown(kTs, "TA Busy Ch LO", at));
    Rule('-', kSectionRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "   Fixed ID    |      ID      Call Indicator   Option Signalling");
    Rule('-', kSectionRule, kLabelIndent);
    // Each row pairs a printed label with the keys of its three cells, in column order.
    static constexpr struct {
      const char* label;
      const char* fields[3];
    } kFixedIds[] = {
        {"     1st       |", {"Fixed ID 1st ID", "Fixed ID 1st Call Indicator", "Fixed ID 1st Opt Signalling"}},
        {"     2nd       |", {"Fixed ID 2nd ID", "Fixed ID 2nd Call Indicator", "Fixed ID 2nd Opt Signalling"}},
    };
    for (const auto& f : kFixedIds) {
      out_.PrintText(0, kLabelIndent, f.label);
      // Only the ID is brought to a fixed width, so that the call indicator starts in the same
      // column on both lines.
      out_.PrintText(0, 6, Width3(Shown(kTs, f.fields[0], at)).c_str());
      out_.PrintText(0, 10, Shown(kTs, f.fields[1], at).c_str());
      out_.PrintText(1, 15, Shown(kTs, f.fields[2], at).c_str());
    }
    Rule('-', kSectionRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "   Block ID's  |   Telepone     TX Inhibit          Decode");
    Rule('-', kSectionRule, kLabelIndent);
    static constexpr struct {
      const char* label;
      const char* fields[3];
    } kBlockIds[] = {
        {"     Start     |", {"Block ID's Telephone Start", "Block ID's TX Inhibit Start", "Block ID's Decode Start"}},
        {"     Stop      |", {"Block ID's Telephone Stop", "Block ID's TX Inhibit Stop", "Block ID's Decode Stop"}},
    };
    // Blanks before each cell. They count on cells of exactly three characters: after the 6 of the
    // label indent and the 16 of the label, the cells start at columns 28, 41 and 59.
    static constexpr int kIndents[3] = {6, 10, 15};
    for (const auto& b : kBlockIds) {
      out_.PrintText(0, kLabelIndent, b.label);
      for (int i = 0; i < 3; ++i)
        out_.PrintText(i == 2 ? 1 : 0, kIndents[i], Width3(Shown(kTs, b.fields[i], at)).c_str());
    }
    SectionEnd();
  }

  void TrunkingGroupData(int s) {
    // The rules are drawn directly because SectionTop and SectionEnd have a fixed length, three
    // characters too short for this table.
    Rule('=', kTrunkingGroupRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "Group Data");
    Rule('=', kTrunkingGroupRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "F Grp EncID DecID Grp-Name Pwr Call OptSig Grp-Lockout Trnspnd TlkArnd");
    for (int g = 0; g < kGroupCount; ++g) out_.PrintText(1, kLabelIndent, TrunkingGroupRowText(m_, s, g).c_str());
    Rule('-', kTrunkingGroupRule, kLabelIndent);
  }

  // Prints one half of a line, with r counting from 0, and leaves the line open for the other
  // half.
  void RepeaterColumns(int s, int r) {
    constexpr FieldScope kRp = FieldScope::Repeater;
    const FieldAt at{s, r};
    out_.PrintText(0, 3, Format("%2d", r + 1).c_str());
    // A repeater without a transmit frequency to show is an unused one: blank columns.
    if (!Applies(kRp, "Transmit", at)) {
      // The blanks keep the halves aligned: 3 + 2 for the number and 3 + 25 here make 33 columns,
      // the distance between the two "No" headings.
      out_.PrintText(0, 3, std::string(25, ' ').c_str());
      return;
    }
    out_.PrintText(0, 3, Shown(kRp, "Receive", at).c_str());
    out_.PrintText(0, 2, Shown(kRp, "Transmit", at).c_str());
    out_.PrintText(0, 2, Shown(kRp, "TEL", at).c_str());
  }

  void RepeaterInformation(int s) {
    constexpr FieldScope kTs = FieldScope::TrunkingSystem;
    SectionTop("Repeater Information");
    Line("Area Code     :", Shown(kTs, "Area Code", {s}));
    // The screen keeps the field's width for a home repeater out of range; the report
    // prints nothing.
    const std::string home = Shown(kTs, "Home Repeater", {s});
    Line("Home Repeater :", home.find_first_not_of(' ') == std::string::npos ? "" : home);
    Rule('-', kSectionRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "         Radio Frequency                  Radio Frequency");
    out_.PrintText(1, kLabelIndent, "  No   Receive    Transmit   TEL   No   Receive    Transmit   TEL");
    Rule('-', kSectionRule, kLabelIndent);
    // Two repeaters share a line, ten apart: r = 0 prints numbers 1 and 11, r = 9 prints 10 and
    // 20.
    for (int r = 0; r < 10; ++r) {
      // An empty text still prints its indent, which shifts the whole line by four blanks.
      out_.PrintText(0, 4, "");
      RepeaterColumns(s, r);
      RepeaterColumns(s, r + 10);
      out_.PrintNewline();
    }
    SectionEnd();
  }

  void ConventionalSystemData(int s) {
    SystemDataTop(s, "Format         | Conventional");
    SectionEnd();
  }

  void ConventionalGroupData(int s) {
    SectionTop("Group Data");
    out_.PrintText(1, kLabelIndent, "          Frequency           SG/DSG");
    out_.PrintText(1, kLabelIndent, "F Grp Receive   Transmit    Dec   Enc  Grp-Name Pwr Call OptSig Bsy");
    for (int g = 0; g < kGroupCount; ++g) out_.PrintText(1, kLabelIndent, ConventionalGroupRowText(m_, s, g).c_str());
    SectionEnd();
  }

  Printout& out_;
  RadioModel& m_;
  // Raised before use, so the first page is number 1.
  int page_ = 0;
};

}  // namespace

// A new Report for each call starts the page numbers again at 1. The text is appended to whatever
// the Printout already holds.
void PrintReport(Printout& out, RadioModel& model) { Report(out, model).Run(); }

// The page number comes from the caller, which lets a print-out outside Report keep its own count.
void PrintReportPageTop(Printout& out, RadioModel& model, int page) {
  out.PrintPageHeader(page, kModelText);
  out.PrintText(0, kLabelIndent, "Model Name       :");
  out.PrintText(1, 1, kReportModelNames[model.Variant()]);
  out.PrintText(0, kLabelIndent, "File Name        :");
  out.PrintText(1, 1, model.DataFileName().c_str());
  out.PrintText(0, kLabelIndent, "Embedded Message :");
  const FieldDescriptor& line1 = FieldOf(FieldScope::General, "Embedded message 1");
  const FieldDescriptor& line2 = FieldOf(FieldScope::General, "Embedded message 2");
  out.PrintText(1, 1, TextUpToNul(line1.text(model, line1, {})).c_str());
  // The second message line stands under the first: 6 for the indent, 18 for the label and 1 blank
  // make 25.
  out.PrintText(1, 25, TextUpToNul(line2.text(model, line2, {})).c_str());
}

}  // namespace rm
