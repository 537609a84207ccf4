// The one-line field editor. Overwrite is the default; insert mode lasts only while
// characters are typed.
#include <cstring>

#include "screen/keys.h"
#include "screen/screen.h"

namespace rm {

namespace {

bool IsDigit(uint16_t c) { return c >= '0' && c <= '9'; }
// Capitals only, so TextClass and FileNameClass refuse lower-case codes.
bool IsLetter(uint16_t c) { return c >= 'A' && c <= 'Z'; }
bool IsPrintable(uint16_t c) { return c >= 0x20 && c <= 0x7E; }

bool TextClass(uint16_t c) {
  return IsLetter(c) || IsDigit(c) || c == ' ' || (c != 0 && std::strchr("#$%()*+,-/=@\\_", c));
}
bool FileNameClass(uint16_t c) { return IsLetter(c) || IsDigit(c) || (c != 0 && std::strchr("!#$%&'()-@^_{}~", c)); }
bool DtmfClass(uint16_t c) { return IsDigit(c) || c == ' ' || (c >= 'A' && c <= 'D') || c == '#' || c == '*'; }

// Whether this key starts editing (with an empty field, except for Path).
bool StartsEditing(FieldType type, uint16_t c) {
  switch (type) {
    case FieldType::IdDigits:
      return IsDigit(c) || c == ' ' || c == '.';
    case FieldType::Frequency:
      return IsDigit(c) || c == ' ';
    case FieldType::DtmfDigits:
      return DtmfClass(c);
    case FieldType::Text:
      return TextClass(c);
    case FieldType::FileName:
      return FileNameClass(c);
    case FieldType::Path:
      return IsPrintable(c);
    case FieldType::ToneCode:
      return (c >= '1' && c <= '9') || c == 'D' || c == ' ';
    case FieldType::Printable:
      return IsPrintable(c);
    case FieldType::SmallNumber:
      return IsDigit(c) || c == '.';
    case FieldType::Digits:
      return IsDigit(c);
  }
  return false;
}

}  // namespace

bool FieldTakes(FieldType type, char ch) {
  const uint16_t c = static_cast<uint8_t>(ch);
  switch (type) {
    case FieldType::IdDigits:
    case FieldType::Digits:
      return IsDigit(c);
    case FieldType::Frequency:
    case FieldType::SmallNumber:
      return IsDigit(c) || c == '.';
    case FieldType::ToneCode:
      return IsDigit(c) || c == '.' || c == 'D' || c == 'N' || c == 'I';
    case FieldType::DtmfDigits:
      return DtmfClass(c);
    case FieldType::Text:
      return TextClass(c);
    case FieldType::FileName:
      return FileNameClass(c);
    case FieldType::Path:
    case FieldType::Printable:
      return IsPrintable(c);
  }
  return false;
}

namespace {

// What the field shows of text: the text, with the 0xFF fill of stored names and message
// lines as blanks, or one asterisk per character.
const char* Shown(const char* text, bool masked, char* buffer) {
  size_t n = std::strlen(text);
  for (size_t i = 0; i < n; ++i) buffer[i] = masked ? '*' : static_cast<uint8_t>(text[i]) == 0xFF ? ' ' : text[i];
  buffer[n] = 0;
  return buffer;
}

}  // namespace

int Keys::EditField(int col, int row, uint8_t attr, int maxLength, FieldType type, char* text) {
  if (maxLength >= 40) maxLength = 39;
  if (maxLength < 1) maxLength = 1;
  int length = static_cast<int>(strnlen(text, static_cast<size_t>(maxLength)));
  const int startLength = length;
  text[length] = 0;
  screen_.SetCursor(col, row);
  const uint8_t waiting = static_cast<uint8_t>((attr & 0xF0) | ((screen_.roles.HighlightColor >> 4) & 0x0F));
  char blanks[41];
  std::memset(blanks, ' ', sizeof blanks);
  blanks[maxLength] = 0;

  screen_.OpenPage(kEditFieldPage);
  screen_.PutTextAttr(kEditFieldPage, col, row, waiting, blanks);
  char masked[41];
  screen_.PutTextAttr(kEditFieldPage, col, row, waiting, Shown(text, MaskEntry, masked));
  screen_.ShowPage(kEditFieldPage);

  screen_.CursorBlock();
  ReadKey();
  screen_.CursorHidden();
  if (ScreenContext == numbers_.testModeContext && PendingKey == KEY_F2) return 0;

  bool startEmpty;
  if (StartsEditing(type, PendingChar)) {
    startEmpty = type != FieldType::Path;
  } else if (PendingKey == KEY_INS || PendingKey == KEY_DEL || PendingKey == KEY_CTRL_F1 ||
             (type == FieldType::Path && PendingKey == KEY_RIGHT)) {
    startEmpty = false;
  } else {
    return 255;
  }

  char original[41];
  std::memcpy(original, text, static_cast<size_t>(length) + 1);
  screen_.OpenPage(kEditFieldPage);
  if (startEmpty) {
    std::memset(text, 0, static_cast<size_t>(maxLength));
    length = 0;
    screen_.PutTextAttr(kEditFieldPage, col, row, waiting, blanks);
  }
  screen_.PutTextAttr(kEditFieldPage, col, row, screen_.roles.InputColor, Shown(text, MaskEntry, masked));
  screen_.RedrawStatusLine(kEditFieldPage);
  screen_.ShowPage(kEditFieldPage);
  screen_.CursorBlock();

  int pos = 0;
  bool insert = false;
  for (bool first = true;; first = false) {
    if (!first) ReadKey();
    screen_.CursorHidden();
    const KeyCode key = PendingKey;
    const uint16_t c = PendingChar;

    if (key == KEY_ESC || key == KEY_ALT || key == KEY_ENTER || key == KEY_CTRL_F10) {
      if (key == KEY_CTRL_F10) {
        std::memcpy(text, original, static_cast<size_t>(startLength) + 1);
        length = startLength;
      }
      pos = length;
      if (type == FieldType::FileName || type == FieldType::Path) {
        screen_.OpenPage(kEditFieldPage);
        screen_.PutTextAttr(kEditFieldPage, col, row, waiting, blanks);
        screen_.PutTextAttr(kEditFieldPage, col, row, waiting, Shown(text, MaskEntry, masked));
        screen_.ShowPage(kEditFieldPage);
      }
      screen_.CursorHidden();
      return pos;
    }
    if ((key == KEY_F9 && type == FieldType::FileName) || (key == KEY_F2 && c != ' ' && type == FieldType::ToneCode))
      return pos;

    bool clearAll = false;
    int blankAt = -1;
    if (key == KEY_LEFT && pos > 0) {
      --pos;
      insert = false;
    } else if (key == KEY_RIGHT && pos < length) {
      ++pos;
      insert = false;
    } else if (key == KEY_DEL && pos < length) {
      std::memmove(text + pos, text + pos + 1, static_cast<size_t>(length - pos));
      --length;
      blankAt = length;
      insert = false;
    } else if (c == 8 && pos > 0) {
      std::memmove(text + pos - 1, text + pos, static_cast<size_t>(length - pos) + 1);
      --pos;
      --length;
      blankAt = length;
      insert = false;
    } else if (key == KEY_INS) {
      insert = !insert;
    }

    if (insert) {
      if (pos < length && length < maxLength) {
        std::memmove(text + pos + 1, text + pos, static_cast<size_t>(length - pos) + 1);
        text[pos] = 0;
        ++length;
      } else {
        screen_.Beep(2);
        insert = false;
        screen_.CursorBlock();
        continue;
      }
    }

    // Take the character, by the first rule that applies.
    if (pos < maxLength) {
      const bool tone = type == FieldType::ToneCode;
      const bool digital = tone && text[0] == 'D';
      char take = 0;
      if (key == KEY_DIGIT && IsDigit(c)) {
        if (!digital || pos == 0 || (pos <= 3 && c <= '7')) take = static_cast<char>(c);
      } else if (c == ' ' && (type == FieldType::IdDigits || type == FieldType::Frequency || tone)) {
        take = ' ';
      } else if (c == '.' && type == FieldType::IdDigits) {
        std::memset(text, 0, static_cast<size_t>(maxLength) + 1);
        length = 0;
        pos = 0;
        clearAll = true;
      } else if (c == '.' && pos > 0 && (type == FieldType::Frequency || (tone && !digital))) {
        if (std::strchr(text, '.') == nullptr) {
          text[pos] = '.';
          ++pos;
          std::memset(text + pos, 0, static_cast<size_t>(maxLength - pos) + 1);
          length = pos;
          clearAll = true;
        }
      } else if (c == '.' && pos > 0) {
        // ignored by every other type
      } else if (type == FieldType::DtmfDigits) {
        if ((key >= KEY_A && key <= KEY_D && c >= 'A' && c <= 'D') || c == '#' || c == '*' || c == ' ')
          take = static_cast<char>(c);
      } else if (tone) {
        if (c == 'D' && pos == 0)
          take = 'D';
        else if ((c == 'N' || c == 'I') && pos == 4 && digital)
          take = static_cast<char>(c);
      } else {
        bool ok = false;
        switch (type) {
          case FieldType::Text:
            ok = TextClass(c);
            break;
          case FieldType::FileName:
            ok = FileNameClass(c);
            break;
          case FieldType::Path:
          case FieldType::Printable:
            ok = IsPrintable(c);
            break;
          case FieldType::SmallNumber:
            ok = c == '.' && pos == 0;
            break;
          default:
            break;
        }
        if (ok) take = static_cast<char>(type == FieldType::Path ? TypedChar : c);
      }
      if (take != 0) {
        text[pos] = take;
        ++pos;
      }
    }

    if (insert && text[pos] == 0 && pos < length) {
      std::memmove(text + pos, text + pos + 1, static_cast<size_t>(length - pos));
      --length;
    }
    if (pos > length) {
      length = pos;
      text[length] = 0;
    }

    screen_.OpenPage(kEditFieldPage);
    if (clearAll) screen_.PutTextAttr(kEditFieldPage, col, row, waiting, blanks);
    if (blankAt >= 0) screen_.PutTextAttr(kEditFieldPage, col + blankAt, row, waiting, " ");
    screen_.PutTextAttr(kEditFieldPage, col, row, screen_.roles.InputColor, Shown(text, MaskEntry, masked));
    screen_.ShowPage(kEditFieldPage);
    screen_.SetCursor(col + pos, row);
    if (!insert) {
      screen_.CursorBlock();
    } else if (length == maxLength) {
      insert = false;
      screen_.CursorBlock();
      screen_.Beep(2);
    } else {
      screen_.CursorNormal();
    }
  }
}

}  // namespace rm
