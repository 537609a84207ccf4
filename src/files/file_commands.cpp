/*
 * Apart from New, the commands here are chains of nested dialogs that lead to FinalConfirmation,
 * which asks the question and then does the disk work. Load and Delete go from the path to the
 * browser, Save As from the path to the name and then the type, Save starts at the type, and F4
 * goes straight to the question. The dialogs share name_, which has no extension until the type
 * dialog adds one. On the way back the callers test PendingKey for KEY_ESC to tell an ended
 * command from a step back.
 */
#include "files/file_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "datafile/short_name.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "screen/form.h"
#include "screen/path_dialog.h"
#include "ui/pages.h"

namespace rm {

namespace {

// Each dialog keeps what is under its box in one page and draws into the next (see
// ui/pages.h); the final confirmation's ChoiceBox has its own pair, and another under F4
// so that it can open over any dialog.
using page::kNameDraw;
using page::kNameUnder;
using page::kPathDraw;
using page::kPathUnder;
using page::kTypeDraw;
using page::kTypeUnder;
constexpr int kConfirmPage = page::kConfirm;
constexpr int kHotKeyConfirmPage = page::kHotKeyConfirm;
constexpr int kNewWarningPage = page::kNewWarning;

const char* const kPathRows[] = {
    "╔═══════════════════════════════════════════════════╗"_cp,
    "║                                                   ║"_cp,
    "║    Drive & Path :                                 ║"_cp,
    "║                                                   ║"_cp,
    "╚═══════════════════════════════════════════════════╝"_cp,
};

const char* const kNameRows[] = {
    "╔════════════════════════════════╗"_cp, "║                                ║"_cp,
    "║   Save file name :             ║"_cp, "║                                ║"_cp,
    "╚════════════════════════════════╝"_cp,
};

const char* const kTypeRows[] = {
    "╔═════════════════════════════════════════════╗"_cp, "║ Which type of file do you want to save as ? ║"_cp,
    "╟─────────────────────────────────────────────╢"_cp, "║           [ Data File            ]          ║"_cp,
    "║           [ Source File of Merge ]          ║"_cp, "╚═════════════════════════════════════════════╝"_cp,
};

const BoxShape kPathBox{.col = 13, .row = 3, .rows = kPathRows, .rowCount = 5, .status = kInputStatus};
const BoxShape kNameBox{.col = 27,
                        .row = 6,
                        .rows = kNameRows,
                        .rowCount = 5,
                        .status = {"Enter:Input  F9:Directory  Alt:Abort  Esc:Main", ""}};
const BoxShape kTypeBox{.col = 20, .row = 10, .rows = kTypeRows, .rowCount = 6, .status = kListChoiceStatus};
// The chosen index goes into SaveFileKind as it stands, so the order here must match those two
// constants. The box starts at row 10 and its options are its fourth and fifth lines, hence rows
// 13 and 14; if kTypeBox moves, these must move with it.
constexpr ChoiceOption kTypeLines[] = {{0, 34, 13, 20}, {0, 34, 14, 20}};  // kSaveDataFile, kSaveSourceFile
const ChoiceSpec kTypeSpec{kTypeLines, 2, {KEY_UP, KEY_DOWN, KEY_F2, KEY_SHIFT_F2, KEY_NONE}};

const char* ExtensionOf(uint8_t kind) { return kind == kSaveSourceFile ? kSourceExtension : kDataExtension; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The length test keeps the loop inside b, and TakeExistingSpelling relies on it too: a match can
// be copied over name without outgrowing it.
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
  // Where the disk tells case apart, several files can match. The lowest in byte order wins, so
  // the result does not depend on the order of the listing.
  for (const std::string& n : names)
    if (SameIgnoringCase(n, name) && (!match || n < *match)) match = &n;
  if (match) {
    std::memcpy(name, match->c_str(), match->size() + 1);  // as long as name itself
    return true;
  }
  // The short name of a file with a long name is that file.
  for (const ShortName& s : ShortNames(names)) {
    // Only the alias is put into name, because the long name may not fit there.
    // FileStore::BuildPath turns it back into the long name when the file is written.
    if (SameIgnoringCase(s.alias, name)) {
      std::memcpy(name, s.alias.c_str(), s.alias.size() + 1);
      return true;
    }
  }
  return false;
}

}  // namespace

int FileCommands::New() {
  if (!ui_.messages.ChoiceBox(kNewWarningPage, ui_.screen.roles.WarningColor, "Warning !!", " ",
                              "All data will be cleared.", "", ChoiceKind::OkCancel, true, false))
    return 0;
  ui_.model.NewModel(true);
  ui_.keys.PendingKey = KEY_ESC;
  return 1;
}

void FileCommands::Load() { DrivePathDialog(Operation::Load); }
void FileCommands::SaveAs() { DrivePathDialog(Operation::SaveAs); }
void FileCommands::Delete() { DrivePathDialog(Operation::Delete); }
void FileCommands::Save() { FileTypeDialog(Operation::Save); }

void FileCommands::SaveCurrent() {
  // Its own name buffer: F4 can interrupt a dialog that is editing name_.
  char name[kNameBufferSize];
  // name goes in unset: for Operation::Save, FinalConfirmation fills it from DataFileName before
  // reading it. The result is dropped, as there is no dialog here to keep open.
  FinalConfirmation(Operation::Save, name, kHotKeyConfirmPage);
}

void FileCommands::ResetName() { BaseName(ui_.model.DataFileName(), name_); }

// ---- Drive & Path ---------------------------------------------------------------------

void FileCommands::DrawPathBox() {
  Screen& s = ui_.screen;
  s.OpenPage(kPathDraw);
  s.CopyPage(kPathDraw, kPathUnder);
  DrawBox(s, kPathDraw, kPathBox);
  s.PutTextAttr(kPathDraw, 33, 5, s.roles.WindowColor, ui_.state.DataPath);
  s.ShowPage(kPathDraw);
}

void FileCommands::DrivePathDialog(Operation op) {
  Screen& s = ui_.screen;
  PageGuard under(s, kPathUnder);
  const PathDialogSpec desc{.page = kPathDraw,
                            .underPage = kPathUnder,
                            .box = &kPathBox,
                            .col = 33,
                            .row = 5,
                            .path = ui_.state.DataPath,
                            .pathSize = sizeof ui_.state.DataPath,
                            .taken = [&] {
                              DrawPathBox();
                              if (op == Operation::SaveAs) {
                                SaveNameDialog();
                              } else {
                                // The browser and the callback must be given the same buffer: the
                                // confirmation reads the name that the browser left in it.
                                browser.Run(op == Operation::Load ? BrowserMode::Load : BrowserMode::Delete, name_,
                                            [this, op] { return FinalConfirmation(op, name_, kConfirmPage); });
                              }
                              // The one test serves all three operations: a command that finished
                              // or was escaped closes this box too, while Alt in the next dialog
                              // comes back to it.
                              return ui_.keys.PendingKey == KEY_ESC;
                            }};
  if (RunPathDialog(s, ui_.keys, ui_.messages, ui_.disk, desc) == PathEnd::Escape) under.Leave();
}

// ---- Save file name -------------------------------------------------------------------

void FileCommands::SaveNameDialog() {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  ResetName();
  PageGuard under(s, kNameUnder);
  bool leave = false;  // Esc: the main screen redraws everything
  const FormField field{.kind = FieldKind::Text,
                        .col = 48,
                        .row = 8,
                        .width = 8,
                        .context = keys.ScreenContext,
                        .topic = keys.HelpTopic,
                        .status = kNameBox.status,
                        .edit = FieldType::FileName,
                        .getText = [this](int, char* text) { std::memcpy(text, name_, 8); },
                        // The name keeps whatever was typed, whichever key ended the field.
                        .typed = [this](int, char* text, bool) { std::snprintf(name_, kNameBufferSize, "%s", text); }};
  const FormSpec desc{.page = kNameDraw,
                      .underPage = kNameUnder,
                      .box = &kNameBox,
                      .fields = &field,
                      .count = 1,
                      .context = keys.ScreenContext,
                      .onKey = [&](FormCursor&) {
                        switch (keys.PendingKey) {
                          case KEY_ESC:
                            leave = true;
                            return FormKey::Close;
                          case KEY_ALT:
                            return FormKey::Close;
                          case KEY_F9:
                            browser.Run(BrowserMode::Pick, name_, {});
                            if (keys.PendingKey == KEY_ESC) {
                              leave = true;
                              return FormKey::Close;
                            }
                            // A picked file brings its extension along, but the type dialog
                            // appends one of its own, so a picked NAME.EXT goes on as NAME.
                            StripExtension(name_);
                            return FormKey::Taken;
                          case KEY_ENTER:
                            if (name_[0] == 0) {
                              ui_.messages.MessageBox("Bad file name. Press any key.", "", "", "", MessageKind::Error);
                              ResetName();
                              return FormKey::Taken;
                            }
                            // 0 covers both a finished save and Esc, and DrivePathDialog then
                            // learns from PendingKey whether to close as well. After Alt the form
                            // stays open, with the typed name replaced by that of the current data
                            // file.
                            if (FileTypeDialog(Operation::SaveAs) == 0) return FormKey::Close;
                            ResetName();
                            return FormKey::Taken;
                          default:
                            return FormKey::Taken;
                        }
                      }};
  // The guard above keeps the screen under the window, so the form is stepped here
  // rather than run (Run would keep and restore it itself).
  Form dialog(s, keys, ui_.messages, desc);
  while (dialog.Step()) {
  }
  if (leave) under.Leave();
}

// ---- File type ------------------------------------------------------------------------

int FileCommands::FileTypeDialog(Operation op) {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  PageGuard under(s, kTypeUnder);
  auto draw = [&](int page, int kind) {
    SaveFileKind = static_cast<uint8_t>(kind);  // F4 over the dialog saves as the kind shown
    s.CopyPage(page, kTypeUnder);
    DrawBox(s, page, kTypeBox);
    HighlightOption(s, page, kTypeSpec, kind);
  };
  for (;;) {
    int kind = SaveFileKind;
    const ChoiceEnd end = RunChoice(s, keys, kTypeDraw, kTypeSpec, kind, draw);
    // Stored before the outcome is tested, so leaving by Esc or Alt changes the kind for later
    // saves just as Enter does.
    SaveFileKind = static_cast<uint8_t>(kind);
    if (end == ChoiceEnd::Escape) {
      under.Leave();
      return 0;
    }
    if (end == ChoiceEnd::Abort) return 1;
    // Taken off again below when the confirmation returns false. Otherwise a second round with the
    // other kind would be working on a name that already has an extension.
    AddExtension(name_, ExtensionOf(SaveFileKind));
    if (FinalConfirmation(op, name_, kConfirmPage)) return 0;
    StripExtension(name_);
  }
}

// ---- Final confirmation ---------------------------------------------------------------

bool FileCommands::FinalConfirmation(Operation op, char* name, int page) {
  Screen& s = ui_.screen;
  Messages& m = ui_.messages;
  char line[40];
  bool ok = false;
  if (op == Operation::Save) {
    BaseName(ui_.model.DataFileName(), name);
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
      int found = ui_.disk.CheckDrivePath(ui_.state.DataPath, sizeof ui_.state.DataPath, name);
      // Has to come before the line is composed and the question chosen. If ABC is typed and the
      // disk holds abc, name becomes abc, the box shows that spelling, and the user gets the
      // overwrite warning instead of the plain question.
      if (found == kPathFileMissing && TakeExistingSpelling(*ui_.platform.disk, ui_.state.DataPath, name))
        found = kPathFound;
      std::snprintf(line, sizeof line, "Save file name : %s", name);
      if (found == kPathFound) {
        s.Beep(2);
        ok = m.ChoiceBox(page, s.roles.WarningColor, "Warning over write !!", " ", line, "", ChoiceKind::OkCancel,
                         false, false) != 0;
      } else if (found == kPathFileMissing) {
        const uint64_t size = SaveFileKind == kSaveSourceFile ? kSourceFileSize : kDataFileSize;
        // Checked for new files only, and before the question, so the user is not asked to confirm
        // a save that has no room.
        if (ui_.disk.CheckFreeSpace(ui_.state.DataPath, size) != kSpaceEnough) return false;
        ok = m.ChoiceBox(page, s.roles.WindowColor, line, "", "", "", ChoiceKind::OkCancel, false, true) != 0;
      } else {
        return false;
      }
      break;
    }
  }
  // Esc ends the command (done); Cancel and Alt stay where they are.
  if (!ok) return ui_.keys.PendingKey == KEY_ESC;

  int status = 0;
  switch (op) {
    case Operation::Load:
      m.MessageBox("Please wait for loading", "the data from disk.", "", "", MessageKind::Wait);
      // What to load is decided by the name alone; SaveFileKind plays no part, so loading a merge
      // source leaves the remembered kind for saving unchanged.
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
  // A load that the user stopped at the band warning has status 0 as well and counts as done.
  return status == 0;
}

// The path comes from store.BuildPath, so a short name removes the file with the long name. Unlike
// a load or save, success sets no PendingKey here. The error flag is cleared before the attempt
// and again after the message, so that neither an old error nor this one is carried over.
int FileCommands::DeleteFile(const char* name) {
  DiskErrors& disk = ui_.disk;
  disk.DiskErrorFlag = kDiskOk;
  DiskResult r = ui_.platform.disk->Remove(store.BuildPath(name));
  if (r.ok) {
    ui_.screen.Beep(1);
    return 0;
  }
  disk.Record(r);
  disk.ShowStandardMessage();
  disk.DiskErrorFlag = kDiskOk;
  return 1;
}

}  // namespace rm
