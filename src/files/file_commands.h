// The File menu's commands: New, Load, Save (also F4 from any screen), Save As, Delete,
// with the Drive & Path dialog, the directory browser and the confirmations.
//
// PendingKey carries the outcome back: KEY_ESC returns to the main screen, anything else
// stays in the surrounding dialog or pull-down.
#pragma once

#include <cstdint>

#include "datafile/file_name.h"
#include "files/directory_browser.h"
#include "files/file_store.h"
#include "ui/screen_services.h"

namespace rm {

// SaveFileKind values.
constexpr uint8_t kSaveDataFile = 0;
constexpr uint8_t kSaveSourceFile = 1;

class FileCommands {
 public:
  explicit FileCommands(ScreenServices& ui) : store(ui), browser(ui), ui_(ui) {}

  // 1 when the data was cleared, 0 when cancelled.
  int New();
  void Load();
  void Save();
  void SaveAs();
  void Delete();
  // F4: save under DataFileName with the remembered kind's extension, without the type
  // dialog.
  void SaveCurrent();

  FileStore store;
  DirectoryBrowser browser;
  // The kind the file type dialog last chose; Save and F4 use it.
  uint8_t SaveFileKind = kSaveDataFile;

 private:
  enum class Operation { Load, SaveAs, Save, Delete };

  void DrivePathDialog(Operation op);
  void DrawPathBox();
  void SaveNameDialog();
  // 0 when the command is over, 1 after Alt (back to the previous dialog).
  int FileTypeDialog(Operation op);
  // True when done (also when Esc ends the command); name holds the full file name.
  bool FinalConfirmation(Operation op, char* name, int page);
  int DeleteFile(const char* name);
  void ResetName();

  ScreenServices& ui_;
  char name_[kNameBufferSize] = {};
};

}  // namespace rm
