// The 80-byte settings file VRT58M.BK in the working directory, byte for byte as the
// original keeps it, so that the file moves both ways between the two programs. The
// screens read it at start-up and write it at every shutdown; the commands without the
// screens read the COM port and the data path from it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rm {

constexpr const char* kSettingsFileName = "VRT58M.BK";
constexpr int kSettingsSize = 80;

// The record's layout. Bytes 68..79 are unused and written as zeros.
constexpr int kSettingsColorsOffset = 0;  // the user colours
constexpr int kSettingsColorsSize = 10;
constexpr int kSettingsColorModeOffset = 10;
constexpr int kSettingsComPortOffset = 11;  // 0 COM1, 1 COM2
constexpr int kSettingsDataPathOffset = 12;
constexpr int kSettingsHelpPathOffset = 40;
constexpr int kSettingsPathSize = 28;  // a path that fills it has no terminating zero

struct SettingsRecord {
  uint8_t colors[kSettingsColorsSize] = {};
  uint8_t colorMode = 0;
  uint8_t comPort = 0;
  char dataPath[kSettingsPathSize] = {};
  char helpPath[kSettingsPathSize] = {};
};

void WriteSettingsRecord(const SettingsRecord& record, uint8_t bytes[kSettingsSize]);
// False (record unchanged) when there are fewer than kSettingsSize bytes.
bool ReadSettingsRecord(const uint8_t* bytes, size_t size, SettingsRecord& record);

}  // namespace rm
