#include "files/directory_browser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datafile/data_file.h"
#include "datafile/file_name.h"
#include "datafile/short_name.h"
#include "screen/cp437_literal.h"
#include "ui/pages.h"

namespace rm {

namespace {

// The browser keeps what is under it in page 32 and draws into page 33.
constexpr int kUnderPage = page::kBrowserUnder;
constexpr int kDrawPage = page::kBrowserDraw;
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
  switch (key) {
    case KEY_UP:
    case KEY_SHIFT_F2:
      if (sel == 0) return Change::None;
      --sel;
      if (sel < top) {
        top = sel;
        return Change::ScrollDown;
      }
      return Change::Highlight;
    case KEY_DOWN:
    case KEY_F2:
      if (sel >= count - 1) return Change::None;
      ++sel;
      if (sel > top + kBrowserRows - 1) {
        top = sel - (kBrowserRows - 1);
        return Change::ScrollUp;
      }
      return Change::Highlight;
    case KEY_PGUP:
      if (top == 0) return Change::None;
      top = top - kBrowserRows > 0 ? top - kBrowserRows : 0;
      sel = top;
      return Change::Page;
    case KEY_PGDN:
      if (count <= kBrowserRows || count - top == kBrowserRows) return Change::None;
      top = top < count - 2 * kBrowserRows ? top + kBrowserRows : count - kBrowserRows;
      sel = top;
      return Change::Page;
    case KEY_HOME:
      top = sel = 0;
      return Change::Page;
    case KEY_END:
      top = count < kBrowserRows ? 0 : count - kBrowserRows;
      sel = count - 1;
      return Change::Page;
    default:
      return Change::None;
  }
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

void DirectoryBrowser::Draw(BrowserPosition::Change change, const BrowserPosition& pos, bool whole) {
  using Change = BrowserPosition::Change;
  Screen& s = ui_.screen;
  const uint8_t window = s.roles.WindowColor;
  char text[kNameWidth + 1];
  auto entry = [&](int index) {
    std::snprintf(text, sizeof text, "%-12.12s", index < pos.count ? list_[static_cast<size_t>(index)].c_str() : "");
    return text;
  };
  s.OpenPage(kDrawPage);
  if (whole) {
    s.CopyPage(kDrawPage, kUnderPage);
    for (int i = 0; i < 3; ++i) s.PutTextAttr(kDrawPage, kLeft, kTop + i, window, kFrameTop[i]);
    for (int i = 0; i < kBrowserRows; ++i) s.PutTextAttr(kDrawPage, kLeft, kFirstRow + i, window, kFrameRow);
    s.PutTextAttr(kDrawPage, kLeft, kFirstRow + kBrowserRows, window, kFrameBottom);
    s.DrawShadow(kDrawPage, kLeft, kTop, 18, 14);
    change = Change::Page;
  }
  const int lastRow = kFirstRow + kBrowserRows - 1;
  const int right = kNameCol + kNameWidth - 1;
  if (change == Change::Page) {
    for (int i = 0; i < kBrowserRows; ++i) s.PutFieldText(kDrawPage, kNameCol, kFirstRow + i, kNameWidth, entry(pos.top + i));
  } else if (change == Change::ScrollUp) {
    s.ScrollUp(kDrawPage, kNameCol, kFirstRow, right, lastRow, entry(pos.top + kBrowserRows - 1));
  } else if (change == Change::ScrollDown) {
    s.ScrollDown(kDrawPage, kNameCol, kFirstRow, right, lastRow, entry(pos.top));
  }
  s.PutText(kDrawPage, kArrowCol, kFirstRow, pos.top > 0 ? "\x1e" : " ");
  s.PutText(kDrawPage, kArrowCol, lastRow, pos.top + kBrowserRows < pos.count ? "\x1f" : " ");
  // Scrolling moves the highlight with the text, so every row gets its colour again.
  for (int i = 0; i < kBrowserRows; ++i) s.SetAttrs(kDrawPage, kNameCol, kFirstRow + i, window, kNameWidth);
  s.SetAttrs(kDrawPage, kNameCol, kFirstRow + pos.sel - pos.top, s.roles.HighlightColor, kNameWidth);
  s.StatusLine(kDrawPage, pos.count < 2 ? kSelectOnlyStatus : kListChoiceStatus);
  s.ShowPage(kDrawPage);
}

void DirectoryBrowser::Run(BrowserMode mode, char* name, const Confirm& confirm) {
  using Change = BrowserPosition::Change;
  if (!ScanDirectory()) return;
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  s.OpenPage(kUnderPage);
  BrowserPosition pos{static_cast<int>(list_.size())};
  Change change = Change::Page;
  bool whole = true;
  for (;;) {
    Draw(change, pos, whole);
    change = Change::None;
    whole = false;
    keys.ReadKey();
    switch (keys.PendingKey) {
      case KEY_ENTER: {
        std::memset(name, 0, kNameBufferSize);
        std::snprintf(name, kNameBufferSize, "%s", list_[static_cast<size_t>(pos.sel)].c_str());
        if (mode == BrowserMode::Pick) {
          s.ShowPage(kUnderPage);
          return;
        }
        const int count = pos.count;
        if (!confirm()) {
          whole = true;
          break;
        }
        if (mode == BrowserMode::Delete && keys.PendingKey != KEY_ESC && count > 1 && ScanDirectory()) {
          pos = BrowserPosition{static_cast<int>(list_.size())};
          whole = true;
          break;
        }
        s.DropPage(kUnderPage);
        keys.PendingKey = KEY_ESC;
        return;
      }
      case KEY_ESC:
        s.DropPage(kUnderPage);
        return;
      case KEY_ALT:
        s.ShowPage(kUnderPage);
        return;
      case KEY_HANDLED:
        whole = true;
        break;
      default:
        change = pos.Move(keys.PendingKey);
        break;
    }
  }
}

}  // namespace rm
