/*
 * Packs the colours, display mode, port and two paths into a fixed-size record and unpacks them
 * into the same live fields. BuildRecord and ApplyRecord share one byte layout, so an offset
 * changed in one must change in the other. LoadSettings and SaveSettings wrap them with file
 * access and disk error messages. Defaults must be in place before loading, because a failed or
 * short read leaves the fields as they are.
 */
#include "app/settings.h"

#include <cstring>
#include <vector>

#include "app/program.h"
#include "platform/held_signals.h"

namespace rm {

bool Settings::HasCom2() const { return p_.platform.disk->PathExists(p_.options.com2); }

// The help path ends at byte 67 (40 + 28); the bytes after it stay zero from the memset.
void Settings::BuildRecord(uint8_t record[kSettingsSize]) const {
  std::memset(record, 0, kSettingsSize);
  std::memcpy(record, p_.screen.UserColors, 10);
  record[10] = p_.DisplayColorMode;
  record[11] = p_.ComPortIndex;
  std::memcpy(record + 12, p_.DataPath, 28);
  std::memcpy(record + 40, p_.HelpPath, 28);
}

bool Settings::ApplyRecord(const uint8_t* data, size_t size) {
  if (size < kSettingsSize) return false;
  std::memcpy(p_.screen.UserColors, data, 10);
  p_.DisplayColorMode = data[10];
  p_.ComPortIndex = data[11];
  // A stored port 1 survives only while the COM2 path exists; any larger value also falls back to
  // 0.
  if (!HasCom2() || p_.ComPortIndex > 1) p_.ComPortIndex = 0;
  std::memset(p_.DataPath, 0, sizeof p_.DataPath);
  std::memcpy(p_.DataPath, data + 12, 28);
  std::memset(p_.HelpPath, 0, sizeof p_.HelpPath);
  std::memcpy(p_.HelpPath, data + 40, 28);
  // A monochrome adapter overrides the stored mode, so a record saved on a colour screen still
  // loads as mode 1.
  if (p_.screen.MonoAdapter) {
    p_.DisplayColorMode = 1;
    p_.screen.MonoColors();
  } else if (p_.DisplayColorMode == 1) {
    p_.screen.MonoColors();
  } else {
    p_.screen.ApplyUserColors();
  }
  return true;
}

void Settings::LoadSettings() {
  DiskErrors& d = p_.disk;
  std::vector<uint8_t> data;
  d.DiskErrorFlag = kDiskOk;
  DiskResult r = p_.platform.disk->ReadFile(p_.WorkFile(kSettingsFileName), data, kSettingsSize);
  d.Record(r);
  if (d.DiskErrorFlag != kDiskOk) {
    d.ShowStandardMessage();
    d.DiskErrorFlag = kDiskOk;
    return;
  }
  // A failed read that raised no disk error flag keeps the current settings without a message.
  if (!r.ok) return;
  ApplyRecord(data.data(), data.size());
}

bool Settings::SaveSettings() {
  uint8_t record[kSettingsSize];
  BuildRecord(record);
  DiskErrors& d = p_.disk;
  d.DiskErrorFlag = kDiskOk;
  DiskResult r;
  {
    // A hang-up or a kill between the write and the rename would leave a temporary file
    // and no settings: such a signal waits until the file is in place.
    HeldSignals held;
    r = p_.platform.disk->WriteFileAtomic(p_.WorkFile(kSettingsFileName), record, kSettingsSize);
  }
  if (r.ok) return true;
  // A failure that carries no error class is recorded as Other, so that it is still reported.
  d.Record(r.error == DiskClass::None ? DiskClass::Other : r.error);
  if (d.DiskErrorFlag == kDiskOther)
    p_.messages.MessageBox("Settings file not saved.", "Press any key.", "", "", MessageKind::Error);
  else
    d.ShowStandardMessage();
  d.DiskErrorFlag = kDiskOk;
  return false;
}

}  // namespace rm
