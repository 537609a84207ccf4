/*
 * Converts between digit text and packed four-bit digits, and implements the block view's
 * accessors on top of that. Text going in passes through Pack and text coming out through Unpack;
 * each takes the character table and digit limit of its kind of code, so one pair serves both
 * decode codes and autodial memories. The view holds a span, not a copy, so every setter changes
 * the caller's bytes at once. Fields are located by layout tables, which also settle whether a set
 * bit means yes.
 */
#include "model/dtmf_block.h"

#include "model/byte_fields.h"

namespace rm {

namespace {

// Index = digit code.
constexpr char kDecodeDigitChars[17] = "D1234567890*#ABC";
// Not interchangeable with the decode table: "0" is code 0 here but 10 there, and "D" is 13 here
// but 0 there.
constexpr char kAutodialDigitChars[17] = "0123456789ABCD*#";

char Upper(char c) { return (c >= 'a' && c <= 'd') ? static_cast<char>(c - 'a' + 'A') : c; }

int DigitCode(const char* table, char c) {
  c = Upper(c);
  // The bound of 16 leaves out the string's terminator, so a NUL is never taken for a digit.
  for (int i = 0; i < 16; ++i)
    if (table[i] == c) return i;
  return -1;
}

uint8_t Nibble(std::span<const uint8_t> bytes, int pos) {
  uint8_t b = bytes[static_cast<size_t>(pos / 2)];
  return (pos % 2 == 0) ? (b & 0x0F) : (b >> 4);
}

std::string Unpack(const char* table, int maxDigits, uint8_t length, std::span<const uint8_t> bytes) {
  std::string text;
  // kNoCode (255) exceeds both digit limits, so an unprogrammed code reads as empty text. The same
  // test keeps any other oversized length from indexing past the digit bytes.
  if (length > maxDigits) return text;
  for (int i = 0; i < length; ++i) text += table[Nibble(bytes, i)];
  return text;
}

bool Pack(const char* table, int maxDigits, std::string_view text, uint8_t& length, std::span<uint8_t> bytes) {
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  if (text.size() > static_cast<size_t>(maxDigits)) return false;
  // Every character is checked before the first write, so a refused text leaves the length and
  // digits as they were.
  for (char c : text)
    if (DigitCode(table, c) < 0) return false;
  for (uint8_t& b : bytes) b = 0xFF;
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t code = static_cast<uint8_t>(DigitCode(table, text[i]));
    uint8_t& b = bytes[i / 2];
    // Replaces one half and keeps the other. With the decode table, "12" takes byte 0 from 0xFF to
    // 0xF1 and then to 0x21.
    b = (i % 2 == 0) ? static_cast<uint8_t>((b & 0xF0) | code) : static_cast<uint8_t>((b & 0x0F) | (code << 4));
  }
  // An empty text must not store 0, because CodeProgrammed counts every length except kNoCode as
  // programmed.
  length = text.empty() ? kNoCode : static_cast<uint8_t>(text.size());
  return true;
}

int IndexIn(const uint8_t (&codes)[4], uint8_t code) {
  for (int i = 0; i < 4; ++i)
    if (codes[i] == code) return i;
  return -1;
}

uint8_t Step(const uint8_t (&codes)[4], uint8_t code, bool up) {
  int i = IndexIn(codes, code);
  if (i < 0) return codes[0];
  // Adding 3 modulo 4 steps back one place without going negative: digit time code 27 at index 0
  // steps down to index 3, code 11.
  return codes[(i + (up ? 1 : 3)) % 4];
}

}  // namespace

int DigitTimeDps(uint8_t code) {
  int i = IndexIn(kDigitTimeCodes, code);
  return i < 0 ? 0 : kDigitTimeDps[i];
}

int DigitDelayMs(uint8_t code) {
  int i = IndexIn(kDigitDelayCodes, code);
  // A result of 0 does not prove the code unknown, since code 0 itself means 0 ms.
  return i < 0 ? 0 : kDigitDelayMs[i];
}

uint8_t StepDigitTimeCode(uint8_t code, bool up) { return Step(kDigitTimeCodes, code, up); }
uint8_t StepDigitDelayCode(uint8_t code, bool up) { return Step(kDigitDelayCodes, code, up); }

std::string UnpackDecodeCode(uint8_t length, std::span<const uint8_t, 4> digits) {
  return Unpack(kDecodeDigitChars, kDecodeCodeDigits, length, digits);
}

bool PackDecodeCode(std::string_view text, uint8_t& length, std::span<uint8_t, 4> digits) {
  // The eighth position (high half of byte 3) stays 0xF: Pack fills with 0xFF first.
  return Pack(kDecodeDigitChars, kDecodeCodeDigits, text, length, digits);
}

std::string UnpackAutodial(uint8_t length, std::span<const uint8_t, 8> digits) {
  return Unpack(kAutodialDigitChars, kAutodialDigits, length, digits);
}

bool PackAutodial(std::string_view text, uint8_t& length, std::span<uint8_t, 8> digits) {
  return Pack(kAutodialDigitChars, kAutodialDigits, text, length, digits);
}

using namespace layout;

bool DtmfBlockView::DbdResponseTxInhibitOnly() const { return GetYes(b_, kDbdResponseTxInhibitOnly); }
void DtmfBlockView::SetDbdResponseTxInhibitOnly(bool on) { SetYes(b_, kDbdResponseTxInhibitOnly, on); }
bool DtmfBlockView::AutoReset() const { return GetYes(b_, kAutoReset); }
void DtmfBlockView::SetAutoReset(bool enable) { SetYes(b_, kAutoReset, enable); }

bool DtmfBlockView::PrimaryResponseAlert() const { return GetYes(b_, kPrimaryResponseAlert); }
// Both bits must change together; the getter looks only at the first, so it would not show a copy
// that differs.
void DtmfBlockView::SetPrimaryResponseAlert(bool alert) {
  SetYes(b_, kPrimaryResponseAlert, alert);
  SetYes(b_, kPrimaryResponseAlertCopy, alert);
}

bool DtmfBlockView::SecondaryResponseAlert() const { return GetYes(b_, kSecondaryResponseAlert); }
void DtmfBlockView::SetSecondaryResponseAlert(bool alert) {
  SetYes(b_, kSecondaryResponseAlert, alert);
  SetYes(b_, kSecondaryResponseAlertCopy, alert);
}

uint8_t DtmfBlockView::Byte(const FieldLayout& f) const { return static_cast<uint8_t>(GetField(b_, f)); }

// Hands out a reference into the block so that Pack can set the length in place. This bypasses
// SetField, so the field must fill its byte. The method can be const because constness of a span
// does not extend to its bytes.
uint8_t& DtmfBlockView::LengthByte(const FieldLayout& f) const { return b_[f.offset]; }

std::span<uint8_t, 4> DtmfBlockView::CodeDigits(DecodeCode code) const {
  // The run must be exactly 4 bytes long, as converting to a fixed-size span requires a matching
  // size.
  return std::span<uint8_t, 4>(FieldBytes(b_, *kCodeDigitRuns[static_cast<size_t>(code)]));
}

std::string DtmfBlockView::CodeText(DecodeCode code) const {
  return UnpackDecodeCode(CodeLength(code), CodeDigits(code));
}

bool DtmfBlockView::SetCodeText(DecodeCode code, std::string_view text) {
  return PackDecodeCode(text, LengthByte(*kCodeLengths[static_cast<size_t>(code)]), CodeDigits(code));
}

bool DtmfBlockView::ManualDial() const { return GetYes(b_, kManualDial); }
void DtmfBlockView::SetManualDial(bool enable) { SetYes(b_, kManualDial, enable); }
bool DtmfBlockView::Autodial() const { return GetYes(b_, kAutodial); }
void DtmfBlockView::SetAutodial(bool enable) { SetYes(b_, kAutodial, enable); }
bool DtmfBlockView::Key12() const { return GetYes(b_, kKey12); }
void DtmfBlockView::SetKey12(bool on) { SetYes(b_, kKey12, on); }
bool DtmfBlockView::Sidetone() const { return GetYes(b_, kSidetone); }
void DtmfBlockView::SetSidetone(bool enable) { SetYes(b_, kSidetone, enable); }
bool DtmfBlockView::MemoryWrite() const { return GetYes(b_, kMemoryWrite); }
void DtmfBlockView::SetMemoryWrite(bool enable) { SetYes(b_, kMemoryWrite, enable); }

// The code is stored as given, without a look in kDigitTimeCodes; DigitTimeDps reads an unlisted
// one as 0.
void DtmfBlockView::SetDigitTime(uint8_t code) {
  SetField(b_, kDigitTime, code);
  SetField(b_, kDigitTimeCopy, code);
}

// m is used as an index unchecked, so callers must keep it within 0..8.
std::span<uint8_t, 8> DtmfBlockView::AutodialDigits(int m) const {
  return std::span<uint8_t, 8>(FieldBytes(b_, *kAutodialDigitRuns[static_cast<size_t>(m)]));
}

std::string DtmfBlockView::AutodialText(int m) const { return UnpackAutodial(AutodialLength(m), AutodialDigits(m)); }

bool DtmfBlockView::SetAutodialText(int m, std::string_view text) {
  return PackAutodial(text, LengthByte(*kAutodialLengths[static_cast<size_t>(m)]), AutodialDigits(m));
}

}  // namespace rm
