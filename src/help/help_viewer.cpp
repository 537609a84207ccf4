/*
 * Shows help in three windows: an index list, a short topic and a full-screen topic that can be
 * printed. ShowHelp loads the text if needed, then alternates between index and topic window until
 * one of them says to leave. The windows pass their state through ui_.keys: ScreenContext names
 * the current index, HelpTopic the topic, and PendingKey, read after a window has closed, tells
 * whether F1 or a leaving key ended it. ScreenContext and HelpTopic are borrowed for this walk and
 * put back before ShowHelp returns.
 */
#include "help/help_viewer.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "help/help_location.h"
#include "help/topic_print.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "screen/list.h"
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
// Text fills columns 20 to 57, leaving a blank before the inner line at 59. BuildHelpFile refuses
// wider lines through its own constant, kTopicWindowTextWidth, so the two must change together.
constexpr int kTopicTextWidth = 38;
constexpr int kTopicMarkCol = 60;
// Full-screen viewer: a frame over rows 1 to 23, text area of 21 lines of 76 columns.
constexpr int kFullTextCol = 2;
constexpr int kFullTextRow = 2;
constexpr int kFullTextWidth = 76;
constexpr int kFullTitleCol = 4;
// Counted from the start of the text line, not of the screen: 34 is screen column 36.
constexpr int kSeparatorMarkCol = 34;

// Code page 437 draws these two control codes as an up and a down triangle.
constexpr char kMoreAbove = 0x1E;
constexpr char kMoreBelow = 0x1F;

constexpr const char* kIndexRow = "║                              │ ║"_cp;
const char* const kIndexBoxRows[] = {
    "╔══════════════════════════════╤═╗"_cp,
    kIndexRow,
    kIndexRow,
    kIndexRow,
    kIndexRow,
    kIndexRow,
    kIndexRow,
    kIndexRow,
    kIndexRow,
    "╚══════════════════════════════╧═╝"_cp,
};
constexpr const char* kTopicRow = "║                                        │ ║"_cp;
const char* const kTopicBoxRows[] = {
    "╔════════════════════════════════════════╤═╗"_cp, kTopicRow, kTopicRow, kTopicRow, kTopicRow, kTopicRow, kTopicRow,
    "╚════════════════════════════════════════╧═╝"_cp,
};

// Lower indexes can climb; the General Index has the plain list status of the choice
// windows.
constexpr StatusText kIndexStatus{"↑↓,Space,F2:Move  Enter:Select  F1:Help Index  Alt:Abort  Esc:Main"_cp, kShiftMove};
constexpr const char* kTopicStatus = "↑↓:Move  F1:Help Index  Alt:Abort  Esc:Main"_cp;

// The index window's help line depends on the index, so the box leaves it out.
constexpr BoxShape kIndexBox{.col = kIndexCol,
                             .row = kIndexTop,
                             .rows = kIndexBoxRows,
                             .rowCount = kIndexRows + 2,
                             .drawStatus = false,
                             .attr = &ColorRoles::HelpColor};
constexpr BoxShape kTopicBox{.col = kTopicCol,
                             .row = kTopicTop,
                             .rows = kTopicBoxRows,
                             .rowCount = kTopicRows + 2,
                             .status = {kTopicStatus, ""},
                             .attr = &ColorRoles::HelpColor};
// The full-screen viewer's frame over rows 1 to 23, no shadow.
constexpr BoxShape kFullScreenBox{.col = 0,
                                  .row = 1,
                                  .width = kScreenCols,
                                  .height = kHelpPageLines + 2,
                                  .shadow = false,
                                  .drawStatus = false,
                                  .attr = &ColorRoles::HelpColor};
// Each of these four texts names just the paging keys that have an effect at that position; the
// viewer's status callback chooses among them.
constexpr const char* kFullOnePage = "↑↓:Move  F5:Print  Alt:Abort  Esc:Main"_cp;
constexpr const char* kFullLastPage = "↑↓:Move  PgUp:Page Up  F5:Print  Alt:Abort  Esc:Main"_cp;
constexpr const char* kFullMiddle = "↑↓:Move  PgUp:Page Up  PgDn:Page Down  F5:Print  Alt:Abort  Esc:Main"_cp;
constexpr const char* kFullFirstPage = "↑↓:Move  PgDn:Page Down  F5:Print  Alt:Abort  Esc:Main"_cp;

constexpr const char* kNotFound = "Help file not found. Press any key.";

// F1 is absent here: it arrives as KEY_HANDLED and leads to an index instead of out of help.
bool Leaves(KeyCode k) { return k == KEY_ESC || k == KEY_ALT; }

// The first entry shown when the list must show entry n of count.
int TopFor(int n, int count) {
  // The first eight entries show from the top, a later one shows the end of the list: entry 9 of
  // 11 gives 11 - 8 = 3. That brings n into view in lists of up to 16 entries; with 18 the top is
  // 10, which would hide entries 8 and 9, so PointIndexAtTopic sets its own top there.
  const int top = n <= kIndexRows - 1 ? 0 : count - kIndexRows;
  return top < 0 ? 0 : top;
}

// The first line of the last page of a full-screen topic.
int LastPageStart(int displayLines) { return displayLines / kHelpPageLines * kHelpPageLines; }

}  // namespace

// Returns 0 once the text is in memory and 1 on failure, when HelpNotLoaded is left as it was and
// the next request for help tries the disk again.
int HelpViewer::LoadHelp() {
  if (!text_.Obtained()) return 1;
  const ProgramState& state = ui_.state;
  const bool isDefault = std::strcmp(state.HelpPath, kDefaultHelpPath) == 0;
  const std::vector<std::string> paths = HelpFileCandidates(state.HelpPath, state.HelpFileName, isDefault, dataDir_);
  // If no candidate exists, the read is still tried on the configured path, so the disk's own
  // error decides which message appears.
  filePath_ = paths.front();
  for (const std::string& path : paths) {
    if (ui_.platform.disk->PathExists(path)) {
      filePath_ = path;
      break;
    }
  }

  DiskErrors& disk = ui_.disk;
  // Cleared first, so that the test below sees this read's error and not an older one.
  disk.DiskErrorFlag = kDiskOk;
  std::vector<uint8_t> bytes;
  const DiskResult r = ui_.platform.disk->ReadFile(filePath_, bytes, kHelpFileReadLimit);
  if (!r.ok) {
    disk.Record(r);
    const bool standard = disk.DiskErrorFlag == kDiskWriteProtect || disk.DiskErrorFlag == kDiskNotReady;
    if (standard) disk.ShowStandardMessage();
    // The error has been dealt with here and must not linger for later users of the flag.
    disk.DiskErrorFlag = kDiskOk;
    // Anything else in the help file's place (a directory, a device) did not open as a
    // file: said so, rather than help silently not coming up.
    if (!standard) ui_.messages.MessageBox(kNotFound, "", "", "", MessageKind::Error);
    return 1;
  }
  // A file that opens but yields no text is reported like a missing one.
  if (text_.Load(bytes.data(), bytes.size()) == 0) {
    ui_.messages.MessageBox(kNotFound, "", "", "", MessageKind::Error);
    return 1;
  }
  HelpNotLoaded = 0;
  return 0;
}

// Goes to the disk just while HelpNotLoaded is set; once the text is loaded, calls return at once.
// LoadHelp clears the flag on success alone, so the flag also serves as the result.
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

// Places the cursor for reopening the index on the entry of the topic just viewed. A topic that
// the current index does not list puts it on the first entry.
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
  // Nothing has been changed yet, so this exit has nothing to restore.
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
    // The viewer was left with F1, so the index opens with the cursor on the topic just read:
    // entry t of the Help Index opens topic t.
    n = t;
  }
  // A place without an index of its own is covered by the General Index.
  if (!FindHelpIndex(keys.ScreenContext)) keys.ScreenContext = context::kGeneralIndex;

  {
    PageGuard under(ui_.screen, page::kHelpUnder);
    Next next = keys.HelpTopic == topic::kIndex ? Next::Index : Next::Topic;
    // IndexWindow answers Topic or Leave, TopicWindow answers Index or Leave, so the two take
    // turns until one says Leave.
    while (next != Next::Leave) {
      if (next == Next::Index) {
        next = IndexWindow(n, top);
      } else {
        next = TopicWindow();
        if (next == Next::Index) {
          // Must come before the next line, which overwrites the topic number searched for here.
          PointIndexAtTopic(keys.HelpTopic, n, top);
          keys.HelpTopic = topic::kIndex;
        }
      }
    }
  }
  keys.ScreenContext = keptContext;
  keys.HelpTopic = keptTopic;
}

// Walks all index levels inside one list: opening a lower index or climbing changes ScreenContext
// and redraws, and the window closes just for a topic or to leave help.
HelpViewer::Next HelpViewer::IndexWindow(int& n, int& top) {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  // Set by build and used by the other callbacks, so build has to run before them and again after
  // each change of ScreenContext.
  const HelpIndex* index = nullptr;
  // Stays Leave unless Enter picks a topic, so closing in another way ends help.
  Next next = Next::Leave;
  const ListSpec desc{
      .page = page::kHelpIndexDraw,
      .underPage = page::kHelpUnder,
      .col = kIndexEntryCol,
      .row = kIndexTop + 1,
      .width = kHelpEntryWidth,
      .rows = kIndexRows,
      .keys = {.down = {KEY_DOWN, KEY_F2, KEY_NONE}, .up = {KEY_UP, KEY_SHIFT_F2, KEY_NONE}},
      .rowAttr = &ColorRoles::HelpColor,
      .markCol = kIndexMarkCol,
      .markAbove = kMoreAbove,
      .markBelow = kMoreBelow,
      .build =
          [&] {
            index = FindHelpIndex(keys.ScreenContext);
            // Stores the General Index code in ScreenContext as well, so that the context and the
            // list on screen agree.
            if (!index) index = FindHelpIndex(keys.ScreenContext = context::kGeneralIndex);
            return index->count;
          },
      .drawFrame =
          [&](int page, const ListCursor&) {
            DrawBox(s, page, kIndexBox);
            s.PutText(page, kIndexEntryCol, kIndexTop, index->title);
          },
      .drawRow =
          [&](int page, int item, int row) {
            if (item < index->count)
              s.PutFieldText(page, kIndexEntryCol, row, kHelpEntryWidth, index->entries[item].name);
          },
      .status =
          [&](const ListCursor&) { return index->code == context::kGeneralIndex ? kListChoiceStatus : kIndexStatus; },
      .onKey =
          [&](ListCursor& c) {
            switch (keys.PendingKey) {
              case KEY_ENTER: {
                const HelpIndexEntry& e = index->entries[c.item];
                if (e.kind == HelpEntryKind::Topic) {
                  // ScreenContext stays at this index, which is how F1 in the topic window finds
                  // its way back.
                  keys.HelpTopic = e.target;
                  next = Next::Topic;
                  return ListKey::Close;
                }
                if (e.kind == HelpEntryKind::Index) {
                  keys.ScreenContext = e.target;
                  // The old cursor may lie past the end of the new list, so start at its first
                  // entry.
                  c = {};
                  return ListKey::Redraw;
                }
                // The viewer leaves its closing key in PendingKey: Esc or Alt closes this window
                // too, while F1 comes back to the list.
                ViewTopicFullScreen(e.target);
                return Leaves(keys.PendingKey) ? ListKey::Close : ListKey::Redraw;
              }
              case KEY_HANDLED:  // F1: one level up
                // The General Index is the root; dividing its code 1 by ten would give 0, which
                // has no index.
                if (index->code != context::kGeneralIndex) {
                  // From Trunking, 1231 / 10 = 123 opens System Information and 1231 % 10 = 1 puts
                  // the cursor on its Trunking entry.
                  keys.ScreenContext = static_cast<uint16_t>(index->code / 10);
                  c.item = index->code % 10;
                  const HelpIndex* parent = FindHelpIndex(keys.ScreenContext);
                  c.top = TopFor(c.item, parent ? parent->count : 0);
                }
                return ListKey::Redraw;
              default:
                return ListKey::Pass;
            }
          }};
  List(s, keys, desc, n, top).Run();
  return next;
}

HelpViewer::Next HelpViewer::TopicWindow() {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  const int t = keys.HelpTopic;
  const int lines = text_.TextLineCount(t);
  const ListSpec desc{.page = page::kHelpTopicDraw,
                      .underPage = page::kHelpUnder,
                      .col = kTopicTextCol,
                      .row = kTopicTop + 1,
                      .width = kTopicTextWidth,
                      .rows = kTopicRows,
                      .move = ListMove::Scroll,
                      .markCol = kTopicMarkCol,
                      .markAbove = kMoreAbove,
                      .markBelow = kMoreBelow,
                      .count = lines,
                      .drawFrame =
                          [&](int page, const ListCursor&) {
                            DrawBox(s, page, kTopicBox);
                            // Room for the longest title: 2 + 40 + 2 characters and the terminator
                            // take 45 of 48 bytes.
                            char title[kHelpTitleLength + 8];
                            std::snprintf(title, sizeof title, "< %s >", text_.Topic(t).title);
                            s.PutText(page, kTopicTextCol, kTopicTop, title);
                          },
                      .drawRow =
                          [&](int page, int line, int row) {
                            if (line < lines)
                              s.PutFieldText(page, kTopicTextCol, row, kTopicTextWidth, text_.TextLine(t, line));
                          },
                      .status =
                          [](const ListCursor&) {
                            return StatusText{kTopicStatus, ""};
                          },
                      .onKey =
                          [&](ListCursor&) {
                            // F1: the index this topic belongs to.
                            return keys.PendingKey == KEY_HANDLED ? ListKey::Close : ListKey::Pass;
                          }};
  List(s, keys, desc).Run();
  // Relies on PendingKey still holding the key that closed the list.
  return keys.PendingKey == KEY_HANDLED ? Next::Index : Next::Leave;
}

void HelpViewer::ViewTopicFullScreen(int t) {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  PageGuard under(s, page::kHelpFullScreenUnder);
  if (!LoadUnderNotice()) {
    under.Leave();
    // A failed load is passed on as if F1 had been pressed, so callers go to the index instead of
    // leaving help.
    keys.PendingKey = KEY_HANDLED;
    return;
  }
  // Includes the separators, so positions in this viewer are display lines, which DisplayLine maps
  // to text.
  const int count = text_.Topic(t).lineCount;
  // The top may move on until the last page starts there: for 50 display lines that is 50 / 21 *
  // 21 = 42, where keeping the screen full would stop at 29.
  const int last = LastPageStart(count);
  const ListSpec desc{.page = page::kHelpFullScreenDraw,
                      .underPage = page::kHelpFullScreenUnder,
                      .col = kFullTextCol,
                      .row = kFullTextRow,
                      .width = kFullTextWidth,
                      .rows = kHelpPageLines,
                      .move = ListMove::Scroll,
                      .count = count,
                      .lastTop = [last] { return last; },
                      .drawFrame =
                          [&](int page, const ListCursor&) {
                            DrawBox(s, page, kFullScreenBox);
                            char title[kHelpTitleLength + 8];
                            std::snprintf(title, sizeof title, "< %s >", text_.Topic(t).title);
                            s.PutText(page, kFullTitleCol, 1, title);
                          },
                      .drawRow =
                          [&](int page, int d, int row) {
                            const char* line = nullptr;
                            // Declared outside the branch because line may point into it until
                            // PutFieldText has run.
                            char separator[kFullTextWidth + 1];
                            if (text_.DisplayLine(t, d, &line)) {
                              char mark[16];
                              const int length = std::snprintf(mark, sizeof mark, "< %d >", d / kHelpPageLines + 1);
                              std::memset(separator, '-', kFullTextWidth);
                              separator[kFullTextWidth] = 0;
                              // Copies the mark without its terminator, so the dashes after it
                              // remain part of the line.
                              std::memcpy(separator + kSeparatorMarkCol, mark, static_cast<size_t>(length));
                              line = separator;
                            }
                            s.PutFieldText(page, kFullTextCol, row, kFullTextWidth, line ? line : "");
                          },
                      .status =
                          [&](const ListCursor& c) {
                            // The one-page test has to come first: there last is 0, so c.top >=
                            // last would hold and PgUp would be offered.
                            const char* status = count < kHelpPageLines ? kFullOnePage
                                                 : c.top >= last        ? kFullLastPage
                                                 : c.top > 0            ? kFullMiddle
                                                                        : kFullFirstPage;
                            return StatusText{status, ""};
                          },
                      .onKey =
                          [&](ListCursor& c) {
                            // The pages are those of the printed topic, so PgUp/PgDn go to a page's start.
                            switch (keys.PendingKey) {
                              case KEY_PGDN:
                                // From top 30 this goes to 30 / 21 * 21 + 21 = 42. Since last is a
                                // multiple of 21 too, the step cannot pass it.
                                if (c.top < last) c.top = c.top / kHelpPageLines * kHelpPageLines + kHelpPageLines;
                                c.item = c.top;
                                return ListKey::Taken;
                              case KEY_PGUP:
                                // From 30 this goes to 21, the start of the page being read; from
                                // 42, already a start, it goes back a whole page, also to 21.
                                if (c.top > 0)
                                  c.top = c.top % kHelpPageLines == 0 ? c.top - kHelpPageLines
                                                                      : c.top / kHelpPageLines * kHelpPageLines;
                                c.item = c.top;
                                return ListKey::Taken;
                              case KEY_F5:
                                PrintTopic(t);
                                // Esc left behind by the print job closes the viewer as well;
                                // after another key the topic is drawn again.
                                if (keys.PendingKey != KEY_ESC) return ListKey::Redraw;
                                under.Leave();
                                return ListKey::Close;
                              case KEY_ESC:  // back to the main screen, which redraws anyway
                                under.Leave();
                                return ListKey::Close;
                              case KEY_HANDLED:
                                // PendingKey is left as it is, so the caller sees F1 and shows the
                                // index.
                                return ListKey::Close;
                              default:
                                return ListKey::Pass;
                            }
                          }};
  List(s, keys, desc).Run();
}

void HelpViewer::PrintTopic(int t) {
  // The rm:: is needed: inside the class, plain PrintTopic finds this member and hides the free
  // function.
  printing_.PrintJob(page::kHelpPrint, PrintJobKind::HelpFile, [&](Printout& out) { rm::PrintTopic(out, text_, t); });
}

}  // namespace rm
