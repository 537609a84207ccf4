#include "files/directory_browser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datafile/data_file.h"
#include "datafile/file_name.h"
#include "datafile/short_name.h"
#include "screen/cp437_literal.h"
#include "screen/list.h"
#include "ui/pages.h"

namespace rm {

namespace {

// The browser keeps what is under it in page 32 and draws into page 33.
constexpr int kUnderPage = page::kBrowserUnder;
constexpr int kDrawPage = page::kBrowserDraw;
// The frame covers columns 57 to 74. Names fill 59 to 70, with a blank on either side, and the
// arrows sit in the narrow column at 73.
constexpr int kLeft = 57;
constexpr int kTop = 6;
constexpr int kNameCol = 59;
constexpr int kFirstRow = 9;
constexpr int kArrowCol = 73;
constexpr int kNameWidth = 12;

const char* const kFrameTop[] = {
    "╔════════════════╗"_cp,
    "║    Directory   ║"_cp,
    "╟──────────────┬─╢"_cp,
};
const char* const kFrameRow = "║              │ ║"_cp;
const char* const kFrameBottom = "╚══════════════╧═╝"_cp;

// Only the name's letters are folded to upper case, so the extension passed in must already be
// upper case.
bool EndsWithCaseless(const std::string& name, const char* extension) {
  const size_t n = std::strlen(extension);
  if (name.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char a = name[name.size() - n + i];
    char b = extension[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// One to eight visible ASCII characters, no '.', then the extension.
bool IsListedName(const std::string& name, const char* extension) {
  if (!EndsWithCaseless(name, extension)) return false;
  const size_t base = name.size() - std::strlen(extension);
  // Eight characters plus a four-character extension just fill the 12 columns of a row.
  if (base < 1 || base > 8) return false;
  for (size_t i = 0; i < base; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c <= 0x20 || c >= 0x7F || c == '.') return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> SelectFileNames(const std::vector<std::string>& names) {
  std::vector<std::string> list;
  // Data files are taken first and source files get the room that is left: 390 data files leave
  // space for ten sources. The last sort then mixes both kinds by name.
  for (const char* extension : {kDataExtension, kSourceExtension}) {
    std::vector<std::string> found;
    for (const std::string& name : names)
      if (IsListedName(name, extension)) found.push_back(name);
    // A directory has no order of its own here; sorting first keeps the cut at 400
    // the same from run to run.
    std::sort(found.begin(), found.end());
    for (std::string& name : found) {
      if (list.size() >= kFileListMax) break;
      list.push_back(std::move(name));
    }
  }
  std::sort(list.begin(), list.end());
  return list;
}

BrowserPosition::Change BrowserPosition::Move(KeyCode key) {
  ListPosition pos{count, sel, top};
  const Change change = pos.Move(key, kBrowserRows, kBrowserKeys);
  sel = pos.sel;
  top = pos.top;
  return change;
}

bool DirectoryBrowser::ScanDirectory() {
  DiskErrors& disk = ui_.disk;
  list_.clear();
  std::vector<std::string> names;
  disk.DiskErrorFlag = kDiskOk;
  DiskResult r = ui_.platform.disk->ListDirectory(ui_.state.DataPath, names);
  if (!r.ok) {
    disk.Record(r);
    if (disk.DiskErrorFlag != kDiskOk) {
      disk.ShowStandardMessage();
      disk.DiskErrorFlag = kDiskOk;
      return false;
    }
    names.clear();
  }
  // Names that are no 8.3 names are listed under their short names.
  for (const ShortName& alias : ShortNames(names)) names.push_back(alias.alias);
  list_ = SelectFileNames(names);
  if (list_.empty()) {
    ui_.messages.MessageBox("File not found. Press any key.", "", "", "", MessageKind::Error);
    return false;
  }
  return true;
}

void DirectoryBrowser::Run(BrowserMode mode, char* name, const Confirm& confirm) {
  if (!ScanDirectory()) return;
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  uint8_t ColorRoles::*window = &ColorRoles::WindowColor;
  const ListSpec desc{
      .page = kDrawPage,
      .underPage = kUnderPage,
      .col = kNameCol,
      .row = kFirstRow,
      .width = kNameWidth,
      .rows = kBrowserRows,
      .keys = kBrowserKeys,
      .rowAttr = window,
      .markCol = kArrowCol,
      .build = [this] { return static_cast<int>(list_.size()); },
      .drawFrame =
          [&](int page, const ListCursor&) {
            const uint8_t attr = s.roles.*window;
            for (int i = 0; i < 3; ++i) s.PutTextAttr(page, kLeft, kTop + i, attr, kFrameTop[i]);
            for (int i = 0; i < kBrowserRows; ++i) s.PutTextAttr(page, kLeft, kFirstRow + i, attr, kFrameRow);
            s.PutTextAttr(page, kLeft, kFirstRow + kBrowserRows, attr, kFrameBottom);
            s.DrawShadow(page, kLeft, kTop, 18, 14);
          },
      .drawRow =
          [&](int page, int item, int row) {
            char text[kNameWidth + 1];
            std::snprintf(text, sizeof text, "%-12.12s",
                          item < static_cast<int>(list_.size()) ? list_[static_cast<size_t>(item)].c_str() : "");
            s.PutFieldText(page, kNameCol, row, kNameWidth, text);
          },
      .status = [this](const ListCursor&) { return list_.size() < 2 ? kSelectOnlyStatus : kListChoiceStatus; },
      .onKey =
          [&](ListCursor& c) {
            switch (keys.PendingKey) {
              case KEY_ENTER: {
                std::memset(name, 0, kNameBufferSize);
                std::snprintf(name, kNameBufferSize, "%s", list_[static_cast<size_t>(c.item)].c_str());
                if (mode == BrowserMode::Pick) {
                  s.ShowPage(kUnderPage);
                  return ListKey::Close;
                }
                const size_t count = list_.size();
                if (!confirm()) return ListKey::Redraw;
                if (mode == BrowserMode::Delete && keys.PendingKey != KEY_ESC && count > 1 && ScanDirectory()) {
                  c = {};
                  return ListKey::Redraw;
                }
                s.DropPage(kUnderPage);
                keys.PendingKey = KEY_ESC;
                return ListKey::Close;
              }
              case KEY_ESC:
                s.DropPage(kUnderPage);
                return ListKey::Close;
              case KEY_ALT:
                s.ShowPage(kUnderPage);
                return ListKey::Close;
              default:
                return ListKey::Pass;
            }
          }};
  s.OpenPage(kUnderPage);
  rm::List(s, keys, desc).Run();
}

}  // namespace rm
