// The Drive & Path window: one path field in a box, taken when the directory (and the
// file, when one is named) is there. The data path and the help path dialogs share it;
// what follows a taken path (a file dialog, the end of the window) is the caller's.
#pragma once

#include <functional>

#include "screen/box.h"

namespace rm {

class DiskErrors;
class Keys;
class Messages;

constexpr int kPathFieldLength = 28;

struct PathDialogSpec {
  int page = 0;       // drawn into each round
  int underPage = 0;  // the screen under the window; the caller keeps it (PageGuard)
  const BoxShape* box = nullptr;
  int col = 0, row = 0;  // the field
  char* path = nullptr;  // kPathFieldLength characters used, zero-filled when stored
  size_t pathSize = 0;
  const char* fileName = "";             // looked for in the directory; "": the directory only
  const char* missingMessage = nullptr;  // shown when the directory lacks the file
  // After a path was stored: true ends the window (Taken), false edits on.
  std::function<bool()> taken;
};

enum class PathEnd : uint8_t { Escape, Abort, Taken };

PathEnd RunPathDialog(Screen& screen, Keys& keys, Messages& messages, DiskErrors& disk, const PathDialogSpec& desc);

}  // namespace rm
