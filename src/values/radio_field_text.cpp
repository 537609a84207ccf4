/*
 * Builds the display texts of the radio-wide settings from the model, reading it afresh on each
 * call and keeping nothing. Where a setting depends on another, that condition is tested first and
 * stars replace the value, while the stored value stays as it was. Numbers pass through Number or
 * FormatFixed, and switches through EnableText or YesNoText, so equal kinds of value look alike.
 */
#include "values/radio_field_text.h"

#include <cstdio>

#include "model/number_text.h"
#include "model/small_values.h"

namespace rm {

namespace {

// The trailing space makes this as wide as "Disable" and the seven stars, so a shorter text fully
// covers a longer one on the screen.
constexpr const char* kEnableText = "Enable ";
constexpr const char* kDisableText = "Disable";
constexpr const char* kEnableNotApplicable = "*******";

// The format must take exactly one int. The longest int has 11 characters, so the widths used here
// fit the buffer.
std::string Number(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

const char* EnableText(bool on) { return on ? kEnableText : kDisableText; }

}  // namespace

// The time-out timers and TX inhibit are stored in steps and converted: a timer stored as 4 gives
// 4 x 15 = 60 seconds. The other times are returned as stored.
double FeatureTimeSeconds(RadioModel& model, FeatureTime time) {
  GeneralBlockView g = model.General();
  switch (time) {
    case FeatureTime::TotDispatch:
      return TimeOutSeconds(g.TotDispatch());
    case FeatureTime::TotTelephone:
      return TimeOutSeconds(g.TotTelephone());
    case FeatureTime::DropOutDelay:
      return g.DropOutDelayTime();
    case FeatureTime::Dwell:
      return g.DwellTime();
    case FeatureTime::TranspondDelay:
      return g.TranspondDelayTime();
    case FeatureTime::TxInhibit:
      // Leaves the switch for the return below, so that one return also ends the function for a
      // value outside the enum.
      break;
  }
  return TxInhibitSeconds(g.TxInhibitTime());
}

std::string FeatureTimeText(RadioModel& model, FeatureTime time) {
  double seconds = FeatureTimeSeconds(model, time);
  // TX inhibit moves in half seconds and needs the decimal: a stored 3 shows as "1.5". The others
  // are whole seconds, so the cast below loses nothing.
  if (time == FeatureTime::TxInhibit) return FormatFixed(seconds, 3, 1);
  return Number("%3d", static_cast<int>(seconds));
}

std::string SwitchFunctionText(RadioModel& model, SwitchKey key) {
  return KeyFunctionText(model.General().KeyFunction(key));
}

std::string KnobSelectText(RadioModel& model) {
  switch (model.General().KnobSelect()) {
    case 0:
      return "SysUp/Down";
    case 1:
      return "GrpUp/Down";
    // A stored value other than 0 or 1 gives an empty text, not blanks of the field's width.
    default:
      return "";
  }
}

std::string RevertSysTypeText(RadioModel& model) {
  return model.General().RevertLastCalled() ? "Last Called" : "Last Used";
}

std::string FreeSysRingBackText(RadioModel& model) { return YesNoText(model.General().FreeSysRingBack()); }

std::string ClearToTalkText(RadioModel& model) { return YesNoText(model.General().ClearToTalk()); }

std::string SystemSearchText(RadioModel& model) {
  switch (model.General().GetSystemSearch()) {
    case SystemSearch::None:
      return "None  ";
    case SystemSearch::Auto:
      return "Auto  ";
    case SystemSearch::Manual:
      // Manual is also what a value outside the enum shows.
      break;
  }
  return "Manual";
}

std::string DisplayCharacterText(RadioModel& model) {
  return model.General().DisplaySysGrpNumber() ? "Sys#/Grp#" : "Grp Name ";
}

bool SysNumberDisplayApplies(RadioModel& model) {
  GeneralBlockView g = model.General();
  // Either condition is enough. A change to a key's function can therefore switch this field
  // between its value and the stars.
  return !g.DisplaySysGrpNumber() || g.AnyKeyHas(kKeyAlpSysGrp);
}

std::string SysNumberDisplayText(RadioModel& model) {
  if (!SysNumberDisplayApplies(model)) return kNotApplicableText;
  return YesNoText(model.General().SysNumberDisplay());
}

std::string SelectiveCallLedText(RadioModel& model) { return YesNoText(model.General().SelectiveCallLed()); }

bool DecodeResponseApplies(RadioModel& model, DecodeCode code) {
  DtmfBlockView d = model.Dtmf();
  // D.B.D. needs two things: a primary or secondary code, and a code of its own. The other two
  // need only their own.
  if (code == DecodeCode::Dbd) return d.CodesExist() && d.CodeProgrammed(DecodeCode::Dbd);
  return d.CodeProgrammed(code);
}

bool AutoResetTimerApplies(RadioModel& model) {
  DtmfBlockView d = model.Dtmf();
  // The auto reset switch can be stored as on while no code exists, so both are tested.
  return d.CodesExist() && d.AutoReset();
}

std::string DecodeCodeText(RadioModel& model, DecodeCode code) {
  DtmfBlockView d = model.Dtmf();
  // Only the existence of a primary or secondary code is tested here. A D.B.D. code that is not
  // programmed goes on to CodeText, although its response shows stars.
  if (code == DecodeCode::Dbd && !d.CodesExist()) return "*******";
  return d.CodeText(code);
}

std::string DecodeResponseText(RadioModel& model, DecodeCode code) {
  DtmfBlockView d = model.Dtmf();
  // D.B.D. is handled apart because its texts are 13 characters wide and the others 9, stars
  // included.
  if (code == DecodeCode::Dbd) {
    if (!DecodeResponseApplies(model, code)) return "*************";
    return d.DbdResponseTxInhibitOnly() ? "TX Inhibit   " : "TX/RX Inhibit";
  }
  if (!DecodeResponseApplies(model, code)) return "*********";
  // D.B.D. has already returned, so anything but primary means secondary here.
  bool alert = code == DecodeCode::Primary ? d.PrimaryResponseAlert() : d.SecondaryResponseAlert();
  return alert ? "Alert    " : "Transpond";
}

std::string AutoResetText(RadioModel& model) {
  DtmfBlockView d = model.Dtmf();
  if (!d.CodesExist()) return kEnableNotApplicable;
  return EnableText(d.AutoReset());
}

std::string AutoResetTimerText(RadioModel& model) {
  if (!AutoResetTimerApplies(model)) return kNotApplicableText;
  uint8_t seconds = model.Dtmf().AutoResetTimer();
  // Zero means no timer rather than zero seconds. All forms are three wide: 5 shows as "  5".
  return seconds == 0 ? "Off" : Number("%3d", seconds);
}

std::string KeypadText(RadioModel& model) { return model.Dtmf().Key12() ? "12Key" : "16Key"; }

std::string SidetoneText(RadioModel& model) { return EnableText(model.Dtmf().Sidetone()); }

std::string ManualDialText(RadioModel& model) {
  DtmfBlockView d = model.Dtmf();
  return d.Key12() ? EnableText(d.ManualDial()) : kEnableNotApplicable;
}

std::string AutodialSwitchText(RadioModel& model) {
  DtmfBlockView d = model.Dtmf();
  // Autodial is the stored switch alone; the AutodialOn used below also takes the keypad into
  // account.
  return d.Key12() ? EnableText(d.Autodial()) : kEnableNotApplicable;
}

std::string MemoryWriteText(RadioModel& model) {
  DtmfBlockView d = model.Dtmf();
  return d.AutodialOn() ? EnableText(d.MemoryWrite()) : kEnableNotApplicable;
}

std::string DigitTimeText(RadioModel& model) {
  DtmfBlockView d = model.Dtmf();
  // The stars match the width of the number format, two here and four for the delays below.
  return d.AutodialOn() ? Number("%2d", DigitTimeDps(d.DigitTime())) : "**";
}

std::string FirstDigitText(RadioModel& model) {
  DtmfBlockView d = model.Dtmf();
  return d.AutodialOn() ? Number("%4d", DigitDelayMs(d.FirstDigit())) : "****";
}

std::string StarHashDigitText(RadioModel& model) {
  DtmfBlockView d = model.Dtmf();
  return d.AutodialOn() ? Number("%4d", DigitDelayMs(d.StarHashDigit())) : "****";
}

std::string AutodialMemoryText(RadioModel& model, int m) {
  DtmfBlockView d = model.Dtmf();
  // The parentheses matter: they ask for a count of stars, where braces would make a string of two
  // characters.
  return d.AutodialOn() ? d.AutodialText(m) : std::string(kAutodialDigits, '*');
}

std::string ModeText(RadioModel& model, RadioMode mode) {
  GeneralBlockView g = model.General();
  switch (mode) {
    case RadioMode::Test:
      return EnableText(g.TestMode());
    case RadioMode::MainProg:
      return EnableText(g.MainProgMode());
    case RadioMode::Clone:
      break;
  }
  return EnableText(g.CloneMode());
}

std::string TestBandText(RadioModel& model) { return model.VariantData().reportBandLine; }

std::string TestReceiveText(RadioModel& model, int c) {
  return model.FormatFrequency(RecordKind::TestChannel, c, FrequencyWhich::Receive);
}

std::string TestTransmitText(RadioModel& model, int c) {
  return model.FormatFrequency(RecordKind::TestChannel, c, FrequencyWhich::Transmit);
}

std::string MessageLineBytes(RadioModel& model, int line) {
  std::span<uint8_t, 32> bytes = model.General().MessageLine(line);
  // The length is passed explicitly, so a NUL does not end the text and the result is always 32
  // bytes. Callers must go by size(), as a C string would stop at the first NUL.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace rm
