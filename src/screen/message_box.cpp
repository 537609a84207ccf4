/*
 * Draws centred message boxes whose height follows the number of lines given, and gets the answer.
 * MessageBox paints one page and then waits for a key, except for a Wait box, which returns while
 * the caller works on. ChoiceBox hands its drawing to RunChoice as a callback and turns the way
 * that ended into 1 or 0. Both take the first empty line as the end of the text, so lines after it
 * do not count towards the height. The first line goes to strlen unchecked and must not be null.
 */
#include "screen/message_box.h"

#include <cstring>

#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace rm {

namespace {

constexpr const char* kErrorTitle = "Error !!";
constexpr const char* kPressAnyKey = "Press any key.";
constexpr const char* kPathBrackets = "[                              ]";

// One row of buttons, with the screen column and width of each word that is highlighted. The
// columns must agree with where CenterText puts the text: the Ok row is 20 long, so in 40 cells
// from column 21 it starts at 31, its O is at 33 and its C at 43. A changed text needs new
// columns.
struct ButtonSpec {
  const char* text;
  char positiveLetter;
  int positiveCol;
  int positiveWidth;
  char negativeLetter;
  int negativeCol;
  int negativeWidth;
};

// Indexed by ChoiceKind, so the order must stay that of the enum.
constexpr ButtonSpec kButtons[] = {
    {"[ Ok ]    [ Cancel ]", 'O', 33, 2, 'C', 43, 6},
    {"[ Yes ]       [ No ]", 'Y', 33, 3, 'N', 47, 2},
    {"[ Retry ]     [ Cancel ]", 'R', 31, 5, 'C', 45, 6},
};

bool Empty(const char* s) { return s == nullptr || s[0] == 0; }

// Blanks over the menu bar's "F10=Fix Call" hint while a box is up.
void HideFixCallHint(Screen& screen, int page) {
  screen.PutTextAttr(page, 56, 0, screen.roles.BorderInfoColor, "            ");
}

}  // namespace

constexpr int kWaitBoxDelayMs = 50;

void CenterText(const char* text, char* buffer, int width) {
  std::memset(buffer, 0, static_cast<size_t>(width) + 1);
  int length = static_cast<int>(std::strlen(text));
  // A text of exactly width still fits, with no blanks and its end mark in the last byte. For a
  // longer one the buffer is already zeroed, so the caller prints nothing.
  if (length > width) return;
  // An odd cell is left over on the right: 13 characters in 38 cells get 12 blanks before them.
  int pad = (width - length) / 2;
  std::memset(buffer, ' ', static_cast<size_t>(pad));
  std::memcpy(buffer + pad, text, static_cast<size_t>(length) + 1);
}

void Messages::MessageBox(const char* line1, const char* line2, const char* line3, const char* line4,
                          MessageKind kind) {
  if (!line2) line2 = "";
  if (!line3) line3 = "";
  if (!line4) line4 = "";
  const int page = kMessagePage;
  uint8_t attr = screen_.roles.WindowColor;
  int n = 1;
  screen_.OpenPage(page);
  const bool isError =
      kind == MessageKind::Error || kind == MessageKind::PathError || kind == MessageKind::ErrorTwoLine;
  if (isError) {
    screen_.Beep(2);
    attr = screen_.roles.ErrorColor;
  }
  if (kind == MessageKind::Wait) {
    n = Empty(line2) ? 1 : 2;
  } else {
    // n counts the content rows from row 10 to row n + 9. One line gives 3: an error has its title
    // on 10 and the line on 12, an Info box the line on 10 and the key prompt on 12.
    n = Empty(line2) ? 3 : Empty(line3) ? 4 : Empty(line4) ? 5 : 6;
  }

  DrawBox(screen_, page, BoxShape{.col = 20, .row = 8, .width = 39, .height = n + 4, .drawStatus = false}, attr);
  HideFixCallHint(screen_, page);

  char buf[39];
  auto line = [&](int row, const char* text, uint8_t a) {
    CenterText(text, buf, 38);
    screen_.PutTextAttr(page, 21, row, a, buf);
  };
  if (isError) {
    line(10, kErrorTitle, attr);
    line(12, line1, attr);
    if (n >= 4) line(13, line2, attr);
    if (n >= 5) {
      if (kind == MessageKind::Error) {
        line(14, line3, attr);
      } else if (kind == MessageKind::PathError) {
        // The brackets go first because their text blanks the space between them; the path is then
        // written into it from column 26.
        line(14, kPathBrackets, attr);
        screen_.PutTextAttr(page, 26, 14, attr, line3);
      }
    }
    if (n == 6) line(15, line4, attr);
  } else if (kind == MessageKind::Info) {
    line(10, line1, attr);
    if (n >= 4) line(11, line2, attr);
    if (n >= 5) line(12, line3, attr);
    if (n == 6) line(13, line4, attr);
    line(n + 9, kPressAnyKey, attr);
  } else {
    // Only Wait gets here. The extra bit is set after DrawBox, so it applies to the text and not
    // to the box.
    attr = static_cast<uint8_t>(attr | 0x80);
    line(10, line1, attr);
    if (n == 2) line(11, line2, attr);
  }
  screen_.StatusLine(page, "", "");
  screen_.ShowPage(page);
  // A wait box flashed for a wait over in a millisecond would only be noise on the
  // terminal: it is drawn once the wait can be seen.
  if (kind == MessageKind::Wait)
    screen_.HoldFrame(kWaitBoxDelayMs);
  else
    keys_.WaitAnyKey();
}

int Messages::ChoiceBox(int page, uint8_t attr, const char* line1, const char* line2, const char* line3,
                        const char* line4, ChoiceKind kind, bool beep, bool initialPositive, const StatusText& status) {
  if (!line2) line2 = "";
  if (!line3) line3 = "";
  if (!line4) line4 = "";
  const ButtonSpec& b = kButtons[static_cast<int>(kind)];
  if (beep) screen_.Beep(2);
  PageGuard under(screen_, page);
  const char* lines[4] = {line1, line2, line3, line4};
  const int n = Empty(line2) ? 1 : Empty(line3) ? 2 : Empty(line4) ? 3 : 4;
  // The buttons stand one blank row below the text: two lines fill rows 10 and 11, and the buttons
  // are on 13.
  const ChoiceOption buttons[] = {{b.positiveLetter, b.positiveCol, n + 11, b.positiveWidth},
                                  {b.negativeLetter, b.negativeCol, n + 11, b.negativeWidth}};
  const ChoiceSpec desc{buttons, 2};
  const BoxShape box{.col = 20, .row = 8, .width = 42, .height = n + 6, .status = status};
  int selection = initialPositive ? 0 : 1;
  const ChoiceEnd end = RunChoice(screen_, keys_, page + 1, desc, selection, [&](int p, int sel) {
    char buf[41];
    // The order matters: the box clears the ground, the hot letters go over the button text, and
    // the highlight comes last.
    DrawBox(screen_, p, box, attr);
    HideFixCallHint(screen_, p);
    for (int i = 0; i < n; ++i) {
      CenterText(lines[i], buf, 40);
      screen_.PutTextAttr(p, 21, 10 + i, attr, buf);
    }
    CenterText(b.text, buf, 40);
    screen_.PutTextAttr(p, 21, n + 11, attr, buf);
    screen_.PutHotLetter(p, b.positiveCol, n + 11, attr, b.positiveLetter);
    screen_.PutHotLetter(p, b.negativeCol, n + 11, attr, b.negativeLetter);
    HighlightOption(screen_, p, desc, sel);
  });
  // selection alone is not enough, as it can still be 0 when the box was left without choosing.
  const bool positive = end == ChoiceEnd::Chosen && selection == 0;
  // The positive answer takes the box away; any other leaves it until the caller redraws.
  if (positive)
    under.Restore();
  else
    under.Leave();
  // An Ok/Cancel answer is used up here, so the caller does not act on the same key again. After
  // Escape, and for the other kinds, the key stays for the caller to look at.
  if (kind == ChoiceKind::OkCancel && end != ChoiceEnd::Escape) {
    keys_.PendingChar = 0;
    keys_.PendingKey = KEY_NONE;
  }
  return positive ? 1 : 0;
}

}  // namespace rm
