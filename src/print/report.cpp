#include "print/report.h"

#include <cstdio>
#include <string>

#include "values/radio_field_text.h"
#include "values/system_field_text.h"
#include "model/number_text.h"
#include "model/small_values.h"
#include "model/stored_text.h"

namespace rm {

namespace {

constexpr const char* kModelText = "RM-640";
constexpr const char* kReportModelNames[kVariantCount] = {
    "RM-640 [400MHz F1]", "RM-640 [400MHz F2]", "RM-640 [400MHz F3]", "RM-640 [400MHz F4]",
    "RM-640 [Sp Tune]"};
constexpr int kSectionRule = 67;
constexpr int kPageRule = 78;
constexpr int kTrunkingGroupRule = 70;
constexpr int kLabelIndent = 6;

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
    s += static_cast<uint8_t>(c) == 0xFF ? ' ' : c;
  }
  return s;
}

std::string Width3(std::string text) {
  text.resize(3, ' ');
  return text;
}

class Report {
 public:
  Report(Printout& out, RadioModel& m) : out_(out), m_(m) {}

  void Run() {
    PageOne();
    PageTwo();
    PageThree();
    for (int s = 0; s < kSystemCount; ++s) {
      const int format = m_.SystemFormat(s);
      if (format == kFormatNotUsed) continue;
      PageTop();
      Rule('=', kPageRule, 0);
      if (format == kFormatTrunking) {
        TrunkingSystemData(s);
        TrunkingGroupData(s);
        RepeaterInformation(s);
      } else {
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
  void SectionTop(const std::string& title) {
    Rule('=', kSectionRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, title.c_str());
    Rule('=', kSectionRule, kLabelIndent);
  }
  void SectionEnd() { Rule('-', kSectionRule, kLabelIndent); }
  void Line(const std::string& label, const std::string& value) {
    out_.PrintText(0, kLabelIndent, label.c_str());
    out_.PrintText(1, 1, value.c_str());
  }
  void Line(const std::string& label, const std::string& value, const char* unit) {
    out_.PrintText(0, kLabelIndent, label.c_str());
    out_.PrintText(0, 1, value.c_str());
    out_.PrintText(1, 1, unit);
  }

  // ---- Page top ----------------------------------------------------------------------
  void PageTop() { PrintReportPageTop(out_, m_, ++page_); }

  // ---- Page 1 ------------------------------------------------------------------------
  void PageOne() {
    PageTop();
    Rule('=', kPageRule, 0);
    OptionalFeature();
    DtmfDecode();
    out_.PrintFormFeed();
  }

  void OptionalFeature() {
    static constexpr struct {
      const char* label;
      FeatureTime time;
    } kTimes[] = {
        {"Time Out Timer (Dispatch)    |", FeatureTime::TotDispatch},
        {"Time Out Timer (Telephone)   |", FeatureTime::TotTelephone},
        {"Drop Out Delay Time          |", FeatureTime::DropOutDelay},
        {"Dwell Time                   |", FeatureTime::Dwell},
        {"Transpond Delay Time         |", FeatureTime::TranspondDelay},
        {"TX Inhibit Time              |", FeatureTime::TxInhibit},
    };
    static constexpr struct {
      const char* label;
      SwitchKey key;
    } kSwitches[] = {
        {"S Switch                     |", SwitchKey::S},
        {"A Switch                     |", SwitchKey::A},
        {"B Switch                     |", SwitchKey::B},
        {"C Switch                     |", SwitchKey::C},
        {"Monitor Switch               |", SwitchKey::Monitor},
    };
    SectionTop("Optional Feature");
    for (const auto& t : kTimes) Line(t.label, FeatureTimeText(m_, t.time), "[second]");
    for (const auto& k : kSwitches) Line(k.label, SwitchFunctionText(m_, k.key));
    GeneralBlockView g = m_.General();
    const uint8_t knob = g.KnobSelect();
    Line("Knob Select                  |", knob == 0 ? "System Up/Down" : knob == 1 ? "Group Up/Down" : "");
    Line("Revert System Type           |", g.RevertLastCalled() ? "Last Called" : "Last Used");
    Line("Free System Ring Back        |", FreeSysRingBackText(m_));
    Line("Clear to Talk                |", ClearToTalkText(m_));
    const SystemSearch search = g.GetSystemSearch();
    Line("System Search                |",
         search == SystemSearch::None ? "None" : search == SystemSearch::Auto ? "Automatic" : "Manual");
    Line("Display Character            |", g.DisplaySysGrpNumber() ? "System#/Group#" : "Group Name");
    Line("System Number Display        |", SysNumberDisplayText(m_));
    Line("Selective Call LED           |", SelectiveCallLedText(m_));
    SectionEnd();
  }

  void DtmfDecode() {
    DtmfBlockView d = m_.Dtmf();
    const bool codes = d.CodesExist();
    SectionTop("DTMF Decode");
    Line("Primary Code                 |", DecodeCodeText(m_, DecodeCode::Primary));
    Line("Secondary Code               |", DecodeCodeText(m_, DecodeCode::Secondary));
    Line("Dead Beat Disable Code       |", codes ? DecodeCodeText(m_, DecodeCode::Dbd) : "");
    Line("Primary Decode Response      |",
         !d.CodeProgrammed(DecodeCode::Primary) ? "*********" : d.PrimaryResponseAlert() ? "Alert" : "Transpond");
    Line("Secondary Decode Response    |", !d.CodeProgrammed(DecodeCode::Secondary) ? "*********"
                                          : d.SecondaryResponseAlert()              ? "Alert"
                                                                                    : "Transpond");
    Line("Dead Beat Disable Response   |", !codes || !d.CodeProgrammed(DecodeCode::Dbd) ? "*************"
                                          : d.DbdResponseTxInhibitOnly()                 ? "TX Inhibit"
                                                                                         : "TX/RX Inhibit");
    Line("Auto Reset                   |", AutoResetText(m_));
    if (!AutoResetTimerApplies(m_)) {
      Line("Auto Reset Timer             |", "***");
    } else {
      const std::string timer = AutoResetTimerText(m_);
      if (ParseIntegerPrefix(timer) == 0) Line("Auto Reset Timer             |", "Off");
      else Line("Auto Reset Timer             |", timer, "[second]");
    }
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
    const bool autodial = m_.Dtmf().AutodialOn();
    SectionTop("DTMF Encode");
    Line("12Key/16Key                  |", KeypadText(m_));
    Line("DTMF Encode Sidetone         |", SidetoneText(m_));
    Line("Manual Dial                  |", ManualDialText(m_));
    Line("Autodial                     |", AutodialSwitchText(m_));
    Line("Memory Write                 |", MemoryWriteText(m_));
    // The digit rate as the DTMF Encode screen shows it.
    if (autodial) Line("Digit Time                   |", "  " + DigitTimeText(m_), "[dps]");
    else Line("Digit Time                   |", "****");
    if (autodial) {
      Line("First Digit Time             |", FirstDigitText(m_), "[msecond]");
      Line("* and # Digit Time           |", StarHashDigitText(m_), "[msecond]");
    } else {
      Line("First Digit Time             |", "****");
      Line("* and # Digit Time           |", "****");
    }
    for (int mem = 0; mem < kAutodialMemoryCount; ++mem) {
      char label[40];
      std::snprintf(label, sizeof label, "Autodial Memory %1d            |", mem + 1);
      Line(label, autodial ? AutodialMemoryText(m_, mem) : "");
    }
    SectionEnd();
  }

  void Mode() {
    SectionTop("Mode");
    Line("Test Mode                    |", ModeText(m_, RadioMode::Test));
    Line("Main Programming Mode        |", ModeText(m_, RadioMode::MainProg));
    Line("Clone Mode                   |", ModeText(m_, RadioMode::Clone));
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

  void TestChannelColumns(int c, int blankIndent) {
    if (m_.TestChannelAt(c).Blank()) {
      out_.PrintText(0, blankIndent, std::string(20, ' ').c_str());
      return;
    }
    out_.PrintText(0, 2, TestReceiveText(m_, c).c_str());
    out_.PrintText(0, 2, TestTransmitText(m_, c).c_str());
  }

  void TestFrequency() {
    Rule('=', kSectionRule, kLabelIndent);
    out_.PrintText(0, kLabelIndent, "Test Frequency  ");
    out_.PrintText(1, kLabelIndent, TestBandText(m_).c_str());
    Rule('=', kSectionRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "        |       Frequency        |       |       Frequency         ");
    out_.PrintText(1, kLabelIndent, "   No.  |  Receive    Transmit   |  No.  |  Receive    Transmit    ");
    out_.PrintText(1, kLabelIndent, "---------------------------------+---------------------------------");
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
    out_.PrintText(0, kLabelIndent, "   System  |  Format        System Name  System Lockout [");
    // The same rule as the system list's "System Lockout =" line.
    out_.PrintText(1, 0, m_.General().DelAddMarker() == 0xFF ? "Fixed]" : "Selectable]");
    Rule('-', kSectionRule, kLabelIndent);
    for (int s = 0; s < kSystemCount; ++s) {
      out_.PrintText(0, 11, Format("%2d", s + 1).c_str());
      out_.PrintText(0, 4, "|");
      const int format = m_.SystemFormat(s);
      if (format == kFormatNotUsed) {
        out_.PrintText(1, 2, "Not Used    ");
        continue;
      }
      out_.PrintText(0, 2, format == kFormatTrunking ? "Trunking    " : "Conventional");
      char lockout[24];
      std::snprintf(lockout, sizeof lockout, "          %-3s", SystemLockoutText(m_, s).c_str());
      out_.PrintText(0, 3, SystemNameText(m_, s).c_str());
      out_.PrintText(1, 0, lockout);
    }
    SectionEnd();
  }

  // ---- System pages ------------------------------------------------------------------
  std::string NameOnPage(int s) {
    std::span<const uint8_t> name = m_.System(s).Name();
    return TextUpToNul(std::string(name.begin(), name.end()));
  }

  void SystemDataTop(int s, const char* format) {
    SectionTop(Format("System %2d Data", s + 1));
    out_.PrintText(1, kLabelIndent, format);
    Line("System Name    |", NameOnPage(s));
    // Whether the lockout applies follows the system list and the System Data window.
    Line("System Lockout |", SystemLockoutText(m_, s));
  }

  void TrunkingSystemData(int s) {
    SystemDataTop(s, "Format         | Trunking");
    const std::string weight = ScanWeightText(m_, s);
    if (m_.General().ScanWeightApplies()) Line("Scan Weight    |", weight, "[second]");
    else Line("Scan Weight    |", weight);
    Line("Auto TEL Search|", AutoTelSearchText(m_, s));
    Line("TA Busy Ch LO  |", TaBusyLockoutText(m_, s));
    Rule('-', kSectionRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "   Fixed ID    |      ID      Call Indicator   Option Signalling");
    Rule('-', kSectionRule, kLabelIndent);
    static constexpr struct {
      const char* label;
      FixedIdSlot slot;
    } kFixedIds[] = {{"     1st       |", FixedIdSlot::First}, {"     2nd       |", FixedIdSlot::Second}};
    for (const auto& f : kFixedIds) {
      out_.PrintText(0, kLabelIndent, f.label);
      out_.PrintText(0, 6, Width3(FixedIdText(m_, s, f.slot)).c_str());
      out_.PrintText(0, 10, FixedIdCallIndicatorText(m_, s, f.slot).c_str());
      out_.PrintText(1, 15, FixedIdOptionSignallingText(m_, s, f.slot).c_str());
    }
    Rule('-', kSectionRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "   Block ID's  |   Telepone     TX Inhibit          Decode");
    Rule('-', kSectionRule, kLabelIndent);
    for (int stop = 0; stop <= 1; ++stop) {
      out_.PrintText(0, kLabelIndent, stop ? "     Stop      |" : "     Start     |");
      static constexpr int kIndents[3] = {6, 10, 15};
      static constexpr BlockIdRange kRanges[3] = {BlockIdRange::Telephone, BlockIdRange::TxInhibit,
                                                  BlockIdRange::Decode};
      for (int i = 0; i < 3; ++i) {
        const std::string id = stop ? BlockIdStopText(m_, s, kRanges[i]) : BlockIdStartText(m_, s, kRanges[i]);
        out_.PrintText(i == 2 ? 1 : 0, kIndents[i], Width3(id).c_str());
      }
    }
    SectionEnd();
  }

  void TrunkingGroupData(int s) {
    Rule('=', kTrunkingGroupRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "Group Data");
    Rule('=', kTrunkingGroupRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "F Grp EncID DecID Grp-Name Pwr Call OptSig Grp-Lockout Trnspnd TlkArnd");
    for (int g = 0; g < kGroupCount; ++g) out_.PrintText(1, kLabelIndent, TrunkingGroupRowText(m_, s, g).c_str());
    Rule('-', kTrunkingGroupRule, kLabelIndent);
  }

  void RepeaterColumns(int s, int r) {
    out_.PrintText(0, 3, Format("%2d", r + 1).c_str());
    if (m_.TrunkingTableOf(s).Repeater(r).Blank()) {
      out_.PrintText(0, 3, std::string(25, ' ').c_str());
      return;
    }
    out_.PrintText(0, 3, RepeaterReceiveText(m_, s, r).c_str());
    out_.PrintText(0, 2, RepeaterTransmitText(m_, s, r).c_str());
    out_.PrintText(0, 2, RepeaterTelText(m_, s, r).c_str());
  }

  void RepeaterInformation(int s) {
    SystemBlockView block = m_.System(s);
    SectionTop("Repeater Information");
    Line("Area Code     :", AreaCodeText(m_, s));
    Line("Home Repeater :", block.HomeRepeater() > kMaxHomeRepeater ? "" : HomeRepeaterText(m_, s));
    Rule('-', kSectionRule, kLabelIndent);
    out_.PrintText(1, kLabelIndent, "         Radio Frequency                  Radio Frequency");
    out_.PrintText(1, kLabelIndent, "  No   Receive    Transmit   TEL   No   Receive    Transmit   TEL");
    Rule('-', kSectionRule, kLabelIndent);
    for (int r = 0; r < 10; ++r) {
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
    for (int g = 0; g < kGroupCount; ++g)
      out_.PrintText(1, kLabelIndent, ConventionalGroupRowText(m_, s, g).c_str());
    SectionEnd();
  }

  Printout& out_;
  RadioModel& m_;
  int page_ = 0;
};

}  // namespace

void PrintReport(Printout& out, RadioModel& model) { Report(out, model).Run(); }

void PrintReportPageTop(Printout& out, RadioModel& model, int page) {
  out.PrintPageHeader(page, kModelText);
  out.PrintText(0, kLabelIndent, "Model Name       :");
  out.PrintText(1, 1, kReportModelNames[model.Variant()]);
  out.PrintText(0, kLabelIndent, "File Name        :");
  out.PrintText(1, 1, model.DataFileName().c_str());
  out.PrintText(0, kLabelIndent, "Embedded Message :");
  out.PrintText(1, 1, TextUpToNul(MessageLineBytes(model, 0)).c_str());
  out.PrintText(1, 25, TextUpToNul(MessageLineBytes(model, 1)).c_str());
}

}  // namespace rm
