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
  // Move blocks of rows with a scroll region where that is shorter than writing them.
  bool scrollRegions = true;
  // The terminal erases in the current background colour (terminfo bce). Without it
  // an erase leaves the terminal's own colour, so runs of blanks are written instead.
  bool backColorErase = true;
  // The terminal takes 24-bit colour: the sixteen colours are sent as the VGA palette
  // itself rather than as the terminal's own idea of them.
  bool trueColor = false;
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

  // Whether a cell the terminal shows already looks like the one wanted.
  bool LooksSame(Cell shown, Cell wanted) const;
  // How a cell looks, as one number: LooksSame(a, b) exactly when Look(a) == Look(b).
  // Never kUnknownLook, which stands for a terminal cell whose content is not known.
  uint16_t Look(Cell cell) const;
  static constexpr uint16_t kUnknownLook = 0;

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
  // Rows top..bottom (inclusive) scrolled by `by` lines: down when positive.
  struct Scroll {
    int top = 0, bottom = 0, by = 0;
  };
  static constexpr int kMaxScrollTrials = 3;
  static constexpr int kMaxScrollBy = 4;
  static constexpr int kMinScrollRows = 3;   // fewer changed rows: no scroll tried
  static constexpr int kMinScrollGain = 20;  // cells a run of rows must gain from moving
  static constexpr int kMaxScrolls = 2;      // per frame
  static constexpr int kMaxLaterRun = 2;     // cells, for the second pass
  static constexpr int kMinLaterRows = 3;    // rows with such cells, for a second pass
  static constexpr size_t kSureSaving = 64;  // estimated bytes: no trial needed

  static void AppendPenChange(const RendererOptions& options, PenState& state, const Pen& to, std::string& out);
  static size_t PenChangeCost(const RendererOptions& options, PenState state, const Pen& to);
  // The pen change as bytes, and their number (0: none needed).
  static constexpr size_t kMaxPenChange = 64;
  static size_t PenChange(const RendererOptions& options, PenState& state, const Pen& to, char (&bytes)[kMaxPenChange]);
  // The looks of a frame's cells.
  using Looks = uint16_t[kScreenCells];
  void LooksOf(const Frame& frame, Looks& looks) const;

  int SameCells(const Looks& want, int row, int shownRow) const;
  int FindScrolls(const Looks& want, Scroll out[kMaxScrollTrials]) const;
  void ApplyScroll(const Scroll& scroll, std::string& out);
  bool LooksSameColour(Cell a, Cell b) const;
  void DrawPen(Cell cell, const PenState& now, Pen& pen, uint8_t& ch) const;
  // The cells to write; returns the number of rows with any.
  int FindDirty(const Frame& frame, const Looks& want, bool dirty[kScreenCells]) const;
  bool FindLaterCells(const Frame& frame, const bool dirty[kScreenCells], bool later[kScreenCells]) const;
  // The dirty cells and the cursor; the cells marked later (may be null) in a second
  // pass.
  void RenderCells(const Frame& frame, const Looks& want, const bool dirty[kScreenCells], const bool* later,
                   std::string& out);
  void WritePass(const Frame& frame, const bool* cells, std::string& out);
  // None: nothing written. Scrolled: scrolls written, the cells still to draw. Drawn: the
  // whole frame written.
  enum class ScrollPlan : uint8_t { None, Scrolled, Drawn };
  // dirty, rows: what FindDirty found for the frame from here.
  ScrollPlan PlanScrolls(const Frame& frame, const Looks& want, const bool dirty[kScreenCells], int rows,
                         std::string& out);
  // Whether drawing these cells would try a second pass for short tails.
  bool WouldDefer(const Frame& frame, const bool dirty[kScreenCells], int rows) const;
  // glyphBytes: the UTF-8 length of each wanted cell's character.
  size_t Estimate(const Looks& want, const Looks& glyphBytes) const;
  static void AppendGlyph(uint8_t ch, std::string& out);
  // The shortest way from one position to another; -1 for what is not known.
  static void AppendMove(int fromCol, int fromRow, int col, int row, std::string& out);
  void MoveTo(int col, int row, std::string& out);
  void AppendCursor(const Frame& frame, std::string& out);

  RendererOptions options_;
  // What the terminal shows, as looks; kUnknownLook where that is not known.
  Looks shown_;
  bool anyStale_ = true;
  bool valid_ = false;
  int curCol_ = -1;  // -1: the column is not known
  int curRow_ = -1;  // -1: the row is not known
  PenState pen_;
  int visible_ = -1;  // -1 unknown, 0 hidden, 1 shown
  CursorStyle style_ = CursorStyle::Unknown;
};

}  // namespace rm
