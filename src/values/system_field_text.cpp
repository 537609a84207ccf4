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

TrunkingGroup TrunkGroup(RadioModel& m, int g) { return m.TrunkingEdit().Group(g); }
ConventionalGroup ConvGroup(RadioModel& m, int g) { return m.ConventionalEdit().Group(g); }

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

std::string TrunkingEncodeIdText(RadioModel& m, int g) { return IdText(TrunkGroup(m, g).EncodeId()); }
std::string TrunkingDecodeIdText(RadioModel& m, int g) { return IdText(TrunkGroup(m, g).DecodeId()); }

std::string TrunkingGroupNameText(RadioModel& m, int g) {
  TrunkingGroup group = TrunkGroup(m, g);
  return group.Blank() ? "    " : StoredText(group.Name());
}

std::string TrunkingPowerText(RadioModel& m, int g) { return PowerText(TrunkGroup(m, g).Power()); }
std::string TrunkingCallText(RadioModel& m, int g) { return YesNo(TrunkGroup(m, g).Call()); }
std::string TrunkingOptionSignallingText(RadioModel& m, int g) {
  return OptionSignallingText(TrunkGroup(m, g).OptionSignalling());
}
std::string TrunkingGroupLockoutText(RadioModel& m, int g) {
  return YesNo(TrunkGroup(m, g).GroupLockout());
}
std::string TrunkingTranspondText(RadioModel& m, int g) { return YesNo(TrunkGroup(m, g).Transpond()); }
std::string TrunkingTalkaroundText(RadioModel& m, int g) {
  return YesNo(TrunkGroup(m, g).Talkaround());
}

std::string TrunkingGroupRowText(RadioModel& m, int s, int g) {
  TrunkingGroup group = TrunkGroup(m, g);
  std::string row = FixedCallMarkText(m, s, g) + Number("%3d ", g + 1);
  row += " " + TrunkingEncodeIdText(m, g) + "  ";
  row += group.Blank() ? std::string(8, ' ') : " " + TrunkingDecodeIdText(m, g) + "    ";
  row += TrunkingGroupNameText(m, g);
  if (group.Blank()) return row + std::string(44, ' ');
  row += "   " + TrunkingPowerText(m, g) + " ";
  row += TrunkingCallText(m, g) + " ";
  row += "  " + TrunkingOptionSignallingText(m, g) + "  ";
  row += "     " + TrunkingGroupLockoutText(m, g) + " ";
  row += "      " + TrunkingTranspondText(m, g) + " ";
  row += "    " + TrunkingTalkaroundText(m, g) + "   ";
  return row;
}

// ---- Trunking System Data --------------------------------------------------------------

std::string ScanWeightText(RadioModel& m, int s) {
  if (m.General().SystemScanMarker() == 0xFF) return "*";
  return Number("%1d", m.System(s).ScanWeight());
}

std::string AutoTelSearchText(RadioModel& m, int s) { return YesNo(m.System(s).AutoTelSearch()); }
std::string TaBusyLockoutText(RadioModel& m, int s) { return YesNo(m.System(s).TaBusyLockout()); }

std::string FixedIdText(RadioModel& m, int s, FixedIdSlot slot) {
  return IdText(m.System(s).FixedId(slot));
}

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

std::string BlockIdStopText(RadioModel& m, int s, BlockIdRange range) {
  return IdText(m.System(s).BlockIdStop(range));
}

// ---- Repeater window -------------------------------------------------------------------

std::string AreaCodeText(RadioModel& m, int s) { return Number("%1d", m.System(s).AreaCode()); }

std::string HomeRepeaterText(RadioModel& m, int s) {
  int home = m.System(s).HomeRepeater();
  return home > kMaxHomeRepeater ? "  " : Number("%-2d", home);
}

bool HomeRepeaterHasReceive(RadioModel& m, int s) {
  int home = m.System(s).HomeRepeater();
  if (home < kMinHomeRepeater || home > kMaxHomeRepeater) return false;
  return !m.TrunkingEdit().Repeater(home - 1).Blank();
}

std::string RepeaterReceiveText(RadioModel& m, int r) {
  return m.FormatFrequency(RecordKind::Repeater, r, FrequencyWhich::Receive);
}

std::string RepeaterTransmitText(RadioModel& m, int r) {
  return m.FormatFrequency(RecordKind::Repeater, r, FrequencyWhich::Transmit);
}

std::string RepeaterTelText(RadioModel& m, int r) { return YesNo(m.TrunkingEdit().Repeater(r).Tel()); }

// ---- Conventional groups ---------------------------------------------------------------

std::string ConventionalReceiveText(RadioModel& m, int g) {
  return m.FormatFrequency(RecordKind::ConventionalGroup, g, FrequencyWhich::Receive);
}

std::string ConventionalTransmitText(RadioModel& m, int g) {
  return m.FormatFrequency(RecordKind::ConventionalGroup, g, FrequencyWhich::Transmit);
}

std::string ConventionalDecodeText(RadioModel& m, int g) { return m.FormatTone(g, ToneWhich::Decode); }
std::string ConventionalEncodeText(RadioModel& m, int g) { return m.FormatTone(g, ToneWhich::Encode); }
std::string ConventionalGroupNameText(RadioModel& m, int g) { return StoredText(ConvGroup(m, g).Name()); }
std::string ConventionalPowerText(RadioModel& m, int g) { return PowerText(ConvGroup(m, g).Power()); }
std::string ConventionalCallText(RadioModel& m, int g) { return YesNo(ConvGroup(m, g).Call()); }
std::string ConventionalOptionSignallingText(RadioModel& m, int g) {
  return OptionSignallingText(ConvGroup(m, g).OptionSignalling());
}
std::string ConventionalBusyLockoutText(RadioModel& m, int g) {
  return YesNo(ConvGroup(m, g).BusyLockout());
}

std::string ConventionalGroupRowText(RadioModel& m, int s, int g) {
  std::string row = FixedCallMarkText(m, s, g) + Number("%3d ", g + 1);
  if (ConvGroup(m, g).Blank()) return row + std::string(61, ' ');
  row += ConventionalReceiveText(m, g) + " " + ConventionalTransmitText(m, g) + "  ";
  row += ConventionalDecodeText(m, g) + " " + ConventionalEncodeText(m, g) + "   ";
  row += ConventionalGroupNameText(m, g);
  row += "   " + ConventionalPowerText(m, g) + " ";
  row += ConventionalCallText(m, g) + "  ";
  row += " " + ConventionalOptionSignallingText(m, g) + " ";
  row += "  " + ConventionalBusyLockoutText(m, g);
  return row;
}

}  // namespace rm
