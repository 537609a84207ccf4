#include "files/file_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "files/data_file.h"
#include "screen/cp437_literal.h"

namespace rm {

namespace {

// Pages: Drive & Path 30/31, Save file name 34/35, file type 36/37 (each: what is under
// the box, then the drawing), the final confirmation's ChoiceBox 38/39, the same under
// F4 40/41 so that it can open over any dialog, New's warning 42/43. The browser uses
// 32/33, the band warnings of the loads 44/45.
constexpr int kPathUnder = 30;
constexpr int kPathDraw = 31;
constexpr int kNameUnder = 34;
constexpr int kNameDraw = 35;
constexpr int kTypeUnder = 36;
constexpr int kTypeDraw = 37;
constexpr int kConfirmPage = 38;
constexpr int kHotKeyConfirmPage = 40;
constexpr int kNewWarningPage = 42;

const char* const kPathRows[] = {
    "╔═══════════════════════════════════════════════════╗"_cp,
    "║                                                   ║"_cp,
    "║    Drive & Path :                                 ║"_cp,
    "║                                                   ║"_cp,
    "╚═══════════════════════════════════════════════════╝"_cp,
};

const char* const kNameRows[] = {
    "╔════════════════════════════════╗"_cp,
    "║                                ║"_cp,
    "║   Save file name :             ║"_cp,
    "║                                ║"_cp,
    "╚════════════════════════════════╝"_cp,
};

const char* const kTypeRows[] = {
    "╔═════════════════════════════════════════════╗"_cp,
    "║ Which type of file do you want to save as ? ║"_cp,
    "╟─────────────────────────────────────────────╢"_cp,
    "║           [ Data File            ]          ║"_cp,
    "║           [ Source File of Merge ]          ║"_cp,
    "╚═════════════════════════════════════════════╝"_cp,
};

constexpr char kTypeHelp[] = "\x18\x19,Space,F2:Move  Enter:Select  Alt:Abort  Esc:Main";

const char* ExtensionOf(uint8_t kind) { return kind == kSaveSourceFile ? kSourceExtension : kDataExtension; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

// The directory listing matches names without regard to case, and so does a save: a name
// that differs only in case from a file in dir is that file, never a second one beside
// it. True, with name now spelt as on the disk, when there is such a file.
bool TakeExistingSpelling(Disk& disk, const char* dir, char* name) {
  std::vector<std::string> names;
  if (!disk.ListDirectory(dir, names).ok) return false;
  const std::string* match = nullptr;
  for (const std::string& n : names)
    if (SameIgnoringCase(n, name) && (!match || n < *match)) match = &n;
  if (!match) return false;
  std::memcpy(name, match->c_str(), match->size() + 1);  // as long as name itself
  return true;
}

}  // namespace

int FileCommands::New() {
  if (!p_.messages.ChoiceBox(kNewWarningPage, p_.screen.roles.WarningColor, "Warning !!", " ",
                             "All data will be cleared.", "", ChoiceKind::OkCancel, true, false))
    return 0;
  p_.model.NewModel(true);
  p_.keys.PendingKey = KEY_ESC;
  return 1;
}

void FileCommands::Load() { DrivePathDialog(Operation::Load); }
void FileCommands::SaveAs() { DrivePathDialog(Operation::SaveAs); }
void FileCommands::Delete() { DrivePathDialog(Operation::Delete); }
void FileCommands::Save() { FileTypeDialog(Operation::Save); }

void FileCommands::SaveCurrent() {
  // Its own name buffer: F4 can interrupt a dialog that is editing name_.
  char name[kNameBufferSize];
  FinalConfirmation(Operation::Save, name, kHotKeyConfirmPage);
}

void FileCommands::ResetName() { BaseName(p_.model.DataFileName(), name_); }

// ---- Drive & Path ---------------------------------------------------------------------

void FileCommands::DrawPathBox() {
  Screen& s = p_.screen;
  s.OpenPage(kPathDraw);
  s.CopyPage(kPathDraw, kPathUnder);
  for (int i = 0; i < 5; ++i) s.PutTextAttr(kPathDraw, 13, 3 + i, s.roles.WindowColor, kPathRows[i]);
  s.PutTextAttr(kPathDraw, 33, 5, s.roles.WindowColor, p_.DataPath);
  s.DrawShadow(kPathDraw, 13, 3, 53, 5);
  s.StatusLine(kPathDraw, "Enter:Input  Alt:Abort  Esc:Main", "");
  s.ShowPage(kPathDraw);
}

void FileCommands::DrivePathDialog(Operation op) {
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  s.OpenPage(kPathUnder);
  for (;;) {
    DrawPathBox();
    char buffer[30] = {};
    std::memcpy(buffer, p_.DataPath, 28);
    keys.EditField(33, 5, s.roles.WindowColor, 28, FieldType::Path, buffer);
    if (keys.PendingKey == KEY_ESC) {
      s.DropPage(kPathUnder);
      return;
    }
    if (keys.PendingKey == KEY_ALT) {
      s.ShowPage(kPathUnder);
      return;
    }
    if (keys.PendingKey != KEY_ENTER) continue;
    if (p_.disk.CheckDrivePath(buffer, sizeof buffer, "") != 0) continue;
    std::memset(p_.DataPath, 0, sizeof p_.DataPath);
    std::memcpy(p_.DataPath, buffer, 28);
    DrawPathBox();
    if (op == Operation::SaveAs) {
      SaveNameDialog();
    } else {
      browser.Run(op == Operation::Load ? BrowserMode::Load : BrowserMode::Delete, name_,
                  [this, op] { return FinalConfirmation(op, name_, kConfirmPage); });
    }
    if (keys.PendingKey == KEY_ESC) {
      s.ShowPage(kPathUnder);
      return;
    }
  }
}

// ---- Save file name -------------------------------------------------------------------

void FileCommands::DrawNameBox() {
  Screen& s = p_.screen;
  s.OpenPage(kNameDraw);
  s.CopyPage(kNameDraw, kNameUnder);
  for (int i = 0; i < 5; ++i) s.PutTextAttr(kNameDraw, 27, 6 + i, s.roles.WindowColor, kNameRows[i]);
  s.PutTextAttr(kNameDraw, 48, 8, s.roles.WindowColor, name_);
  s.DrawShadow(kNameDraw, 27, 6, 34, 5);
  s.StatusLine(kNameDraw, "Enter:Input  F9:Directory  Alt:Abort  Esc:Main", "");
  s.ShowPage(kNameDraw);
}

void FileCommands::SaveNameDialog() {
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  ResetName();
  s.OpenPage(kNameUnder);
  for (;;) {
    DrawNameBox();
    keys.EditField(48, 8, s.roles.WindowColor, 8, FieldType::FileName, name_);
    switch (keys.PendingKey) {
      case KEY_ESC:
        s.DropPage(kNameUnder);
        return;
      case KEY_ALT:
        s.ShowPage(kNameUnder);
        return;
      case KEY_F9:
        browser.Run(BrowserMode::Pick, name_, {});
        if (keys.PendingKey == KEY_ESC) {
          s.DropPage(kNameUnder);
          return;
        }
        StripExtension(name_);
        break;
      case KEY_ENTER:
        if (name_[0] == 0) {
          p_.messages.MessageBox("Bad file name. Press any key.", "", "", "", MessageKind::Error);
          ResetName();
          break;
        }
        if (FileTypeDialog(Operation::SaveAs) == 0) {
          s.ShowPage(kNameUnder);
          return;
        }
        ResetName();
        break;
      default:
        break;
    }
  }
}

// ---- File type ------------------------------------------------------------------------

void FileCommands::DrawTypeBox() {
  Screen& s = p_.screen;
  s.OpenPage(kTypeDraw);
  s.CopyPage(kTypeDraw, kTypeUnder);
  for (int i = 0; i < 6; ++i) s.PutTextAttr(kTypeDraw, 20, 10 + i, s.roles.WindowColor, kTypeRows[i]);
  s.SetAttrs(kTypeDraw, 34, 13 + SaveFileKind, s.roles.HighlightColor, 20);
  s.DrawShadow(kTypeDraw, 20, 10, 47, 6);
  s.StatusLine(kTypeDraw, kTypeHelp, "Space,F2:Move");
  s.ShowPage(kTypeDraw);
}

int FileCommands::FileTypeDialog(Operation op) {
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  s.OpenPage(kTypeUnder);
  for (;;) {
    DrawTypeBox();
    keys.ReadKey();
    switch (keys.PendingKey) {
      case KEY_UP:
      case KEY_DOWN:
      case KEY_F2:
      case KEY_SHIFT_F2:
        SaveFileKind = SaveFileKind == kSaveDataFile ? kSaveSourceFile : kSaveDataFile;
        break;
      case KEY_ENTER:
        AddExtension(name_, ExtensionOf(SaveFileKind));
        if (FinalConfirmation(op, name_, kConfirmPage)) {
          s.ShowPage(kTypeUnder);
          return 0;
        }
        StripExtension(name_);
        break;
      case KEY_ESC:
        s.DropPage(kTypeUnder);
        return 0;
      case KEY_ALT:
        s.ShowPage(kTypeUnder);
        return 1;
      default:
        break;
    }
  }
}

// ---- Final confirmation ---------------------------------------------------------------

bool FileCommands::FinalConfirmation(Operation op, char* name, int page) {
  Screen& s = p_.screen;
  Messages& m = p_.messages;
  char line[40];
  bool ok = false;
  if (op == Operation::Save) {
    BaseName(p_.model.DataFileName(), name);
    AddExtension(name, ExtensionOf(SaveFileKind));
  }
  switch (op) {
    case Operation::Load:
      std::snprintf(line, sizeof line, "Load file name : %s", name);
      ok = m.ChoiceBox(page, s.roles.WindowColor, line, "", "", "", ChoiceKind::OkCancel, false, true) != 0;
      break;
    case Operation::Delete:
      std::snprintf(line, sizeof line, "Delete file name : %s", name);
      ok = m.ChoiceBox(page, s.roles.WindowColor, line, "", "", "", ChoiceKind::OkCancel, false, false) != 0;
      break;
    case Operation::SaveAs:
    case Operation::Save: {
      int found = p_.disk.CheckDrivePath(p_.DataPath, sizeof p_.DataPath, name);
      if (found == 1 && TakeExistingSpelling(*p_.platform.disk, p_.DataPath, name)) found = 0;
      std::snprintf(line, sizeof line, "Save file name : %s", name);
      if (found == 0) {
        s.Beep(2);
        ok = m.ChoiceBox(page, s.roles.WarningColor, "Warning over write !!", " ", line, "", ChoiceKind::OkCancel,
                         false, false) != 0;
      } else if (found == 1) {
        const uint64_t size = SaveFileKind == kSaveSourceFile ? kSourceFileSize : kDataFileSize;
        if (p_.disk.CheckFreeSpace(p_.DataPath, size) != 0) return false;
        ok = m.ChoiceBox(page, s.roles.WindowColor, line, "", "", "", ChoiceKind::OkCancel, false, true) != 0;
      } else {
        return false;
      }
      break;
    }
  }
  // Esc ends the command (done); Cancel and Alt stay where they are.
  if (!ok) return p_.keys.PendingKey == KEY_ESC;

  int status = 0;
  switch (op) {
    case Operation::Load:
      m.MessageBox("Please wait for loading", "the data from disk.", "", "", MessageKind::Wait);
      status = IsSourceFileName(name) ? store.LoadSourceFile(name) : store.LoadDataFile(name);
      break;
    case Operation::Delete:
      m.MessageBox("Please wait for deleting", "the data from disk.", "", "", MessageKind::Wait);
      status = DeleteFile(name);
      break;
    case Operation::SaveAs:
    case Operation::Save:
      m.MessageBox("Please wait for saving", "the data to disk.", "", "", MessageKind::Wait);
      status = SaveFileKind == kSaveSourceFile ? store.SaveSourceFile(name) : store.SaveDataFile(name);
      break;
  }
  return status == 0;
}

int FileCommands::DeleteFile(const char* name) {
  DiskErrors& disk = p_.disk;
  disk.DiskErrorFlag = kDiskOk;
  DiskResult r = p_.platform.disk->Remove(store.BuildPath(name));
  if (r.ok) {
    p_.screen.Beep(1);
    return 0;
  }
  disk.Record(r);
  disk.ShowStandardMessage();
  disk.DiskErrorFlag = kDiskOk;
  return 1;
}

}  // namespace rm
