#include "help/help_viewer.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "help/help_location.h"
#include "help/topic_print.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "screen/status_text.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"

namespace rm {

namespace {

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
// Full-screen viewer: a frame over rows 1 to 23, text area of 21 lines of 76 columns.
constexpr int kFullTextCol = 2;
constexpr int kFullTextRow = 2;
constexpr int kFullTextWidth = 76;
constexpr int kFullTitleCol = 4;
constexpr int kSeparatorMarkCol = 34;

constexpr char kMoreAbove = 0x1E;
constexpr char kMoreBelow = 0x1F;

constexpr const char* kIndexRow = "║                              │ ║"_cp;
const char* const kIndexBoxRows[] = {
    "╔══════════════════════════════╤═╗"_cp, kIndexRow, kIndexRow, kIndexRow, kIndexRow,
    kIndexRow, kIndexRow, kIndexRow, kIndexRow, "╚══════════════════════════════╧═╝"_cp,
};
constexpr const char* kTopicRow = "║                                        │ ║"_cp;
const char* const kTopicBoxRows[] = {
    "╔════════════════════════════════════════╤═╗"_cp, kTopicRow, kTopicRow, kTopicRow,
    kTopicRow, kTopicRow, kTopicRow, "╚════════════════════════════════════════╧═╝"_cp,
};

// Lower indexes can climb; the General Index has the plain list status of the choice
// windows.
constexpr StatusText kIndexStatus{"↑↓,Space,F2:Move  Enter:Select  F1:Help Index  Alt:Abort  Esc:Main"_cp, kShiftMove};
constexpr const char* kTopicStatus = "↑↓:Move  F1:Help Index  Alt:Abort  Esc:Main"_cp;

// The index window's help line depends on the index, so the box leaves it out.
constexpr BoxShape kIndexBox{.col = kIndexCol, .row = kIndexTop, .rows = kIndexBoxRows, .rowCount = kIndexRows + 2,
                             .drawStatus = false, .attr = &ColorRoles::HelpColor};
constexpr BoxShape kTopicBox{.col = kTopicCol, .row = kTopicTop, .rows = kTopicBoxRows, .rowCount = kTopicRows + 2,
                             .status = {kTopicStatus, ""}, .attr = &ColorRoles::HelpColor};
// The full-screen viewer's frame over rows 1 to 23, no shadow.
constexpr BoxShape kFullScreenBox{.col = 0, .row = 1, .width = kScreenCols, .height = kHelpPageLines + 2,
                                  .shadow = false, .drawStatus = false, .attr = &ColorRoles::HelpColor};
constexpr const char* kFullOnePage = "↑↓:Move  F5:Print  Alt:Abort  Esc:Main"_cp;
constexpr const char* kFullLastPage = "↑↓:Move  PgUp:Page Up  F5:Print  Alt:Abort  Esc:Main"_cp;
constexpr const char* kFullMiddle = "↑↓:Move  PgUp:Page Up  PgDn:Page Down  F5:Print  Alt:Abort  Esc:Main"_cp;
constexpr const char* kFullFirstPage = "↑↓:Move  PgDn:Page Down  F5:Print  Alt:Abort  Esc:Main"_cp;

constexpr const char* kNotFound = "Help file not found. Press any key.";

bool Leaves(KeyCode k) { return k == KEY_ESC || k == KEY_ALT; }

// The first entry shown when the list must show entry n of count.
int TopFor(int n, int count) {
  const int top = n <= kIndexRows - 1 ? 0 : count - kIndexRows;
  return top < 0 ? 0 : top;
}

// The first line of the last page of a full-screen topic.
int LastPageStart(int displayLines) { return displayLines / kHelpPageLines * kHelpPageLines; }

void PutMarks(Screen& s, int page, int col, int topRow, int bottomRow, bool above, bool below) {
  const char up[2] = {above ? kMoreAbove : ' ', 0};
  const char down[2] = {below ? kMoreBelow : ' ', 0};
  s.PutText(page, col, topRow, up);
  s.PutText(page, col, bottomRow, down);
}

}  // namespace

int HelpViewer::LoadHelp() {
  if (!text_.Obtained()) return 1;
  const ProgramState& state = ui_.state;
  const bool isDefault = std::strcmp(state.HelpPath, kDefaultHelpPath) == 0;
  const std::vector<std::string> paths = HelpFileCandidates(state.HelpPath, state.HelpFileName, isDefault, dataDir_);
  filePath_ = paths.front();
  for (const std::string& path : paths) {
    if (ui_.platform.disk->PathExists(path)) {
      filePath_ = path;
      break;
    }
  }

  DiskErrors& disk = ui_.disk;
  disk.DiskErrorFlag = kDiskOk;
  std::vector<uint8_t> bytes;
  const DiskResult r = ui_.platform.disk->ReadFile(filePath_, bytes, kHelpFileReadLimit);
  if (!r.ok) {
    disk.Record(r);
    const bool standard = disk.DiskErrorFlag == kDiskWriteProtect || disk.DiskErrorFlag == kDiskNotReady;
    if (standard) disk.ShowStandardMessage();
    disk.DiskErrorFlag = kDiskOk;
    // Anything else in the help file's place (a directory, a device) did not open as a
    // file: said so, rather than help silently not coming up.
    if (!standard) ui_.messages.MessageBox(kNotFound, "", "", "", MessageKind::Error);
    return 1;
  }
  if (text_.Load(bytes.data(), bytes.size()) == 0) {
    ui_.messages.MessageBox(kNotFound, "", "", "", MessageKind::Error);
    return 1;
  }
  HelpNotLoaded = 0;
  return 0;
}

bool HelpViewer::LoadUnderNotice() {
  if (!HelpNotLoaded) return true;
  PageGuard under(ui_.screen, page::kHelpLoading);
  ui_.messages.MessageBox("Please wait for loading", "the Help file from disk.", "", "", MessageKind::Wait);
  // A slow disk keeps the program from drawing: the notice goes out while it reads, once
  // the read has lasted long enough to need it.
  FlushBeforeBlocking(ui_.platform.display);
  LoadHelp();
  return !HelpNotLoaded;
}

void HelpViewer::PointIndexAtTopic(int t, int& n, int& top) {
  const HelpIndex* index = FindHelpIndex(ui_.keys.ScreenContext);
  n = index ? HelpEntryForTopic(*index, t) : -1;
  if (n < 0) n = 0;
  top = TopFor(n, index ? index->count : 0);
  // The Optional Feature list keeps its second page of eight together.
  if (index && index->code == context::kOptionalFeature && n >= 8 && n <= 15) top = 8;
}

void HelpViewer::ShowHelp() {
  Keys& keys = ui_.keys;
  const uint16_t keptContext = keys.ScreenContext;
  const uint16_t keptTopic = keys.HelpTopic;
  if (!LoadUnderNotice()) return;

  int n = 0;
  int top = 0;
  if (keys.ScreenContext == context::kHelpMenu &&
      (keys.HelpTopic == topic::kGeneralHelp || keys.HelpTopic == topic::kKeyboardHelp)) {
    const int t = keys.HelpTopic - topic::kFullScreenTopicBase;
    ViewTopicFullScreen(t);
    if (Leaves(keys.PendingKey)) {
      keys.ScreenContext = keptContext;
      keys.HelpTopic = keptTopic;
      return;
    }
    keys.HelpTopic = topic::kIndex;
    n = t;
  }
  // A place without an index of its own is covered by the General Index.
  if (!FindHelpIndex(keys.ScreenContext)) keys.ScreenContext = context::kGeneralIndex;

  {
    PageGuard under(ui_.screen, page::kHelpUnder);
    Next next = keys.HelpTopic == topic::kIndex ? Next::Index : Next::Topic;
    while (next != Next::Leave) {
      if (next == Next::Index) {
        next = IndexWindow(n, top);
      } else {
        next = TopicWindow();
        if (next == Next::Index) {
          PointIndexAtTopic(keys.HelpTopic, n, top);
          keys.HelpTopic = topic::kIndex;
        }
      }
    }
  }
  keys.ScreenContext = keptContext;
  keys.HelpTopic = keptTopic;
}

void HelpViewer::DrawIndexWindow(const HelpIndex& index, int n, int top) {
  Screen& s = ui_.screen;
  const uint8_t help = s.roles.HelpColor;
  const int page = page::kHelpIndexDraw;
  s.OpenPage(page);
  s.CopyPage(page, page::kHelpUnder);
  DrawBox(s, page, kIndexBox);
  s.PutText(page, kIndexEntryCol, kIndexTop, index.title);
  for (int i = 0; i < kIndexRows && top + i < index.count; ++i) {
    const int row = kIndexTop + 1 + i;
    s.PutFieldText(page, kIndexEntryCol, row, kHelpEntryWidth, index.entries[top + i].name);
    s.SetAttrs(page, kIndexEntryCol, row, top + i == n ? s.roles.HighlightColor : help, kHelpEntryWidth);
  }
  PutMarks(s, page, kIndexMarkCol, kIndexTop + 1, kIndexTop + kIndexRows, top > 0, top + kIndexRows < index.count);
  const StatusText& status = index.code == context::kGeneralIndex ? kListChoiceStatus : kIndexStatus;
  s.StatusLine(page, status.text, status.shift);
  s.ShowPage(page);
}

HelpViewer::Next HelpViewer::IndexWindow(int& n, int& top) {
  Keys& keys = ui_.keys;
  for (;;) {
    const HelpIndex* index = FindHelpIndex(keys.ScreenContext);
    if (!index) index = FindHelpIndex(keys.ScreenContext = context::kGeneralIndex);
    const int count = index->count;
    n = n < 0 ? 0 : (n >= count ? count - 1 : n);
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
      case KEY_HANDLED:  // F1: one level up
        if (index->code != context::kGeneralIndex) {
          keys.ScreenContext = static_cast<uint16_t>(index->code / 10);
          n = index->code % 10;
          const HelpIndex* parent = FindHelpIndex(keys.ScreenContext);
          top = TopFor(n, parent ? parent->count : 0);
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
  Screen& s = ui_.screen;
  const int page = page::kHelpTopicDraw;
  const int lines = text_.TextLineCount(t);
  s.OpenPage(page);
  s.CopyPage(page, page::kHelpUnder);
  DrawBox(s, page, kTopicBox);
  char title[kHelpTitleLength + 8];
  std::snprintf(title, sizeof title, "< %s >", text_.Topic(t).title);
  s.PutText(page, kTopicTextCol, kTopicTop, title);
  const char* line = text_.TextLine(t, top);
  for (int i = 0; i < kTopicRows && top + i < lines; ++i) {
    s.PutFieldText(page, kTopicTextCol, kTopicTop + 1 + i, kTopicTextWidth, line);
    line = text_.NextLine(line);
  }
  PutMarks(s, page, kTopicMarkCol, kTopicTop + 1, kTopicTop + kTopicRows, top > 0, top + kTopicRows < lines);
  s.ShowPage(page);
}

HelpViewer::Next HelpViewer::TopicWindow() {
  Keys& keys = ui_.keys;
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
      case KEY_HANDLED:  // F1: the index this topic belongs to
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
  Screen& s = ui_.screen;
  const int page = page::kHelpFullScreenDraw;
  s.OpenPage(page);
  s.CopyPage(page, page::kHelpFullScreenUnder);
  DrawBox(s, page, kFullScreenBox);
  char title[kHelpTitleLength + 8];
  std::snprintf(title, sizeof title, "< %s >", text_.Topic(t).title);
  s.PutText(page, kFullTitleCol, 1, title);
  for (int i = 0; i < kHelpPageLines; ++i) {
    const int d = top + i;
    const char* line = nullptr;
    char separator[kFullTextWidth + 1];
    if (text_.DisplayLine(t, d, &line)) {
      char mark[16];
      const int length = std::snprintf(mark, sizeof mark, "< %d >", d / kHelpPageLines + 1);
      std::memset(separator, '-', kFullTextWidth);
      separator[kFullTextWidth] = 0;
      std::memcpy(separator + kSeparatorMarkCol, mark, static_cast<size_t>(length));
      line = separator;
    }
    s.PutFieldText(page, kFullTextCol, kFullTextRow + i, kFullTextWidth, line ? line : "");
  }
  const int count = text_.Topic(t).lineCount;
  const char* status = count < kHelpPageLines             ? kFullOnePage
                       : top >= LastPageStart(count)      ? kFullLastPage
                       : top > 0                          ? kFullMiddle
                                                          : kFullFirstPage;
  s.StatusLine(page, status, "");
  s.ShowPage(page);
}

void HelpViewer::ViewTopicFullScreen(int t) {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  PageGuard under(s, page::kHelpFullScreenUnder);
  if (!LoadUnderNotice()) {
    under.Leave();
    keys.PendingKey = KEY_HANDLED;
    return;
  }
  const int last = LastPageStart(text_.Topic(t).lineCount);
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
        PrintTopic(t);
        if (keys.PendingKey == KEY_ESC) {
          under.Leave();
          return;
        }
        break;
      case KEY_ESC:  // back to the main screen, which redraws anyway
        under.Leave();
        return;
      case KEY_HANDLED:
      case KEY_ALT:
        return;
      default:
        break;
    }
  }
}

void HelpViewer::PrintTopic(int t) {
  printing_.PrintJob(page::kHelpPrint, PrintJobKind::HelpFile, [&](Printout& out) { rm::PrintTopic(out, text_, t); });
}

}  // namespace rm
