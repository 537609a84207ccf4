#include "values/system_field_text.h"

#include <cstdio>

#include "model/ltr_id.h"
#include "model/small_values.h"
#include "model/stored_text.h"

namespace rm {

namespace {

std::string YesNo(bool yes) { return YesNoText(yes); }

std::string Number(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Appends the pieces in turn: the rows are built on every key, and a chain of + makes a
// string at every step.
template <class... Pieces>
void Append(std::string& row, const Pieces&... pieces) {
  (row += ... += pieces);
}

TrunkingGroup TrunkGroup(RadioModel& m, int s, int g) { return m.TrunkingTableOf(s).Group(g); }
ConventionalGroup ConvGroup(RadioModel& m, int s, int g) { return m.ConventionalTableOf(s).Group(g); }

}  // namespace

std::string FixedCallMarkText(RadioModel& m, int s, int g) {
  return m.FixedCallKeyFlag && m.General().IsFixedCall(s, g) ? "* " : "  ";
}

std::string SystemNameText(RadioModel& m, int s) { return StoredText(m.System(s).Name()); }

std::string SystemLockoutText(RadioModel& m, int s) {
  if (!m.General().SystemLockoutApplies()) return kNotApplicableText;
  return YesNo(m.System(s).SystemLockout());
}

std::string BandText(RadioModel& m) { return m.VariantData().bandText; }

// ---- Trunking groups -------------------------------------------------------------------

std::string TrunkingEncodeIdText(RadioModel& m, int s, int g) { return IdText(TrunkGroup(m, s, g).EncodeId()); }
std::string TrunkingDecodeIdText(RadioModel& m, int s, int g) { return IdText(TrunkGroup(m, s, g).DecodeId()); }

std::string TrunkingGroupNameText(RadioModel& m, int s, int g) {
  TrunkingGroup group = TrunkGroup(m, s, g);
  return group.Blank() ? "    " : StoredText(group.Name());
}

std::string TrunkingPowerText(RadioModel& m, int s, int g) { return PowerText(TrunkGroup(m, s, g).Power()); }
std::string TrunkingCallText(RadioModel& m, int s, int g) { return YesNo(TrunkGroup(m, s, g).Call()); }
std::string TrunkingOptionSignallingText(RadioModel& m, int s, int g) {
  return OptionSignallingText(TrunkGroup(m, s, g).OptionSignalling());
}
std::string TrunkingGroupLockoutText(RadioModel& m, int s, int g) { return YesNo(TrunkGroup(m, s, g).GroupLockout()); }
std::string TrunkingTranspondText(RadioModel& m, int s, int g) { return YesNo(TrunkGroup(m, s, g).Transpond()); }
std::string TrunkingTalkaroundText(RadioModel& m, int s, int g) { return YesNo(TrunkGroup(m, s, g).Talkaround()); }

std::string TrunkingGroupRowText(RadioModel& m, int s, int g) {
  TrunkingGroup group = TrunkGroup(m, s, g);
  std::string row;
  row.reserve(80);
  Append(row, FixedCallMarkText(m, s, g), Number("%3d ", g + 1));
  Append(row, " ", TrunkingEncodeIdText(m, s, g), "  ");
  if (group.Blank())
    row.append(8, ' ');
  else
    Append(row, " ", TrunkingDecodeIdText(m, s, g), "    ");
  row += TrunkingGroupNameText(m, s, g);
  if (group.Blank()) {
    row.append(44, ' ');
    return row;
  }
  Append(row, "   ", TrunkingPowerText(m, s, g), " ");
  Append(row, TrunkingCallText(m, s, g), " ");
  Append(row, "  ", TrunkingOptionSignallingText(m, s, g), "  ");
  Append(row, "     ", TrunkingGroupLockoutText(m, s, g), " ");
  Append(row, "      ", TrunkingTranspondText(m, s, g), " ");
  Append(row, "    ", TrunkingTalkaroundText(m, s, g), "   ");
  return row;
}

// ---- Trunking System Data --------------------------------------------------------------

std::string ScanWeightText(RadioModel& m, int s) {
  if (m.General().SystemScanMarker() == 0xFF) return "*";
  return Number("%1d", m.System(s).ScanWeight());
}

std::string AutoTelSearchText(RadioModel& m, int s) { return YesNo(m.System(s).AutoTelSearch()); }
std::string TaBusyLockoutText(RadioModel& m, int s) { return YesNo(m.System(s).TaBusyLockout()); }

std::string FixedIdText(RadioModel& m, int s, FixedIdSlot slot) { return IdText(m.System(s).FixedId(slot)); }

std::string FixedIdCallIndicatorText(RadioModel& m, int s, FixedIdSlot slot) {
  SystemBlockView system = m.System(s);
  if (system.FixedId(slot) == kNoId) return kNotApplicableText;
  return YesNo(system.FixedIdCallIndicator(slot));
}

std::string FixedIdOptionSignallingText(RadioModel& m, int s, FixedIdSlot slot) {
  SystemBlockView system = m.System(s);
  if (system.FixedId(slot) == kNoId) return kNotApplicableText;
  return YesNo(system.FixedIdOptionSignalling(slot));
}

std::string BlockIdStartText(RadioModel& m, int s, BlockIdRange range) {
  return IdText(m.System(s).BlockIdStart(range));
}

std::string BlockIdStopText(RadioModel& m, int s, BlockIdRange range) { return IdText(m.System(s).BlockIdStop(range)); }

// ---- Repeater window -------------------------------------------------------------------

std::string AreaCodeText(RadioModel& m, int s) { return Number("%1d", m.System(s).AreaCode()); }

std::string HomeRepeaterText(RadioModel& m, int s) {
  int home = m.System(s).HomeRepeater();
  return home > kMaxHomeRepeater ? "  " : Number("%-2d", home);
}

bool HomeRepeaterHasReceive(RadioModel& m, int s) {
  int home = m.System(s).HomeRepeater();
  if (home < kMinHomeRepeater || home > kMaxHomeRepeater) return false;
  return !m.TrunkingTableOf(s).Repeater(home - 1).Blank();
}

std::string RepeaterReceiveText(RadioModel& m, int s, int r) {
  return FormatFrequency(RecordKind::Repeater, m.TrunkingTableOf(s).RepeaterBytes(r), FrequencyWhich::Receive);
}

std::string RepeaterTransmitText(RadioModel& m, int s, int r) {
  return FormatFrequency(RecordKind::Repeater, m.TrunkingTableOf(s).RepeaterBytes(r), FrequencyWhich::Transmit);
}

std::string RepeaterTelText(RadioModel& m, int s, int r) { return YesNo(m.TrunkingTableOf(s).Repeater(r).Tel()); }

// ---- Conventional groups ---------------------------------------------------------------

std::string ConventionalReceiveText(RadioModel& m, int s, int g) {
  return FormatFrequency(RecordKind::ConventionalGroup, m.ConventionalTableOf(s).GroupBytes(g),
                         FrequencyWhich::Receive);
}

std::string ConventionalTransmitText(RadioModel& m, int s, int g) {
  return FormatFrequency(RecordKind::ConventionalGroup, m.ConventionalTableOf(s).GroupBytes(g),
                         FrequencyWhich::Transmit);
}

std::string ConventionalDecodeText(RadioModel& m, int s, int g) {
  return FormatTone(m.ConventionalTableOf(s).GroupBytes(g), ToneWhich::Decode);
}
std::string ConventionalEncodeText(RadioModel& m, int s, int g) {
  return FormatTone(m.ConventionalTableOf(s).GroupBytes(g), ToneWhich::Encode);
}
std::string ConventionalGroupNameText(RadioModel& m, int s, int g) { return StoredText(ConvGroup(m, s, g).Name()); }
std::string ConventionalPowerText(RadioModel& m, int s, int g) { return PowerText(ConvGroup(m, s, g).Power()); }
std::string ConventionalCallText(RadioModel& m, int s, int g) { return YesNo(ConvGroup(m, s, g).Call()); }
std::string ConventionalOptionSignallingText(RadioModel& m, int s, int g) {
  return OptionSignallingText(ConvGroup(m, s, g).OptionSignalling());
}
std::string ConventionalBusyLockoutText(RadioModel& m, int s, int g) { return YesNo(ConvGroup(m, s, g).BusyLockout()); }

std::string ConventionalGroupRowText(RadioModel& m, int s, int g) {
  std::string row;
  row.reserve(80);
  Append(row, FixedCallMarkText(m, s, g), Number("%3d ", g + 1));
  if (ConvGroup(m, s, g).Blank()) {
    row.append(61, ' ');
    return row;
  }
  Append(row, ConventionalReceiveText(m, s, g), " ", ConventionalTransmitText(m, s, g), "  ");
  Append(row, ConventionalDecodeText(m, s, g), " ", ConventionalEncodeText(m, s, g), "   ");
  row += ConventionalGroupNameText(m, s, g);
  Append(row, "   ", ConventionalPowerText(m, s, g), " ");
  Append(row, ConventionalCallText(m, s, g), "  ");
  Append(row, " ", ConventionalOptionSignallingText(m, s, g), " ");
  Append(row, "  ", ConventionalBusyLockoutText(m, s, g));
  return row;
}

}  // namespace rm
