/*
 * Converts frequencies between text, MHz and the stored pair of channel number and step flag, and
 * reads or writes that pair in a record. PlaceOf picks the fields for the record kind, so the
 * other functions need not know the offsets. Text on its way into a record is parsed, checked and
 * only then written. StoreFrequency does not apply band limits, so callers run ClampToBand first,
 * as AddTxOffset does.
 */
#include "model/frequency_code.h"

#include <cstdint>
#include <cstring>

#include "model/block_layouts.h"
#include "model/number_text.h"

namespace rm {

namespace {

// Each record kind's channel words and step flags.
struct FrequencyPlace {
  // Both arrays are indexed by Which(), so receive must stay first.
  const FieldLayout* channel[2];  // receive, transmit
  const FieldLayout* step[2];
};

const FrequencyPlace& PlaceOf(RecordKind kind) {
  using namespace layout;
  static constexpr FrequencyPlace kConventional{{&kConvReceiveChannel, &kConvTransmitChannel},
                                                {&kConvReceiveStep, &kConvTransmitStep}};
  static constexpr FrequencyPlace kRepeaterPlace{{&kRptReceiveChannel, &kRptTransmitChannel},
                                                 {&kRptReceiveStep, &kRptTransmitStep}};
  static constexpr FrequencyPlace kTestPlace{{&kTestReceiveChannel, &kTestTransmitChannel},
                                             {&kTestReceiveStep, &kTestTransmitStep}};
  // Any kind other than the two named here gets the test channel fields.
  if (kind == RecordKind::ConventionalGroup) return kConventional;
  return kind == RecordKind::Repeater ? kRepeaterPlace : kTestPlace;
}

size_t Which(FrequencyWhich which) { return which == FrequencyWhich::Receive ? 0 : 1; }

std::string_view UpToNul(std::string_view text) {
  size_t nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

}  // namespace

double FrequencyMHz(FrequencyCode code) {
  double step = code.step12k5 ? 12.5 : 10.0;
  // Works in kHz above a 300 MHz base: channel 12801 with 12.5 kHz steps is 160012.5 + 300000 kHz,
  // or 460.0125 MHz.
  return (step * static_cast<double>(code.channel) + 300000.0) * 0.001;
}

std::string FrequencyText(FrequencyCode code) {
  // This all-space text is for display; StoreFrequency refuses it, and a blank is stored from an
  // empty text instead.
  if (code.channel == kBlankChannel) return std::string(kFrequencyTextWidth, ' ');
  return FormatFixed(FrequencyMHz(code), kFrequencyTextWidth, 5);
}

FrequencyCode ParseFrequencyText(std::string_view text) {
  double x = ParseDecimalPrefix(text);
  // The 0.1 Hz keeps values such as 460.0125 from falling one hertz short.
  double hz = (x - 300.0) * 1000000.0 + 0.1;
  // Below 300 MHz or far above any band only happens when a caller skipped
  // ClampToBand; hold the value so the conversion stays defined.
  if (!(hz >= 0.0)) hz = 0.0;
  if (hz > 2000000000.0) hz = 2000000000.0;
  int32_t h = static_cast<int32_t>(hz);
  int32_t r12 = h % 12500;
  int32_t r10 = h % 10000;
  FrequencyCode code;
  // The step with the smaller remainder wins, and a tie goes to 12.5 kHz. 460.0125 leaves 0
  // against 2500 and takes 12.5; 460.01 leaves 10000 against 0 and takes 10; 460.05 fits both and
  // takes 12.5.
  code.step12k5 = r10 >= r12;
  // Division rounds down, so 460.013 becomes channel 12801, which reads back as 460.0125.
  int32_t n = h / (code.step12k5 ? 12500 : 10000);
  // The hertz cap still allows a quotient of 160000, more than 16 bits hold, so this limit must
  // come before the narrowing.
  if (n > kMaxChannel) n = kMaxChannel;
  code.channel = static_cast<uint16_t>(n);
  return code;
}

FrequencyCode ReadFrequency(RecordKind kind, std::span<const uint8_t> record, FrequencyWhich which) {
  const FrequencyPlace& place = PlaceOf(kind);
  FrequencyCode code;
  code.channel = static_cast<uint16_t>(GetField(record, *place.channel[Which(which)]));
  code.step12k5 = GetField(record, *place.step[Which(which)]) != 0;
  return code;
}

void WriteFrequency(RecordKind kind, std::span<uint8_t> record, FrequencyWhich which, FrequencyCode code) {
  const FrequencyPlace& place = PlaceOf(kind);
  SetField(record, *place.channel[Which(which)], code.channel);
  // Test channels always carry the 12.5 kHz flag. A 10 kHz code must be refused beforehand:
  // channel 16001, meant as 460.01, would read back as 500.0125.
  bool flag = kind == RecordKind::TestChannel ? true : code.step12k5;
  SetField(record, *place.step[Which(which)], flag ? 1u : 0u);
}

bool FrequencyBlank(RecordKind kind, std::span<const uint8_t> record, FrequencyWhich which) {
  return ReadFrequency(kind, record, which).channel == kBlankChannel;
}

std::string FormatFrequency(RecordKind kind, std::span<const uint8_t> record, FrequencyWhich which) {
  return FrequencyText(ReadFrequency(kind, record, which));
}

// The text is rewritten in fixed format even when the value is in range, so the result reports a
// moved value, not a changed text.
bool ClampToBand(std::string& text, ModelVariant variant) {
  const ModelVariantInfo& info = VariantInfo(variant);
  double value = ParseDecimalPrefix(text);
  bool changed = false;
  if (value < info.lowerMHz) {
    value = info.lowerMHz;
    changed = true;
  } else if (value > info.upperMHz) {
    value = info.upperMHz;
    changed = true;
  }
  text = FormatFixed(value, kFrequencyTextWidth, 5);
  return changed;
}

bool ClampToBand(char* text, size_t size, ModelVariant variant) {
  // strnlen stops at size, so a buffer without a NUL is not overrun.
  std::string s(text, strnlen(text, size));
  bool changed = ClampToBand(s, variant);
  if (size > 0) {
    size_t n = s.size() < size - 1 ? s.size() : size - 1;
    memcpy(text, s.data(), n);
    text[n] = '\0';
  }
  return changed;
}

int StoreFrequency(RecordKind kind, std::span<uint8_t> record, FrequencyWhich which, std::string_view text) {
  text = UpToNul(text);
  if (text.empty()) {
    WriteFrequency(kind, record, which, FrequencyCode{kBlankChannel, true});
    return kFrequencyStored;
  }
  // Comes after the empty test, which alone means blank. Only the first kFrequencyTextWidth
  // characters are searched.
  if (text.substr(0, kFrequencyTextWidth).find(' ') != std::string_view::npos) return kFrequencyHasSpace;
  FrequencyCode code = ParseFrequencyText(text);
  // Refusing before the write leaves the record unchanged.
  if (kind == RecordKind::TestChannel && !code.step12k5) return kFrequencyRasterRefused;
  WriteFrequency(kind, record, which, code);
  return kFrequencyStored;
}

TxOffsetResult AddTxOffset(RecordKind kind, std::span<uint8_t> record, TxOffset offset, ModelVariant variant) {
  TxOffsetResult result;
  if (FrequencyBlank(kind, record, FrequencyWhich::Receive)) return result;
  result.applied = true;
  double rx = ParseDecimalPrefix(FormatFrequency(kind, record, FrequencyWhich::Receive));
  // Both offsets are whole numbers of either step (3 MHz is 240 steps of 12.5 kHz or 300 of 10
  // kHz), so the sum stays on the receive raster.
  std::string text = FormatFixed(rx + (offset == TxOffset::Plus5MHz ? 5.0 : 3.0), kFrequencyTextWidth, 5);
  result.clamped = ClampToBand(text, variant);
  // May still be a refusal code, so applied alone does not prove that the transmit frequency was
  // written.
  result.stored = StoreFrequency(kind, record, FrequencyWhich::Transmit, text);
  return result;
}

}  // namespace rm
