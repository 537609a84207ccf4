/*
 * Shows the two system lists with the assignment column between them and runs a key loop over four
 * values: direction, focus, row and offset. Assignment turns direction, offset and a row into the
 * stored byte, and both drawing and editing go through it. The loop redraws the column and the
 * focus on each pass, so most keys only change those values. The source list is not part of that
 * pass: code that changes offset must redraw or scroll it itself.
 */
#include "files/merge_screen.h"

#include <cstdio>
#include <cstring>

#include "screen/cp437_literal.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"
#include "ui/screen_services.h"

namespace rm {

namespace {

constexpr int kMergePage = page::kMergeScreen;

constexpr int kRows = 16;
constexpr int kFirstRow = 7;
constexpr int kSourceCol = 50;
constexpr int kLastOffset = kMergeRecordCount - kRows;  // 4

const char* const kFocusHelp[3] = {
    "<-,->:Move  Tab:Change  F7:Copy  Alt:Menu",
    "Arrows:Move  Enter:Input  Tab:Change  F7:Copy  Alt:Menu",
    "Arrows:Move  Tab:Change  F7:Copy  Alt:Menu",
};

}  // namespace

// Returns a reference, so EditAssignment stores through it. The data side has one entry per row
// and ignores offset; the source side adds it, so row 15 at offset 4 is entry 19, the last of the
// 20.
uint8_t& MergeScreen::Assignment(int r) {
  RadioModel& m = ui_.model;
  if (direction == MergeDirection::SourceToData) return m.dataAssignments[static_cast<size_t>(r)];
  return m.sourceAssignments[static_cast<size_t>(offset + r)];
}

void MergeScreen::Draw() {
  Screen& s = ui_.screen;
  RadioModel& m = ui_.model;
  const uint8_t attr = s.roles.BackColor;
  s.OpenPage(kMergePage);
  s.FillPageChars(kMergePage, ' ');
  s.FillPageAttrs(kMergePage, attr);
  ui_.nav.DrawMenuBarLine(kMergePage);
  s.DrawRunAttr(kMergePage, 0, 1, attr, 80, "╔═╗"_cp);
  s.DrawRunAttr(kMergePage, 0, 2, attr, 80, "║ ║"_cp);
  s.DrawRunAttr(kMergePage, 0, 3, attr, 80, "║ ║"_cp);
  s.DrawRunAttr(kMergePage, 0, 4, attr, 80, "╟─╢"_cp);
  for (int r = 5; r <= 22; ++r) s.DrawRunAttr(kMergePage, 0, r, attr, 80, "║ ║"_cp);
  s.DrawRunAttr(kMergePage, 0, 23, attr, 80, "╚═╝"_cp);
  char text[80];
  std::snprintf(text, sizeof text, "Model Name : %s", m.VariantData().modelName);
  s.PutText(kMergePage, 3, 2, text);
  std::snprintf(text, sizeof text, "Data File   : %-12s", m.DataFileName().c_str());
  s.PutText(kMergePage, 50, 2, text);
  std::snprintf(text, sizeof text, "Source File : %-12s", m.SourceFileName().c_str());
  s.PutText(kMergePage, 50, 3, text);
  s.PutText(kMergePage, 29, 4, "< Merge Information >");
  s.PutText(kMergePage, 3, 5, "     [ Data File ]                                  [ Source File ]");
  s.PutText(kMergePage, 3, 6, "Sys  Format       Sys Name                     Sys  Format       Sys Name");
  for (int i = 0; i < kRows; ++i) s.PutText(kMergePage, 3, kFirstRow + i, DataRowText(m, i).c_str());
  DrawSourceRows(kMergePage);
  DrawMiddle(kMergePage);
  DrawFocus(kMergePage);
  s.ShowPage(kMergePage);
  s.UpdateClock(0);
}

void MergeScreen::DrawSourceRows(int page) {
  for (int j = 0; j < kRows; ++j)
    ui_.screen.PutText(page, kSourceCol, kFirstRow + j, SourceRowText(ui_.model, offset + j).c_str());
}

// Each row's column text is put down before its number and wipes the old one, which matters after
// Tab because the number moves. The column starts at 31, so the blanks after "Sys." fall at 45 in
// one text and at 41 in the other; EditAssignment uses the same two positions.
void MergeScreen::DrawMiddle(int page) {
  const bool toData = direction == MergeDirection::SourceToData;
  const char* column = toData ? "│<-Source Sys.  │"_cp : "│Data Sys.  ->  │"_cp;
  for (int j = 0; j < kRows; ++j) {
    ui_.screen.PutText(page, 31, kFirstRow + j, column);
    ui_.screen.PutText(page, toData ? 45 : 41, kFirstRow + j, AssignmentText(Assignment(j)).c_str());
  }
}

void MergeScreen::DrawFocus(int page) {
  Screen& s = ui_.screen;
  s.SetAttrs(page, 10, 5, focus == 0 ? s.roles.HighlightColor : s.roles.BackColor, 9);
  s.SetAttrs(page, 57, 5, focus == 2 ? s.roles.HighlightColor : s.roles.BackColor, 11);
  s.StatusLine(page, kFocusHelp[focus], "");
}

// Supplies a single new line, so by must be 1 or -1, and the caller keeps offset within 0 to
// kLastOffset. offset changes first: going from 0 to 1, the line that comes in at the bottom is
// source system 1 + 15 = 16, counted from 0.
void MergeScreen::Scroll(int by) {
  Screen& s = ui_.screen;
  const int last = kFirstRow + kRows - 1;
  offset += by;
  s.OpenPage(kMergePage);
  if (by > 0)
    s.ScrollUp(kMergePage, kSourceCol, kFirstRow, 76, last, SourceRowText(ui_.model, offset + kRows - 1).c_str());
  else
    s.ScrollDown(kMergePage, kSourceCol, kFirstRow, 76, last, SourceRowText(ui_.model, offset).c_str());
  s.ShowPage(kMergePage);
}

void MergeScreen::EditAssignment() {
  Keys& keys = ui_.keys;
  char text[3];
  std::snprintf(text, sizeof text, "%s", AssignmentText(Assignment(row)).c_str());
  const int col = direction == MergeDirection::SourceToData ? 45 : 41;
  keys.EditField(col, kFirstRow + row, ui_.screen.roles.BackColor, 2, FieldType::IdDigits, text);
  // Any other key drops what was typed and is left in PendingKey for Run to act on.
  if (keys.PendingKey != KEY_ENTER) return;
  AssignmentEntry entry = ParseAssignment(text, direction);
  if (entry.clamped) ui_.screen.Beep(2);
  Assignment(row) = entry.value;
}

void MergeScreen::Copy() {
  const bool toData = direction == MergeDirection::SourceToData;
  if (!ui_.messages.ChoiceBox(page::kMergeConfirm, ui_.screen.roles.WindowColor,
                              toData ? "Copy merge system." : "Copy data system.", "", "", "", ChoiceKind::OkCancel,
                              false, true))
    return;
  CopySystems(ui_.model, direction);
  ui_.screen.Beep(1);
}

void MergeScreen::Run() {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  keys.ScreenContext = context::kMergeScreen;
  keys.HelpTopic = topic::kSystemMerge;
  Draw();
  // Keys read by hand: three places under one cursor, the middle one a field typed in
  // place row by row, and Up/Down that move that row in one list and scroll the other;
  // neither the form's nor the list's movement.
  for (;;) {
    s.OpenPage(kMergePage);
    DrawMiddle(kMergePage);
    DrawFocus(kMergePage);
    s.ShowPage(kMergePage);
    if (ui_.state.ExitRequested) return;
    if (focus == 1)
      EditAssignment();
    else
      keys.ReadKey();
    KeyCode key = keys.PendingKey;
    // Enter in the column has already stored the number, so it moves on to the next row.
    if (key == KEY_ENTER) key = KEY_DOWN;
    const bool sourceRows = direction == MergeDirection::DataToSource;
    switch (key) {
      case KEY_LEFT:
        focus = (focus + 2) % 3;
        break;
      case KEY_RIGHT:
        focus = (focus + 1) % 3;
        break;
      case KEY_UP:
        if (focus == 1 && !(sourceRows && row == 0 && offset > 0)) {
          if (row > 0) --row;
        } else if (focus != 0 && offset > 0) {
          Scroll(-1);
        }
        break;
      case KEY_DOWN:
        // In the column, Down moves the row, except when the rows are source systems and the last
        // row is reached with more below: then the list scrolls and row stays at 15. With the
        // source list in focus it always scrolls, and with the data list it does nothing. Up
        // mirrors this.
        if (focus == 1 && !(sourceRows && row == kRows - 1 && offset < kLastOffset)) {
          if (row < kRows - 1) ++row;
        } else if (focus != 0 && offset < kLastOffset) {
          Scroll(1);
        }
        break;
      case KEY_HOME:
      case KEY_END: {
        const bool home = key == KEY_HOME;
        if (focus == 1) row = home ? 0 : kRows - 1;
        if (focus == 2 || (focus == 1 && sourceRows)) {
          offset = home ? 0 : kLastOffset;
          s.OpenPage(kMergePage);
          DrawSourceRows(kMergePage);
          s.ShowPage(kMergePage);
        }
        break;
      }
      case KEY_TAB:
        direction = sourceRows ? MergeDirection::SourceToData : MergeDirection::DataToSource;
        break;
      case KEY_F7:
        Copy();
        Draw();
        break;
      case KEY_ALT:
        // Returning skips the redraw at the top of the loop, so it is done here to put the stored
        // number back over an edit that Alt broke off.
        s.OpenPage(kMergePage);
        DrawMiddle(kMergePage);
        DrawFocus(kMergePage);
        s.ShowPage(kMergePage);
        return;
      case KEY_HANDLED:
        // A save under F4 ends with this key and may have changed a file name shown at the top, so
        // the whole screen is drawn again.
        Draw();
        break;
      default:
        break;
    }
  }
}

}  // namespace rm
