// PC keyboard scan codes (set 1, as the BIOS reports them) for the characters a US
// keyboard types.
#pragma once

#include <cstdint>

namespace rm {

// Scan code of the key that types ch (shifted or not), 0 when none does.
uint8_t ScanCodeForChar(uint8_t ch);

}  // namespace rm
