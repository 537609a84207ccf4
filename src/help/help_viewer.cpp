#include "help/help_viewer.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/program.h"
#include "help/help_location.h"
#include "help/topic_print.h"
#include "screen/cp437_literal.h"

namespace rm {

namespace {

// Screen pages of help.
constexpr int kFullScreenSavePage = 80;
constexpr int kFullScreenPage = 81;
constexpr int kHelpPrintPage = 82;
constexpr int kUnderHelpPage = 84;
constexpr int kIndexPage = 85;
constexpr int kTopicPage = 86;
constexpr int kLoadingPage = 87;

// Index window: 34 columns at column 22, rows 8 to 17, eight entries shown.
constexpr int kIndexCol = 22;
constexpr int kIndexTop = 8;
constexpr int kIndexRows = 8;
constexpr int kIndexEntryCol = 24;
constexpr int kIndexMarkCol = 54;
// Topic window: 44 columns at column 18, rows 8 to 15, six lines shown.
constexpr int kTopicCol = 18;
constexpr int kTopicTop = 8;
constexpr int kTopicRows = 6;
constexpr int kTopicTextCol = 20;
constexpr int kTopicTextWidth = 38;
constexpr int kTopicMarkCol = 60;
// Full-screen viewer: text area of 21 lines of 76 columns from column 2, row 2.
constexpr int kFullTextCol = 2;
constexpr int kFullTextRow = 2;
constexpr int kFullTextWidth = 76;

constexpr char kMoreAbove = 0x1E;
constexpr char kMoreBelow = 0x1F;

const char* const kIndexBox[] = {
    "╔══════════════════════════════╤═╗"_cp,
    "║                              │ ║"_cp,
    "╚══════════════════════════════╧═╝"_cp,
};
const char* const kTopicBox[] = {
    "╔════════════════════════════════════════╤═╗"_cp,
    "║                                        │ ║"_cp,
    "╚════════════════════════════════════════╧═╝"_cp,
};

constexpr const char* kGeneralIndexStatus = "↑↓,Space,F2:Move  Enter:Select  Alt:Abort  Esc:Main"_cp;
constexpr const char* kIndexStatus = "↑↓,Space,F2:Move  Enter:Select  F1:Help Index  Alt:Abort  Esc:Main"_cp;
constexpr const char* kIndexShiftStatus = "Space,F2:Move";
constexpr const char* kTopicStatus = "↑↓:Move  F1:Help Index  Alt:Abort  Esc:Main"_cp;
constexpr const char* kFullOnePage = "↑↓:Move  F5:Print  Alt:Abort  Esc:Main"_cp;
constexpr const char* kFullLastPage = "↑↓:Move  PgUp:Page Up  F5:Print  Alt:Abort  Esc:Main"_cp;
constexpr const char* kFullMiddle = "↑↓:Move  PgUp:Page Up  PgDn:Page Down  F5:Print  Alt:Abort  Esc:Main"_cp;
constexpr const char* kFullFirstPage = "↑↓:Move  PgDn:Page Down  F5:Print  Alt:Abort  Esc:Main"_cp;

constexpr const char* kNotFound = "Help file not found. Press any key.";

bool Leaves(KeyCode k) { return k == KEY_ESC || k == KEY_ALT; }

// The first entry shown when the list must show entry n of count.
int TopFor(int n, int count) { return n <= kIndexRows - 1 ? 0 : count - kIndexRows; }

}  // namespace

int HelpViewer::LoadHelp() {
  if (!text_.Obtained()) return 1;
  const bool isDefault = std::strcmp(p_.HelpPath, kDefaultHelpPath) == 0;
  std::vector<std::string> paths = HelpFileCandidates(p_.HelpPath, p_.HelpFileName, isDefault, p_.options.dataDir);
  filePath_ = paths.front();
  for (const std::string& path : paths) {
    if (p_.platform.disk->PathExists(path)) {
      filePath_ = path;
      break;
    }
  }

  DiskErrors& disk = p_.disk;
  disk.DiskErrorFlag = kDiskOk;
  std::vector<uint8_t> bytes;
  DiskResult r = p_.platform.disk->ReadFile(filePath_, bytes, kHelpFileReadLimit);
  if (!r.ok) {
    disk.Record(r);
    const uint8_t flag = disk.DiskErrorFlag;
    disk.DiskErrorFlag = kDiskOk;
    if (flag == kDiskWriteProtect || flag == kDiskNotReady) {
      disk.DiskErrorFlag = flag;
      disk.ShowStandardMessage();
      disk.DiskErrorFlag = kDiskOk;
      return 1;
    }
    // A directory or a special file in the help file's place did not open as a file.
    p_.messages.MessageBox(kNotFound, "", "", "", MessageKind::Error);
    return 1;
  }
  if (text_.Load(bytes.data(), bytes.size()) == 0) {
    p_.messages.MessageBox(kNotFound, "", "", "", MessageKind::Error);
    return 1;
  }
  HelpNotLoaded = 0;
  return 0;
}

bool HelpViewer::LoadUnderNotice() {
  if (!HelpNotLoaded) return true;
  Screen& s = p_.screen;
  s.OpenPage(kLoadingPage);
  p_.messages.MessageBox("Please wait for loading", "the Help file from disk.", "", "", MessageKind::Wait);
  s.Sync();
  LoadHelp();
  s.ShowPage(kLoadingPage);
  return !HelpNotLoaded;
}

void HelpViewer::PointIndexAtTopic(int t, int& n, int& top) {
  const HelpIndex* index = FindHelpIndex(p_.keys.ScreenContext);
  n = index ? HelpEntryForTopic(*index, t) : -1;
  if (n < 0) n = 0;
  const int count = index ? index->count : 0;
  top = TopFor(n, count);
  // The Optional Feature list keeps its second page of eight together.
  if (index && index->code == 121 && n >= 8 && n <= 15) top = 8;
  if (top < 0) top = 0;
}

void HelpViewer::ShowHelp() {
  Keys& keys = p_.keys;
  const uint16_t keptContext = keys.ScreenContext;
  const uint16_t keptTopic = keys.HelpTopic;
  if (!LoadUnderNotice()) return;

  int n = 0;
  int top = 0;
  if (keys.ScreenContext == kHelpMenuContext &&
      (keys.HelpTopic == kFullScreenTopicBase || keys.HelpTopic == kFullScreenTopicBase + 1)) {
    const int t = keys.HelpTopic - kFullScreenTopicBase;
    ViewTopicFullScreen(t);
    if (Leaves(keys.PendingKey)) {
      keys.ScreenContext = keptContext;
      keys.HelpTopic = keptTopic;
      return;
    }
    keys.HelpTopic = kHelpShowsIndex;
    n = t;
  }
  // A place without an index of its own is covered by the General Index.
  if (!FindHelpIndex(keys.ScreenContext)) keys.ScreenContext = kGeneralIndexCode;

  p_.screen.OpenPage(kUnderHelpPage);
  Next next = keys.HelpTopic == kHelpShowsIndex ? Next::Index : Next::Topic;
  while (next != Next::Leave) {
    if (next == Next::Index) {
      next = IndexWindow(n, top);
    } else {
      next = TopicWindow();
      if (next == Next::Index) {
        PointIndexAtTopic(keys.HelpTopic, n, top);
        keys.HelpTopic = kHelpShowsIndex;
      }
    }
  }
  keys.ScreenContext = keptContext;
  keys.HelpTopic = keptTopic;
  p_.screen.ShowPage(kUnderHelpPage);
}

void HelpViewer::DrawIndexWindow(const HelpIndex& index, int n, int top) {
  Screen& s = p_.screen;
  const uint8_t help = s.roles.HelpColor;
  s.OpenPage(kIndexPage);
  s.CopyPage(kIndexPage, kUnderHelpPage);
  s.PutTextAttr(kIndexPage, kIndexCol, kIndexTop, help, kIndexBox[0]);
  for (int r = 1; r <= kIndexRows; ++r) s.PutTextAttr(kIndexPage, kIndexCol, kIndexTop + r, help, kIndexBox[1]);
  s.PutTextAttr(kIndexPage, kIndexCol, kIndexTop + kIndexRows + 1, help, kIndexBox[2]);
  s.DrawShadow(kIndexPage, kIndexCol, kIndexTop, 34, kIndexRows + 2);
  s.PutText(kIndexPage, kIndexEntryCol, kIndexTop, index.title);
  for (int i = 0; i < kIndexRows && top + i < index.count; ++i) {
    const int row = kIndexTop + 1 + i;
    s.PutFieldText(kIndexPage, kIndexEntryCol, row, kHelpEntryWidth, index.entries[top + i].name);
    s.SetAttrs(kIndexPage, kIndexEntryCol, row, top + i == n ? s.roles.HighlightColor : help, kHelpEntryWidth);
  }
  const char above[2] = {top > 0 ? kMoreAbove : ' ', 0};
  const char below[2] = {top + kIndexRows < index.count ? kMoreBelow : ' ', 0};
  s.PutText(kIndexPage, kIndexMarkCol, kIndexTop + 1, above);
  s.PutText(kIndexPage, kIndexMarkCol, kIndexTop + kIndexRows, below);
  s.StatusLine(kIndexPage, index.code == kGeneralIndexCode ? kGeneralIndexStatus : kIndexStatus, kIndexShiftStatus);
  s.ShowPage(kIndexPage);
}

HelpViewer::Next HelpViewer::IndexWindow(int& n, int& top) {
  Keys& keys = p_.keys;
  for (;;) {
    const HelpIndex* index = FindHelpIndex(keys.ScreenContext);
    if (!index) index = FindHelpIndex(keys.ScreenContext = kGeneralIndexCode);
    const int count = index->count;
    if (n >= count) n = count - 1;
    if (n < 0) n = 0;
    DrawIndexWindow(*index, n, top);
    keys.ReadKey();
    switch (keys.PendingKey) {
      case KEY_DOWN:
      case KEY_F2:
        if (n < count - 1) ++n;
        if (n > top + kIndexRows - 1) top = n - (kIndexRows - 1);
        break;
      case KEY_UP:
      case KEY_SHIFT_F2:
        if (n > 0) --n;
        if (n < top) top = n;
        break;
      case KEY_HOME:
        n = 0;
        top = 0;
        break;
      case KEY_END:
        n = count - 1;
        top = count < kIndexRows ? 0 : count - kIndexRows;
        break;
      case KEY_ENTER: {
        const HelpIndexEntry& e = index->entries[n];
        if (e.kind == HelpEntryKind::Topic) {
          keys.HelpTopic = e.target;
          return Next::Topic;
        }
        if (e.kind == HelpEntryKind::Index) {
          keys.ScreenContext = e.target;
          n = 0;
          top = 0;
          break;
        }
        ViewTopicFullScreen(e.target);
        if (Leaves(keys.PendingKey)) return Next::Leave;
        break;
      }
      case KEY_HANDLED:
        if (index->code != kGeneralIndexCode) {
          keys.ScreenContext = static_cast<uint16_t>(index->code / 10);
          n = index->code % 10;
          const HelpIndex* parent = FindHelpIndex(keys.ScreenContext);
          top = TopFor(n, parent ? parent->count : 0);
          if (top < 0) top = 0;
        }
        break;
      case KEY_ESC:
      case KEY_ALT:
        return Next::Leave;
      default:
        break;
    }
  }
}

void HelpViewer::DrawTopicWindow(int t, int top) {
  Screen& s = p_.screen;
  const uint8_t help = s.roles.HelpColor;
  const int lines = text_.TextLineCount(t);
  s.OpenPage(kTopicPage);
  s.CopyPage(kTopicPage, kUnderHelpPage);
  s.PutTextAttr(kTopicPage, kTopicCol, kTopicTop, help, kTopicBox[0]);
  for (int r = 1; r <= kTopicRows; ++r) s.PutTextAttr(kTopicPage, kTopicCol, kTopicTop + r, help, kTopicBox[1]);
  s.PutTextAttr(kTopicPage, kTopicCol, kTopicTop + kTopicRows + 1, help, kTopicBox[2]);
  s.DrawShadow(kTopicPage, kTopicCol, kTopicTop, 44, kTopicRows + 2);
  char title[kHelpTitleLength + 8];
  std::snprintf(title, sizeof title, "< %s >", text_.Topic(t).title);
  s.PutText(kTopicPage, kTopicTextCol, kTopicTop, title);
  const char* line = text_.TextLine(t, top);
  for (int i = 0; i < kTopicRows && top + i < lines; ++i) {
    s.PutFieldText(kTopicPage, kTopicTextCol, kTopicTop + 1 + i, kTopicTextWidth, line);
    line = text_.NextLine(line);
  }
  const char above[2] = {top > 0 ? kMoreAbove : ' ', 0};
  const char below[2] = {top + kTopicRows < lines ? kMoreBelow : ' ', 0};
  s.PutText(kTopicPage, kTopicMarkCol, kTopicTop + 1, above);
  s.PutText(kTopicPage, kTopicMarkCol, kTopicTop + kTopicRows, below);
  s.StatusLine(kTopicPage, kTopicStatus, "");
  s.ShowPage(kTopicPage);
}

HelpViewer::Next HelpViewer::TopicWindow() {
  Keys& keys = p_.keys;
  const int t = keys.HelpTopic;
  const int lines = text_.TextLineCount(t);
  int top = 0;
  for (;;) {
    DrawTopicWindow(t, top);
    keys.ReadKey();
    switch (keys.PendingKey) {
      case KEY_UP:
        if (top > 0) --top;
        break;
      case KEY_DOWN:
        if (top + kTopicRows < lines) ++top;
        break;
      case KEY_HOME:
        top = 0;
        break;
      case KEY_END:
        top = lines > kTopicRows ? lines - kTopicRows : 0;
        break;
      case KEY_HANDLED:
        return Next::Index;
      case KEY_ESC:
      case KEY_ALT:
        return Next::Leave;
      default:
        break;
    }
  }
}

void HelpViewer::DrawFullScreen(int t, int top) {
  Screen& s = p_.screen;
  const uint8_t help = s.roles.HelpColor;
  s.OpenPage(kFullScreenPage);
  s.CopyPage(kFullScreenPage, kFullScreenSavePage);
  s.DrawRunAttr(kFullScreenPage, 0, 1, help, 80, "╔═╗"_cp);
  for (int r = 2; r <= 22; ++r) s.DrawRunAttr(kFullScreenPage, 0, r, help, 80, "║ ║"_cp);
  s.DrawRunAttr(kFullScreenPage, 0, 23, help, 80, "╚═╝"_cp);
  char title[kHelpTitleLength + 8];
  std::snprintf(title, sizeof title, "< %s >", text_.Topic(t).title);
  s.PutText(kFullScreenPage, 4, 1, title);
  for (int i = 0; i < kHelpPageLines; ++i) {
    const int d = top + i;
    const char* line = nullptr;
    char separator[kFullTextWidth + 1];
    if (text_.DisplayLine(t, d, &line)) {
      char mark[16];
      std::snprintf(mark, sizeof mark, "< %d >", d / kHelpPageLines + 1);
      std::memset(separator, '-', kFullTextWidth);
      separator[kFullTextWidth] = 0;
      std::memcpy(separator + 34, mark, std::strlen(mark));
      line = separator;
    }
    s.PutFieldText(kFullScreenPage, kFullTextCol, kFullTextRow + i, kFullTextWidth, line ? line : "");
  }
  FullScreenStatus(t, top);
  s.ShowPage(kFullScreenPage);
}

void HelpViewer::FullScreenStatus(int t, int top) {
  const int count = text_.Topic(t).lineCount;
  const int last = count / kHelpPageLines * kHelpPageLines;
  const char* text = count < kHelpPageLines ? kFullOnePage
                     : top >= last          ? kFullLastPage
                     : top > 0              ? kFullMiddle
                                            : kFullFirstPage;
  p_.screen.StatusLine(kFullScreenPage, text, "");
}

void HelpViewer::ViewTopicFullScreen(int t) {
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  s.OpenPage(kFullScreenSavePage);
  if (!LoadUnderNotice()) {
    s.DropPage(kFullScreenSavePage);
    keys.PendingKey = KEY_HANDLED;
    return;
  }
  const int last = text_.Topic(t).lineCount / kHelpPageLines * kHelpPageLines;
  int top = 0;
  for (;;) {
    DrawFullScreen(t, top);
    keys.ReadKey();
    switch (keys.PendingKey) {
      case KEY_DOWN:
        if (top < last) ++top;
        break;
      case KEY_UP:
        if (top > 0) --top;
        break;
      case KEY_PGDN:
        if (top < last) top = top / kHelpPageLines * kHelpPageLines + kHelpPageLines;
        break;
      case KEY_PGUP:
        if (top > 0) top = top % kHelpPageLines == 0 ? top - kHelpPageLines : top / kHelpPageLines * kHelpPageLines;
        break;
      case KEY_HOME:
        top = 0;
        break;
      case KEY_END:
        top = last;
        break;
      case KEY_F5:
        p_.PrintHelpTopic(kHelpPrintPage, t);
        if (keys.PendingKey == KEY_ESC) {
          s.DropPage(kFullScreenSavePage);
          return;
        }
        break;
      case KEY_ESC:
        s.DropPage(kFullScreenSavePage);
        return;
      case KEY_HANDLED:
      case KEY_ALT:
        s.ShowPage(kFullScreenSavePage);
        return;
      default:
        break;
    }
  }
}

}  // namespace rm
