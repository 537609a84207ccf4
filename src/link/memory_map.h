// The memory map editor: the whole radio image as a hexadecimal dump in radio address
// order, higher addresses upward, any byte overwritten by typing hex digits and Enter.
// It knows no fields or blocks, only image offsets and radio addresses.
#pragma once

#include <cstdint>

#include "ui/screen_services.h"

namespace rm {

enum class MapRedraw : uint8_t { None, NewTopLine, NewBottomLine, Full };

// Moves base so that base <= cursor <= base + 255 and says how the window must change.
MapRedraw KeepCursorInWindow(uint16_t cursor, uint16_t& base);

class MemoryMapEditor {
 public:
  explicit MemoryMapEditor(ScreenServices& ui) : ui_(ui) {}

  // Returns on Esc or Alt, which PendingKey then still holds.
  void Run();

  // For the tests.
  uint16_t MapCursor = 0;
  uint16_t MapBase = 0;

 private:
  void DrawWindow();
  void DrawContents(MapRedraw redraw);
  void LineText(int k, char* text) const;
  // A key on the byte under the cursor: a hex digit shifts into value; true when the
  // key ends the byte (Enter stores it).
  bool EnterByteKey(KeyCode key, uint8_t& value);
  void ShowCell(uint8_t value, uint8_t attr);

  ScreenServices& ui_;
};

}  // namespace rm
