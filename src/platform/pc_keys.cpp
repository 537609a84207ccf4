/*
 * Maps a character to its key's scan code by pure lookup, with no state: a table for letters,
 * arithmetic for 1 to 9, a switch for the rest.
 */
#include "platform/pc_keys.h"

namespace rm {

uint8_t ScanCodeForChar(uint8_t ch) {
  // Entries run alphabetically, codes by keyboard row: 'q', entry 16, gives 16, but 'w', entry 22,
  // gives 17.
  static constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (ch >= 'a' && ch <= 'z') return kLetters[ch - 'a'];
  if (ch >= 'A' && ch <= 'Z') return kLetters[ch - 'A'];
  // '1' gives 2 and '9' gives 10; '0' follows '9' on the keyboard, so it cannot share this sum.
  if (ch >= '1' && ch <= '9') return static_cast<uint8_t>(2 + (ch - '1'));
  switch (ch) {
    case '0':
    case ')':
      return 11;
    case '!':
      return 2;
    case '@':
      return 3;
    case '#':
      return 4;
    case '$':
      return 5;
    case '%':
      return 6;
    case '^':
      return 7;
    case '&':
      return 8;
    case '*':
      return 9;
    case '(':
      return 10;
    case '-':
    case '_':
      return 12;
    case '=':
    case '+':
      return 13;
    // Backspace; Tab, Enter and Escape are likewise matched by control code.
    case 8:
      return 14;
    case 9:
      return 15;
    case '[':
    case '{':
      return 26;
    case ']':
    case '}':
      return 27;
    case 13:
      return 28;
    case ';':
    case ':':
      return 39;
    case '\'':
    case '"':
      return 40;
    case '`':
    case '~':
      return 41;
    case '\\':
    case '|':
      return 43;
    case ',':
    case '<':
      return 51;
    case '.':
    case '>':
      return 52;
    case '/':
    case '?':
      return 53;
    case ' ':
      return 57;
    case 27:
      return 1;
    // Line feed (10) and bytes from 127 up end here.
    default:
      return 0;
  }
}

}  // namespace rm
