// The 80-byte settings record "VRT58M.BK" in the working directory: colours, colour mode,
// COM port, data path and help path. Read once at start-up, written at every shutdown.
#pragma once

#include <cstddef>
#include <cstdint>

#include "config/settings_record.h"

namespace rm {

class Program;

class Settings {
 public:
  explicit Settings(Program& program) : p_(program) {}
  void LoadSettings();
  // Returns false when the file could not be written (the message has been shown).
  bool SaveSettings();
  bool HasCom2() const;

  // The record as it would be written now.
  void BuildRecord(uint8_t record[kSettingsSize]) const;
  // Takes a record in; false (nothing changed) when it is shorter than 80 bytes.
  bool ApplyRecord(const uint8_t* data, size_t size);

 private:
  Program& p_;
};

}  // namespace rm
