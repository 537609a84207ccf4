// Random data files that the screens could have made: random values typed into random
// fields through the field table (what a field refuses is simply not typed), random
// formats, random tuning values.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "fields/field_session.h"
#include "model/tone_code.h"

namespace rm::test {

// Builds a data file from a seed: one generator chooses the variant, which fields are tried, what
// is typed into them and the tuning bytes. For each chosen field a text suited to its kind is made
// and offered to the FieldSession, which decides whether to take it, so the texts need not all be
// valid. Frequencies are computed from the model's band limits, so the variant has to be set
// before any text is made.
inline std::string RandomTyped(std::mt19937& random, RadioModel& m, const FieldDescriptor& d) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  char text[32];
  switch (d.kind) {
    case ValueKind::Frequency: {
      const auto& v = m.VariantData();
      const double step = pick(2) ? 0.0125 : 0.010;
      // For a band of 470 to 490 MHz a step of 0.0125 gives 1600 steps; pick(1601) then yields 0
      // to 1600, so both band edges can come up.
      const int steps = static_cast<int>((v.upperMHz - v.lowerMHz) / step);
      std::snprintf(text, sizeof text, "%.5f", v.lowerMHz + step * pick(steps + 1));
      return pick(10) == 0 ? std::string() : text;
    }
    case ValueKind::Tone: {
      std::string t = ToneListEntry(pick(3), pick(kToneListLength));
      // Leading spaces of the list entry are dropped, and an entry of nothing but spaces becomes
      // an empty text.
      const size_t a = t.find_first_not_of(' ');
      return a == std::string::npos ? std::string() : t.substr(a);
    }
    case ValueKind::Id:
      return pick(10) == 0 ? std::string() : std::to_string(1 + pick(250));
    case ValueKind::Number: {
      // One list serves all number fields, so a given field may well refuse some of these.
      const char* const numbers[] = {"0",   "1",   "2",   "3",   "5",   "6",    "8",   "10",  "15",  "20", "45",
                                     "100", "120", "254", "500", "600", "1000", "0.5", "2.5", "8.0", "7"};
      return numbers[pick(sizeof numbers / sizeof *numbers)];
    }
    case ValueKind::YesNo:
      return pick(2) ? "Yes" : "No";
    case ValueKind::Choice: {
      if (!d.words) {
        std::string t = KeyFunctionText(static_cast<uint8_t>(pick(16)));
        return t.substr(0, t.find_last_not_of(' ') + 1);
      }
      std::vector<std::string> words;
      std::string all = d.words;
      // For "Hi|Med" the words start at 0 and 3, and the loop ends with at = 7, past the size of
      // 6. Using <= keeps an empty last word when the list ends in a bar.
      for (size_t at = 0; at <= all.size();) {
        const size_t bar = std::min(all.find('|', at), all.size());
        words.push_back(all.substr(at, bar - at));
        at = bar + 1;
      }
      return words[static_cast<size_t>(pick(static_cast<int>(words.size())))];
    }
    case ValueKind::Text: {
      const bool dtmf = d.scope == FieldScope::Dtmf;
      const std::string chars = dtmf ? "0123456789ABCD*#" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 #-/";
      std::string t;
      // Gives 0 to 16 characters for DTMF and 0 to 8 for other texts.
      const int n = pick(dtmf ? 17 : 9);
      for (int i = 0; i < n; ++i) t += chars[static_cast<size_t>(pick(static_cast<int>(chars.size())))];
      return t;
    }
  }
  return "";
}

inline std::vector<uint8_t> RandomValidDataFile(unsigned seed) {
  std::mt19937 random(seed);
  RadioModel m;
  m.SetVariant(static_cast<ModelVariant>(random() % kVariantCount));
  m.NewModel(true);
  {
    FieldSession fields(m);
    for (int round = 0; round < 2; ++round) {
      // Shown is asked again in each round, so the second can reach fields that a format entered
      // in the first has brought up.
      for (const FieldInstance& f : fields.Shown()) {
        // Formats first and sometimes: most systems stay as they are.
        if (f.field->scope == FieldScope::System && (round > 0 || random() % 3 != 0)) continue;
        // Together with the draw above, a system field is tried about one time in six in the first
        // round and not at all in the second.
        if (random() % 2 == 0) continue;
        fields.Enter(f, RandomTyped(random, m, *f.field));
      }
    }
  }
  for (size_t i = 0; i < 128; ++i) m.tuningBlock[i] = static_cast<uint8_t>(random());
  return EncodeDataFile(m);
}

}  // namespace rm::test
