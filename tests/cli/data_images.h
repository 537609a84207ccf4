// Data files for the command tests: New data of a variant, and a rich one with systems of
// both formats, names, frequencies, tones and a message.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "datafile/data_file.h"
#include "model/radio_model.h"

namespace rm::test {

inline std::vector<uint8_t> NewDataFile(ModelVariant variant) {
  RadioModel m;
  m.SetVariant(variant);
  m.NewModel(true);
  return EncodeDataFile(m);
}

// Edits the way the editors do: through the model's own operations on the edit buffers.
inline RadioModel RichModel() {
  RadioModel m;
  m.SetVariant(kVariantF2);
  m.NewModel(true);
  m.InitSystem(0, kFormatTrunking);
  m.SetSystemName(0, "DISPATCH");
  m.OpenSystemTable(0);
  m.StoreFrequency(RecordKind::Repeater, 0, FrequencyWhich::Receive, "471.0125");
  m.StoreFrequency(RecordKind::Repeater, 0, FrequencyWhich::Transmit, "476.0125");
  m.CloseSystemTable(0);
  m.InitSystem(2, kFormatConventional);
  m.SetSystemName(2, "SIMPLEX");
  m.OpenSystemTable(2);
  m.StoreFrequency(RecordKind::ConventionalGroup, 0, FrequencyWhich::Receive, "472.5");
  m.StoreFrequency(RecordKind::ConventionalGroup, 1, FrequencyWhich::Receive, "480.010");
  std::string tone = "D023N";
  m.StoreTone(0, ToneWhich::Decode, tone);
  m.CloseSystemTable(2);
  const char message[] = "CALL 555-0100";
  std::copy(message, message + sizeof message - 1, m.generalBlock.begin() + 0x40);
  return m;
}

inline std::vector<uint8_t> RichDataFile() {
  RadioModel m = RichModel();
  return EncodeDataFile(m);
}

// Any bytes at all: every format bit, every unnamed bit, every value a field can hold.
inline std::vector<uint8_t> RandomDataFile(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> file(kDataFileSize);
  for (uint8_t& b : file) b = static_cast<uint8_t>(random());
  return file;
}

}  // namespace rm::test
