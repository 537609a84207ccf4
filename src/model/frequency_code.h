// Frequencies as the radio stores them: a 15-bit channel number n in bits 0-14 of a word
// (bit 15 belongs to another field) plus a step flag elsewhere in the same record;
// f = 300 MHz + n x 12.5 kHz (flag 1) or n x 10 kHz (flag 0). 0x7FFF means blank.
//
// Three record kinds carry frequencies; their first word is receive, their second
// transmit:
//   ConventionalGroup (14 bytes): step flags are bits 15 (rx) and 14 (tx) of the word at +8
//   Repeater          ( 6 bytes): step flags are bits 7 (rx) and 6 (tx) of the word at +4
//   TestChannel       ( 6 bytes): as Repeater, but only the 12.5 kHz raster is accepted
//
// None of these functions beeps: a result tells the caller when to sound the bell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/model_variant.h"

namespace rm {

constexpr uint16_t kBlankChannel = 0x7FFF;
constexpr uint16_t kMaxChannel = 0x7FFE;
constexpr int kFrequencyTextWidth = 9;  // "%9.5f": "460.01250"

struct FrequencyCode {
  uint16_t channel = kBlankChannel;  // 0..0x7FFE, or kBlankChannel
  bool step12k5 = true;              // true: 12.5 kHz raster, false: 10 kHz
  bool operator==(const FrequencyCode&) const = default;
};

enum class RecordKind : uint8_t { ConventionalGroup, Repeater, TestChannel };
enum class FrequencyWhich : uint8_t { Receive, Transmit };
enum class TxOffset : uint8_t { Plus5MHz, Plus3MHz };  // F6 / Shift+F6

constexpr size_t RecordSize(RecordKind kind) { return kind == RecordKind::ConventionalGroup ? 14 : 6; }

// The frequency in MHz, computed as (step x n + 300000) x 0.001 in double precision.
double FrequencyMHz(FrequencyCode code);

// "%9.5f" of the frequency, or nine spaces when the channel is blank.
std::string FrequencyText(FrequencyCode code);

// Text to code, without band limits: h = trunc((x - 300) x 1e6 + 0.1) Hz; the raster with
// the smaller remainder wins (ties go to 12.5 kHz); n = h / step, truncated. The channel
// is held to 0..0x7FFE, so no text can produce the blank marker or spill into bit 15.
FrequencyCode ParseFrequencyText(std::string_view text);

// Reading and writing one frequency of a record. WriteFrequency keeps bit 15 of the word
// and writes the step flag as given (test channels always get flag 1).
FrequencyCode ReadFrequency(RecordKind kind, std::span<const uint8_t> record, FrequencyWhich which);
void WriteFrequency(RecordKind kind, std::span<uint8_t> record, FrequencyWhich which, FrequencyCode code);
bool FrequencyBlank(RecordKind kind, std::span<const uint8_t> record, FrequencyWhich which);

// Nine-character text of a record's frequency (nine spaces when blank).
std::string FormatFrequency(RecordKind kind, std::span<const uint8_t> record, FrequencyWhich which);

// Holds the typed value to the variant's band and rewrites the text as "%9.5f".
// Returns true when the value had to be changed: the caller then beeps twice.
bool ClampToBand(std::string& text, ModelVariant variant);
// The same for a NUL-terminated text buffer of `size` bytes (at least 10).
bool ClampToBand(char* text, size_t size, ModelVariant variant);

// Results of StoreFrequency.
constexpr int kFrequencyStored = 0;         // stored, or cleared by an empty text
constexpr int kFrequencyRasterRefused = 1;  // test channel, 10 kHz: nothing stored;
                                            // the caller beeps twice
constexpr int kFrequencyHasSpace = -1;      // a space in the first nine characters:
                                            // nothing stored
// Stores the text (already held to the band by the caller) as the record's receive or
// transmit frequency. An empty text clears it (channel 0x7FFF, step flag 1).
int StoreFrequency(RecordKind kind, std::span<uint8_t> record, FrequencyWhich which, std::string_view text);

struct TxOffsetResult {
  bool applied = false;           // false: the receive frequency is blank, nothing was done
  bool clamped = false;           // the offset frequency was held to the band edge: beep twice
  int stored = kFrequencyStored;  // StoreFrequency's result for the transmit frequency
};
// Sets the transmit frequency to receive + 5 MHz / + 3 MHz, held to the band.
TxOffsetResult AddTxOffset(RecordKind kind, std::span<uint8_t> record, TxOffset offset, ModelVariant variant);

}  // namespace rm
