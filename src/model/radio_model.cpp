/*
 * Moves radio data between the flat image and the four block arrays, fills them with defaults and
 * keeps the bytes derived from them current. Arriving data passes from image to blocks, is edited
 * through views or in one of two table buffers, and passes back to the image before it leaves. A
 * table edit runs from OpenSystemTable to CloseSystemTable; closing copies the buffer into the
 * block, then recomputes the system's active entry and after it the first usable system. The
 * group, repeater and tone calls work on the table buffers, so they need the right table open.
 */
#include "model/radio_model.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "model/block_layouts.h"
#include "model/small_values.h"
#include "model/stored_text.h"

namespace rm {

namespace {

// The offset counts from the start of the block, not of the image. Bytes without a row keep the
// 0xFF that ApplyDefaults puts there first.
struct DefaultByte {
  uint8_t offset;
  uint8_t value;
};

constexpr DefaultByte kDtmfDefaults[] = {{0x02, 0x1E}, {0x16, 0x1B}, {0x17, 0x1B},
                                         {0x18, 0x00}, {0x19, 0x00}, {0x1A, 0x64}};

// 0x08-0x13 are fixed radio parameters; 0x15-0x1B times; 0x22-0x27 the key functions
// ("None", "None", "Group Down", "Group Up", "Monitor", "Lamp"); 0x28 knob select.
constexpr DefaultByte kGeneralDefaults[] = {
    {0x08, 0x14}, {0x09, 0x0E}, {0x0A, 0x99}, {0x0B, 0x11}, {0x0C, 0x00}, {0x0D, 0x04}, {0x0E, 0x00},
    {0x0F, 0x05}, {0x10, 0xC0}, {0x11, 0x5D}, {0x12, 0x30}, {0x13, 0x75}, {0x15, 0x0C}, {0x16, 0x04},
    {0x17, 0x03}, {0x18, 0x03}, {0x19, 0x01}, {0x1A, 0x03}, {0x1B, 0x0A}, {0x22, 0x0F}, {0x23, 0x0F},
    {0x24, 0x0A}, {0x25, 0x09}, {0x26, 0x03}, {0x27, 0x0E}, {0x28, 0x00}};

// GeneralBlock 0x20: Clone, Test, bit 3 and Main prog cleared.
constexpr uint8_t kModeBitsClearedByNew = 0x1D;

// Returns its own copy, so the caller's text need not outlive the call. A 15-character name keeps
// its first 12 characters; a shorter one is unchanged.
std::string CutFileName(std::string_view name) {
  return std::string(name.substr(0, std::min(name.size(), kFileNameMax)));
}

// Read-only counterpart of SystemBlockBytes for the const methods, since System(s) needs writable
// bytes. The range of s is left to the callers; s = 15 starts at byte 3840 and takes the last 256.
std::span<const uint8_t> SystemSpan(const std::array<uint8_t, kSystemCount * kSystemBlockSize>& blocks, int s) {
  return std::span<const uint8_t>(blocks).subspan(kSystemBlockSize * static_cast<size_t>(s), kSystemBlockSize);
}

}  // namespace

// The member initialisers have run by now, so variant_ already holds F1 when WriteIdentity looks
// up its data.
RadioModel::RadioModel() { NewModel(true); }

void RadioModel::SetVariant(ModelVariant variant) {
  // Only the selection changes here; the identity bytes keep the old variant until WriteIdentity
  // runs.
  if (IsValidVariant(variant)) variant_ = variant;
}

void RadioModel::SetDataFileName(std::string_view name) { dataFileName_ = CutFileName(name); }
void RadioModel::SetSourceFileName(std::string_view name) { sourceFileName_ = CutFileName(name); }

SystemBytes RadioModel::SystemBlockBytes(int s) {
  assert(s >= 0 && s < kSystemCount);
  return SystemBytes(systemBlocks.data() + kSystemBlockSize * static_cast<size_t>(s), kSystemBlockSize);
}

SystemBytes RadioModel::MergeRecord(int k) {
  // k counts from 0 while dataAssignments stores source numbers from 1, so source system 20 is
  // record 19.
  assert(k >= 0 && k < kMergeRecordCount);
  return SystemBytes(MergeSource.data() + kSystemBlockSize * static_cast<size_t>(k), kSystemBlockSize);
}

void RadioModel::ImageToBlocks() {
  // The four block sizes, 4096 + 256 + 128 + 128, add up to the 4608 bytes of the image. Block
  // edits not yet packed by BlocksToImage are overwritten, and the key flags keep their old values
  // until RefreshKeyFlags runs.
  std::memcpy(systemBlocks.data(), image.data() + kSystemsImageOffset, systemBlocks.size());
  std::memcpy(tuningBlock.data(), image.data() + kTuningImageOffset, tuningBlock.size());
  std::memcpy(dtmfBlock.data(), image.data() + kDtmfImageOffset, dtmfBlock.size());
  std::memcpy(generalBlock.data(), image.data() + kGeneralImageOffset, generalBlock.size());
}

void RadioModel::BlocksToImage() {
  // Reads the blocks, not the table buffers: edits in an open table reach the image only if
  // CloseSystemTable ran before this.
  std::memcpy(image.data() + kSystemsImageOffset, systemBlocks.data(), systemBlocks.size());
  std::memcpy(image.data() + kTuningImageOffset, tuningBlock.data(), tuningBlock.size());
  std::memcpy(image.data() + kDtmfImageOffset, dtmfBlock.data(), dtmfBlock.size());
  std::memcpy(image.data() + kGeneralImageOffset, generalBlock.data(), generalBlock.size());
}

void RadioModel::NewModel(bool full) {
  if (full || variant_ != kVariantSp) {
    ApplyDefaults();
    ClearMergeSource();
    dataFileName_ = kDefaultDataFileName;
    sourceFileName_ = kDefaultSourceFileName;
  }
  // Must come last, because ApplyDefaults fills the general block, identity bytes included, with
  // 0xFF.
  WriteIdentity();
}

void RadioModel::ApplyDefaults() {
  image.fill(0xFF);
  // Spreads the 0xFF fill to all four blocks. It has to precede the default bytes below, which it
  // would otherwise wipe out.
  ImageToBlocks();
  for (const DefaultByte& d : kDtmfDefaults) dtmfBlock[d.offset] = d.value;
  for (const DefaultByte& d : kGeneralDefaults) generalBlock[d.offset] = d.value;
  // ~0x1D is 0xE2, so the 0xFF left by the fill becomes 0xE2: bits 0, 2, 3 and 4 are cleared and
  // the others stay set.
  generalBlock[layout::kCloneMode.offset] &= static_cast<uint8_t>(~kModeBitsClearedByNew);
  // The flags can be cleared without a scan, as none of the default key codes is 4 or 5. A change
  // to the key rows of kGeneralDefaults must keep that true or call RefreshKeyFlags.
  FixedCallKeyFlag = false;
  AlpKeyFlag = false;
  ApplyTestFrequencyDefaults();
}

void RadioModel::ApplyTestFrequencyDefaults() {
  const ModelVariantInfo& info = VariantData();
  for (int c = 0; c < kTestChannelCount; ++c) {
    std::span<uint8_t> record = TestChannelBytes(Tuning(), c);
    // Channels past the presets never index the variant's tables. After the 0xFF fill a blank
    // channel's word reads 0xFFFF, since the field write leaves bit 15 set; TestChannelsUnset
    // looks for that value.
    bool preset = c < kDefaultTestChannels;
    SetField(record, layout::kTestReceiveChannel, preset ? info.testReceive[c] : kBlankChannel);
    SetField(record, layout::kTestTransmitChannel, preset ? info.testTransmit[c] : kBlankChannel);
  }
}

void RadioModel::WriteIdentity() {
  const ModelVariantInfo& info = VariantData();
  std::span<uint8_t, kIdentitySize> identity = General().Identity();
  // Copies exactly four characters without a terminator; the band character follows directly in
  // byte 4.
  std::memcpy(identity.data(), kModelCode, 4);
  identity[4] = static_cast<uint8_t>(info.bandChar);
  identity[5] = 0x00;
  identity[6] = info.bandIndex;
}

void RadioModel::ClearMergeSource() {
  sourceIdentity.fill(0);
  // With every byte 0xFF, bit 0 of each record's first byte is 1, so each record reads as Not
  // Used.
  MergeSource.fill(0xFF);
  dataAssignments.fill(0);
  sourceAssignments.fill(0);
}

void RadioModel::VariantFromBand(uint8_t bandChar) {
  int v = VariantForBandChar(bandChar);
  if (v >= 0) variant_ = v;
}

void RadioModel::RefreshKeyFlags() {
  GeneralBlockView general = General();
  FixedCallKeyFlag = general.AnyKeyHas(kKeyFixedCall);
  AlpKeyFlag = general.AnyKeyHas(kKeyAlpSysGrp);
}

void RadioModel::UpdateKeyDerived() {
  // The marker bytes written here are the ones SystemLockout tests, so a changed key function can
  // switch that setting between applicable and "***".
  General().UpdateKeyMarkers();
  RefreshKeyFlags();
}

int RadioModel::SystemFormat(int s) const {
  assert(s >= 0 && s < kSystemCount);
  std::span<const uint8_t> block = SystemSpan(systemBlocks, s);
  // Tested before the trunking bit because a block of 0xFF bytes has both bits set and would
  // otherwise pass for a trunking system.
  if (GetYes(block, layout::kSysNotUsed)) return kFormatNotUsed;
  return GetYes(block, layout::kSysTrunking) ? kFormatTrunking : kFormatConventional;
}

void RadioModel::InitSystem(int s, int format) {
  System(s).Init(format);
  // The block's old groups are gone: neither the first-system byte nor the fixed revert
  // call may keep pointing at them until an editor happens to close a system.
  GeneralBlockView general = General();
  if (general.FixedCallSystem() == s) general.ClearFixedCall();
  // Init leaves the system without an active group, so if it was the first system the search moves
  // on to a later one or ends at 0xFF.
  UpdateFirstSystem();
}

int RadioModel::GetSystemName(int s, std::span<uint8_t> dest) const {
  if (SystemFormat(s) == kFormatNotUsed) return 1;
  std::span<const uint8_t> name = ReadFieldBytes(SystemSpan(systemBlocks, s), layout::kSysName);
  // The bytes are copied raw: NUL and 0xFF are not turned into spaces as StoredText does, and no
  // terminator is added.
  std::memcpy(dest.data(), name.data(), std::min(dest.size(), kSystemNameSize));
  return 0;
}

int RadioModel::GetSystemName(int s, std::span<char> dest) const {
  return GetSystemName(s, std::span<uint8_t>(reinterpret_cast<uint8_t*>(dest.data()), dest.size()));
}

int RadioModel::SetSystemName(int s, std::string_view name) {
  // The cast matters where char is signed: there a 0xFF byte compares as -1 and would never match.
  // An empty name passes and is stored as eight NULs.
  if (!name.empty() && static_cast<uint8_t>(name[0]) == 0xFF) return 1;
  StoreName(System(s).Name(), name);
  return 0;
}

int RadioModel::SystemLockout(int s) const {
  bool applies = GetField(generalBlock, layout::kSystemScanMarker) == 0x00 &&
                 GetField(generalBlock, layout::kDelAddMarker) == 0xFF;
  if (!applies) return 2;
  // The result selects a text and is not a truth value: a lockout that is on gives 0.
  return GetYes(SystemSpan(systemBlocks, s), layout::kSysLockout) ? 0 : 1;
}

// Looks only at the trunking bit, not at Not Used, so an unused block of 0xFF bytes selects the
// trunking buffer.
std::array<uint8_t, kSystemTableSize>& RadioModel::TableBufferFor(int s) {
  return System(s).Trunking() ? trunkingTable : conventionalTable;
}

const std::array<uint8_t, kSystemTableSize>& RadioModel::TableBufferFor(int s) const {
  assert(s >= 0 && s < kSystemCount);
  bool trunking = GetYes(SystemSpan(systemBlocks, s), layout::kSysTrunking);
  return trunking ? trunkingTable : conventionalTable;
}

// Must choose by the same bit as TableBufferFor, or the recorded owner would belong to the other
// buffer.
int& RadioModel::TableOwnerFor(int s) { return System(s).Trunking() ? trunkingTableOwner_ : conventionalTableOwner_; }

TrunkingTable RadioModel::TrunkingTableOf(int s) {
  // The returned table is a view of live bytes, so writes through it land in the buffer or the
  // block. Fetch it again after a table is opened or closed, because the place it should point to
  // changes then.
  return TrunkingTable(trunkingTableOwner_ == s ? TableBytes(trunkingTable) : System(s).Table());
}

ConventionalTable RadioModel::ConventionalTableOf(int s) {
  return ConventionalTable(conventionalTableOwner_ == s ? TableBytes(conventionalTable) : System(s).Table());
}

void RadioModel::OpenSystemTable(int s) {
  TableBytes table = System(s).Table();
  // Each format has one buffer, so one trunking and one conventional table can be open together.
  // Opening a second system of the same format replaces the first one's bytes, so close that one
  // beforehand.
  std::copy(table.begin(), table.end(), TableBufferFor(s).begin());
  TableOwnerFor(s) = s;
}

void RadioModel::CloseSystemTable(int s) {
  // The copy does not consult the owner, so the buffer must really hold the table of s at this
  // point.
  const auto& buffer = TableBufferFor(s);
  std::copy(buffer.begin(), buffer.end(), System(s).Table().begin());
  // Whichever buffer held it (the format may have changed while it was open).
  if (trunkingTableOwner_ == s) trunkingTableOwner_ = -1;
  if (conventionalTableOwner_ == s) conventionalTableOwner_ = -1;
  // The buffer still holds the table after its owner is reset, and the entry scan reads it there.
  // This step must precede UpdateFirstSystem, which relies on the no-active-group bit set here.
  UpdateActiveEntries(s);
  UpdateFirstSystem();
}

bool RadioModel::EntryEmpty(int s, int k) const {
  // Looks in the edit buffer even when no table is open, so s must be the system whose bytes were
  // last loaded there.
  const auto& buffer = TableBufferFor(s);
  if (GetYes(SystemSpan(systemBlocks, s), layout::kSysTrunking))
    return GetField(buffer, layout::kGrpDecodeId.At(k, kTrunkingGroupSize, kTrunkingGroupsOffset)) == 0xFF;
  return GetField(buffer, layout::kConvReceiveChannel.At(k, kConventionalGroupSize)) == kBlankChannel;
}

void RadioModel::UpdateActiveEntries(int s) {
  SystemBlockView system = System(s);
  int first = -1;
  bool homeMissing = false;
  if (system.Trunking()) {
    int home = system.HomeRepeater();
    // The range tests come first so that an invalid number never becomes an index: home 0 would
    // give -1. Numbers start at 1 and indexes at 0, so home repeater 20 is index 19.
    homeMissing = home < kMinHomeRepeater || home > kRepeaterCount || TrunkingEdit().Repeater(home - 1).Blank();
  }
  if (!homeMissing) {
    for (int k = 0; k < kGroupCount; ++k) {
      if (!EntryEmpty(s, k)) {
        first = k;
        break;
      }
    }
  }
  // Both fields are written together so they agree. With entries 0 and 1 blank and entry 2 filled,
  // the bit is cleared and the byte becomes 2; with none, the bit is set and the byte is 0xFF.
  system.SetNoActiveGroup(first < 0);
  system.SetFirstActiveGroup(first < 0 ? 0xFF : static_cast<uint8_t>(first));
}

void RadioModel::UpdateFirstSystem() {
  uint8_t first = 0xFF;
  for (int s = 0; s < kSystemCount; ++s) {
    SystemBlockView system = System(s);
    // A Not Used block counts for nothing even when odd data has its bit 1 clear.
    if (!system.NotUsed() && !system.NoActiveGroup()) {
      first = static_cast<uint8_t>(s);
      break;
    }
  }
  General().SetFirstSystem(first);
}

std::span<uint8_t> RadioModel::FrequencyRecord(RecordKind kind, int index) {
  switch (kind) {
    case RecordKind::ConventionalGroup:
      assert(index >= 0 && index < kGroupCount);
      return ConventionalEdit().GroupBytes(index);
    case RecordKind::Repeater:
      assert(index >= 0 && index < kRepeaterCount);
      return TrunkingEdit().RepeaterBytes(index);
    case RecordKind::TestChannel:
      // Leaves the switch so that test channels share the return below, which also gives every
      // path a result.
      break;
  }
  assert(index >= 0 && index < kTestChannelCount);
  return TestChannelBytes(Tuning(), index);
}

std::string RadioModel::FormatFrequency(RecordKind kind, int index, FrequencyWhich which) {
  // The rm:: prefix is required: inside the class the plain name finds this member, which hides
  // the free function.
  return rm::FormatFrequency(kind, FrequencyRecord(kind, index), which);
}

int RadioModel::StoreFrequency(RecordKind kind, int index, FrequencyWhich which, std::string_view text) {
  return rm::StoreFrequency(kind, FrequencyRecord(kind, index), which, text);
}

TxOffsetResult RadioModel::AddTxOffset(RecordKind kind, int index, TxOffset offset) {
  return rm::AddTxOffset(kind, FrequencyRecord(kind, index), offset, variant_);
}

std::string RadioModel::FormatTone(int g, ToneWhich which) {
  return rm::FormatTone(ConventionalEdit().GroupBytes(g), which);
}

ToneResult RadioModel::StoreTone(int g, ToneWhich which, std::string& text) {
  return rm::StoreTone(ConventionalEdit().GroupBytes(g), which, text);
}

ToneResult RadioModel::StoreTone(int g, ToneWhich which, char* text, size_t size) {
  return rm::StoreTone(ConventionalEdit().GroupBytes(g), which, text, size);
}

bool RadioModel::TestChannelsUnset() const {
  for (int c = 0; c < kTestChannelCount; ++c) {
    // Compares the whole word, bit 15 included, so a blank channel stored as 0x7FFF already counts
    // as set.
    if (GetField(tuningBlock, layout::kTestReceiveWord.At(c, kTestChannelSize, kTestChannelsOffset)) != 0xFFFF)
      return false;
  }
  return true;
}

}  // namespace rm
