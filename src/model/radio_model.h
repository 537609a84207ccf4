// The one set of radio data the program edits: the 4608-byte image (radio addresses
// 0xEC00-0xFDFF), the working copies of its blocks, the current variant, the file names,
// the merge source and the values derived from the data.
//
// Editors, the report and the merge work only on the working copies. Anything that
// leaves the program (file save, radio write, memory map) calls BlocksToImage first;
// anything that arrives calls ImageToBlocks afterwards. Nothing else keeps them in step.
//
// Image layout: 16 SystemBlocks of 256 bytes at 0x0000, TuningBlock (256) at 0x1000,
// DtmfBlock (128) at 0x1100, GeneralBlock (128) at 0x1180.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/dtmf_block.h"
#include "model/frequency_code.h"
#include "model/general_block.h"
#include "model/model_variant.h"
#include "model/system_block.h"
#include "model/tone_code.h"
#include "model/tuning_block.h"

namespace rm {

constexpr size_t kImageSize = 0x1200;
constexpr size_t kSystemsImageOffset = 0x0000;
constexpr size_t kTuningImageOffset = 0x1000;
constexpr size_t kDtmfImageOffset = 0x1100;
constexpr size_t kGeneralImageOffset = 0x1180;
constexpr uint16_t kImageRadioAddress = 0xEC00;  // radio address of image offset 0

constexpr int kMergeRecordCount = 20;
constexpr size_t kSourceIdentitySize = 6;
constexpr size_t kFileNameMax = 12;  // DOS 8.3
constexpr char kDefaultDataFileName[] = "RM640.420";
constexpr char kDefaultSourceFileName[] = "RM640.42S";

using RadioImage = std::array<uint8_t, kImageSize>;

class RadioModel {
 public:
  // Variant F1 and a full New: the model always holds a complete image.
  RadioModel();

  // ---- The data ----------------------------------------------------------------------
  RadioImage image{};
  std::array<uint8_t, kSystemCount * kSystemBlockSize> systemBlocks{};  // one array
  std::array<uint8_t, kTuningBlockSize> tuningBlock{};
  std::array<uint8_t, kDtmfBlockSize> dtmfBlock{};
  std::array<uint8_t, kGeneralBlockSize> generalBlock{};

  // The loaded merge source: 20 records in SystemBlock layout, and the 6 header bytes of
  // its file (byte 4 is the source band character, 0 while no source is loaded).
  std::array<uint8_t, kMergeRecordCount * kSystemBlockSize> MergeSource{};
  std::array<uint8_t, kSourceIdentitySize> sourceIdentity{};
  // Merge assignments: per data system the source system (1..20) to copy into it, per
  // source system the data system (1..16); 0 for none.
  std::array<uint8_t, kSystemCount> dataAssignments{};
  std::array<uint8_t, kMergeRecordCount> sourceAssignments{};

  // Some key holds "Fixed Call" (code 4) / "ALP/sys.grp" (code 5).
  bool FixedCallKeyFlag = false;
  bool AlpKeyFlag = false;

  // Edit buffers for a system's table (SystemBlock bytes 0x18-0xFF).
  std::array<uint8_t, kSystemTableSize> trunkingTable{};
  std::array<uint8_t, kSystemTableSize> conventionalTable{};

  // ---- Variant and file names ------------------------------------------------------
  ModelVariant Variant() const { return variant_; }
  void SetVariant(ModelVariant variant);  // values outside 0..4 are ignored
  const ModelVariantInfo& VariantData() const { return VariantInfo(variant_); }

  const std::string& DataFileName() const { return dataFileName_; }
  const std::string& SourceFileName() const { return sourceFileName_; }
  // Names longer than 12 characters are cut to 12.
  void SetDataFileName(std::string_view name);
  void SetSourceFileName(std::string_view name);

  uint8_t SourceBandChar() const { return sourceIdentity[4]; }

  // ---- Views onto the working copies -------------------------------------------------
  SystemBytes SystemBlockBytes(int s);  // s = 0..15
  SystemBlockView System(int s) { return SystemBlockView(SystemBlockBytes(s)); }
  GeneralBlockView General() { return GeneralBlockView(GeneralBytes(generalBlock)); }
  DtmfBlockView Dtmf() { return DtmfBlockView(DtmfBytes(dtmfBlock)); }
  TuningBytes Tuning() { return TuningBytes(tuningBlock); }
  TestChannel TestChannelAt(int c) { return TestChannel(TestChannelBytes(Tuning(), c)); }
  SystemBytes MergeRecord(int k);  // k = 0..19
  TrunkingTable TrunkingEdit() { return TrunkingTable(TableBytes(trunkingTable)); }
  ConventionalTable ConventionalEdit() { return ConventionalTable(TableBytes(conventionalTable)); }
  // The table of system s as the screens show it, in either layout: the edit buffer
  // while OpenSystemTable has it there, else the bytes in the system's block.
  TrunkingTable TrunkingTableOf(int s);
  ConventionalTable ConventionalTableOf(int s);

  // ---- Image and blocks --------------------------------------------------------------
  void ImageToBlocks();
  void BlocksToImage();

  // ---- New and identity --------------------------------------------------------------
  // full, or a variant other than Sp: ApplyDefaults, ClearMergeSource and the default
  // file names. Always: WriteIdentity. So switching to Sp only relabels the data.
  void NewModel(bool full);
  // Image to 0xFF, ImageToBlocks, the default bytes into the working copies, both key
  // flags cleared, ApplyTestFrequencyDefaults. The image itself stays 0xFF until the
  // next BlocksToImage.
  void ApplyDefaults();
  // Test channels 1-6 get the variant's default codes (Sp uses F1's), 7-10 blank; bit 15
  // of each word and the step flags are not touched.
  void ApplyTestFrequencyDefaults();
  // GeneralBlock 0x00-0x06: "R640", band character, 0x00, band index.
  void WriteIdentity();
  // Source identity to 0, MergeSource to 0xFF, all merge assignments to 0.
  void ClearMergeSource();
  // '1'..'4', 'S' select variants 0..4; any other character leaves the variant alone.
  void VariantFromBand(uint8_t bandChar);
  // FixedCallKeyFlag / AlpKeyFlag from GeneralBlock 0x22-0x27.
  void RefreshKeyFlags();
  // GeneralBlock 0x29/0x2A and both key flags, as after a change of a switch function.
  void UpdateKeyDerived();

  // ---- Systems -----------------------------------------------------------------------
  // kFormatNotUsed (byte 0x00 bit 0 = 1), else kFormatTrunking (bit 2 = 1), else
  // kFormatConventional.
  int SystemFormat(int s) const;
  // The block's initial contents for the format; then GeneralBlock 0x14 is recomputed
  // and a fixed revert call pointing into the block is cleared.
  void InitSystem(int s, int format);
  // 1 for a Not Used system (dest untouched); else the 8 name bytes into dest (at most
  // dest.size() of them; a 9-byte text buffer keeps its NUL), 0.
  int GetSystemName(int s, std::span<uint8_t> dest) const;
  int GetSystemName(int s, std::span<char> dest) const;
  // 1 and nothing changed when the first byte is 0xFF; else the bytes (padded with NUL
  // to 8) become the name, 0.
  int SetSystemName(int s, std::string_view name);
  // 0 "Yes" / 1 "No " from byte 0x01 bit 7 while GeneralBlock 0x29 is 0x00 and 0x2A is
  // 0xFF; else 2 ("***").
  int SystemLockout(int s) const;
  // Copies table bytes 0x18-0xFF into the trunking buffer (byte 0x00 bit 2 = 1) or the
  // conventional buffer.
  void OpenSystemTable(int s);
  // Copies the same buffer back, then UpdateActiveEntries(s) and UpdateFirstSystem().
  void CloseSystemTable(int s);
  // Entry k (0..9) of the system's edit buffer is blank: conventional receive channel
  // 0x7FFF / trunking decode ID 0xFF.
  bool EntryEmpty(int s, int k) const;
  // Byte 0x00 bit 1 and byte 0x04 from the edit buffer. A trunking system whose home
  // repeater number is outside 1..20, or whose home repeater has no receive frequency,
  // has no active entry.
  void UpdateActiveEntries(int s);
  // GeneralBlock 0x14 := lowest system in use with an active entry, 0xFF when none.
  void UpdateFirstSystem();

  // ---- Encodings on the edit buffers and test channels -------------------------------
  // index: conventional group 0..9 in the conventional buffer, repeater 0..19 in the
  // trunking buffer, test channel 0..9 in the TuningBlock.
  std::span<uint8_t> FrequencyRecord(RecordKind kind, int index);
  std::string FormatFrequency(RecordKind kind, int index, FrequencyWhich which);
  bool ClampToBand(std::string& text) const { return rm::ClampToBand(text, variant_); }
  bool ClampToBand(char* text, size_t size) const { return rm::ClampToBand(text, size, variant_); }
  int StoreFrequency(RecordKind kind, int index, FrequencyWhich which, std::string_view text);
  TxOffsetResult AddTxOffset(RecordKind kind, int index, TxOffset offset);
  // Tones of conventional group g in the conventional buffer.
  std::string FormatTone(int g, ToneWhich which);
  ToneResult StoreTone(int g, ToneWhich which, std::string& text);
  ToneResult StoreTone(int g, ToneWhich which, char* text, size_t size);

  // True when the receive words of all ten test channels read 0xFFFF.
  bool TestChannelsUnset() const;

 private:
  std::array<uint8_t, kSystemTableSize>& TableBufferFor(int s);
  const std::array<uint8_t, kSystemTableSize>& TableBufferFor(int s) const;
  int& TableOwnerFor(int s);

  ModelVariant variant_ = kVariantF1;
  // The system whose table each edit buffer holds while it is open; -1 for none.
  int trunkingTableOwner_ = -1;
  int conventionalTableOwner_ = -1;
  std::string dataFileName_ = kDefaultDataFileName;
  std::string sourceFileName_ = kDefaultSourceFileName;
};

}  // namespace rm
