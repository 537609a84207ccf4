#include "platform/terminal_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"

namespace rm {

namespace {

// The PC orders its colours blue-green-red from bit 0; ANSI orders them
// red-green-blue, so bits 0 and 2 change places.
int PcToAnsiColour(int c) { return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2) | (c & 8); }

void AppendNum(std::string& out, int n) {
  char buf[12];
  int len = 0;
  do {
    buf[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out += buf[--len];
}

void AppendParam(std::string& params, int n) {
  if (!params.empty()) params += ';';
  AppendNum(params, n);
}

// CSI n <final>, leaving n out when it is 1 (the default of every relative move).
void AppendCsiCount(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) AppendNum(out, n);
  out += final;
}

// How far the renderer writes through unchanged cells instead of moving the cursor.
constexpr int kMaxWriteThrough = 8;

// A run of blanks at least this long is erased (ECH, in the background colour) instead of
// written: selection bars and dialog bodies are mostly blanks.
constexpr int kMinErase = 12;

bool Blank(uint8_t ch) { return ch == 0 || ch == ' ' || ch == 0xFF; }

}  // namespace

TerminalRenderer::TerminalRenderer(RendererOptions options) : options_(options) {}

void TerminalRenderer::Invalidate() {
  valid_ = false;
  curCol_ = curRow_ = -1;
  pen_.known = false;
  visible_ = -1;
  style_ = CursorStyle::Unknown;
}

void TerminalRenderer::Visual(Cell cell, Pen& pen, uint8_t& ch) const {
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x07;
  pen = Pen{};
  pen.blink = (cell.attr & 0x80) != 0;
  ch = cell.ch;
  if (!options_.monochrome) {
    pen.fg = static_cast<int8_t>(PcToAnsiColour(fg));
    pen.bg = static_cast<int8_t>(PcToAnsiColour(bg));
    return;
  }
  // As on a monochrome adapter: a background means reverse video, the intensity
  // bit means bold, foreground 1 on black underlines, and a foreground equal to
  // the background hides the character.
  if ((fg & 7) == bg && (fg & 8) == 0) {
    ch = ' ';
    pen.reverse = bg != 0;
    pen.blink = false;
    return;
  }
  pen.reverse = bg != 0;
  pen.bold = (fg & 8) != 0;
  pen.underline = !pen.reverse && (fg & 7) == 1;
}

void TerminalRenderer::AppendPenChange(bool monochrome, PenState& state, const Pen& to,
                                       std::string& out) {
  std::string params;
  if (!state.known) {
    params = "0";
    if (!monochrome) {
      AppendParam(params, to.fg < 8 ? 30 + to.fg : 90 + to.fg - 8);
      AppendParam(params, 40 + to.bg);
    }
    if (to.bold) AppendParam(params, 1);
    if (to.underline) AppendParam(params, 4);
    if (to.blink) AppendParam(params, 5);
    if (to.reverse) AppendParam(params, 7);
  } else {
    const Pen& from = state.pen;
    if (to.fg != from.fg) {
      // The Linux console makes 90-97 bold as well, and 30-37 do not undo that.
      if (from.fg >= 8 && to.fg < 8) AppendParam(params, 22);
      AppendParam(params, to.fg < 8 ? 30 + to.fg : 90 + to.fg - 8);
    }
    if (to.bg != from.bg) AppendParam(params, 40 + to.bg);
    if (to.bold != from.bold) AppendParam(params, to.bold ? 1 : 22);
    if (to.underline != from.underline) AppendParam(params, to.underline ? 4 : 24);
    if (to.blink != from.blink) AppendParam(params, to.blink ? 5 : 25);
    if (to.reverse != from.reverse) AppendParam(params, to.reverse ? 7 : 27);
  }
  state.pen = to;
  state.known = true;
  if (params.empty()) return;
  out += "\x1b[";
  out += params;
  out += 'm';
}

size_t TerminalRenderer::PenChangeCost(bool monochrome, PenState state, const Pen& to) {
  std::string s;
  AppendPenChange(monochrome, state, to, s);
  return s.size();
}

void TerminalRenderer::AppendGlyph(uint8_t ch, std::string& out) {
  char buf[4];
  out.append(buf, EncodeUtf8(Cp437ToUnicode(ch), buf));
}

void TerminalRenderer::AppendMove(int fromCol, int fromRow, int col, int row,
                                  std::string& out) {
  if (fromRow == row && fromCol == col) return;
  // Absolute position, with the parameters left out where they are 1.
  std::string best = "\x1b[";
  if (row > 0 || col > 0) AppendNum(best, row + 1);
  if (col > 0) {
    best += ';';
    AppendNum(best, col + 1);
  }
  best += 'H';
  if (fromRow >= 0) {
    std::string moves;
    const int dy = row - fromRow;
    if (dy > 0 && dy <= 4) {
      moves.assign(static_cast<size_t>(dy), '\n');  // output processing is off: LF only moves down
    } else if (dy > 0) {
      AppendCsiCount(moves, dy, 'B');
    } else if (dy < 0) {
      AppendCsiCount(moves, -dy, 'A');
    }
    if (fromCol != col) {
      std::string horizontal;
      std::string h;
      if (col == 0) {
        horizontal = "\r";
      } else {
        horizontal = "\r";
        AppendCsiCount(horizontal, col, 'C');
        AppendCsiCount(h, col + 1, 'G');
        if (h.size() < horizontal.size()) horizontal = h;
      }
      if (fromCol >= 0) {
        const int dx = col - fromCol;
        h.clear();
        if (dx > 0) {
          AppendCsiCount(h, dx, 'C');
        } else if (dx >= -3) {
          h.assign(static_cast<size_t>(-dx), '\b');
        } else {
          AppendCsiCount(h, -dx, 'D');
        }
        if (h.size() < horizontal.size()) horizontal = h;
      }
      moves += horizontal;
    }
    if (moves.size() < best.size()) best = moves;
  }
  out += best;
}

void TerminalRenderer::MoveTo(int col, int row, std::string& out) {
  AppendMove(curCol_, curRow_, col, row, out);
  curCol_ = col;
  curRow_ = row;
}

void TerminalRenderer::Render(const Frame& frame, std::string& out) {
  const bool full = !valid_;
  if (full) {
    // Clear in the terminal's own colours so that a larger window shows nothing
    // but the 80x25 screen at its top left.
    out += "\x1b[0m\x1b[2J";
    pen_.known = false;
    curCol_ = curRow_ = -1;
  }
  bool dirty[kScreenCells];
  for (int i = 0; i < kScreenCells; ++i) dirty[i] = full || !(frame.cells[i] == last_[i]);
  // A terminal that draws a picture glyph two columns wide spoils the next cell;
  // writing that cell again, after an absolute move, puts it right.
  for (int i = 0; i < kScreenCells; ++i) {
    if (dirty[i] && Cp437GlyphIsOdd(frame.cells[i].ch) && (i % kScreenCols) != kScreenCols - 1) {
      dirty[i + 1] = true;
    }
  }

  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const int i = row * kScreenCols + col;
      if (!dirty[i]) continue;
      Pen pen;
      uint8_t ch;
      Visual(frame.cells[i], pen, ch);

      if (!options_.monochrome && Blank(ch)) {
        int end = col + 1;
        while (end < kScreenCols) {
          const Cell& c = frame.cells[row * kScreenCols + end];
          if (!Blank(c.ch) || ((c.attr ^ frame.cells[i].attr) & 0x70) != 0) break;
          ++end;
        }
        // Past the last cell that needs writing the run gains nothing.
        while (end > col && !dirty[row * kScreenCols + end - 1]) --end;
        if (end - col >= kMinErase) {
          MoveTo(col, row, out);
          AppendPenChange(options_.monochrome, pen_, pen, out);
          AppendCsiCount(out, end - col, 'X');
          col = end - 1;  // the cursor stays at the start of the run
          continue;
        }
      }

      bool wrote = false;
      if (curRow_ == row && curCol_ >= 0 && curCol_ < col && col - curCol_ <= kMaxWriteThrough) {
        // Writing the unchanged cells in between may be shorter than a move.
        PenState sim = pen_;
        std::string through;
        bool possible = true;
        for (int g = curCol_; g < col && possible; ++g) {
          Pen gp;
          uint8_t gch;
          Visual(frame.cells[row * kScreenCols + g], gp, gch);
          possible = !Cp437GlyphIsOdd(gch);
          AppendPenChange(options_.monochrome, sim, gp, through);
          AppendGlyph(gch, through);
        }
        if (possible) {
          std::string move;
          AppendMove(curCol_, curRow_, col, row, move);
          if (through.size() + PenChangeCost(options_.monochrome, sim, pen) <
              move.size() + PenChangeCost(options_.monochrome, pen_, pen)) {
            out += through;
            pen_ = sim;
            wrote = true;
          }
        }
      }
      if (!wrote) MoveTo(col, row, out);
      AppendPenChange(options_.monochrome, pen_, pen, out);
      AppendGlyph(ch, out);
      // After an odd glyph, or in the last column (where the cursor stays put or
      // waits to wrap), the column is no longer certain.
      curCol_ = (Cp437GlyphIsOdd(ch) || col == kScreenCols - 1) ? -1 : col + 1;
      curRow_ = row;
    }
  }
  std::memcpy(last_, frame.cells, sizeof(last_));
  valid_ = true;
  AppendCursor(frame, out);
}

void TerminalRenderer::AppendCursor(const Frame& frame, std::string& out) {
  if (frame.cursor == CursorShape::Hidden) {
    if (visible_ != 0) out += "\x1b[?25l";
    visible_ = 0;
    return;
  }
  const int col = std::clamp(frame.cursorCol, 0, kScreenCols - 1);
  const int row = std::clamp(frame.cursorRow, 0, kScreenRows - 1);
  MoveTo(col, row, out);
  const CursorStyle want =
      frame.cursor == CursorShape::Block ? CursorStyle::Block : CursorStyle::Underline;
  if (style_ != want) {
    if (options_.linuxConsole) {
      out += want == CursorStyle::Block ? "\x1b[?6c" : "\x1b[?0c";
    } else {
      out += want == CursorStyle::Block ? "\x1b[2 q" : "\x1b[4 q";
    }
    style_ = want;
  }
  if (visible_ != 1) out += "\x1b[?25h";
  visible_ = 1;
}

std::string TerminalRenderer::CursorRestoreSequence() const {
  return options_.linuxConsole ? "\x1b[?0c\x1b[?25h" : "\x1b[0 q\x1b[?25h";
}

}  // namespace rm
