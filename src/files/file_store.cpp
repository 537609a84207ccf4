#include "files/file_store.h"

#include <cerrno>

#include "datafile/data_file.h"
#include "datafile/short_name.h"
#include "ui/pages.h"

namespace rm {

namespace {

// The band warnings' ChoiceBox (pages 44 and 45).
constexpr int kBandWarningPage = page::kBandWarning;

constexpr const char* kClearSource = "Source file data will be cleared.";
constexpr const char* kClearData = "Data file data will be cleared.";
constexpr const char* kTooShort = "File is too short. Press any key.";
constexpr const char* kDiskFull = "Disk full. Press any key.";
constexpr const char* kDataNotSaved = "Data file not saved.";
constexpr const char* kSourceNotSaved = "Source file not saved.";

}  // namespace

std::string FileStore::BuildPath(const char* name) const {
  // A short name from the file dialogs stands for the file with the long name.
  std::vector<std::string> names;
  if (ui_.platform.disk->ListDirectory(ui_.state.DataPath, names).ok)
    return rm::BuildPath(ui_.state.DataPath, RealFileName(names, name));
  return rm::BuildPath(ui_.state.DataPath, name);
}

int FileStore::Failed(const DiskResult& result) {
  DiskErrors& disk = ui_.disk;
  disk.DiskErrorFlag = kDiskOk;
  disk.Record(result);
  if (disk.DiskErrorFlag == kDiskOk) return 2;
  disk.ShowStandardMessage();
  disk.DiskErrorFlag = kDiskOk;
  return 1;
}

int FileStore::ReadWhole(const char* name, std::vector<uint8_t>& bytes, size_t size) {
  ui_.disk.DiskErrorFlag = kDiskOk;
  DiskResult r = ui_.platform.disk->ReadFile(BuildPath(name), bytes, size);
  return r.ok ? 0 : Failed(r);
}

int FileStore::Write(const char* name, const std::vector<uint8_t>& bytes, const char* notSaved) {
  ui_.disk.DiskErrorFlag = kDiskOk;
  // The file is replaced only once the new one is complete, so a failure here leaves
  // the previous file as it was.
  DiskResult r = ui_.platform.disk->WriteFileAtomic(BuildPath(name), bytes.data(), bytes.size());
  if (r.ok) return 0;
  if (r.err == ENOSPC || r.err == EDQUOT) {
    ui_.messages.MessageBox(kDiskFull, "", "", "", MessageKind::Error);
    return 1;
  }
  if (r.error == DiskClass::WriteProtect || r.error == DiskClass::NotReady) return Failed(r);
  // Every other failure (an I/O error, a file-size limit, a directory in the file's
  // place, the directory gone) would otherwise pass for a save that worked.
  ui_.messages.MessageBox(notSaved, "Press any key.", "", "", MessageKind::Error);
  return 1;
}

bool FileStore::AskBandWarning(const char* line) {
  return ui_.messages.ChoiceBox(kBandWarningPage, ui_.screen.roles.WarningColor, "Warning !!", " ", line, "",
                                ChoiceKind::OkCancel, true, false) != 0;
}

int FileStore::Load(const char* name, bool source) {
  std::vector<uint8_t> bytes;
  if (int r = ReadWhole(name, bytes, source ? kSourceFileSize : kDataFileSize)) return r;
  LoadResult result = source ? ApplySourceFile(ui_.model, bytes, [&] { return AskBandWarning(kClearData); })
                             : ApplyDataFile(ui_.model, bytes, [&] { return AskBandWarning(kClearSource); });
  if (result == LoadResult::TooShort) {
    ui_.messages.MessageBox(kTooShort, "", "", "", MessageKind::Error);
    return 1;
  }
  if (result == LoadResult::Loaded) {
    if (source)
      ui_.model.SetSourceFileName(name);
    else
      ui_.model.SetDataFileName(name);
    ui_.screen.Beep(1);
  }
  ui_.keys.PendingKey = KEY_ESC;
  return 0;
}

int FileStore::LoadDataFile(const char* name) { return Load(name, false); }

int FileStore::LoadSourceFile(const char* name) { return Load(name, true); }

void FileStore::AfterSave() {
  // Under F4 the interrupted screen carries on; from the menu the command is over.
  ui_.keys.PendingKey = ui_.keys.ActiveHotKey == 4 ? KEY_HANDLED : KEY_ESC;
  ui_.screen.Beep(1);
}

int FileStore::SaveDataFile(const char* name) {
  if (int r = Write(name, EncodeDataFile(ui_.model), kDataNotSaved)) return r;
  ui_.model.SetDataFileName(name);
  AfterSave();
  return 0;
}

int FileStore::SaveSourceFile(const char* name) {
  if (int r = Write(name, EncodeSourceFile(ui_.model), kSourceNotSaved)) return r;
  ui_.model.SetSourceFileName(name);
  AfterSave();
  return 0;
}

}  // namespace rm
