/*
 * Gives typed access to the bytes of one system: its header fields, and a table read either as
 * conventional groups or as trunking repeaters followed by trunking groups. The classes hold spans
 * rather than copies, so a setter changes the caller's bytes at once, and those bytes must outlive
 * the view. Single fields go through the field definitions in layout, and frequencies through
 * ReadFrequency and WriteFrequency. Init prepares a block for a format; after that the trunking
 * bit tells which table layout applies, and the table classes do not check it.
 */
#include "model/system_block.h"

#include <algorithm>

#include "model/byte_fields.h"
#include "model/stored_text.h"

namespace rm {

// ---- ConventionalGroup -------------------------------------------------------------

using namespace layout;

// The receive channel alone decides; a group with a transmit frequency but no receive frequency is
// still blank.
bool ConventionalGroup::Blank() const { return Receive().channel == kBlankChannel; }

// Setting every bit also puts the receive channel at 0x7FFF, so Blank() is true afterwards.
void ConventionalGroup::Clear() { std::fill(b_.begin(), b_.end(), 0xFF); }

FrequencyCode ConventionalGroup::Receive() const {
  // The record kind tells the shared reader which layout the bytes have; it must match the class,
  // as a repeater record is laid out differently.
  return ReadFrequency(RecordKind::ConventionalGroup, b_, FrequencyWhich::Receive);
}

FrequencyCode ConventionalGroup::Transmit() const {
  return ReadFrequency(RecordKind::ConventionalGroup, b_, FrequencyWhich::Transmit);
}

void ConventionalGroup::SetReceive(FrequencyCode code) {
  WriteFrequency(RecordKind::ConventionalGroup, b_, FrequencyWhich::Receive, code);
}

void ConventionalGroup::SetTransmit(FrequencyCode code) {
  WriteFrequency(RecordKind::ConventionalGroup, b_, FrequencyWhich::Transmit, code);
}

uint16_t ConventionalGroup::DecodeWord() const { return static_cast<uint16_t>(GetField(b_, kConvDecodeTone)); }
void ConventionalGroup::SetDecodeWord(uint16_t word) { SetField(b_, kConvDecodeTone, word); }
ToneWord ConventionalGroup::EncodeWord() const { return static_cast<ToneWord>(GetField(b_, kConvEncodeTone)); }
void ConventionalGroup::SetEncodeWord(ToneWord word) { SetField(b_, kConvEncodeTone, word); }

uint16_t ConventionalGroup::Flags() const { return static_cast<uint16_t>(GetField(b_, kConvFlags)); }
void ConventionalGroup::SetFlags(uint16_t flags) { SetField(b_, kConvFlags, flags); }

uint8_t ConventionalGroup::OptionSignalling() const {
  return static_cast<uint8_t>(GetField(b_, kConvOptionSignalling));
}
void ConventionalGroup::SetOptionSignalling(uint8_t value) { SetField(b_, kConvOptionSignalling, value); }

bool ConventionalGroup::ChannelsDiffer() const { return GetYes(b_, kConvChannelsDiffer); }
void ConventionalGroup::SetChannelsDiffer(bool on) { SetYes(b_, kConvChannelsDiffer, on); }
// Compares the channel numbers and nothing else in the two codes. It writes the flag in both
// directions, so a flag left from earlier values is cleared once the channels agree.
void ConventionalGroup::UpdateChannelsDiffer() { SetChannelsDiffer(Receive().channel != Transmit().channel); }

bool ConventionalGroup::TransmitEntered() const { return GetYes(b_, kConvTransmitEntered); }
void ConventionalGroup::SetTransmitEntered(bool on) { SetYes(b_, kConvTransmitEntered, on); }

bool ConventionalGroup::Call() const { return GetYes(b_, kConvCall); }
void ConventionalGroup::SetCall(bool yes) { SetYes(b_, kConvCall, yes); }

uint8_t ConventionalGroup::Power() const { return static_cast<uint8_t>(GetField(b_, kConvPower)); }
void ConventionalGroup::SetPower(uint8_t power) { SetField(b_, kConvPower, power); }

bool ConventionalGroup::BusyLockout() const { return GetYes(b_, kConvBusyLockout); }
void ConventionalGroup::SetBusyLockout(bool yes) { SetYes(b_, kConvBusyLockout, yes); }

// Gives one character per stored byte, so the text is always as wide as the field, even for an
// empty name.
std::string ConventionalGroup::NameText() const { return StoredText(Name()); }

// ---- TrunkingRepeater --------------------------------------------------------------

bool TrunkingRepeater::Blank() const { return Receive().channel == kBlankChannel; }

// Writes three fields instead of filling the record as the group classes do, so bits outside them
// keep their values. TEL ends up as No.
void TrunkingRepeater::Clear() {
  SetField(b_, kRptReceiveChannel, kBlankChannel);
  SetYes(b_, kRptTel, false);
  SetField(b_, kRptTransmitChannel, kBlankChannel);
}

FrequencyCode TrunkingRepeater::Receive() const {
  return ReadFrequency(RecordKind::Repeater, b_, FrequencyWhich::Receive);
}

FrequencyCode TrunkingRepeater::Transmit() const {
  return ReadFrequency(RecordKind::Repeater, b_, FrequencyWhich::Transmit);
}

void TrunkingRepeater::SetReceive(FrequencyCode code) {
  WriteFrequency(RecordKind::Repeater, b_, FrequencyWhich::Receive, code);
}

void TrunkingRepeater::SetTransmit(FrequencyCode code) {
  WriteFrequency(RecordKind::Repeater, b_, FrequencyWhich::Transmit, code);
}

bool TrunkingRepeater::Tel() const { return GetYes(b_, kRptTel); }
void TrunkingRepeater::SetTel(bool yes) { SetYes(b_, kRptTel, yes); }

// ---- TrunkingGroup -----------------------------------------------------------------

void TrunkingGroup::Clear() { std::fill(b_.begin(), b_.end(), 0xFF); }

uint8_t TrunkingGroup::OptionSignalling() const { return static_cast<uint8_t>(GetField(b_, kGrpOptionSignalling)); }
void TrunkingGroup::SetOptionSignalling(uint8_t value) { SetField(b_, kGrpOptionSignalling, value); }
bool TrunkingGroup::Talkaround() const { return GetYes(b_, kGrpTalkaround); }
void TrunkingGroup::SetTalkaround(bool yes) { SetYes(b_, kGrpTalkaround, yes); }
bool TrunkingGroup::Transpond() const { return GetYes(b_, kGrpTranspond); }
void TrunkingGroup::SetTranspond(bool yes) { SetYes(b_, kGrpTranspond, yes); }
bool TrunkingGroup::Call() const { return GetYes(b_, kGrpCall); }
void TrunkingGroup::SetCall(bool yes) { SetYes(b_, kGrpCall, yes); }
bool TrunkingGroup::GroupLockout() const { return GetYes(b_, kGrpLockout); }
void TrunkingGroup::SetGroupLockout(bool yes) { SetYes(b_, kGrpLockout, yes); }
uint8_t TrunkingGroup::Power() const { return static_cast<uint8_t>(GetField(b_, kGrpPower)); }
void TrunkingGroup::SetPower(uint8_t power) { SetField(b_, kGrpPower, power); }

std::string TrunkingGroup::NameText() const { return StoredText(Name()); }

// ---- Tables ------------------------------------------------------------------------

std::span<uint8_t, kRepeaterSize> TrunkingTable::RepeaterBytes(int r) const {
  // r counts from 0, so repeater number 1 is r = 0. The range is not checked here; the caller must
  // keep r within the table, as FrequencyRecord does with its assert.
  return std::span<uint8_t, kRepeaterSize>(b_.data() + kRepeaterSize * static_cast<size_t>(r), kRepeaterSize);
}

TrunkingRepeater TrunkingTable::Repeater(int r) const { return TrunkingRepeater(RepeaterBytes(r)); }

TrunkingGroup TrunkingTable::Group(int g) const {
  // The groups lie behind the repeaters in the same table, hence the extra base offset; EntryEmpty
  // uses the same offset and size and must stay in step.
  return TrunkingGroup(std::span<uint8_t, kTrunkingGroupSize>(
      b_.data() + kTrunkingGroupsOffset + kTrunkingGroupSize * static_cast<size_t>(g), kTrunkingGroupSize));
}

std::span<uint8_t, kConventionalGroupSize> ConventionalTable::GroupBytes(int g) const {
  // Conventional groups start at the first table byte, so the same bytes mean something else than
  // in TrunkingTable. Read them through the class that fits the system's format.
  return std::span<uint8_t, kConventionalGroupSize>(b_.data() + kConventionalGroupSize * static_cast<size_t>(g),
                                                    kConventionalGroupSize);
}

ConventionalGroup ConventionalTable::Group(int g) const { return ConventionalGroup(GroupBytes(g)); }

// ---- SystemBlockView ---------------------------------------------------------------

int SystemBlockView::Format() const {
  // Not Used has to win over the trunking bit, which is also set in a block of 0xFF bytes.
  if (NotUsed()) return kFormatNotUsed;
  return Trunking() ? kFormatTrunking : kFormatConventional;
}

// GetYes and SetYes hide which bit value means yes, and it differs between fields: a 1 means yes
// for Not Used but "No " for system lockout. Going through them avoids getting a flag backwards.
bool SystemBlockView::NotUsed() const { return GetYes(b_, kSysNotUsed); }
bool SystemBlockView::NoActiveGroup() const { return GetYes(b_, kSysNoActiveGroup); }
void SystemBlockView::SetNoActiveGroup(bool on) { SetYes(b_, kSysNoActiveGroup, on); }
bool SystemBlockView::Trunking() const { return GetYes(b_, kSysTrunking); }
bool SystemBlockView::AutoTelSearch() const { return GetYes(b_, kSysAutoTelSearch); }
void SystemBlockView::SetAutoTelSearch(bool yes) { SetYes(b_, kSysAutoTelSearch, yes); }

int SystemBlockView::ScanWeight() const { return static_cast<int>(GetField(b_, kSysScanWeight)) + 1; }
void SystemBlockView::SetScanWeight(int weight) {
  // Clamping first keeps weight - 1 from wrapping when converted to unsigned: 0 becomes 1 and is
  // stored as 0, while 12 becomes 8 and is stored as 7.
  weight = std::clamp(weight, 1, 8);
  SetField(b_, kSysScanWeight, static_cast<uint32_t>(weight - 1));
}

// Five bits can hold 0 to 31, so a caller has to check for 1..20 before using the number as an
// index, as UpdateActiveEntries does.
int SystemBlockView::HomeRepeater() const { return static_cast<int>(GetField(b_, kSysHomeRepeater)); }
void SystemBlockView::SetHomeRepeater(int number) {
  // Keeps the low five bits instead of clamping: 33 is stored as 1. Range checks belong before the
  // call.
  SetField(b_, kSysHomeRepeater, static_cast<uint32_t>(number) & 0x1F);
}
int SystemBlockView::AreaCode() const { return static_cast<int>(GetField(b_, kSysAreaCode)); }
// Any nonzero code is stored as 1, so the value always fits its single bit.
void SystemBlockView::SetAreaCode(int code) { SetField(b_, kSysAreaCode, code != 0 ? 1u : 0u); }
bool SystemBlockView::TaBusyLockout() const { return GetYes(b_, kSysTaBusyLockout); }
void SystemBlockView::SetTaBusyLockout(bool yes) { SetYes(b_, kSysTaBusyLockout, yes); }
bool SystemBlockView::SystemLockout() const { return GetYes(b_, kSysLockout); }
void SystemBlockView::SetSystemLockout(bool yes) { SetYes(b_, kSysLockout, yes); }

uint8_t SystemBlockView::FixedId(FixedIdSlot slot) const {
  // The slot's numeric value indexes a table of field pointers, so the order of FixedIdSlot must
  // match the order of the three kSysFixedId tables.
  return static_cast<uint8_t>(GetField(b_, *kSysFixedId[static_cast<size_t>(slot)]));
}
void SystemBlockView::SetFixedId(FixedIdSlot slot, uint8_t id) {
  SetField(b_, *kSysFixedId[static_cast<size_t>(slot)], id);
}
bool SystemBlockView::FixedIdCallIndicator(FixedIdSlot slot) const {
  return GetYes(b_, *kSysFixedIdCallIndicator[static_cast<size_t>(slot)]);
}
void SystemBlockView::SetFixedIdCallIndicator(FixedIdSlot slot, bool yes) {
  SetYes(b_, *kSysFixedIdCallIndicator[static_cast<size_t>(slot)], yes);
}
bool SystemBlockView::FixedIdOptionSignalling(FixedIdSlot slot) const {
  return GetYes(b_, *kSysFixedIdOptionSignalling[static_cast<size_t>(slot)]);
}
void SystemBlockView::SetFixedIdOptionSignalling(FixedIdSlot slot, bool yes) {
  SetYes(b_, *kSysFixedIdOptionSignalling[static_cast<size_t>(slot)], yes);
}
// Resets the two options of the slot and leaves the ID itself alone.
void SystemBlockView::ClearFixedIdOptions(FixedIdSlot slot) {
  SetFixedIdCallIndicator(slot, false);
  SetFixedIdOptionSignalling(slot, false);
}

uint8_t SystemBlockView::BlockIdStart(BlockIdRange range) const {
  // Works like the fixed IDs: the value of BlockIdRange picks the field, and the start and stop
  // tables must share its order.
  return static_cast<uint8_t>(GetField(b_, *kSysBlockIdStart[static_cast<size_t>(range)]));
}
uint8_t SystemBlockView::BlockIdStop(BlockIdRange range) const {
  return static_cast<uint8_t>(GetField(b_, *kSysBlockIdStop[static_cast<size_t>(range)]));
}
void SystemBlockView::SetBlockIdStart(BlockIdRange range, uint8_t id) {
  SetField(b_, *kSysBlockIdStart[static_cast<size_t>(range)], id);
}
void SystemBlockView::SetBlockIdStop(BlockIdRange range, uint8_t id) {
  SetField(b_, *kSysBlockIdStop[static_cast<size_t>(range)], id);
}
// Both ends are reset together so that no range keeps one old limit beside a blank one.
void SystemBlockView::ClearBlockIds(BlockIdRange range) {
  SetBlockIdStart(range, 0xFF);
  SetBlockIdStop(range, 0xFF);
}

std::string SystemBlockView::NameText() const { return StoredText(Name()); }

void SystemBlockView::Init(int format) {
  // Blanks the name and the whole table as well, which agrees with the no-active-group bit both
  // formats set below. For any other format nothing more is written, and bit 0 of the first byte,
  // being 1, makes the block read as Not Used.
  std::fill(b_.begin(), b_.end(), 0xFF);
  if (format == kFormatTrunking) {
    // Trunking, no active group, Auto TEL Search "No ", scan weight 1; home repeater 1,
    // area code 0, TA busy channel lockout "Yes", system lockout "No ".
    b_[0x00] = 0x8E;
    // 0xC1 has bits 7, 6 and 0 set; the low five bits hold the home repeater, here 1. That
    // repeater is blank after the fill, so the system gains no active entry until it gets a
    // receive frequency.
    b_[0x01] = 0xC1;
  } else if (format == kFormatConventional) {
    // Conventional, no active group; system lockout "No ".
    b_[0x00] = 0xFA;
    // The fill already left this value. The byte before it, 0xFA, differs from 0xFF only in bits 0
    // and 2, which marks the block as in use and not trunking.
    b_[0x01] = 0xFF;
  }
}

}  // namespace rm
