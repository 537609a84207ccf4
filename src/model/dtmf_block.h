// Field layout of the 128-byte DtmfBlock (image 0x1100-0x117F): decode codes and their
// responses, encode settings and nine autodial memories. The view reads and writes in
// place; bits and bytes no field names are never touched.
//
// Digit packing, 4 bits a digit, digit 2i in the low half of byte i and digit 2i+1 in
// the high half; unused positions hold 0xF. The length byte, not the filler, tells where
// a code ends (0xF is also a digit).
//   decode codes: up to 7 digits in 4 bytes (the high half of byte 3 is always 0xF);
//                 0x1-0x9 "1"-"9", 0xA "0", 0xB "*", 0xC "#", 0xD "A", 0xE "B",
//                 0xF "C", 0x0 "D"
//   autodial:     up to 16 digits in 8 bytes; 0x0-0x9 "0"-"9", 0xA-0xD "A"-"D",
//                 0xE "*", 0xF "#"
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/block_layouts.h"

namespace rm {

constexpr size_t kDtmfBlockSize = 128;
using DtmfBytes = std::span<uint8_t, kDtmfBlockSize>;

constexpr int kDecodeCodeDigits = 7;
constexpr int kAutodialDigits = 16;
constexpr int kAutodialMemoryCount = 9;
constexpr uint8_t kNoCode = 0xFF;  // length byte of a code that is not programmed

enum class DecodeCode : uint8_t { Primary = 0, Secondary = 1, Dbd = 2 };

// Digit times: the four codes and what they mean. A code outside its table reads 0.
constexpr uint8_t kDigitTimeCodes[4] = {27, 20, 16, 11};  // 6, 8, 10, 15 digits/s
constexpr int kDigitTimeDps[4] = {6, 8, 10, 15};
constexpr uint8_t kDigitDelayCodes[4] = {0, 3, 15, 30};  // 0, 100, 500, 1000 ms
constexpr int kDigitDelayMs[4] = {0, 100, 500, 1000};
int DigitTimeDps(uint8_t code);
int DigitDelayMs(uint8_t code);
// Next / previous code of the table, cyclically. A code outside the table (it reads 0)
// steps to the first entry either way.
uint8_t StepDigitTimeCode(uint8_t code, bool up);
uint8_t StepDigitDelayCode(uint8_t code, bool up);

// Packing, both ways. Text digits: "0"-"9", "A"-"D" (lower case accepted), "*", "#".
// The text ends at its first NUL. Pack returns false and writes nothing when the text is
// too long or holds another character (a space, say); an empty text packs as length 0xFF.
std::string UnpackDecodeCode(uint8_t length, std::span<const uint8_t, 4> digits);
bool PackDecodeCode(std::string_view text, uint8_t& length, std::span<uint8_t, 4> digits);
std::string UnpackAutodial(uint8_t length, std::span<const uint8_t, 8> digits);
bool PackAutodial(std::string_view text, uint8_t& length, std::span<uint8_t, 8> digits);

class DtmfBlockView {
 public:
  explicit DtmfBlockView(DtmfBytes bytes) : b_(bytes) {}
  DtmfBytes Bytes() const { return b_; }

  // Byte 0x00. The responses are kept in two bits each (4 and 5, 6 and 7), written
  // together and read from the lower one.
  bool DbdResponseTxInhibitOnly() const;  // bit 2: 1 "TX Inhibit", 0 "TX/RX Inhibit"
  void SetDbdResponseTxInhibitOnly(bool on);
  bool AutoReset() const;  // bit 3, 0 = "Enable"
  void SetAutoReset(bool enable);
  bool PrimaryResponseAlert() const;  // bit 4: 1 "Alert", 0 "Transpond"
  void SetPrimaryResponseAlert(bool alert);
  bool SecondaryResponseAlert() const;  // bit 6
  void SetSecondaryResponseAlert(bool alert);

  uint8_t AutoResetTimer() const { return Byte(layout::kAutoResetTimer); }  // seconds, 0 "Off"
  void SetAutoResetTimer(uint8_t seconds) { SetField(b_, layout::kAutoResetTimer, seconds); }

  // Decode codes: length at 0x03 + i, digits at 0x06 + 4i.
  uint8_t CodeLength(DecodeCode code) const { return Byte(*layout::kCodeLengths[static_cast<size_t>(code)]); }
  bool CodeProgrammed(DecodeCode code) const { return CodeLength(code) != kNoCode; }
  // D.B.D. code, responses and auto reset only apply when this holds.
  bool CodesExist() const { return CodeProgrammed(DecodeCode::Primary) || CodeProgrammed(DecodeCode::Secondary); }
  std::string CodeText(DecodeCode code) const;
  bool SetCodeText(DecodeCode code, std::string_view text);  // see PackDecodeCode

  // Byte 0x14: bit 0 Manual Dial, bit 1 Autodial. Byte 0x15: bit 0 12Key (0 = 16Key),
  // bit 1 Sidetone, bit 2 Memory Write. 1 = "Enable" for all of them.
  bool ManualDial() const;
  void SetManualDial(bool enable);
  bool Autodial() const;
  void SetAutodial(bool enable);
  bool Key12() const;
  void SetKey12(bool on);
  bool Sidetone() const;
  void SetSidetone(bool enable);
  bool MemoryWrite() const;
  void SetMemoryWrite(bool enable);
  // The autodial settings apply only with 12 keys and Autodial enabled.
  bool AutodialOn() const { return Key12() && Autodial(); }

  // Digit Time 0x16, kept also in 0x17; First Digit 0x18; "* and #" Digit 0x19.
  uint8_t DigitTime() const { return Byte(layout::kDigitTime); }
  void SetDigitTime(uint8_t code);  // writes 0x16 and 0x17
  uint8_t FirstDigit() const { return Byte(layout::kFirstDigit); }
  void SetFirstDigit(uint8_t code) { SetField(b_, layout::kFirstDigit, code); }
  uint8_t StarHashDigit() const { return Byte(layout::kStarHashDigit); }
  void SetStarHashDigit(uint8_t code) { SetField(b_, layout::kStarHashDigit, code); }

  // Autodial memory m = 0..8 (shown as m + 1): length at 0x1B + m, digits at 0x28 + 8m.
  uint8_t AutodialLength(int m) const { return Byte(*layout::kAutodialLengths[static_cast<size_t>(m)]); }
  std::string AutodialText(int m) const;
  bool SetAutodialText(int m, std::string_view text);  // see PackAutodial

 private:
  uint8_t Byte(const FieldLayout& f) const;
  uint8_t& LengthByte(const FieldLayout& f) const;  // a whole-byte field, for the packers
  std::span<uint8_t, 4> CodeDigits(DecodeCode code) const;
  std::span<uint8_t, 8> AutodialDigits(int m) const;

  DtmfBytes b_;
};

}  // namespace rm
