/*
 * Shows 256 bytes of the radio image as sixteen hex lines and lets the user move through it and
 * overwrite bytes. Run copies the blocks into the image, then loops: EnterByteKey decides whether
 * a key ends the byte being typed, the key switch moves MapCursor, KeepCursorInWindow adjusts
 * MapBase, and DrawContents repaints as little as the move allows. A typed value stays local to
 * Run until Enter stores it in the image and copies the image back to the blocks.
 */
#include "link/memory_map.h"

#include <cstdio>

#include "screen/cp437_literal.h"
#include "ui/pages.h"

namespace rm {

namespace {

constexpr int kPage = page::kMemoryMap;
constexpr uint16_t kLastOffset = static_cast<uint16_t>(kImageSize - 1);  // 0x11FF
constexpr uint16_t kLastBase = static_cast<uint16_t>(kImageSize - 256);  // 0x1100
constexpr int kLineCol = 12;
constexpr int kLineWidth = 54;
constexpr int kTopRow = 6;
constexpr int kBottomRow = 21;
constexpr int kFirstByteCol = 19;
constexpr int kIndicatorCol = 68;

bool HexDigit(uint16_t c, int& value) {
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  else
    return false;
  return true;
}

}  // namespace

// Base stays a multiple of 16 and moves no further than needed. With base 0, cursor 0x105 lies 261
// above it: base becomes (16 - 15) * 16 = 0x10 and one new top line is enough. With base 0x100,
// cursor 0xF5 gives base 0xF0 and one new bottom line. Beyond one line either way, every line must
// be redrawn.
MapRedraw KeepCursorInWindow(uint16_t cursor, uint16_t& base) {
  const int d = static_cast<int>(cursor) - static_cast<int>(base);
  if (d < 0) {
    base = static_cast<uint16_t>(cursor & ~0x0F);
    return d < -16 ? MapRedraw::Full : MapRedraw::NewBottomLine;
  }
  if (d > 255) {
    base = static_cast<uint16_t>((cursor / 16 - 15) * 16);
    return d > 271 ? MapRedraw::Full : MapRedraw::NewTopLine;
  }
  return MapRedraw::None;
}

void MemoryMapEditor::LineText(int k, char* text) const {
  const uint8_t* b = ui_.model.image.data() + MapBase + 16 * k;
  // The label is the radio address without its last hex digit, which the column heading supplies:
  // base 0x100 and k = 2 give 0xEC0 + 0x10 + 2, shown as ED2_. The result is exactly kLineWidth
  // characters, so the buffer needs one more for the terminator.
  std::snprintf(text, kLineWidth + 1,
                "%03X_ \xB3 %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X",
                0xEC0 + MapBase / 16 + k, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11],
                b[12], b[13], b[14], b[15]);
}

void MemoryMapEditor::DrawWindow() {
  Screen& s = ui_.screen;
  const uint8_t attr = s.roles.WindowColor;
  s.PutTextAttr(kPage, 10, 1, attr, "╔══════════════════════════════════════════════════════════╗"_cp);
  s.PutTextAttr(kPage, 10, 2, attr, "║                       Memory Map                         ║"_cp);
  s.PutTextAttr(kPage, 10, 3, attr, "╟──────────────────────────────────────────────────────────╢"_cp);
  s.PutTextAttr(kPage, 10, 4, attr, "║        _0 _1 _2 _3 _4 _5 _6 _7 _8 _9 _A _B _C _D _E _F   ║"_cp);
  s.PutTextAttr(kPage, 10, 5, attr, "║      ┌─────────────────────────────────────────────────┬─╢"_cp);
  for (int row = kTopRow; row <= kBottomRow; ++row)
    s.PutTextAttr(kPage, 10, row, attr, "║      │                                                 │ ║"_cp);
  s.PutTextAttr(kPage, 10, 22, attr, "╚══════╧═════════════════════════════════════════════════╧═╝"_cp);
  s.DrawShadow(kPage, 10, 1, 60, 22);
  s.StatusLine(kPage, "Arrows:Move  Enter:Input  Alt:Abort  Esc:Main", "");
}

void MemoryMapEditor::DrawContents(MapRedraw redraw) {
  Screen& s = ui_.screen;
  char text[kLineWidth + 1];
  std::snprintf(text, sizeof text, "[%04X]",
                static_cast<unsigned>(static_cast<uint16_t>(kImageRadioAddress + MapCursor)));
  s.PutText(kPage, 11, 4, text);
  switch (redraw) {
    case MapRedraw::Full:
      for (int k = 15; k >= 0; --k) {
        LineText(k, text);
        s.PutFieldText(kPage, kLineCol, kBottomRow - k, kLineWidth, text);
      }
      break;
    case MapRedraw::NewTopLine:
      LineText(15, text);
      s.ScrollDown(kPage, kLineCol, kTopRow, kLineCol + kLineWidth - 1, kBottomRow, text);
      break;
    case MapRedraw::NewBottomLine:
      LineText(0, text);
      s.ScrollUp(kPage, kLineCol, kTopRow, kLineCol + kLineWidth - 1, kBottomRow, text);
      break;
    case MapRedraw::None:
      break;
  }
  s.PutText(kPage, kIndicatorCol, kTopRow, MapBase < kLastBase ? "\x1E" : " ");
  s.PutText(kPage, kIndicatorCol, kBottomRow, MapBase > 0 ? "\x1F" : " ");
}

void MemoryMapEditor::ShowCell(uint8_t value, uint8_t attr) {
  const int d = MapCursor - MapBase;
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  ui_.screen.OpenPage(kPage);
  ui_.screen.PutTextAttr(kPage, kFirstByteCol + 3 * (d % 16), kBottomRow - d / 16, attr, text);
  ui_.screen.ShowPage(kPage);
}

bool MemoryMapEditor::EnterByteKey(KeyCode key, uint8_t& value) {
  if (key == KEY_ENTER) {
    ui_.model.image[MapCursor] = value;
    // Into the working copies at once, so that a save or print from a hot key while
    // the editor is still open has every byte the screen shows as stored.
    ui_.model.ImageToBlocks();
    return true;
  }
  // The range test relies on the movement keys lying together in KeyCode, from KEY_UP to KEY_END.
  // These keys end the byte without storing it.
  if (key == KEY_ESC || key == KEY_ALT || (key >= KEY_UP && key <= KEY_END)) return true;
  int digit = 0;
  // The cast drops the oldest digit, so the last two typed count: A typed on 3F gives FA.
  if (HexDigit(ui_.keys.PendingChar, digit)) value = static_cast<uint8_t>(value * 16 + digit);
  return false;
}

void MemoryMapEditor::Run() {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  ui_.model.BlocksToImage();
  MapBase = 0;
  MapCursor = 0;
  s.OpenPage(kPage);
  DrawWindow();
  DrawContents(MapRedraw::Full);
  s.ShowPage(kPage);
  bool full = false;
  bool moved = true;
  uint8_t value = 0;
  // Keys read by hand: a grid of 16-byte lines drawn bottom to top, Up to higher
  // addresses, pages of 256 bytes, and the byte under the cursor typed in hex until
  // Enter or a movement key; not a list of rows, and no field editor takes hex bytes.
  for (;;) {
    // Value is reloaded from the image only after a key that ended the byte; digits typed so far
    // would otherwise be lost on each pass.
    if (moved) {
      MapRedraw redraw = KeepCursorInWindow(MapCursor, MapBase);
      if (full) redraw = MapRedraw::Full;
      full = false;
      s.OpenPage(kPage);
      DrawContents(redraw);
      s.ShowPage(kPage);
      value = ui_.model.image[MapCursor];
    }
    ShowCell(value, s.roles.HighlightColor);
    const KeyCode key = keys.ReadKey();
    moved = EnterByteKey(key, value);
    if (!moved) continue;
    // Takes the highlight off and shows the stored byte, which also wipes digits that were typed
    // but not entered.
    ShowCell(ui_.model.image[MapCursor], s.roles.WindowColor);
    switch (key) {
      case KEY_ESC:
      case KEY_ALT:
        ui_.model.ImageToBlocks();
        return;
      case KEY_ENTER:
      case KEY_RIGHT:
        if (MapCursor < kLastOffset) ++MapCursor;
        break;
      case KEY_LEFT:
        if (MapCursor > 0) --MapCursor;
        break;
      case KEY_UP:
        // The limit is 0x11F0, the start of the last line, so adding 16 cannot pass 0x11FF.
        if (MapCursor < kLastOffset - 15) MapCursor = static_cast<uint16_t>(MapCursor + 16);
        break;
      case KEY_DOWN:
        if (MapCursor >= 16) MapCursor = static_cast<uint16_t>(MapCursor - 16);
        break;
      case KEY_PGUP:
        if (MapCursor < kLastBase) {
          MapCursor = static_cast<uint16_t>((MapCursor / 256 + 1) * 256);
          // From 0x234 the cursor goes to 0x300. Base is set here to put that line at the bottom;
          // KeepCursorInWindow alone would stop at base 0x210 with the line at the top.
          MapBase = MapCursor;
          full = true;
        }
        break;
      case KEY_PGDN:
        // Needs no base of its own: the new cursor is below the window, so KeepCursorInWindow
        // makes its line the bottom one. From 0x234 both become 0x100.
        if (MapCursor >= 256) MapCursor = static_cast<uint16_t>((MapCursor / 256 - 1) * 256);
        break;
      case KEY_HOME:
        MapCursor = 0;
        break;
      case KEY_END:
        MapCursor = kLastOffset;
        break;
      default:
        break;
    }
  }
}

}  // namespace rm
