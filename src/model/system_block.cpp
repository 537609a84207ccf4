#include "model/system_block.h"

#include <algorithm>

#include "model/byte_fields.h"
#include "model/stored_text.h"

namespace rm {

// ---- ConventionalGroup -------------------------------------------------------------

namespace {

constexpr int kConvFlagsOffset = 8;

uint16_t WithBits(uint16_t flags, uint16_t mask, uint16_t value) {
  return static_cast<uint16_t>((flags & ~mask) | (value & mask));
}

}  // namespace

bool ConventionalGroup::Blank() const { return Receive().channel == kBlankChannel; }

void ConventionalGroup::Clear() { std::fill(b_.begin(), b_.end(), 0xFF); }

FrequencyCode ConventionalGroup::Receive() const {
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

uint16_t ConventionalGroup::DecodeWord() const { return ReadWord(b_.data() + 4); }
void ConventionalGroup::SetDecodeWord(uint16_t word) { WriteWord(b_.data() + 4, word); }
ToneWord ConventionalGroup::EncodeWord() const { return ReadWord(b_.data() + 6); }
void ConventionalGroup::SetEncodeWord(ToneWord word) { WriteWord(b_.data() + 6, word); }

uint16_t ConventionalGroup::Flags() const { return ReadWord(b_.data() + kConvFlagsOffset); }
void ConventionalGroup::SetFlags(uint16_t flags) {
  WriteWord(b_.data() + kConvFlagsOffset, flags);
}

uint8_t ConventionalGroup::OptionSignalling() const { return Flags() & 0x3; }
void ConventionalGroup::SetOptionSignalling(uint8_t value) {
  SetFlags(WithBits(Flags(), 0x0003, value));
}

bool ConventionalGroup::ChannelsDiffer() const { return BitSet(Flags(), 2); }
void ConventionalGroup::SetChannelsDiffer(bool on) {
  PutWordBit(b_.data() + kConvFlagsOffset, 2, on);
}
void ConventionalGroup::UpdateChannelsDiffer() {
  SetChannelsDiffer(Receive().channel != Transmit().channel);
}

bool ConventionalGroup::TransmitEntered() const { return BitSet(Flags(), 3); }
void ConventionalGroup::SetTransmitEntered(bool on) {
  PutWordBit(b_.data() + kConvFlagsOffset, 3, on);
}

bool ConventionalGroup::Call() const { return !BitSet(Flags(), 4); }
void ConventionalGroup::SetCall(bool yes) { PutWordBit(b_.data() + kConvFlagsOffset, 4, !yes); }

uint8_t ConventionalGroup::Power() const { return (Flags() >> 6) & 0x3; }
void ConventionalGroup::SetPower(uint8_t power) {
  SetFlags(WithBits(Flags(), 0x00C0, static_cast<uint16_t>(power << 6)));
}

bool ConventionalGroup::BusyLockout() const { return !BitSet(Flags(), 13); }
void ConventionalGroup::SetBusyLockout(bool yes) {
  PutWordBit(b_.data() + kConvFlagsOffset, 13, !yes);
}

std::string ConventionalGroup::NameText() const { return StoredText(Name()); }

// ---- TrunkingRepeater --------------------------------------------------------------

bool TrunkingRepeater::Blank() const { return Receive().channel == kBlankChannel; }

void TrunkingRepeater::Clear() {
  WriteWord(b_.data(), 0xFFFF);
  WriteWord(b_.data() + 2, static_cast<uint16_t>(ReadWord(b_.data() + 2) | 0x7FFF));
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

bool TrunkingRepeater::Tel() const { return !BitSet(ReadWord(b_.data()), 15); }
void TrunkingRepeater::SetTel(bool yes) { PutWordBit(b_.data(), 15, !yes); }

// ---- TrunkingGroup -----------------------------------------------------------------

void TrunkingGroup::Clear() { std::fill(b_.begin(), b_.end(), 0xFF); }

uint8_t TrunkingGroup::OptionSignalling() const { return b_[2] & 0x3; }
void TrunkingGroup::SetOptionSignalling(uint8_t value) { PutBits(b_[2], 0x03, value); }
bool TrunkingGroup::Talkaround() const { return !BitSet(b_[2], 2); }
void TrunkingGroup::SetTalkaround(bool yes) { PutBit(b_[2], 2, !yes); }
bool TrunkingGroup::Transpond() const { return !BitSet(b_[2], 3); }
void TrunkingGroup::SetTranspond(bool yes) { PutBit(b_[2], 3, !yes); }
bool TrunkingGroup::Call() const { return !BitSet(b_[2], 4); }
void TrunkingGroup::SetCall(bool yes) { PutBit(b_[2], 4, !yes); }
bool TrunkingGroup::GroupLockout() const { return !BitSet(b_[2], 5); }
void TrunkingGroup::SetGroupLockout(bool yes) { PutBit(b_[2], 5, !yes); }
uint8_t TrunkingGroup::Power() const { return (b_[2] >> 6) & 0x3; }
void TrunkingGroup::SetPower(uint8_t power) {
  PutBits(b_[2], 0xC0, static_cast<uint8_t>(power << 6));
}

std::string TrunkingGroup::NameText() const { return StoredText(Name()); }

// ---- Tables ------------------------------------------------------------------------

std::span<uint8_t, kRepeaterSize> TrunkingTable::RepeaterBytes(int r) const {
  return std::span<uint8_t, kRepeaterSize>(b_.data() + kRepeaterSize * static_cast<size_t>(r),
                                           kRepeaterSize);
}

TrunkingRepeater TrunkingTable::Repeater(int r) const { return TrunkingRepeater(RepeaterBytes(r)); }

TrunkingGroup TrunkingTable::Group(int g) const {
  return TrunkingGroup(std::span<uint8_t, kTrunkingGroupSize>(
      b_.data() + kTrunkingGroupsOffset + kTrunkingGroupSize * static_cast<size_t>(g),
      kTrunkingGroupSize));
}

std::span<uint8_t, kConventionalGroupSize> ConventionalTable::GroupBytes(int g) const {
  return std::span<uint8_t, kConventionalGroupSize>(
      b_.data() + kConventionalGroupSize * static_cast<size_t>(g), kConventionalGroupSize);
}

ConventionalGroup ConventionalTable::Group(int g) const { return ConventionalGroup(GroupBytes(g)); }

// ---- SystemBlockView ---------------------------------------------------------------

int SystemBlockView::Format() const {
  if (NotUsed()) return kFormatNotUsed;
  return Trunking() ? kFormatTrunking : kFormatConventional;
}

bool SystemBlockView::NotUsed() const { return BitSet(b_[0x00], 0); }
bool SystemBlockView::NoActiveGroup() const { return BitSet(b_[0x00], 1); }
void SystemBlockView::SetNoActiveGroup(bool on) { PutBit(b_[0x00], 1, on); }
bool SystemBlockView::Trunking() const { return BitSet(b_[0x00], 2); }
bool SystemBlockView::AutoTelSearch() const { return !BitSet(b_[0x00], 3); }
void SystemBlockView::SetAutoTelSearch(bool yes) { PutBit(b_[0x00], 3, !yes); }

int SystemBlockView::ScanWeight() const { return ((b_[0x00] >> 4) & 0x7) + 1; }
void SystemBlockView::SetScanWeight(int weight) {
  weight = std::clamp(weight, 1, 8);
  PutBits(b_[0x00], 0x70, static_cast<uint8_t>((weight - 1) << 4));
}

int SystemBlockView::HomeRepeater() const { return b_[0x01] & 0x1F; }
void SystemBlockView::SetHomeRepeater(int number) {
  PutBits(b_[0x01], 0x1F, static_cast<uint8_t>(number & 0x1F));
}
int SystemBlockView::AreaCode() const { return (b_[0x01] >> 5) & 1; }
void SystemBlockView::SetAreaCode(int code) { PutBit(b_[0x01], 5, code != 0); }
bool SystemBlockView::TaBusyLockout() const { return BitSet(b_[0x01], 6); }
void SystemBlockView::SetTaBusyLockout(bool yes) { PutBit(b_[0x01], 6, yes); }
bool SystemBlockView::SystemLockout() const { return !BitSet(b_[0x01], 7); }
void SystemBlockView::SetSystemLockout(bool yes) { PutBit(b_[0x01], 7, !yes); }

uint8_t SystemBlockView::FixedId(FixedIdSlot slot) const {
  return b_[0x0B + static_cast<size_t>(slot)];
}
void SystemBlockView::SetFixedId(FixedIdSlot slot, uint8_t id) {
  b_[0x0B + static_cast<size_t>(slot)] = id;
}
bool SystemBlockView::FixedIdCallIndicator(FixedIdSlot slot) const {
  return !BitSet(b_[0x02], static_cast<int>(slot));
}
void SystemBlockView::SetFixedIdCallIndicator(FixedIdSlot slot, bool yes) {
  PutBit(b_[0x02], static_cast<int>(slot), !yes);
}
bool SystemBlockView::FixedIdOptionSignalling(FixedIdSlot slot) const {
  return !BitSet(b_[0x02], 4 + static_cast<int>(slot));
}
void SystemBlockView::SetFixedIdOptionSignalling(FixedIdSlot slot, bool yes) {
  PutBit(b_[0x02], 4 + static_cast<int>(slot), !yes);
}
void SystemBlockView::ClearFixedIdOptions(FixedIdSlot slot) {
  SetFixedIdCallIndicator(slot, false);
  SetFixedIdOptionSignalling(slot, false);
}

uint8_t SystemBlockView::BlockIdStart(BlockIdRange range) const {
  return b_[0x05 + 2 * static_cast<size_t>(range)];
}
uint8_t SystemBlockView::BlockIdStop(BlockIdRange range) const {
  return b_[0x06 + 2 * static_cast<size_t>(range)];
}
void SystemBlockView::SetBlockIdStart(BlockIdRange range, uint8_t id) {
  b_[0x05 + 2 * static_cast<size_t>(range)] = id;
}
void SystemBlockView::SetBlockIdStop(BlockIdRange range, uint8_t id) {
  b_[0x06 + 2 * static_cast<size_t>(range)] = id;
}
void SystemBlockView::ClearBlockIds(BlockIdRange range) {
  SetBlockIdStart(range, 0xFF);
  SetBlockIdStop(range, 0xFF);
}

std::string SystemBlockView::NameText() const { return StoredText(Name()); }

void SystemBlockView::Init(int format) {
  std::fill(b_.begin(), b_.end(), 0xFF);
  if (format == kFormatTrunking) {
    // Trunking, no active group, Auto TEL Search "No ", scan weight 1; home repeater 1,
    // area code 0, TA busy channel lockout "Yes", system lockout "No ".
    b_[0x00] = 0x8E;
    b_[0x01] = 0xC1;
  } else if (format == kFormatConventional) {
    // Conventional, no active group; system lockout "No ".
    b_[0x00] = 0xFA;
    b_[0x01] = 0xFF;
  }
}

}  // namespace rm
