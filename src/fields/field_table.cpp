/*
 * Binds each field the screens show to functions that give its text, tell whether it applies and
 * enter a typed value, all gathered in one table of descriptors. An enter function checks the
 * text, then hands it to the entry functions or block setters and turns their answer into a
 * reason, with "" for success. Toggles and choices are changed by stepping them and reading the
 * shown text back. Several group and repeater entries pass a record but no system, so the caller
 * must first have that system's table in the edit buffer. The functions after the table sort
 * scopes into records, systems and formats for FieldSession.
 */
#include "fields/field_table.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "model/block_layouts.h"
#include "model/ltr_id.h"
#include "model/small_values.h"
#include "model/stored_text.h"
#include "screen/form.h"
#include "screen/keys.h"
#include "values/conventional_entry.h"
#include "values/radio_field_entry.h"
#include "values/radio_field_text.h"
#include "values/repeater_entry.h"
#include "values/system_field_text.h"
#include "values/trunking_entry.h"

namespace rm {

namespace {

using D = FieldDescriptor;
using namespace layout;

// Indexed by the format number, and in the same order as the words of the Format field, which
// EnterFormat relies on.
const char* const kFormatNames[] = {"Not Used", "Trunking", "Conventional"};

// ---- Typed text -------------------------------------------------------------------------

std::string Trimmed(std::string_view s) {
  // Strips spaces only; NUL and other padding bytes stay and would make a comparison with a typed
  // word fail.
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// The text fits the field: no wider, and only characters its editor takes.
std::string CheckTyped(std::string_view text, FieldType type, size_t width) {
  // An empty text passes, since many fields take it as a request to blank them; callers that need
  // a value must test for it themselves.
  if (text.size() > width) return "longer than the field's " + std::to_string(width) + " characters";
  for (char c : text)
    if (!FieldTakes(type, c)) return std::string("the field does not take the character '") + c + "'";
  return "";
}

// Wraps a value as a field that was edited and left with Enter, the form in which the entry
// functions expect what the user typed.
TypedField Typed(std::string_view text) { return TypedField{text, true, KEY_ENTER}; }

// Maps None to "", which callers read as success. The return after the switch catches a value
// outside the listed ones, so an unknown message still counts as a refusal.
std::string Reason(EntryMessage message) {
  switch (message) {
    case EntryMessage::None:
      return "";
    case EntryMessage::InvalidData:
      return "invalid data";
    case EntryMessage::FirstInputId:
      return "the group has no ID yet (first input ID data)";
    case EntryMessage::FirstInputRx:
      return "there is no receive frequency yet (first input Rx frequency data)";
    case EntryMessage::FirstInputTx:
      return "there is no transmit frequency yet (first input Tx frequency data)";
  }
  return "invalid data";
}

// A screen's answer to the entry: its message, or a held value (its beeps) as out of range.
std::string Outcome(const EntryOutcome& out, const std::string& limits) {
  // A message wins over beeps, so the more exact reason is reported. The limits are used only for
  // the beep case; they describe the range in words and are not checked here.
  if (out.message != EntryMessage::None) return Reason(out.message);
  if (out.beeps > 0) return "out of range (" + limits + ")";
  return "";
}

// A whole number typed into a number field; -1 when it is none.
long WholeNumber(std::string_view text) {
  // Six digits at most keep the value at or below 999999, so the sum can't overflow. Empty text,
  // signs and decimals all give -1, which the callers' lower bounds then refuse.
  if (text.empty() || text.size() > 6) return -1;
  long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Choice words: "Hi|Med|Low".
bool WordIs(const char* words, int index, std::string_view word) {
  // Walks from bar to bar and compares only the word at index. For "Hi|Med|Low" and index 1, the
  // first pass skips two characters and the bar, and the second compares the three characters of
  // "Med". Null words or an index past the end give false.
  for (int i = 0; words && *words; ++i) {
    const char* end = std::strchr(words, '|');
    const size_t n = end ? static_cast<size_t>(end - words) : std::strlen(words);
    if (i == index) return std::string_view(words, n) == word;
    if (!end) break;
    words = end + 1;
  }
  return false;
}

std::string NotAWord(const D& d) {
  // Needs words to be non-null, as a std::string can't be built from a null pointer. Each row that
  // reaches this through StepTo or EnterFormat therefore has to list its words. "Hi|Med|Low" is
  // reported as "not one of Hi,Med,Low".
  std::string list = d.words;
  for (char& c : list)
    if (c == '|') c = ',';
  return "not one of " + list;
}

// Yes/No values arrive as "Yes"/"No"; the screens may say "Enable"/"Disable".
int YesNoOf(std::string_view text) {
  // The match is exact in case, so "yes" gives -1 and is refused by SetToggle.
  if (text == "Yes" || text == "Enable") return 1;
  if (text == "No" || text == "Disable") return 0;
  return -1;
}
bool ShownYes(const std::string& shown) {
  // Whatever else the field shows, blanks included, counts as No.
  const std::string t = Trimmed(shown);
  return t == "Yes" || t == "Enable";
}

// A toggle: nothing to do when it already shows the value, else the screen's toggle.
template <typename Toggle>
std::string SetToggle(RadioModel& m, const D& d, FieldAt at, std::string_view value, Toggle toggle) {
  // Compares the wish with the shown text instead of a stored bit, so one helper serves settings
  // stored in different places. Entering "Yes" where the screen shows "Disable" gives want 1
  // against a shown No, and the toggle runs once; where it shows "Enable" nothing is touched. That
  // makes entering the same value twice harmless.
  const int want = YesNoOf(value);
  if (want < 0) return "expected Yes or No";
  if (ShownYes(d.text(m, d, at)) == (want == 1)) return "";
  // A toggle returns false when the model won't change the setting in its present state, and that
  // becomes the reason.
  if (!toggle()) return "does not apply here";
  return "";
}

// A choice stepped the way Space/F2 steps it until it shows the word.
template <typename Step>
std::string StepTo(RadioModel& m, const D& d, FieldAt at, std::string_view value, int options, Step step) {
  // The loop runs options + 1 times and compares before each step, so the starting value counts as
  // well. With options 3, a three-way choice such as Hi, Med, Low is compared four times and each
  // stop is met from any start. Nothing is stepped back when no word matches, so the setting may
  // then stand at another stop.
  for (int i = 0; i <= options; ++i) {
    if (Trimmed(d.text(m, d, at)) == value) return "";
    // The step must report false when it can't move, which ends the search early with a different
    // reason than an unknown word.
    if (!step()) return "does not apply here";
  }
  return NotAWord(d);
}

// ---- Systems ------------------------------------------------------------------------------

std::string FormatText(RadioModel& m, const D&, FieldAt a) { return kFormatNames[m.SystemFormat(a.system)]; }
// The position of the word in the descriptor is the format number itself: "Trunking" is word 1 and
// starts the system as format 1.
std::string EnterFormat(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  for (int f = 0; f < 3; ++f)
    if (WordIs(d.words, f, v)) {
      // InitSystem sets the system up anew, so it runs only for a real change. Entering the format
      // a system already has keeps its names, IDs and records.
      if (m.SystemFormat(a.system) != f) m.InitSystem(a.system, f);
      return "";
    }
  return NotAWord(d);
}

std::string NameText(RadioModel& m, const D&, FieldAt a) { return SystemNameText(m, a.system); }
std::string EnterName(RadioModel& m, const D&, FieldAt a, std::string_view v) {
  // The length has to be checked before the resize below, which would otherwise cut a long name
  // without a word.
  std::string problem = CheckTyped(v, FieldType::Text, kSystemNameSize);
  if (!problem.empty()) return problem;
  std::string buffer(v);
  // Pads with NUL up to the full width, so a shorter name leaves nothing of a longer old one
  // behind. An empty value gives a name of NULs only.
  buffer.resize(kSystemNameSize, '\0');  // the field editor's buffer after typing
  m.SetSystemName(a.system, buffer);
  return "";
}

std::string LockoutText(RadioModel& m, const D&, FieldAt a) { return SystemLockoutText(m, a.system); }
// The answer comes from the general block, so it is the same for all systems and may change when a
// radio-wide setting does. ScanWeight follows the same pattern.
bool LockoutApplies(RadioModel& m, const D&, FieldAt) { return m.General().SystemLockoutApplies(); }
std::string EnterLockout(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  return SetToggle(m, d, a, v, [&] { return ToggleSystemLockout(m, a.system); });
}

std::string WeightText(RadioModel& m, const D&, FieldAt a) { return ScanWeightText(m, a.system); }
bool WeightApplies(RadioModel& m, const D&, FieldAt) { return m.General().ScanWeightApplies(); }
std::string EnterWeight(RadioModel& m, const D&, FieldAt a, std::string_view v) {
  const long w = WholeNumber(v);
  // Text that isn't a number arrives as -1 and is refused by the same test. The limits in the
  // reason are written out by hand and must follow the constants.
  if (w < kMinScanWeight || w > kMaxScanWeight) return "out of range (1 to 8)";
  m.System(a.system).SetScanWeight(static_cast<int>(w));
  return "";
}

std::string SystemToggleText(RadioModel& m, const D& d, FieldAt a) {
  // arg is the row in the System Data window, 3 or 4, because EnterSystemToggle passes it on as
  // the row to toggle.
  return d.arg == 3 ? AutoTelSearchText(m, a.system) : TaBusyLockoutText(m, a.system);
}
std::string EnterSystemToggle(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  return SetToggle(m, d, a, v, [&] { return ToggleTrunkingSystemData(m, a.system, d.arg, 0); });
}

// Even args mean the first ID and odd ones the second, which suits both the ID fields (0, 1) and
// the option fields (0 to 3).
FixedIdSlot Slot(const D& d) { return d.arg % 2 == 0 ? FixedIdSlot::First : FixedIdSlot::Second; }
std::string FixedIdValueText(RadioModel& m, const D& d, FieldAt a) { return FixedIdText(m, a.system, Slot(d)); }
std::string EnterFixedIdValue(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  std::string problem = CheckTyped(v, FieldType::IdDigits, 3);
  if (!problem.empty()) return problem;
  // The empty text isn't stopped before this call, so blanking an ID is decided by EnterFixedId.
  // The outcome's beeps, not a test here, are what signal an ID outside the range.
  return Outcome(EnterFixedId(m, a.system, Slot(d), Typed(v)), "1 to 250");
}
// arg: 0/1 call indicator, 2/3 option signalling of the first/second ID (rows 6 and 7).
std::string FixedIdOptionText(RadioModel& m, const D& d, FieldAt a) {
  return d.arg < 2 ? FixedIdCallIndicatorText(m, a.system, Slot(d)) : FixedIdOptionSignallingText(m, a.system, Slot(d));
}
// An option belongs to an ID that is set. That is why the ID fields stand before their options in
// the table: entered in table order, the ID makes its options apply.
bool FixedIdSet(RadioModel& m, const D& d, FieldAt a) { return m.System(a.system).FixedId(Slot(d)) != kNoId; }
std::string EnterFixedIdOption(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  // Turns arg into a row and sub-column of the System Data window: arg 3 is row 7, sub-column 1,
  // the option signalling of the second ID.
  return SetToggle(m, d, a, v, [&] { return ToggleTrunkingSystemData(m, a.system, d.arg < 2 ? 6 : 7, d.arg % 2); });
}

// arg: range * 2 + (1 for the stop).
BlockIdRange Range(const D& d) { return static_cast<BlockIdRange>(d.arg / 2); }
std::string BlockIdText(RadioModel& m, const D& d, FieldAt a) {
  // For arg 3 the range is 3 / 2 = 1 and the remainder 1 selects the stop, which is the TX Inhibit
  // Stop field. The table's args must keep to the order of the BlockIdRange values.
  return d.arg % 2 ? BlockIdStopText(m, a.system, Range(d)) : BlockIdStartText(m, a.system, Range(d));
}
std::string EnterBlockIdValue(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  std::string problem = CheckTyped(v, FieldType::IdDigits, 3);
  if (!problem.empty()) return problem;
  const bool stop = d.arg % 2 != 0;
  SystemBlockView system = m.System(a.system);
  // A stop needs its start, so the start has to be entered first, as the table orders them. A
  // blank stop is let through whether or not there is a start.
  if (!v.empty() && stop && system.BlockIdStart(Range(d)) == kNoId) return "the range has no start yet";
  const EntryOutcome out = EnterBlockId(m, a.system, Range(d), stop, Typed(v));
  // EnterBlockId beeps both for an ID outside the limits and for a pair in the wrong order. If the
  // typed ID is itself within kMinId to kMaxId, the order must be the cause; otherwise the plain
  // range reason below is given. With a stop of 100, a start of 150 gets the first reason and 251
  // the second.
  if (out.beeps > 0 && out.message == EntryMessage::None) {
    const long id = WholeNumber(v);
    if (id >= kMinId && id <= kMaxId) return "the start would be above the stop";
  }
  return Outcome(out, "1 to 250");
}

std::string AreaText(RadioModel& m, const D&, FieldAt a) { return AreaCodeText(m, a.system); }
std::string EnterArea(RadioModel& m, const D&, FieldAt a, std::string_view v) {
  // Empty or non-numeric text gives -1 and stops here, so this field can't be blanked by an entry.
  // A number such as 5 goes on and is judged by EnterAreaCode.
  if (WholeNumber(v) < 0) return "expected 0 or 1";
  return Outcome(EnterAreaCode(m, a.system, Typed(v)), "0 to 1");
}
std::string HomeText(RadioModel& m, const D&, FieldAt a) { return HomeRepeaterText(m, a.system); }
std::string EnterHome(RadioModel& m, const D&, FieldAt a, std::string_view v) {
  // As with the area code, only the form is checked here; the range is left to EnterHomeRepeater,
  // whose beeps become the "1 to 20" reason.
  if (WholeNumber(v) < 0) return "expected a repeater number 1 to 20";
  return Outcome(EnterHomeRepeater(m, a.system, Typed(v)), "1 to 20");
}

// ---- Frequencies ----------------------------------------------------------------------------

std::string BandLimits(RadioModel& m) { return "the band is " + BandText(m); }

// An empty text passes this check, and each caller then decides what a blank frequency does.
std::string CheckFrequency(std::string_view v) { return CheckTyped(v, FieldType::Frequency, kFrequencyTextWidth); }

std::string RepeaterText(RadioModel& m, const D& d, FieldAt a) {
  return d.arg == 0 ? RepeaterReceiveText(m, a.system, a.record) : RepeaterTransmitText(m, a.system, a.record);
}
bool RepeaterInUse(RadioModel& m, const D&, FieldAt a) {
  // Looks the table up by system, so unlike the entry functions it doesn't depend on which system
  // is open for editing.
  return !m.TrunkingTableOf(a.system).Repeater(a.record).Blank();
}
std::string EnterRepeater(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  std::string problem = CheckFrequency(v);
  if (!problem.empty()) return problem;
  const FrequencyWhich which = d.arg == 0 ? FrequencyWhich::Receive : FrequencyWhich::Transmit;
  std::string text(v);
  // ClampToBand may change its argument, so it gets a copy. A screen would hold the value at the
  // band edge; here a clamp is a refusal, and no frequency other than the one given is stored. The
  // empty text skips the test, as there is nothing to compare with the band.
  if (!text.empty() && m.ClampToBand(text)) return "outside the band (" + BandLimits(m) + ")";
  // Takes the repeater but no system, and so acts on the table in the edit buffer.
  // FieldSession::Use must have opened the right system before this.
  return Outcome(EnterRepeaterFrequency(m, a.record, which, Typed(v)), BandLimits(m));
}
std::string TelText(RadioModel& m, const D&, FieldAt a) { return RepeaterTelText(m, a.system, a.record); }
std::string EnterTel(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  // Also passes only the record, so it needs the same open table; the text it is compared with is
  // fetched by system and record.
  return SetToggle(m, d, a, v, [&] { return ToggleRepeaterTel(m, a.record); });
}

std::string ConvFrequencyText(RadioModel& m, const D& d, FieldAt a) {
  return d.arg == 0 ? ConventionalReceiveText(m, a.system, a.record) : ConventionalTransmitText(m, a.system, a.record);
}
// Gates all fields of a conventional group except Receive, which has to be open to entry on a
// blank group so that the group can come into use.
bool ConvInUse(RadioModel& m, const D&, FieldAt a) { return !m.ConventionalTableOf(a.system).Group(a.record).Blank(); }
std::string EnterConvFrequency(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  std::string problem = CheckFrequency(v);
  if (!problem.empty()) return problem;
  std::string text(v);
  // The same rule as for repeaters: the copy is tested against the band and a clamp refuses the
  // entry before the group is touched.
  if (!text.empty() && m.ClampToBand(text)) return "outside the band (" + BandLimits(m) + ")";
  const EntryOutcome out =
      d.arg == 0 ? EnterReceive(m, a.system, a.record, Typed(v)) : EnterTransmit(m, a.record, Typed(v));
  problem = Outcome(out, BandLimits(m));
  // Runs the editor's follow-up for the group, and only after an accepted entry. Frequencies,
  // tones and the name of a conventional group all end with it, so a new entry function for these
  // groups needs it too.
  if (problem.empty()) AfterEnterInGroup(m, a.record);
  return problem;
}

// The test channels: the Test Frequency screen's rules without its messages.
std::string TestText(RadioModel& m, const D& d, FieldAt a) {
  return d.arg == 0 ? TestReceiveText(m, a.record) : TestTransmitText(m, a.record);
}
// Transmit is shown only once the channel has a receive frequency, which matches the refusal in
// EnterTest.
bool TestInUse(RadioModel& m, const D&, FieldAt a) { return !m.TestChannelAt(a.record).Blank(); }
std::string EnterTest(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  std::string problem = CheckFrequency(v);
  if (!problem.empty()) return problem;
  const int c = a.record;
  const bool receive = d.arg == 0;
  // Handled before the other tests, so a channel can be cleared by either of its two fields, even
  // when it is blank already.
  if (v.empty()) {  // a blank receive or transmit clears the channel
    m.TestChannelAt(c).Clear();
    return "";
  }
  // Receive must come first, since a transmit frequency alone doesn't make a channel.
  if (!receive && m.TestChannelAt(c).Blank()) return Reason(EntryMessage::FirstInputRx);
  std::string text(v);
  if (m.ClampToBand(text)) return "outside the band (" + BandLimits(m) + ")";
  // The result tells a frequency that misses the channel raster from other failures, so the two
  // get different reasons.
  const int stored =
      m.StoreFrequency(RecordKind::TestChannel, c, receive ? FrequencyWhich::Receive : FrequencyWhich::Transmit, text);
  if (stored == kFrequencyRasterRefused) return "not a test frequency (12.5 kHz steps only)";
  if (stored != kFrequencyStored) return Reason(EntryMessage::InvalidData);
  // The first receive frequency also sets the transmit frequency, 5 MHz higher: 460.0 gives 465.0.
  // A channel that already has a transmit frequency keeps it. The receive frequency is stored by
  // this time, so the reason below concerns the derived one alone.
  if (receive && m.TestChannelAt(c).Transmit().channel == kBlankChannel &&
      m.AddTxOffset(RecordKind::TestChannel, c, TxOffset::Plus5MHz).clamped)
    return "its transmit frequency (+5 MHz) is outside the band (" + BandLimits(m) + ")";
  return "";
}

// ---- Tones ------------------------------------------------------------------------------------

ToneWhich Which(const D& d) { return d.arg == 0 ? ToneWhich::Decode : ToneWhich::Encode; }
// arg 0 is decode and 1 is encode, the same split that Which makes for the entry functions.
std::string ToneText(RadioModel& m, const D& d, FieldAt a) {
  return d.arg == 0 ? ConventionalDecodeText(m, a.system, a.record) : ConventionalEncodeText(m, a.system, a.record);
}
std::string EnterTone(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  std::string problem = CheckTyped(v, FieldType::ToneCode, kToneTextWidth);
  if (!problem.empty()) return problem;
  const TypedField f = Typed(v);
  // Tones are entered in two stages. The check may refuse with a message, stop without one, or
  // accept the entry either as a tone or as a request to clear; only then is anything passed on to
  // be stored.
  const ToneCheck check = CheckToneEntry(m, a.record, Which(d), f);
  if (check.outcome.message != EntryMessage::None) return Reason(check.outcome.message);
  if (!check.proceed) return "does not apply here";
  // A cleared entry is stored as an empty tone with the flag after it false, whatever was typed.
  // Otherwise the typed text goes on unchanged.
  std::string tone = check.cleared ? std::string() : std::string(v);
  const EntryOutcome out = StoreToneEntry(m, a.record, Which(d), tone, !check.cleared, KEY_ENTER);
  problem = Outcome(out, "CTCSS 60.0 to 300.0 Hz");
  if (problem.empty()) AfterEnterInGroup(m, a.record);
  return problem;
}

// ---- Group IDs, names and options --------------------------------------------------------------

std::string IdValueText(RadioModel& m, const D& d, FieldAt a) {
  // Both texts are fetched by system and record, so they can be shown without opening the table
  // for editing.
  return d.arg == 0 ? TrunkingEncodeIdText(m, a.system, a.record) : TrunkingDecodeIdText(m, a.system, a.record);
}
std::string EnterGroupId(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  std::string problem = CheckTyped(v, FieldType::IdDigits, 3);
  if (!problem.empty()) return problem;
  const EntryOutcome out =
      d.arg == 0 ? EnterEncodeId(m, a.record, Typed(v)) : EnterDecodeId(m, a.system, a.record, Typed(v));
  return Outcome(out, "1 to 250");
}
// A group without IDs is blank, so its name and options don't apply. The two ID fields carry no
// such test in the table, because a blank group must be able to take its first ID.
bool TrunkingInUse(RadioModel& m, const D&, FieldAt a) { return !m.TrunkingTableOf(a.system).Group(a.record).Blank(); }

std::string GroupNameText(RadioModel& m, const D& d, FieldAt a) {
  // One function serves both kinds of group, and the descriptor's scope picks the table to read.
  // The two name fields can thus share their label and their functions.
  return d.scope == FieldScope::TrunkingGroup ? TrunkingGroupNameText(m, a.system, a.record)
                                              : ConventionalGroupNameText(m, a.system, a.record);
}
std::string EnterGroupName(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  std::string problem = CheckTyped(v, FieldType::Text, kGroupNameSize);
  if (!problem.empty()) return problem;
  // Only a conventional group gets the follow-up call further down; a trunking group is done once
  // its name is entered.
  if (d.scope == FieldScope::TrunkingGroup) return Outcome(EnterTrunkingGroupName(m, a.record, Typed(v)), "");
  problem = Outcome(EnterConventionalGroupName(m, a.record, Typed(v)), "");
  if (problem.empty()) AfterEnterInGroup(m, a.record);
  return problem;
}

// arg: the editor's option column (trunking 3..8, conventional 5..8).
std::string OptionText(RadioModel& m, const D& d, FieldAt a) {
  // The same column number means different options in the two editors: 5 is option signalling for
  // a trunking group but power for a conventional one. The scope therefore has to be tested before
  // arg.
  const int g = a.record;
  if (d.scope == FieldScope::TrunkingGroup) {
    switch (d.arg) {
      case 3:
        return TrunkingPowerText(m, a.system, g);
      case 4:
        return TrunkingCallText(m, a.system, g);
      case 5:
        return TrunkingOptionSignallingText(m, a.system, g);
      case 6:
        return TrunkingGroupLockoutText(m, a.system, g);
      case 7:
        return TrunkingTranspondText(m, a.system, g);
      default:
        return TrunkingTalkaroundText(m, a.system, g);
    }
  }
  // Reached for conventional groups only, as each trunking case has returned above.
  switch (d.arg) {
    case 5:
      return ConventionalPowerText(m, a.system, g);
    case 6:
      return ConventionalCallText(m, a.system, g);
    case 7:
      return ConventionalOptionSignallingText(m, a.system, g);
    default:
      return ConventionalBusyLockoutText(m, a.system, g);
  }
}
std::string EnterOption(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  // One step of the editor's own option column, acting on the open table. Its false result is what
  // StepTo and SetToggle report as "does not apply here".
  auto step = [&] {
    return d.scope == FieldScope::TrunkingGroup ? StepTrunkingOption(m, a.record, d.arg, true)
                                                : StepConventionalOption(m, a.record, d.arg, true);
  };
  // Power is the one option with words; its three stops fit the count of 3. The other columns are
  // Yes/No.
  if (d.kind == ValueKind::Choice) return StepTo(m, d, a, v, 3, step);
  return SetToggle(m, d, a, v, step);
}

// ---- Optional Feature ------------------------------------------------------------------------

GeneralBlockView General(RadioModel& m) { return m.General(); }

// arg is cast straight to FeatureTime, so the numbers 0 to 5 in the table must follow that
// enumeration. The switch and mode fields depend on their enumerations in the same way.
std::string TimeText(RadioModel& m, const D& d, FieldAt) { return FeatureTimeText(m, static_cast<FeatureTime>(d.arg)); }
std::string EnterTime(RadioModel& m, const D& d, FieldAt, std::string_view v) {
  const FeatureTime time = static_cast<FeatureTime>(d.arg);
  std::string problem = CheckTyped(v, FieldType::SmallNumber, 4);
  // The reason from CheckTyped is dropped for a plainer one, which also covers the empty text;
  // these times can't be blanked.
  if (!problem.empty() || v.empty()) return "expected a number of seconds";
  const std::string text(v);
  GeneralBlockView g = General(m);
  switch (time) {
    case FeatureTime::TotDispatch:
    case FeatureTime::TotTelephone: {
      const long s = WholeNumber(v);
      // The steps of 15 are enforced instead of rounded: 45 is taken, 50 is refused. TimeOutStored
      // then converts the seconds to the stored form.
      if (s < 15 || s > 600 || s % 15 != 0) return "out of range (15 to 600 s in steps of 15)";
      if (time == FeatureTime::TotDispatch)
        g.SetTotDispatch(TimeOutStored(static_cast<int>(s)));
      else
        g.SetTotTelephone(TimeOutStored(static_cast<int>(s)));
      return "";
    }
    case FeatureTime::TxInhibit: {
      // Reads the number in tenths of a second, so "2.5" becomes 25. The result counts only after
      // the form of the text has been checked below.
      const int tenths = ParseNumber(text.c_str(), 1);
      const size_t dot = text.find('.');
      // Demands whole digits before the dot and exactly one character after it. "2.5" passes with
      // 3 - 1 = 2; "2." leaves 1 and ".5" has no digits in front, so both are refused.
      if (WholeNumber(text.substr(0, dot)) < 0 || (dot != std::string::npos && text.size() - dot != 2))
        return "expected seconds with at most one decimal";
      if (tenths < 5 || tenths > 80 || tenths % 5 != 0) return "out of range (0.5 to 8.0 s in steps of 0.5)";
      // Stored in units of half a second: 0.5 s is 5 / 5 = 1 and 8.0 s is 80 / 5 = 16. The test
      // for a multiple of 5 above keeps the division exact.
      g.SetTxInhibitTime(static_cast<uint8_t>(tenths / 5));
      return "";
    }
    default: {
      const long s = WholeNumber(v);
      // A text that is no number arrives as -1 and fails here. The upper limit also means that the
      // cast to one byte loses nothing.
      if (s < 0 || s > 254) return "out of range (0 to 254 s)";
      const uint8_t b = static_cast<uint8_t>(s);
      if (time == FeatureTime::DropOutDelay)
        g.SetDropOutDelayTime(b);
      else if (time == FeatureTime::Dwell)
        g.SetDwellTime(b);
      else
        g.SetTranspondDelayTime(b);
      return "";
    }
  }
}

std::string SwitchText(RadioModel& m, const D& d, FieldAt) {
  // Also the text that EnterSwitch compares with, so a key function is entered in the very words
  // the screen shows.
  return SwitchFunctionText(m, static_cast<SwitchKey>(d.arg));
}
std::string EnterSwitch(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  const SwitchKey key = static_cast<SwitchKey>(d.arg);
  // The key functions have no word list in the table, so the value is sought by stepping the key
  // up and reading its text. The limit of 64 ends the search when no function has that text.
  for (int i = 0; i < 64; ++i) {
    if (Trimmed(d.text(m, d, a)) == v) {
      // The values derived from the keys are recomputed once, when the wanted function is reached,
      // and not for the functions passed on the way. This also runs when the key already had the
      // function.
      m.UpdateKeyDerived();
      return "";
    }
    GeneralBlockView g = General(m);
    g.SetKeyFunction(key, KeyFunctionStepUp(g.KeyFunction(key)));
  }
  return "not a key function of the Optional Feature screen";
}

// arg: 0 knob, 1 revert, 2 ring back, 3 clear to talk, 4 search, 5 display, 6 sys number, 7 LED.
std::string OptionalText(RadioModel& m, const D& d, FieldAt) {
  // The numbers are the same ones the step in EnterOptional switches on, so text and step must
  // change together; otherwise StepTo would watch one setting while moving another.
  switch (d.arg) {
    case 0:
      return KnobSelectText(m);
    case 1:
      return RevertSysTypeText(m);
    case 2:
      return FreeSysRingBackText(m);
    case 3:
      return ClearToTalkText(m);
    case 4:
      return SystemSearchText(m);
    case 5:
      return DisplayCharacterText(m);
    case 6:
      return SysNumberDisplayText(m);
    default:
      return SelectiveCallLedText(m);
  }
}
bool SysNumberApplies(RadioModel& m, const D&, FieldAt) { return SysNumberDisplayApplies(m); }
std::string EnterOptional(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  GeneralBlockView g = General(m);
  // Always reports true, because whether the field applies has been settled by FieldSession::Enter
  // before this runs.
  auto step = [&] {
    switch (d.arg) {
      case 0:
        // Any value other than 0 goes to 0, so an odd stored value returns to the two known ones
        // after a single step.
        g.SetKnobSelect(g.KnobSelect() != 0 ? 0 : 1);
        break;
      case 1:
        g.SetRevertLastCalled(!g.RevertLastCalled());
        break;
      case 2:
        g.SetFreeSysRingBack(!g.FreeSysRingBack());
        break;
      case 3:
        g.SetClearToTalk(!g.ClearToTalk());
        break;
      case 4:
        // Goes round the three values 0, 1, 2 and back to 0, which StepTo covers with its four
        // comparisons.
        g.SetSystemSearch(static_cast<SystemSearch>((static_cast<int>(g.GetSystemSearch()) + 1) % 3));
        break;
      case 5:
        g.SetDisplaySysGrpNumber(!g.DisplaySysGrpNumber());
        break;
      case 6:
        g.SetSysNumberDisplay(!g.SysNumberDisplay());
        break;
      default:
        g.SetSelectiveCallLed(!g.SelectiveCallLed());
        break;
    }
    return true;
  };
  std::string problem = d.kind == ValueKind::Choice ? StepTo(m, d, a, v, 3, step) : SetToggle(m, d, a, v, step);
  // Done whatever the result, since a refused word may still have moved the setting while it was
  // sought.
  m.UpdateKeyDerived();  // as every key on these rows does
  return problem;
}

// ---- DTMF ------------------------------------------------------------------------------------

DecodeCode Code(const D& d) { return static_cast<DecodeCode>(d.arg); }
// arg is the DecodeCode, 0 to 2 in the table, and the code and response fields use it alike.
std::string CodeText(RadioModel& m, const D& d, FieldAt) { return DecodeCodeText(m, Code(d)); }
bool CodesExist(RadioModel& m, const D&, FieldAt) { return m.Dtmf().CodesExist(); }
// Only the D.B.D. code depends on CodesExist; the other two can be entered first, which is also
// their order in the table.
bool CodeApplies(RadioModel& m, const D& d, FieldAt a) { return Code(d) != DecodeCode::Dbd || CodesExist(m, d, a); }

// A code or memory as the DTMF pop-ups take it.
template <typename Store>
std::string EnterDigits(std::string_view v, size_t width, Store store) {
  // The characters and the width are checked before the text is resolved. Codes and autodial
  // memories differ only in the width and in the store function passed in.
  std::string problem = CheckTyped(v, FieldType::DtmfDigits, width);
  if (!problem.empty()) return problem;
  // The resolved entry can be invalid, ready to store, or neither. In the last case nothing is
  // written and the entry still succeeds. What is stored is the resolved text, which need not
  // equal the typed one.
  const CodeEntry entry = ResolveCodeEntry(v, KEY_ENTER);
  if (entry.invalid) return Reason(EntryMessage::InvalidData);
  if (entry.store && !store(entry.text)) return Reason(EntryMessage::InvalidData);
  return "";
}
std::string EnterCode(RadioModel& m, const D& d, FieldAt, std::string_view v) {
  // The store function returns whether the block took the text, and a refusal there is reported as
  // invalid data.
  return EnterDigits(v, kDecodeCodeDigits, [&](const std::string& t) { return m.Dtmf().SetCodeText(Code(d), t); });
}

std::string ResponseText(RadioModel& m, const D& d, FieldAt) { return DecodeResponseText(m, Code(d)); }
bool ResponseApplies(RadioModel& m, const D& d, FieldAt) { return DecodeResponseApplies(m, Code(d)); }
std::string EnterResponse(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  DtmfBlockView t = m.Dtmf();
  // Each response has two values, so a single step reaches the other one and the count of 2 leaves
  // a comparison to spare.
  return StepTo(m, d, a, v, 2, [&] {
    switch (Code(d)) {
      case DecodeCode::Primary:
        t.SetPrimaryResponseAlert(!t.PrimaryResponseAlert());
        break;
      case DecodeCode::Secondary:
        t.SetSecondaryResponseAlert(!t.SecondaryResponseAlert());
        break;
      case DecodeCode::Dbd:
        // The stored sense is "TX inhibit only", so a set flag is the narrower of the two
        // responses.
        t.SetDbdResponseTxInhibitOnly(!t.DbdResponseTxInhibitOnly());
        break;
    }
    return true;
  });
}

std::string ResetText(RadioModel& m, const D&, FieldAt) { return AutoResetText(m); }
std::string EnterReset(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  DtmfBlockView t = m.Dtmf();
  // The view is taken before the toggle is run and captured by reference, and the lambda reports
  // true because the applies test has already been made.
  return SetToggle(m, d, a, v, [&] {
    t.SetAutoReset(!t.AutoReset());
    return true;
  });
}
std::string TimerText(RadioModel& m, const D&, FieldAt) { return AutoResetTimerText(m); }
bool TimerApplies(RadioModel& m, const D&, FieldAt) { return AutoResetTimerApplies(m); }
std::string EnterTimer(RadioModel& m, const D&, FieldAt, std::string_view v) {
  // "Off" is another way to write 0 and is matched exactly; "off" isn't a number either and is
  // refused.
  const long s = v == "Off" ? 0 : WholeNumber(v);
  if (s < 0 || s > 254) return "out of range (0 to 254 s, 0 for Off)";
  m.Dtmf().SetAutoResetTimer(static_cast<uint8_t>(s));
  return "";
}

// arg: 0 keypad, 1 sidetone, 2 manual dial, 3 autodial, 4 memory write.
std::string EncodeText(RadioModel& m, const D& d, FieldAt) {
  // As with the optional features, these numbers are shared with the step in EnterEncode and have
  // to stay in agreement with it.
  switch (d.arg) {
    case 0:
      return KeypadText(m);
    case 1:
      return SidetoneText(m);
    case 2:
      return ManualDialText(m);
    case 3:
      return AutodialSwitchText(m);
    default:
      return MemoryWriteText(m);
  }
}
// Manual dial and autodial apply only with the 12-key setting, so that field comes before them in
// the table.
bool Key12(RadioModel& m, const D&, FieldAt) { return m.Dtmf().Key12(); }
// Gates the fields that depend on autodial: memory write, the three digit timings and the nine
// memories. They follow the Autodial field in the table, so that in an ordered import it has been
// set when they are reached.
bool AutodialOn(RadioModel& m, const D&, FieldAt) { return m.Dtmf().AutodialOn(); }
std::string EnterEncode(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  DtmfBlockView t = m.Dtmf();
  auto step = [&] {
    switch (d.arg) {
      case 0:
        t.SetKey12(!t.Key12());
        break;
      case 1:
        t.SetSidetone(!t.Sidetone());
        break;
      case 2:
        t.SetManualDial(!t.ManualDial());
        break;
      case 3:
        t.SetAutodial(!t.Autodial());
        break;
      default:
        t.SetMemoryWrite(!t.MemoryWrite());
        break;
    }
    return true;
  };
  // The keypad type is the only choice here, with two stops; the rest are toggles and need no more
  // than one step.
  return d.kind == ValueKind::Choice ? StepTo(m, d, a, v, 2, step) : SetToggle(m, d, a, v, step);
}

// arg: 0 digit time, 1 first digit, 2 * and # digit; each steps through four codes.
std::string DigitText(RadioModel& m, const D& d, FieldAt) {
  return d.arg == 0 ? DigitTimeText(m) : d.arg == 1 ? FirstDigitText(m) : StarHashDigitText(m);
}
std::string EnterDigit(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  DtmfBlockView t = m.Dtmf();
  // Four codes come round after four steps, so five comparisons meet each of them from any start.
  // StepTo isn't used because these number fields have no word list for its reason.
  for (int i = 0; i < 5; ++i) {
    if (Trimmed(d.text(m, d, a)) == v) return "";
    if (d.arg == 0)
      t.SetDigitTime(StepDigitTimeCode(t.DigitTime(), true));
    else if (d.arg == 1)
      t.SetFirstDigit(StepDigitDelayCode(t.FirstDigit(), true));
    else
      t.SetStarHashDigit(StepDigitDelayCode(t.StarHashDigit(), true));
  }
  // The digit time is a rate while the other two are delays, hence the two lists. The value must
  // match the shown text exactly, apart from spaces around it.
  return d.arg == 0 ? "not one of 6, 8, 10, 15 digits/s" : "not one of 0, 100, 500, 1000 ms";
}

std::string MemoryText(RadioModel& m, const D& d, FieldAt) { return AutodialMemoryText(m, d.arg); }
std::string EnterMemory(RadioModel& m, const D& d, FieldAt, std::string_view v) {
  // arg is the memory number from 0, so "Autodial Memory 1" is stored in memory 0.
  return EnterDigits(v, kAutodialDigits, [&](const std::string& t) { return m.Dtmf().SetAutodialText(d.arg, t); });
}

std::string ModeValueText(RadioModel& m, const D& d, FieldAt) { return ModeText(m, static_cast<RadioMode>(d.arg)); }
std::string EnterMode(RadioModel& m, const D& d, FieldAt a, std::string_view v) {
  GeneralBlockView g = General(m);
  // The three modes are separate flags: switching one on here doesn't switch the others off.
  return SetToggle(m, d, a, v, [&] {
    switch (static_cast<RadioMode>(d.arg)) {
      case RadioMode::Test:
        g.SetTestMode(!g.TestMode());
        break;
      case RadioMode::MainProg:
        g.SetMainProgMode(!g.MainProgMode());
        break;
      case RadioMode::Clone:
        g.SetCloneMode(!g.CloneMode());
        break;
    }
    return true;
  });
}

std::string MessageText(RadioModel& m, const D& d, FieldAt) { return MessageLineBytes(m, d.arg); }
std::string EnterMessage(RadioModel& m, const D& d, FieldAt, std::string_view v) {
  // Only the width and the characters are checked; an empty text is accepted and blanks the
  // message.
  std::string problem = CheckTyped(v, FieldType::Printable, kMessageLineSize);
  if (!problem.empty()) return problem;
  // What the line's field holds after typing: the text, then the stored bytes' blanks.
  std::string line(v);
  // The check above keeps the text within the width, so the resize can only lengthen it, never cut
  // it.
  line.resize(kMessageLineSize, '\0');
  StoreMessageLine(m.General().MessageLine(d.arg), line);
  return "";
}

// Short names for the scopes and kinds, there only to keep each row of the table readable.
constexpr FieldScope kG = FieldScope::General;
constexpr FieldScope kD = FieldScope::Dtmf;
constexpr FieldScope kSys = FieldScope::System;
constexpr FieldScope kTs = FieldScope::TrunkingSystem;
constexpr FieldScope kRp = FieldScope::Repeater;
constexpr FieldScope kTg = FieldScope::TrunkingGroup;
constexpr FieldScope kCg = FieldScope::ConventionalGroup;
constexpr FieldScope kTc = FieldScope::TestChannel;
constexpr ValueKind kFreq = ValueKind::Frequency;
constexpr ValueKind kYes = ValueKind::YesNo;
constexpr ValueKind kNum = ValueKind::Number;
constexpr ValueKind kChoice = ValueKind::Choice;
constexpr ValueKind kText = ValueKind::Text;
constexpr ValueKind kId = ValueKind::Id;

// These names are the first part of a field's path, as in "DTMF Encode.Sidetone". Changing one
// changes the paths that FieldSession::Find accepts and FieldPathOf writes.
constexpr const char* kOF = "Optional Feature";
constexpr const char* kDec = "DTMF Decode";
constexpr const char* kEnc = "DTMF Encode";
constexpr const char* kMode = "Mode";

using Stored = std::array<const FieldLayout*, 3>;

// In the order of the screens; import enters them in this order, so a field comes after
// the ones that decide whether it applies.
const FieldDescriptor kTable[] = {
    {kG, kOF, "T.O.T.(Dispatch)", kNum, 0, Stored{&kTotDispatch}, TimeText, nullptr, EnterTime},
    {kG, kOF, "T.O.T.(Telephone)", kNum, 1, Stored{&kTotTelephone}, TimeText, nullptr, EnterTime},
    {kG, kOF, "Drop Out Delay Time", kNum, 2, Stored{&kDropOutDelayTime}, TimeText, nullptr, EnterTime},
    {kG, kOF, "Dwell Time", kNum, 3, Stored{&kDwellTime}, TimeText, nullptr, EnterTime},
    {kG, kOF, "Transpnd Delay Time", kNum, 4, Stored{&kTranspondDelayTime}, TimeText, nullptr, EnterTime},
    {kG, kOF, "TX Inhibit Time", kNum, 5, Stored{&kTxInhibitTime}, TimeText, nullptr, EnterTime},
    {kG, kOF, "S Switch", kChoice, 0, Stored{&kKeyS}, SwitchText, nullptr, EnterSwitch},
    {kG, kOF, "A Switch", kChoice, 1, Stored{&kKeyA}, SwitchText, nullptr, EnterSwitch},
    {kG, kOF, "B Switch", kChoice, 2, Stored{&kKeyB}, SwitchText, nullptr, EnterSwitch},
    {kG, kOF, "C Switch", kChoice, 3, Stored{&kKeyC}, SwitchText, nullptr, EnterSwitch},
    {kG, kOF, "Monitor Switch", kChoice, 4, Stored{&layout::kKeyMonitor}, SwitchText, nullptr, EnterSwitch},
    {kG, kOF, "Knob Select", kChoice, 0, Stored{&kKnobSelect}, OptionalText, nullptr, EnterOptional,
     "SysUp/Down|GrpUp/Down"},
    {kG, kOF, "Revert Sys Type", kChoice, 1, Stored{&kRevertLastCalled}, OptionalText, nullptr, EnterOptional,
     "Last Used|Last Called"},
    {kG, kOF, "Free Sys Ring Back", kYes, 2, Stored{&kFreeSysRingBack}, OptionalText, nullptr, EnterOptional},
    {kG, kOF, "Clear to Talk", kYes, 3, Stored{&kClearToTalk}, OptionalText, nullptr, EnterOptional},
    {kG, kOF, "System Search", kChoice, 4, Stored{&kSystemSearch}, OptionalText, nullptr, EnterOptional,
     "None|Auto|Manual"},
    {kG, kOF, "Display Character", kChoice, 5, Stored{&kDisplaySysGrpNumber}, OptionalText, nullptr, EnterOptional,
     "Grp Name|Sys#/Grp#"},
    {kG, kOF, "Sys Number Display", kYes, 6, Stored{&kSysNumberDisplay}, OptionalText, SysNumberApplies, EnterOptional},
    {kG, kOF, "Selective Call LED", kYes, 7, Stored{&kSelectiveCallLed}, OptionalText, nullptr, EnterOptional},

    {kD, kDec, "Primary Code", kText, 0, Stored{&kPrimaryCodeLength, &kPrimaryCodeDigits}, CodeText, nullptr,
     EnterCode},
    {kD, kDec, "Secondary Code", kText, 1, Stored{&kSecondaryCodeLength, &kSecondaryCodeDigits}, CodeText, nullptr,
     EnterCode},
    {kD, kDec, "D.B.D.Code", kText, 2, Stored{&kDbdCodeLength, &kDbdCodeDigits}, CodeText, CodeApplies, EnterCode},
    {kD, kDec, "Primary Response", kChoice, 0, Stored{&kPrimaryResponseAlert, &kPrimaryResponseAlertCopy}, ResponseText,
     ResponseApplies, EnterResponse, "Transpond|Alert"},
    {kD, kDec, "Secondary Response", kChoice, 1, Stored{&kSecondaryResponseAlert, &kSecondaryResponseAlertCopy},
     ResponseText, ResponseApplies, EnterResponse, "Transpond|Alert"},
    {kD, kDec, "D.B.D. Response", kChoice, 2, Stored{&kDbdResponseTxInhibitOnly}, ResponseText, ResponseApplies,
     EnterResponse, "TX/RX Inhibit|TX Inhibit"},
    {kD, kDec, "Auto Reset", kYes, 0, Stored{&kAutoReset}, ResetText, CodesExist, EnterReset},
    {kD, kDec, "Auto Reset Timer", kNum, 0, Stored{&kAutoResetTimer}, TimerText, TimerApplies, EnterTimer},
    {kD, kEnc, "12Key", kChoice, 0, Stored{&kKey12}, EncodeText, nullptr, EnterEncode, "12Key|16Key"},
    {kD, kEnc, "Sidetone", kYes, 1, Stored{&kSidetone}, EncodeText, nullptr, EnterEncode},
    {kD, kEnc, "Manual Dial", kYes, 2, Stored{&kManualDial}, EncodeText, Key12, EnterEncode},
    {kD, kEnc, "Autodial", kYes, 3, Stored{&kAutodial}, EncodeText, Key12, EnterEncode},
    {kD, kEnc, "Memory Write", kYes, 4, Stored{&kMemoryWrite}, EncodeText, AutodialOn, EnterEncode},
    {kD, kEnc, "Digit Time", kNum, 0, Stored{&kDigitTime, &kDigitTimeCopy}, DigitText, AutodialOn, EnterDigit},
    {kD, kEnc, "First Digit", kNum, 1, Stored{&kFirstDigit}, DigitText, AutodialOn, EnterDigit},
    {kD, kEnc, "* and # Digit", kNum, 2, Stored{&kStarHashDigit}, DigitText, AutodialOn, EnterDigit},
    {kD, kEnc, "Autodial Memory 1", kText, 0, Stored{&kAutodial1Length, &kAutodial1Digits}, MemoryText, AutodialOn,
     EnterMemory},
    {kD, kEnc, "Autodial Memory 2", kText, 1, Stored{&kAutodial2Length, &kAutodial2Digits}, MemoryText, AutodialOn,
     EnterMemory},
    {kD, kEnc, "Autodial Memory 3", kText, 2, Stored{&kAutodial3Length, &kAutodial3Digits}, MemoryText, AutodialOn,
     EnterMemory},
    {kD, kEnc, "Autodial Memory 4", kText, 3, Stored{&kAutodial4Length, &kAutodial4Digits}, MemoryText, AutodialOn,
     EnterMemory},
    {kD, kEnc, "Autodial Memory 5", kText, 4, Stored{&kAutodial5Length, &kAutodial5Digits}, MemoryText, AutodialOn,
     EnterMemory},
    {kD, kEnc, "Autodial Memory 6", kText, 5, Stored{&kAutodial6Length, &kAutodial6Digits}, MemoryText, AutodialOn,
     EnterMemory},
    {kD, kEnc, "Autodial Memory 7", kText, 6, Stored{&kAutodial7Length, &kAutodial7Digits}, MemoryText, AutodialOn,
     EnterMemory},
    {kD, kEnc, "Autodial Memory 8", kText, 7, Stored{&kAutodial8Length, &kAutodial8Digits}, MemoryText, AutodialOn,
     EnterMemory},
    {kD, kEnc, "Autodial Memory 9", kText, 8, Stored{&kAutodial9Length, &kAutodial9Digits}, MemoryText, AutodialOn,
     EnterMemory},
    {kG, kMode, "Test Mode", kYes, 0, Stored{&kTestMode}, ModeValueText, nullptr, EnterMode},
    {kG, kMode, "Main Prog Mode", kYes, 1, Stored{&kMainProgMode}, ModeValueText, nullptr, EnterMode},
    {kG, kMode, "Clone Mode", kYes, 2, Stored{&kCloneMode}, ModeValueText, nullptr, EnterMode},

    {kTc, nullptr, "Receive", kFreq, 0, Stored{&kTestReceiveWord, &kTestReceiveStep}, TestText, nullptr, EnterTest},
    {kTc, nullptr, "Transmit", kFreq, 1, Stored{&kTestTransmitWord, &kTestTransmitStep}, TestText, TestInUse,
     EnterTest},
    {kG, nullptr, "Embedded message 1", kText, 0, Stored{&kMessageLine1}, MessageText, nullptr, EnterMessage},
    {kG, nullptr, "Embedded message 2", kText, 1, Stored{&kMessageLine2}, MessageText, nullptr, EnterMessage},

    {kSys, nullptr, "Format", kChoice, 0, Stored{&kSysNotUsed, &kSysTrunking}, FormatText, nullptr, EnterFormat,
     "Not Used|Trunking|Conventional"},
    {FieldScope::TrunkingSystem, nullptr, "System Name", kText, 0, Stored{&kSysName}, NameText, nullptr, EnterName},
    {FieldScope::ConventionalSystem, nullptr, "System Name", kText, 0, Stored{&kSysName}, NameText, nullptr, EnterName},
    {FieldScope::TrunkingSystem, nullptr, "System Lockout", kYes, 0, Stored{&kSysLockout}, LockoutText, LockoutApplies,
     EnterLockout},
    {FieldScope::ConventionalSystem, nullptr, "System Lockout", kYes, 0, Stored{&kSysLockout}, LockoutText,
     LockoutApplies, EnterLockout},
    {kTs, nullptr, "Scan Weight", kNum, 0, Stored{&kSysScanWeight}, WeightText, WeightApplies, EnterWeight},
    {kTs, nullptr, "Auto TEL Search", kYes, 3, Stored{&kSysAutoTelSearch}, SystemToggleText, nullptr,
     EnterSystemToggle},
    {kTs, nullptr, "TA Busy Ch LO", kYes, 4, Stored{&kSysTaBusyLockout}, SystemToggleText, nullptr, EnterSystemToggle},
    {kTs, nullptr, "Fixed ID 1st ID", kId, 0, Stored{&kSysFixedId1}, FixedIdValueText, nullptr, EnterFixedIdValue},
    {kTs, nullptr, "Fixed ID 2nd ID", kId, 1, Stored{&kSysFixedId2}, FixedIdValueText, nullptr, EnterFixedIdValue},
    {kTs, nullptr, "Fixed ID 1st Call Indicator", kYes, 0, Stored{&kSysFixedId1CallIndicator}, FixedIdOptionText,
     FixedIdSet, EnterFixedIdOption},
    {kTs, nullptr, "Fixed ID 2nd Call Indicator", kYes, 1, Stored{&kSysFixedId2CallIndicator}, FixedIdOptionText,
     FixedIdSet, EnterFixedIdOption},
    {kTs, nullptr, "Fixed ID 1st Opt Signalling", kYes, 2, Stored{&kSysFixedId1OptionSignalling}, FixedIdOptionText,
     FixedIdSet, EnterFixedIdOption},
    {kTs, nullptr, "Fixed ID 2nd Opt Signalling", kYes, 3, Stored{&kSysFixedId2OptionSignalling}, FixedIdOptionText,
     FixedIdSet, EnterFixedIdOption},
    {kTs, nullptr, "Block ID's Telephone Start", kId, 0, Stored{&kSysTelephoneStart}, BlockIdText, nullptr,
     EnterBlockIdValue},
    {kTs, nullptr, "Block ID's Telephone Stop", kId, 1, Stored{&kSysTelephoneStop}, BlockIdText, nullptr,
     EnterBlockIdValue},
    {kTs, nullptr, "Block ID's TX Inhibit Start", kId, 2, Stored{&kSysTxInhibitStart}, BlockIdText, nullptr,
     EnterBlockIdValue},
    {kTs, nullptr, "Block ID's TX Inhibit Stop", kId, 3, Stored{&kSysTxInhibitStop}, BlockIdText, nullptr,
     EnterBlockIdValue},
    {kTs, nullptr, "Block ID's Decode Start", kId, 4, Stored{&kSysDecodeStart}, BlockIdText, nullptr,
     EnterBlockIdValue},
    {kTs, nullptr, "Block ID's Decode Stop", kId, 5, Stored{&kSysDecodeStop}, BlockIdText, nullptr, EnterBlockIdValue},
    {kTs, nullptr, "Area Code", kNum, 0, Stored{&kSysAreaCode}, AreaText, nullptr, EnterArea},
    {kTs, nullptr, "Home Repeater", kNum, 0, Stored{&kSysHomeRepeater}, HomeText, nullptr, EnterHome},

    {kRp, nullptr, "Receive", kFreq, 0, Stored{&kRptReceiveChannel, &kRptReceiveStep}, RepeaterText, nullptr,
     EnterRepeater},
    {kRp, nullptr, "Transmit", kFreq, 1, Stored{&kRptTransmitChannel, &kRptTransmitBit15, &kRptTransmitStep},
     RepeaterText, RepeaterInUse, EnterRepeater},
    {kRp, nullptr, "TEL", kYes, 0, Stored{&kRptTel}, TelText, RepeaterInUse, EnterTel},

    {kTg, nullptr, "EncID", kId, 0, Stored{&kGrpEncodeId}, IdValueText, nullptr, EnterGroupId},
    {kTg, nullptr, "DecID", kId, 1, Stored{&kGrpDecodeId}, IdValueText, nullptr, EnterGroupId},
    {kTg, nullptr, "Grp-Name", kText, 0, Stored{&kGrpName}, GroupNameText, TrunkingInUse, EnterGroupName},
    {kTg, nullptr, "Pwr", kChoice, 3, Stored{&kGrpPower}, OptionText, TrunkingInUse, EnterOption, "Hi|Med|Low"},
    {kTg, nullptr, "Call", kYes, 4, Stored{&kGrpCall}, OptionText, TrunkingInUse, EnterOption},
    {kTg, nullptr, "OptSig", kYes, 5, Stored{&kGrpOptionSignalling}, OptionText, TrunkingInUse, EnterOption},
    {kTg, nullptr, "Grp-Lockout", kYes, 6, Stored{&kGrpLockout}, OptionText, TrunkingInUse, EnterOption},
    {kTg, nullptr, "Trnspnd", kYes, 7, Stored{&kGrpTranspond}, OptionText, TrunkingInUse, EnterOption},
    {kTg, nullptr, "TlkArnd", kYes, 8, Stored{&kGrpTalkaround}, OptionText, TrunkingInUse, EnterOption},

    {kCg, nullptr, "Receive", kFreq, 0, Stored{&kConvReceiveChannel, &kConvReceiveBit15, &kConvReceiveStep},
     ConvFrequencyText, nullptr, EnterConvFrequency},
    {kCg, nullptr, "Transmit", kFreq, 1, Stored{&kConvTransmitChannel, &kConvTransmitBit15, &kConvTransmitStep},
     ConvFrequencyText, ConvInUse, EnterConvFrequency},
    {kCg, nullptr, "Dec", ValueKind::Tone, 0, Stored{&kConvDecodeTone}, ToneText, ConvInUse, EnterTone},
    {kCg, nullptr, "Enc", ValueKind::Tone, 1, Stored{&kConvEncodeTone}, ToneText, ConvInUse, EnterTone},
    {kCg, nullptr, "Grp-Name", kText, 0, Stored{&kConvName}, GroupNameText, ConvInUse, EnterGroupName},
    {kCg, nullptr, "Pwr", kChoice, 5, Stored{&kConvPower}, OptionText, ConvInUse, EnterOption, "Hi|Med|Low"},
    {kCg, nullptr, "Call", kYes, 6, Stored{&kConvCall}, OptionText, ConvInUse, EnterOption},
    {kCg, nullptr, "OptSig", kYes, 7, Stored{&kConvOptionSignalling}, OptionText, ConvInUse, EnterOption},
    {kCg, nullptr, "Bsy", kYes, 8, Stored{&kConvBusyLockout}, OptionText, ConvInUse, EnterOption},
};

}  // namespace

// The table has static storage, so pointers to its rows stay valid for the whole run and
// FieldInstance can hold them. Its order is also the order in which FieldSession lists fields
// within one scope.
std::span<const FieldDescriptor> FieldTable() { return kTable; }

// The count bounds the record numbers, and 0 marks a scope without records. IsRecordScope rests on
// that 0, so a new record scope has to be added here or its fields would be treated as the
// system's own.
int RecordCount(FieldScope scope) {
  switch (scope) {
    case FieldScope::TestChannel:
      return kTestChannelCount;
    case FieldScope::Repeater:
      return kRepeaterCount;
    case FieldScope::TrunkingGroup:
    case FieldScope::ConventionalGroup:
      return kGroupCount;
    default:
      return 0;
  }
}

// These are the words FieldPathOf puts into a path and Find looks for, so the two must agree.
// Scopes without records also get "Group", so ask only for a record scope.
const char* RecordName(FieldScope scope) {
  switch (scope) {
    case FieldScope::TestChannel:
      return "Channel";
    case FieldScope::Repeater:
      return "Repeater";
    default:
      return "Group";
  }
}

bool IsRecordScope(FieldScope scope) { return RecordCount(scope) > 0; }

// A test channel has records but belongs to no system, so this test and IsRecordScope are
// independent of each other.
bool IsSystemScope(FieldScope scope) {
  return scope != FieldScope::General && scope != FieldScope::Dtmf && scope != FieldScope::TestChannel;
}

// The radio-wide scopes and test channels give false, although their fields do apply. Callers
// therefore ask IsSystemScope first, or pass only system scopes. The Format field fits each
// format, since it is the one that changes it.
bool ScopeFitsFormat(FieldScope scope, int format) {
  switch (scope) {
    case FieldScope::System:
      return true;
    case FieldScope::TrunkingSystem:
    case FieldScope::Repeater:
    case FieldScope::TrunkingGroup:
      return format == kFormatTrunking;
    case FieldScope::ConventionalSystem:
    case FieldScope::ConventionalGroup:
      return format == kFormatConventional;
    default:
      return false;
  }
}

// Several scopes can share a place: the Format field, trunking system fields and conventional
// system fields all lie in the system block and give System.
FieldPlace PlaceOf(FieldScope scope) {
  switch (scope) {
    case FieldScope::General:
      return FieldPlace::General;
    case FieldScope::Dtmf:
      return FieldPlace::Dtmf;
    case FieldScope::TestChannel:
      return FieldPlace::TestChannel;
    case FieldScope::Repeater:
      return FieldPlace::Repeater;
    case FieldScope::TrunkingGroup:
      return FieldPlace::TrunkingGroup;
    case FieldScope::ConventionalGroup:
      return FieldPlace::ConventionalGroup;
    default:
      return FieldPlace::System;
  }
}

const FieldDescriptor* ShowingField(FieldPlace place, std::string_view layoutName) {
  using Key = std::pair<FieldPlace, std::string_view>;
  // Built on the first call and kept, so later lookups don't walk the table. The place is part of
  // the key, so layouts of the same name in different blocks stay apart.
  static const std::map<Key, const FieldDescriptor*> shownBy = [] {
    std::map<Key, const FieldDescriptor*> by;
    // emplace keeps the first row for a key. kSysName is stored by the trunking and the
    // conventional System Name, both in place System, and the trunking row wins because it stands
    // first. A field stored in several parts, such as a frequency's channel and step, is found by
    // each of them.
    for (const FieldDescriptor& d : kTable)
      for (const FieldLayout* l : d.stored)
        if (l) by.emplace(Key{PlaceOf(d.scope), l->name}, &d);
    return by;
  }();
  auto it = shownBy.find({place, layoutName});
  // Null means that no field of the table shows this layout, and the caller must expect it.
  return it == shownBy.end() ? nullptr : it->second;
}

// A number outside 0 to 2 reads as "Not Used", so a format of unknown origin can be named without
// indexing past the array.
const char* FormatName(int format) { return kFormatNames[format < 0 || format > 2 ? 0 : format]; }

}  // namespace rm
