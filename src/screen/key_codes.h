// The program's key codes. PendingKey carries both the last key read and the outcome a
// screen leaves for its caller (KEY_ESC: back to the main screen; KEY_HANDLED: a global
// hot key ran, redraw and carry on).
#pragma once

#include <cstdint>

namespace rm {

using KeyCode = int16_t;

constexpr KeyCode KEY_ESC = 0;
constexpr KeyCode KEY_F1 = 1;
constexpr KeyCode KEY_F2 = 2;
constexpr KeyCode KEY_F3 = 3;
constexpr KeyCode KEY_F4 = 4;
constexpr KeyCode KEY_F5 = 5;
constexpr KeyCode KEY_F6 = 6;
constexpr KeyCode KEY_F7 = 7;
constexpr KeyCode KEY_F8 = 8;
constexpr KeyCode KEY_F9 = 9;
constexpr KeyCode KEY_F10 = 10;
constexpr KeyCode KEY_ENTER = 20;
constexpr KeyCode KEY_UP = 41;
constexpr KeyCode KEY_DOWN = 42;
constexpr KeyCode KEY_LEFT = 43;
constexpr KeyCode KEY_RIGHT = 44;
constexpr KeyCode KEY_PGUP = 45;
constexpr KeyCode KEY_PGDN = 46;
constexpr KeyCode KEY_HOME = 47;
constexpr KeyCode KEY_END = 48;
constexpr KeyCode KEY_POINT = 50;
constexpr KeyCode KEY_Y = 60;
constexpr KeyCode KEY_N = 61;
constexpr KeyCode KEY_H = 62;
constexpr KeyCode KEY_L = 63;
constexpr KeyCode KEY_R = 64;
constexpr KeyCode KEY_A = 65;
constexpr KeyCode KEY_B = 66;
constexpr KeyCode KEY_C = 67;
constexpr KeyCode KEY_D = 68;
constexpr KeyCode KEY_O = 69;
constexpr KeyCode KEY_DIGIT = 98;
constexpr KeyCode KEY_LETTER = 99;
constexpr KeyCode KEY_INS = -1;
constexpr KeyCode KEY_DEL = -2;
constexpr KeyCode KEY_ALT = -3;
constexpr KeyCode KEY_TAB = -6;
constexpr KeyCode KEY_BACKTAB = -7;
constexpr KeyCode KEY_SHIFT = -10;
constexpr KeyCode KEY_SHIFT_F1 = -11;
constexpr KeyCode KEY_SHIFT_F2 = -12;
constexpr KeyCode KEY_SHIFT_F3 = -13;
constexpr KeyCode KEY_SHIFT_F6 = -16;
constexpr KeyCode KEY_SHIFT_F10 = -20;
constexpr KeyCode KEY_CTRL_F1 = -21;
constexpr KeyCode KEY_CTRL_F10 = -30;
constexpr KeyCode KEY_ALT_F1 = -31;
constexpr KeyCode KEY_ALT_F10 = -40;
constexpr KeyCode KEY_HANDLED = -99;
constexpr KeyCode KEY_OTHER = -100;
constexpr KeyCode KEY_NONE = 1000;
// Left by an editor after an error message, so that the key which ended the field is
// dropped: no screen acts on it.
constexpr KeyCode KEY_DROPPED = 100;

}  // namespace rm
