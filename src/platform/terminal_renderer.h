// Turns 80x25 frames of PC cells into the terminal output that shows them: only the
// cells that changed since the last frame, with the shortest cursor moves and colour
// changes. Pure: it writes into a string and never touches a terminal.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace rm {

struct RendererOptions {
  // No colour at all: attributes become bold, underline and reverse the way a
  // monochrome adapter shows them.
  bool monochrome = false;
  // The Linux console knows no DECSCUSR; it sets the cursor size with CSI ? n c.
  bool linuxConsole = false;
};

class TerminalRenderer {
 public:
  explicit TerminalRenderer(RendererOptions options = {});

  // Forget what the terminal shows: the next Render repaints every cell and sets
  // colours and cursor from scratch (at start, after a resize, after a shell).
  void Invalidate();

  // Append to out what brings the terminal from the last rendered frame to this one.
  void Render(const Frame& frame, std::string& out);

  // The bytes that put the cursor back the way a shell expects it (shape and
  // visibility); used when leaving the screen.
  std::string CursorRestoreSequence() const;

  const RendererOptions& options() const { return options_; }

 private:
  struct Pen {
    int8_t fg = -1;  // ANSI colour 0-15, or -1 in monochrome mode
    int8_t bg = -1;  // ANSI colour 0-7, or -1 in monochrome mode
    bool blink = false;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
  };
  enum class CursorStyle : uint8_t { Unknown, Block, Underline };

  struct PenState {
    bool known = false;
    Pen pen;
  };

  void Visual(Cell cell, Pen& pen, uint8_t& ch) const;
  static void AppendPenChange(bool monochrome, PenState& state, const Pen& to, std::string& out);
  static size_t PenChangeCost(bool monochrome, PenState state, const Pen& to);
  static void AppendGlyph(uint8_t ch, std::string& out);
  // The shortest way from one position to another; -1 for what is not known.
  static void AppendMove(int fromCol, int fromRow, int col, int row, std::string& out);
  void MoveTo(int col, int row, std::string& out);
  void AppendCursor(const Frame& frame, std::string& out);

  RendererOptions options_;
  Cell last_[kScreenCells];
  bool valid_ = false;
  int curCol_ = -1;  // -1: the column is not known
  int curRow_ = -1;  // -1: the row is not known
  PenState pen_;
  int visible_ = -1;  // -1 unknown, 0 hidden, 1 shown
  CursorStyle style_ = CursorStyle::Unknown;
};

}  // namespace rm
