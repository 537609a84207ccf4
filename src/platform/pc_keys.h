// PC keyboard scan codes (set 1, as the BIOS reports them) for the characters a US
// keyboard types, and for the keys the program knows by name.
#pragma once

#include <cstdint>

namespace rm {

// Scan code of the key that types ch (shifted or not), 0 when none does.
uint8_t ScanCodeForChar(uint8_t ch);

namespace scan {
constexpr uint8_t Esc = 1, Backspace = 14, Tab = 15, Enter = 28, Space = 57;
constexpr uint8_t F1 = 59, F10 = 68, Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77;
constexpr uint8_t End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83;
constexpr uint8_t ShiftF1 = 84, CtrlF1 = 94, AltF1 = 104;
constexpr uint8_t F11 = 133, F12 = 134;
}  // namespace scan

}  // namespace rm
