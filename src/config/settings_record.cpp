/*
 * Copies the settings field by field between SettingsRecord and its fixed byte layout, so padding
 * in the struct never reaches the file.
 */
#include "config/settings_record.h"

#include <cstring>

namespace rm {

// The help path comes last and ends at 40 + 28 = 68, within the 80 bytes.
static_assert(kSettingsHelpPathOffset + kSettingsPathSize <= kSettingsSize, "the record holds every setting");

void WriteSettingsRecord(const SettingsRecord& r, uint8_t bytes[kSettingsSize]) {
  // Must precede the copies: it clears the bytes no field covers.
  std::memset(bytes, 0, kSettingsSize);
  std::memcpy(bytes + kSettingsColorsOffset, r.colors, kSettingsColorsSize);
  bytes[kSettingsColorModeOffset] = r.colorMode;
  bytes[kSettingsComPortOffset] = r.comPort;
  std::memcpy(bytes + kSettingsDataPathOffset, r.dataPath, kSettingsPathSize);
  std::memcpy(bytes + kSettingsHelpPathOffset, r.helpPath, kSettingsPathSize);
}

bool ReadSettingsRecord(const uint8_t* bytes, size_t size, SettingsRecord& r) {
  // Checked before anything is copied, so a short file leaves r whole.
  if (size < static_cast<size_t>(kSettingsSize)) return false;
  std::memcpy(r.colors, bytes + kSettingsColorsOffset, kSettingsColorsSize);
  r.colorMode = bytes[kSettingsColorModeOffset];
  r.comPort = bytes[kSettingsComPortOffset];
  std::memcpy(r.dataPath, bytes + kSettingsDataPathOffset, kSettingsPathSize);
  std::memcpy(r.helpPath, bytes + kSettingsHelpPathOffset, kSettingsPathSize);
  return true;
}

}  // namespace rm
