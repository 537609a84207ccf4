#include "app/setup_dialogs.h"

#include <cstring>

#include "app/program.h"
#include "screen/cp437_literal.h"

namespace rm {

namespace {

constexpr const char* kMoveSelectHelp = "<-,->,Space,F2:Move  Enter:Select  Alt:Abort  Esc:Main";
constexpr const char* kShiftMoveHelp = "Space,F2:Move";

const char* const kComRows[] = {
    "╔══════════════════════════════════╗"_cp, "║                                  ║"_cp,
    "║     Setup Communication Port     ║"_cp, "║                                  ║"_cp,
    "║       [ COM1 ]    [ COM2 ]       ║"_cp, "║                                  ║"_cp,
    "╚══════════════════════════════════╝"_cp,
};

const char* const kModeRows[] = {
    "╔══════════════════════════════════╗"_cp, "║                                  ║"_cp,
    "║        Display Color Mode        ║"_cp, "║                                  ║"_cp,
    "║   [ Color ]   [ Black & White ]  ║"_cp, "║                                  ║"_cp,
    "╚══════════════════════════════════╝"_cp,
};

const char* const kColorRows[] = {
    "╔════════════════════════════════════════╗"_cp, "║          Setup Display Color           ║"_cp,
    "╟────────────────────────────────────────╢"_cp, "║  display back color        :           ║"_cp,
    "║  input data color          :           ║"_cp, "║  feature highlight color   :           ║"_cp,
    "║  screen border info. color :           ║"_cp, "║  windows menu color        :           ║"_cp,
    "║  general message color     :           ║"_cp, "║  windows color             :           ║"_cp,
    "║  help window color         :           ║"_cp, "╚════════════════════════════════════════╝"_cp,
};

const char* const kColorNames[] = {"Black    ", "Blue     ", "Green    ", "Cyan     ",
                                   "Red      ", "Magenta  ", "Brown    ", "lightgray"};

struct HotSpot {
  char letter;
  int col, row;
};
const HotSpot kColorHot[] = {{'D', 27, 7}, {'I', 27, 8}, {'F', 27, 9}, {'S', 27, 10},
                             {'M', 35, 11}, {'G', 27, 12}, {'W', 27, 13}, {'H', 27, 14}};

const char kColorEditorHelp[] = "\x18\x19:Move  Space,F2:Select  F10:Default  Alt:Abort  Esc:Main";

}  // namespace

void SetupDialogs::ComPortDialog() {
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  if (!p_.settings.HasCom2()) {
    p_.ComPortIndex = 0;
    p_.messages.MessageBox("There is no COM2 port.    ", "   COM1 port now selected.", "", "", MessageKind::ErrorTwoLine);
    return;
  }
  s.OpenPage(62);
  for (;;) {
    s.OpenPage(63);
    for (int i = 0; i < 7; ++i) s.PutTextAttr(63, 30, 4 + i, s.roles.WindowColor, kComRows[i]);
    s.PutHotLetter(63, 43, 8, s.roles.WindowColor, '1');
    s.PutHotLetter(63, 55, 8, s.roles.WindowColor, '2');
    s.DrawShadow(63, 30, 4, 36, 7);
    s.StatusLine(63, kMoveSelectHelp, kShiftMoveHelp);
    s.SetAttrs(63, p_.ComPortIndex == 0 ? 40 : 52, 8, s.roles.HighlightColor, 4);
    s.ShowPage(63);
    keys.ReadKey();
    if (keys.PendingChar == '1') {
      p_.ComPortIndex = 0;
      keys.PendingKey = KEY_ENTER;
    } else if (keys.PendingChar == '2') {
      p_.ComPortIndex = 1;
      keys.PendingKey = KEY_ENTER;
    }
    switch (keys.PendingKey) {
      case KEY_F2:
      case KEY_SHIFT_F2:
      case KEY_LEFT:
      case KEY_RIGHT:
        p_.ComPortIndex = p_.ComPortIndex ? 0 : 1;
        break;
      case KEY_ENTER:
        keys.PendingKey = KEY_ESC;
        s.DropPage(62);
        return;
      case KEY_ESC:
      case KEY_ALT:
        s.DropPage(62);
        return;
      default:
        break;
    }
  }
}

void SetupDialogs::DrawModeWindow(int page) {
  Screen& s = p_.screen;
  for (int i = 0; i < 7; ++i) s.PutTextAttr(page, 20, 4 + i, s.roles.WindowColor, kModeRows[i]);
  s.PutHotLetter(page, 26, 8, s.roles.WindowColor, 'C');
  s.PutHotLetter(page, 38, 8, s.roles.WindowColor, 'B');
  if (p_.DisplayColorMode == 0) {
    s.SetAttrs(page, 26, 8, s.roles.HighlightColor, 5);
    p_.keys.HelpTopic = 1000;
  } else {
    s.SetAttrs(page, 38, 8, s.roles.HighlightColor, 13);
    p_.keys.HelpTopic = 106;
  }
  s.DrawShadow(page, 20, 4, 36, 7);
  s.StatusLine(page, kMoveSelectHelp, kShiftMoveHelp);
}

void SetupDialogs::ColorModeDialog() {
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  if (s.MonoAdapter) {
    s.OpenPage(60);
    p_.messages.MessageBox("Can not setup color.", "This display is monochrome CRT.", " ", "Press any key.", MessageKind::Error);
    s.ShowPage(60);
    keys.PendingKey = KEY_ESC;
    p_.DisplayColorMode = 1;
    return;
  }
  for (;;) {
    s.OpenPage(61);
    DrawModeWindow(61);
    s.ShowPage(61);
    keys.ReadKey();
    if (keys.PendingChar == 'B') {
      p_.DisplayColorMode = 1;
      keys.PendingKey = KEY_ENTER;
    } else if (keys.PendingChar == 'C') {
      p_.DisplayColorMode = 0;
      keys.PendingKey = KEY_ENTER;
    }
    switch (keys.PendingKey) {
      case KEY_F2:
      case KEY_SHIFT_F2:
      case KEY_LEFT:
      case KEY_RIGHT:
        p_.DisplayColorMode = p_.DisplayColorMode == 0 ? 1 : 0;
        break;
      case KEY_ENTER:
        if (p_.DisplayColorMode != 0) {
          s.MonoColors();
          ColorPreview(0);
          keys.PendingKey = KEY_ESC;
          return;
        }
        s.OpenPage(61);
        ColorEditor();
        s.ShowPage(61);
        break;
      case KEY_ALT:
        return;
      default:
        break;
    }
    if (keys.PendingKey == KEY_ESC) return;
  }
}

void SetupDialogs::ColorEditor() {
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  int item = 0;
  for (;;) {
    s.ApplyUserColors();
    ColorPreview(item);
    keys.ScreenContext = 141;
    keys.HelpTopic = static_cast<uint16_t>(107 + item);
    keys.ReadKey();
    for (int i = 0; i < 8; ++i)
      if (keys.PendingChar == static_cast<uint16_t>(kColorHot[i].letter)) {
        item = i;
        keys.PendingKey = KEY_NONE;  // a letter only selects
      }
    switch (keys.PendingKey) {
      case KEY_F2:
        s.UserColors[item] = static_cast<uint8_t>((s.UserColors[item] + 0x10) & 0x7F);
        break;
      case KEY_SHIFT_F2:
        s.UserColors[item] = static_cast<uint8_t>((s.UserColors[item] - 0x10) & 0x7F);
        break;
      case KEY_F10:
        s.ColorDefaults();
        break;
      case KEY_ENTER:
      case KEY_DOWN:
        item = (item + 1) % 8;
        break;
      case KEY_UP:
        item = (item + 7) % 8;
        break;
      case KEY_ESC:
      case KEY_ALT:
        return;
      default:
        break;
    }
  }
}

void SetupDialogs::ColorPreview(int item) {
  Screen& s = p_.screen;
  s.FillPageAttrs(0, s.roles.BackColor);
  s.SetAttrs(0, 0, 0, s.roles.BorderInfoColor, 80);
  s.SetAttrs(0, 0, 24, s.roles.BorderInfoColor, 80);
  if (p_.DisplayColorMode != 0) return;
  s.CopyPage(61, 0);
  p_.menus.DrawSetupPullDown(61, 1);
  DrawModeWindow(61);
  s.OpenPage(62);
  s.CopyPage(62, 61);
  for (int i = 0; i < 12; ++i) s.PutTextAttr(62, 24, 4 + i, s.roles.WindowColor, kColorRows[i]);
  for (const HotSpot& h : kColorHot) s.PutHotLetter(62, h.col, h.row, s.roles.WindowColor, h.letter);
  s.SetAttrs(62, 27, item + 7, s.roles.HighlightColor, 25);
  for (int i = 0; i < 8; ++i)
    s.PutTextAttr(62, 55, i + 7, s.UserColors[i], kColorNames[(s.UserColors[i] >> 4) & 7]);
  s.DrawShadow(62, 24, 4, 42, 12);
  s.StatusLine(62, kColorEditorHelp, "Space,F2:Select");
  s.ShowPage(62);
}

void SetupDialogs::HelpPathDialog() {
  static const char* const kRows[] = {
      "╔═════════════════════════════════════════════════════╗"_cp,
      "║                                                     ║"_cp,
      "║     Drive & Path :                                  ║"_cp,
      "║                                                     ║"_cp,
      "╚═════════════════════════════════════════════════════╝"_cp,
  };
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  s.OpenPage(67);
  s.OpenPage(68);
  for (int i = 0; i < 5; ++i) s.PutTextAttr(68, 12, 7 + i, s.roles.WindowColor, kRows[i]);
  s.PutTextAttr(68, 33, 9, s.roles.WindowColor, p_.HelpPath);
  s.DrawShadow(68, 12, 7, 55, 5);
  s.StatusLine(68, "Enter:Input  Alt:Abort  Esc:Main", "");
  s.ShowPage(68);
  for (;;) {
    char buffer[30] = {};
    std::memcpy(buffer, p_.HelpPath, 28);
    keys.EditField(33, 9, s.roles.WindowColor, 28, FieldType::Path, buffer);
    if (keys.PendingKey == KEY_ALT) {
      s.ShowPage(67);
      return;
    }
    if (keys.PendingKey == KEY_ENTER) {
      s.OpenPage(68);
      int r = p_.disk.CheckDrivePath(buffer, sizeof buffer, p_.HelpFileName);
      s.ShowPage(68);
      if (r == 0) {
        std::memset(p_.HelpPath, 0, sizeof p_.HelpPath);
        std::memcpy(p_.HelpPath, buffer, 28);
        keys.PendingKey = KEY_ESC;
      } else if (r == 1) {
        s.OpenPage(68);
        p_.messages.MessageBox("File not found. Press any key.", "", "", "", MessageKind::Error);
        s.ShowPage(68);
      }
    }
    if (keys.PendingKey == KEY_ESC) {
      s.DropPage(67);
      return;
    }
  }
}

}  // namespace rm
