// The two message windows every failure and question of the program goes through.
#pragma once

#include <cstdint>

#include "screen/status_text.h"

namespace rm {

class Screen;
class Keys;

enum class MessageKind : uint8_t { Error = 0, Info = 1, Wait = 2, PathError = 3, ErrorTwoLine = 4 };
enum class ChoiceKind : uint8_t { OkCancel = 0, YesNo = 1, RetryCancel = 2 };

// Page used by every MessageBox.
constexpr int kMessagePage = 5;

class Messages {
 public:
  Messages(Screen& screen, Keys& keys) : screen_(screen), keys_(keys) {}

  void MessageBox(const char* line1, const char* line2, const char* line3, const char* line4, MessageKind kind);
  // 1 when the positive button (Ok, Yes, Retry) was chosen, else 0. Uses pages page and
  // page + 1. The help line is kChoiceStatus unless the caller passes another (over a
  // window that Esc only closes: kChoiceAbortStatus).
  int ChoiceBox(int page, uint8_t attr, const char* line1, const char* line2, const char* line3, const char* line4,
                ChoiceKind kind, bool beep, bool initialPositive, const StatusText& status = kChoiceStatus);

 private:
  Screen& screen_;
  Keys& keys_;
};

// Centre text in width cells: (width - length) / 2 blanks, then the text. A text longer
// than width leaves the buffer empty. The buffer holds width + 1 bytes.
void CenterText(const char* text, char* buffer, int width);

}  // namespace rm
