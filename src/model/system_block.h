// Field layout of a 256-byte SystemBlock and of the records in its table (bytes
// 0x18-0xFF). The views below read and write bytes in place; they do not own anything.
// Bytes no field names are never touched. Yes/No fields read true for "Yes".
//
//   0x00     format and option bits        0x10-0x17  system name
//   0x01     home repeater, area code, TA busy lockout, system lockout
//   0x02     fixed-ID option bits (trunking)
//   0x04     first active group (derived)  0x18-0xFF  table
//   0x05-0x0A  block ID ranges (trunking)  0x0B-0x0C  fixed IDs (trunking)
//
// Trunking table: 20 repeater records of 6 bytes at table offset 6r, 10 group records
// of 8 bytes at 0x78 + 8g. Conventional table: 10 group records of 14 bytes at 14g.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/block_layouts.h"
#include "model/frequency_code.h"
#include "model/tone_code.h"

namespace rm {

constexpr int kSystemCount = 16;
constexpr int kGroupCount = 10;
constexpr int kRepeaterCount = 20;
constexpr size_t kSystemBlockSize = 256;
constexpr size_t kSystemTableOffset = 0x18;
constexpr size_t kSystemTableSize = 232;
constexpr size_t kConventionalGroupSize = 14;
constexpr size_t kRepeaterSize = 6;
constexpr size_t kTrunkingGroupSize = 8;
constexpr size_t kTrunkingGroupsOffset = 0x78;  // within the table (block 0x90)

// SystemFormat values.
constexpr int kFormatNotUsed = 0;
constexpr int kFormatTrunking = 1;
constexpr int kFormatConventional = 2;

using SystemBytes = std::span<uint8_t, kSystemBlockSize>;
using TableBytes = std::span<uint8_t, kSystemTableSize>;

// Conventional group record (14 bytes): rx word, tx word, decode tone, encode tone,
// flags word, 4-byte name.
class ConventionalGroup {
 public:
  explicit ConventionalGroup(std::span<uint8_t, kConventionalGroupSize> bytes) : b_(bytes) {}
  std::span<uint8_t, kConventionalGroupSize> Bytes() const { return b_; }

  bool Blank() const;  // receive channel is 0x7FFF
  void Clear();        // all 14 bytes 0xFF, as clearing the receive frequency does

  FrequencyCode Receive() const;
  FrequencyCode Transmit() const;
  void SetReceive(FrequencyCode code);
  void SetTransmit(FrequencyCode code);
  bool TransmitBlank() const { return Transmit().channel == kBlankChannel; }

  // Raw words. The decode word's bit 15 belongs to the record; DecodeTone() gives the
  // classified word (bit 15 set), as every reader uses it.
  uint16_t DecodeWord() const;
  void SetDecodeWord(uint16_t word);
  ToneWord DecodeTone() const { return static_cast<ToneWord>(DecodeWord() | 0x8000); }
  ToneWord EncodeWord() const;
  void SetEncodeWord(ToneWord word);

  uint16_t Flags() const;
  void SetFlags(uint16_t flags);
  uint8_t OptionSignalling() const;  // bits 0-1: 2 Yes, 3 No
  void SetOptionSignalling(uint8_t value);
  bool ChannelsDiffer() const;  // bit 2
  void SetChannelsDiffer(bool on);
  void UpdateChannelsDiffer();   // bit 2 := rx and tx channel numbers differ
  bool TransmitEntered() const;  // bit 3: tx entered after rx
  void SetTransmitEntered(bool on);
  bool Call() const;  // bit 4, 0 = Yes
  void SetCall(bool yes);
  uint8_t Power() const;  // bits 6-7
  void SetPower(uint8_t power);
  bool BusyLockout() const;  // bit 13 ("Bsy"), 0 = Yes
  void SetBusyLockout(bool yes);

  std::span<uint8_t, 4> Name() const { return std::span<uint8_t, 4>(FieldBytes(b_, layout::kConvName)); }
  std::string NameText() const;

 private:
  std::span<uint8_t, kConventionalGroupSize> b_;
};

// Trunking repeater record (6 bytes): rx word (bit 15 TEL), tx word, step flag word.
class TrunkingRepeater {
 public:
  explicit TrunkingRepeater(std::span<uint8_t, kRepeaterSize> bytes) : b_(bytes) {}
  std::span<uint8_t, kRepeaterSize> Bytes() const { return b_; }

  bool Blank() const;  // receive channel is 0x7FFF
  // Both channels 0x7FFF and TEL "No"; the step flags and tx bit 15 are kept.
  void Clear();

  FrequencyCode Receive() const;
  FrequencyCode Transmit() const;
  void SetReceive(FrequencyCode code);
  void SetTransmit(FrequencyCode code);
  bool TransmitBlank() const { return Transmit().channel == kBlankChannel; }

  bool Tel() const;  // receive word bit 15, 0 = Yes
  void SetTel(bool yes);

 private:
  std::span<uint8_t, kRepeaterSize> b_;
};

// Trunking group record (8 bytes): decode ID, encode ID, flags, unused byte, name.
class TrunkingGroup {
 public:
  explicit TrunkingGroup(std::span<uint8_t, kTrunkingGroupSize> bytes) : b_(bytes) {}
  std::span<uint8_t, kTrunkingGroupSize> Bytes() const { return b_; }

  bool Blank() const { return DecodeId() == 0xFF; }
  void Clear();  // all 8 bytes 0xFF

  uint8_t DecodeId() const { return static_cast<uint8_t>(GetField(b_, layout::kGrpDecodeId)); }
  void SetDecodeId(uint8_t id) { SetField(b_, layout::kGrpDecodeId, id); }
  uint8_t EncodeId() const { return static_cast<uint8_t>(GetField(b_, layout::kGrpEncodeId)); }
  void SetEncodeId(uint8_t id) { SetField(b_, layout::kGrpEncodeId, id); }

  uint8_t Flags() const { return static_cast<uint8_t>(GetField(b_, layout::kGrpFlags)); }
  void SetFlags(uint8_t flags) { SetField(b_, layout::kGrpFlags, flags); }
  uint8_t OptionSignalling() const;  // bits 0-1: 2 Yes, 3 No
  void SetOptionSignalling(uint8_t value);
  bool Talkaround() const;  // bit 2 ("TlkArnd"), 0 = Yes
  void SetTalkaround(bool yes);
  bool Transpond() const;  // bit 3 ("Trnspnd"), 0 = Yes
  void SetTranspond(bool yes);
  bool Call() const;  // bit 4, 0 = Yes
  void SetCall(bool yes);
  bool GroupLockout() const;  // bit 5 ("Grp-Lockout"), 0 = Yes
  void SetGroupLockout(bool yes);
  uint8_t Power() const;  // bits 6-7
  void SetPower(uint8_t power);

  std::span<uint8_t, 4> Name() const { return std::span<uint8_t, 4>(FieldBytes(b_, layout::kGrpName)); }
  std::string NameText() const;

 private:
  std::span<uint8_t, kTrunkingGroupSize> b_;
};

// The 232-byte table of a trunking system, in its block or in the edit buffer.
class TrunkingTable {
 public:
  explicit TrunkingTable(TableBytes bytes) : b_(bytes) {}
  TrunkingRepeater Repeater(int r) const;  // r = 0..19
  TrunkingGroup Group(int g) const;        // g = 0..9
  std::span<uint8_t, kRepeaterSize> RepeaterBytes(int r) const;

 private:
  TableBytes b_;
};

// The 232-byte table of a conventional system.
class ConventionalTable {
 public:
  explicit ConventionalTable(TableBytes bytes) : b_(bytes) {}
  ConventionalGroup Group(int g) const;  // g = 0..9
  std::span<uint8_t, kConventionalGroupSize> GroupBytes(int g) const;

 private:
  TableBytes b_;
};

enum class BlockIdRange : uint8_t { Telephone = 0, TxInhibit = 1, Decode = 2 };
enum class FixedIdSlot : uint8_t { First = 0, Second = 1 };

class SystemBlockView {
 public:
  explicit SystemBlockView(SystemBytes bytes) : b_(bytes) {}
  SystemBytes Bytes() const { return b_; }

  // Byte 0x00.
  int Format() const;          // kFormatNotUsed, kFormatTrunking or kFormatConventional
  bool NotUsed() const;        // bit 0
  bool NoActiveGroup() const;  // bit 1 (derived)
  void SetNoActiveGroup(bool on);
  bool Trunking() const;       // bit 2 (meaningful when bit 0 is 0)
  bool AutoTelSearch() const;  // bit 3, 0 = Yes
  void SetAutoTelSearch(bool yes);
  int ScanWeight() const;          // bits 4-6 + 1: 1..8
  void SetScanWeight(int weight);  // held to 1..8

  // Byte 0x01.
  int HomeRepeater() const;          // bits 0-4 as stored (valid 1..20; 0 or 21..31 in odd data)
  void SetHomeRepeater(int number);  // low five bits of number
  int AreaCode() const;              // bit 5
  void SetAreaCode(int code);
  bool TaBusyLockout() const;  // bit 6, 1 = Yes (the one inverted flag)
  void SetTaBusyLockout(bool yes);
  bool SystemLockout() const;  // bit 7, 0 = Yes
  void SetSystemLockout(bool yes);

  // Byte 0x02 and the fixed IDs 0x0B, 0x0C.
  uint8_t FixedId(FixedIdSlot slot) const;
  void SetFixedId(FixedIdSlot slot, uint8_t id);
  bool FixedIdCallIndicator(FixedIdSlot slot) const;  // bit 0 / 1, 0 = Yes
  void SetFixedIdCallIndicator(FixedIdSlot slot, bool yes);
  bool FixedIdOptionSignalling(FixedIdSlot slot) const;  // bit 4 / 5, 0 = Yes
  void SetFixedIdOptionSignalling(FixedIdSlot slot, bool yes);
  // Both option bits of a fixed ID to 1, as done whenever that ID is blank.
  void ClearFixedIdOptions(FixedIdSlot slot);

  // Byte 0x04 (derived): first active group 0..9, 0xFF none.
  void SetFirstActiveGroup(uint8_t g) { SetField(b_, layout::kSysFirstActiveGroup, g); }

  // Block ID ranges 0x05-0x0A: either both 0xFF or 1 <= start <= stop <= 250.
  uint8_t BlockIdStart(BlockIdRange range) const;
  uint8_t BlockIdStop(BlockIdRange range) const;
  void SetBlockIdStart(BlockIdRange range, uint8_t id);
  void SetBlockIdStop(BlockIdRange range, uint8_t id);
  void ClearBlockIds(BlockIdRange range);  // both 0xFF

  // 0x10-0x17.
  std::span<uint8_t, 8> Name() const { return std::span<uint8_t, 8>(FieldBytes(b_, layout::kSysName)); }
  std::string NameText() const;  // NUL and 0xFF as spaces

  // 0x18-0xFF.
  TableBytes Table() const { return TableBytes(FieldBytes(b_, layout::kSysTable)); }
  TrunkingTable Trunk() const { return TrunkingTable(Table()); }
  ConventionalTable Conventional() const { return ConventionalTable(Table()); }

  // The contents a block receives when its format is chosen: all 0xFF, then
  // trunking 0x8E 0xC1, conventional 0xFA 0xFF. Any other format gives Not Used.
  void Init(int format);

 private:
  SystemBytes b_;
};

}  // namespace rm
