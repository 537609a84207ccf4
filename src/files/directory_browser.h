// The directory browser: the data and merge source files of DataPath in a scrolling list
// of ten rows, from which the user picks one to load, delete or take the name of.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/key_codes.h"
#include "screen/list.h"
#include "ui/screen_services.h"

namespace rm {

constexpr size_t kFileListMax = 400;
constexpr int kBrowserRows = 10;

// The names of a directory that the browser lists: 8.3 names (one to eight characters
// before the extension) ending in ".420" or ".42S" in any case. The ".420" names come
// first when more than 400 are found; the result is sorted by byte value.
std::vector<std::string> SelectFileNames(const std::vector<std::string>& names);

// The browser's keys: F2 and Shift+F2 move as Down and Up do, no wrapping, pages.
constexpr ListKeys kBrowserKeys{
    .down = {KEY_DOWN, KEY_F2, KEY_NONE}, .up = {KEY_UP, KEY_SHIFT_F2, KEY_NONE}, .pages = true};

// The selection and the first shown entry, moved by the browser's keys.
struct BrowserPosition {
  using Change = ListChange;

  int count = 0;
  int sel = 0;
  int top = 0;

  // What has to be redrawn after the key.
  Change Move(KeyCode key);
};

enum class BrowserMode { Load, Delete, Pick };

class DirectoryBrowser {
 public:
  // Runs the final confirmation for the name just copied into the name buffer; true
  // when it is done. Not used in pick mode.
  using Confirm = std::function<bool()>;

  explicit DirectoryBrowser(ScreenServices& ui) : ui_(ui) {}

  // The list of DataPath; false after "File not found." or a disk error message.
  bool ScanDirectory();
  // Enter copies the selected name into name (kNameBufferSize bytes). Leaves PendingKey
  // KEY_ESC when the command is over, KEY_ALT to go back one dialog; returns at once
  // when the scan fails.
  void Run(BrowserMode mode, char* name, const Confirm& confirm);

  const std::vector<std::string>& List() const { return list_; }

 private:
  ScreenServices& ui_;
  std::vector<std::string> list_;
};

}  // namespace rm
