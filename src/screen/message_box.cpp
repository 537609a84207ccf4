#include "screen/message_box.h"

#include <cstring>

#include "screen/cp437_literal.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace rm {

namespace {

constexpr const char* kErrorTitle = "Error !!";
constexpr const char* kPressAnyKey = "Press any key.";
constexpr const char* kPathBrackets = "[                              ]";

struct ButtonSpec {
  const char* text;
  char positiveLetter;
  int positiveCol;
  int positiveWidth;
  char negativeLetter;
  int negativeCol;
  int negativeWidth;
};

constexpr ButtonSpec kButtons[] = {
    {"[ Ok ]    [ Cancel ]", 'O', 33, 2, 'C', 43, 6},
    {"[ Yes ]       [ No ]", 'Y', 33, 3, 'N', 47, 2},
    {"[ Retry ]     [ Cancel ]", 'R', 31, 5, 'C', 45, 6},
};

bool Empty(const char* s) { return s == nullptr || s[0] == 0; }

}  // namespace

void CenterText(const char* text, char* buffer, int width) {
  std::memset(buffer, 0, static_cast<size_t>(width) + 1);
  int length = static_cast<int>(std::strlen(text));
  if (length > width) return;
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
  const bool isError = kind == MessageKind::Error || kind == MessageKind::PathError || kind == MessageKind::ErrorTwoLine;
  if (isError) {
    screen_.Beep(2);
    attr = screen_.roles.ErrorColor;
  }
  if (kind == MessageKind::Wait) {
    n = Empty(line2) ? 1 : 2;
  } else {
    n = Empty(line2) ? 3 : Empty(line3) ? 4 : Empty(line4) ? 5 : 6;
  }

  screen_.DrawRunAttr(page, 20, 8, attr, 39, "╔═╗"_cp);
  for (int r = 9; r <= 10 + n; ++r) screen_.DrawRunAttr(page, 20, r, attr, 39, "║ ║"_cp);
  screen_.DrawRunAttr(page, 20, 11 + n, attr, 39, "╚═╝"_cp);
  screen_.PutTextAttr(page, 56, 0, screen_.roles.BorderInfoColor, "            ");
  screen_.DrawShadow(page, 20, 8, 39, n + 4);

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
    attr = static_cast<uint8_t>(attr | 0x80);
    line(10, line1, attr);
    if (n == 2) line(11, line2, attr);
  }
  screen_.StatusLine(page, "", "");
  screen_.ShowPage(page);
  if (kind != MessageKind::Wait) keys_.WaitAnyKey();
}

int Messages::ChoiceBox(int page, uint8_t attr, const char* line1, const char* line2, const char* line3,
                        const char* line4, ChoiceKind kind, bool beep, bool initialPositive,
                        const StatusText& status) {
  if (!line2) line2 = "";
  if (!line3) line3 = "";
  if (!line4) line4 = "";
  const ButtonSpec& b = kButtons[static_cast<int>(kind)];
  if (beep) screen_.Beep(2);
  screen_.OpenPage(page);
  bool positive = initialPositive;
  const char* lines[4] = {line1, line2, line3, line4};
  const int n = Empty(line2) ? 1 : Empty(line3) ? 2 : Empty(line4) ? 3 : 4;
  char buf[41];
  for (;;) {
    const int p = page + 1;
    screen_.OpenPage(p);
    screen_.DrawRunAttr(p, 20, 8, attr, 42, "╔═╗"_cp);
    for (int r = 9; r <= 12 + n; ++r) screen_.DrawRunAttr(p, 20, r, attr, 42, "║ ║"_cp);
    screen_.DrawRunAttr(p, 20, 13 + n, attr, 42, "╚═╝"_cp);
    screen_.PutTextAttr(p, 56, 0, screen_.roles.BorderInfoColor, "            ");
    screen_.DrawShadow(p, 20, 8, 42, n + 6);
    for (int i = 0; i < n; ++i) {
      CenterText(lines[i], buf, 40);
      screen_.PutTextAttr(p, 21, 10 + i, attr, buf);
    }
    CenterText(b.text, buf, 40);
    screen_.PutTextAttr(p, 21, n + 11, attr, buf);
    screen_.PutHotLetter(p, b.positiveCol, n + 11, attr, b.positiveLetter);
    screen_.PutHotLetter(p, b.negativeCol, n + 11, attr, b.negativeLetter);
    if (positive) screen_.SetAttrs(p, b.positiveCol, n + 11, screen_.roles.HighlightColor, b.positiveWidth);
    else screen_.SetAttrs(p, b.negativeCol, n + 11, screen_.roles.HighlightColor, b.negativeWidth);
    screen_.StatusLine(p, status);
    screen_.ShowPage(p);
    keys_.ReadKey();

    if (keys_.PendingChar == static_cast<uint16_t>(b.positiveLetter)) {
      positive = true;
      keys_.PendingKey = KEY_ENTER;
    } else if (keys_.PendingChar == static_cast<uint16_t>(b.negativeLetter)) {
      positive = false;
      keys_.PendingKey = KEY_ENTER;
    }
    switch (keys_.PendingKey) {
      case KEY_ENTER:
        if (positive) screen_.ShowPage(page);
        else screen_.DropPage(page);
        if (kind == ChoiceKind::OkCancel) {
          keys_.PendingChar = 0;
          keys_.PendingKey = KEY_NONE;
        }
        return positive ? 1 : 0;
      case KEY_ESC:
        screen_.DropPage(page);
        return 0;
      case KEY_ALT:
        if (kind == ChoiceKind::OkCancel) {
          keys_.PendingChar = 0;
          keys_.PendingKey = KEY_NONE;
        }
        screen_.DropPage(page);
        return 0;
      case KEY_F2:
      case KEY_SHIFT_F2:
      case KEY_LEFT:
      case KEY_RIGHT:
        positive = !positive;
        break;
      default:
        break;
    }
  }
}

}  // namespace rm
