#include "platform/terminal_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "platform/cp437.h"

namespace rm {

namespace {

// The PC orders its colours blue-green-red from bit 0; ANSI orders them
// red-green-blue, so bits 0 and 2 change places.
int PcToAnsiColour(int c) { return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2) | (c & 8); }

// The VGA palette in PC colour order, as the screens were designed on it.
constexpr uint32_t kVgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Escape sequences built on the stack: one is built for nearly every cell written, and
// none is longer than a pen change with two 24-bit colours and every attribute (about 50).
class SmallBytes {
 public:
  void operator+=(char c) { bytes_[size_++] = c; }
  void operator+=(const char* text) {
    while (*text != 0) bytes_[size_++] = *text++;
  }
  void operator+=(const SmallBytes& more) {
    std::memcpy(bytes_ + size_, more.bytes_, more.size_);
    size_ += more.size_;
  }
  void assign(size_t count, char c) {
    std::memset(bytes_, c, count);
    size_ = count;
  }
  void clear() { size_ = 0; }
  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  const char* data() const { return bytes_; }

 private:
  char bytes_[64];
  size_t size_ = 0;
};

template <class Out>
void AppendNum(Out& out, int n) {
  char buf[12];
  int len = 0;
  do {
    buf[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out += buf[--len];
}

template <class Out>
void AppendParam(Out& params, int n) {
  if (!params.empty()) params += ';';
  AppendNum(params, n);
}

// An ANSI colour 0-15 as SGR parameters: the terminal's palette (30-37, 90-97 and 40-47)
// or, in 24-bit colour, the VGA colour itself (38;2;r;g;b and 48;2;r;g;b).
template <class Out>
void AppendColour(Out& params, int ansi, bool background, bool trueColor) {
  if (trueColor) {
    const uint32_t rgb = kVgaPalette[PcToAnsiColour(ansi)];  // the swap is its own inverse
    AppendParam(params, background ? 48 : 38);
    AppendParam(params, 2);
    AppendParam(params, static_cast<int>(rgb >> 16));
    AppendParam(params, static_cast<int>((rgb >> 8) & 0xFF));
    AppendParam(params, static_cast<int>(rgb & 0xFF));
  } else if (background) {
    AppendParam(params, 40 + ansi);
  } else {
    AppendParam(params, ansi < 8 ? 30 + ansi : 90 + ansi - 8);
  }
}

// CSI n <final>, leaving n out when it is 1 (the default of every relative move).
template <class Out>
void AppendCsiCount(Out& out, int n, char final) {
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

// Whether any cell of a row's marks is set; most rows of a frame have none.
bool AnyMarked(const bool* row) { return std::memchr(row, true, kScreenCols) != nullptr; }

// The characters that show as a space (and nothing else does).
bool BlankGlyph(uint8_t ch) { return ch == 0 || ch == ' '; }

// Each code page 437 character in UTF-8, for the glyphs written and for estimates that
// look at every changed cell.
struct Utf8Glyph {
  char bytes[3];  // the table is in the Basic Multilingual Plane
  uint8_t length;
};
const Utf8Glyph* Utf8Glyphs() {
  static const auto table = [] {
    std::array<Utf8Glyph, 256> t{};
    for (int ch = 0; ch < 256; ++ch) {
      char bytes[4];
      const size_t length = EncodeUtf8(Cp437ToUnicode(static_cast<uint8_t>(ch)), bytes);
      Utf8Glyph& g = t[static_cast<size_t>(ch)];
      std::memcpy(g.bytes, bytes, std::min(length, sizeof g.bytes));
      g.length = static_cast<uint8_t>(length);
    }
    return t;
  }();
  return table.data();
}

}  // namespace

TerminalRenderer::TerminalRenderer(RendererOptions options) : options_(options) {
  std::fill(std::begin(shown_), std::end(shown_), kUnknownLook);
}

void TerminalRenderer::Invalidate() {
  valid_ = false;
  std::fill(std::begin(shown_), std::end(shown_), kUnknownLook);
  anyStale_ = true;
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

void TerminalRenderer::AppendPenChange(const RendererOptions& options, PenState& state, const Pen& to,
                                       std::string& out) {
  char bytes[kMaxPenChange];
  out.append(bytes, PenChange(options, state, to, bytes));
}

size_t TerminalRenderer::PenChange(const RendererOptions& options, PenState& state, const Pen& to,
                                   char (&bytes)[kMaxPenChange]) {
  SmallBytes params;
  if (!state.known) {
    params += '0';
    if (!options.monochrome) {
      AppendColour(params, to.fg, false, options.trueColor);
      AppendColour(params, to.bg, true, options.trueColor);
    }
    if (to.bold) AppendParam(params, 1);
    if (to.underline) AppendParam(params, 4);
    if (to.blink) AppendParam(params, 5);
    if (to.reverse) AppendParam(params, 7);
  } else {
    const Pen& from = state.pen;
    if (to.fg != from.fg) {
      // The Linux console makes 90-97 bold as well, and 30-37 do not undo that;
      // elsewhere 90-97 are only colours.
      if (options.linuxConsole && from.fg >= 8 && to.fg < 8) AppendParam(params, 22);
      AppendColour(params, to.fg, false, options.trueColor);
    }
    if (to.bg != from.bg) AppendColour(params, to.bg, true, options.trueColor);
    if (to.bold != from.bold) AppendParam(params, to.bold ? 1 : 22);
    if (to.underline != from.underline) AppendParam(params, to.underline ? 4 : 24);
    if (to.blink != from.blink) AppendParam(params, to.blink ? 5 : 25);
    if (to.reverse != from.reverse) AppendParam(params, to.reverse ? 7 : 27);
  }
  state.pen = to;
  state.known = true;
  if (params.empty()) return 0;
  bytes[0] = '\x1b';
  bytes[1] = '[';
  std::memcpy(bytes + 2, params.data(), params.size());
  bytes[params.size() + 2] = 'm';
  return params.size() + 3;
}

size_t TerminalRenderer::PenChangeCost(const RendererOptions& options, PenState state, const Pen& to) {
  char bytes[kMaxPenChange];
  return PenChange(options, state, to, bytes);
}

void TerminalRenderer::AppendGlyph(uint8_t ch, std::string& out) {
  const Utf8Glyph& g = Utf8Glyphs()[ch];
  out.append(g.bytes, g.length);
}

void TerminalRenderer::AppendMove(int fromCol, int fromRow, int col, int row, std::string& out) {
  if (fromRow == row && fromCol == col) return;
  // Absolute position, with the parameters left out where they are 1.
  SmallBytes best;
  best += "\x1b[";
  if (row > 0 || col > 0) AppendNum(best, row + 1);
  if (col > 0) {
    best += ';';
    AppendNum(best, col + 1);
  }
  best += 'H';
  if (fromRow >= 0) {
    SmallBytes moves;
    const int dy = row - fromRow;
    if (dy > 0 && dy <= 4) {
      moves.assign(static_cast<size_t>(dy), '\n');  // output processing is off: LF only moves down
    } else if (dy > 0) {
      AppendCsiCount(moves, dy, 'B');
    } else if (dy < 0) {
      AppendCsiCount(moves, -dy, 'A');
    }
    if (fromCol != col) {
      SmallBytes horizontal;
      SmallBytes h;
      horizontal += '\r';
      if (col != 0) {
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
  out.append(best.data(), best.size());
}

void TerminalRenderer::MoveTo(int col, int row, std::string& out) {
  AppendMove(curCol_, curRow_, col, row, out);
  curCol_ = col;
  curRow_ = row;
}

bool TerminalRenderer::LooksSame(Cell shown, Cell wanted) const {
  if (shown == wanted) return true;
  // Two different characters look the same only when both are blanks (0 and space).
  if (!BlankGlyph(shown.ch) || !BlankGlyph(wanted.ch)) return false;
  if (shown.attr == wanted.attr) return true;
  // A blank shows no foreground colour; in colour its background and blink are all
  // there is to see (blink stays: the Linux console may show it as a bright background).
  return !options_.monochrome && ((shown.attr ^ wanted.attr) & 0xF0) == 0;
}

uint16_t TerminalRenderer::Look(Cell cell) const {
  // A blank keeps only what it shows of its attribute, and one character for both blanks.
  const uint8_t shownAttr = options_.monochrome ? 0xFF : 0xF0;
  if (BlankGlyph(cell.ch)) return static_cast<uint16_t>(' ' | (cell.attr & shownAttr) << 8);
  return static_cast<uint16_t>(cell.ch | cell.attr << 8);
}

void TerminalRenderer::LooksOf(const Frame& frame, Looks& looks) const {
  for (int i = 0; i < kScreenCells; ++i) looks[i] = Look(frame.cells[i]);
}

void TerminalRenderer::Render(const Frame& frame, std::string& out) {
  if (!valid_) {
    // Clear in the terminal's own colours so that a larger window shows nothing
    // but the 80x25 screen at its top left.
    out += "\x1b[0m\x1b[2J";
    pen_.known = false;
    curCol_ = curRow_ = -1;
    std::fill(std::begin(shown_), std::end(shown_), kUnknownLook);
    anyStale_ = true;
    valid_ = true;
  }
  Looks want;
  LooksOf(frame, want);
  bool dirty[kScreenCells];
  int rows = FindDirty(frame, want, dirty);
  // A scroll gains at most the cells that changed, so a small change (a highlight that
  // moved, a field) skips the search, which costs more than drawing it.
  if (options_.scrollRegions && !anyStale_ && rows >= kMinScrollRows &&
      std::count(dirty, dirty + kScreenCells, true) >= kMinScrollGain) {
    const ScrollPlan plan = PlanScrolls(frame, want, dirty, rows, out);
    if (plan == ScrollPlan::Drawn) return;
    if (plan == ScrollPlan::Scrolled) rows = FindDirty(frame, want, dirty);
  }
  // Row by row, or with short tails of another colour (a pop-up's shadow column
  // beside its body) left to a second pass, whichever is shorter.
  bool later[kScreenCells];
  if (rows >= kMinLaterRows && FindLaterCells(frame, dirty, later)) {
    TerminalRenderer deferred = *this;
    std::string deferredOut;
    deferred.RenderCells(frame, want, dirty, later, deferredOut);
    TerminalRenderer plain = *this;
    std::string plainOut;
    plain.RenderCells(frame, want, dirty, nullptr, plainOut);
    const bool useDeferred = deferredOut.size() < plainOut.size();
    *this = useDeferred ? deferred : plain;
    out += useDeferred ? deferredOut : plainOut;
    return;
  }
  RenderCells(frame, want, dirty, nullptr, out);
}

bool TerminalRenderer::WouldDefer(const Frame& frame, const bool dirty[kScreenCells], int rows) const {
  bool later[kScreenCells];
  return rows >= kMinLaterRows && FindLaterCells(frame, dirty, later);
}

// Choose up to kMaxScrolls scrolls by an estimate of what is left to write after them;
// where the estimate promises little, keep them only if the frame drawn after them is
// really shorter.
TerminalRenderer::ScrollPlan TerminalRenderer::PlanScrolls(const Frame& frame, const Looks& want,
                                                           const bool dirty[kScreenCells], int rows, std::string& out) {
  Looks glyphBytes;
  const Utf8Glyph* glyphs = Utf8Glyphs();
  for (int i = 0; i < kScreenCells; ++i) glyphBytes[i] = glyphs[want[i] & 0xFF].length;  // a look keeps the character
  TerminalRenderer plan = *this;
  std::string planOut;
  const size_t plainCost = Estimate(want, glyphBytes);
  size_t planCost = plainCost;
  for (int round = 0; round < kMaxScrolls; ++round) {
    Scroll candidates[kMaxScrollTrials];
    const int count = plan.FindScrolls(want, candidates);
    int best = -1;
    TerminalRenderer bestState;
    std::string bestOut;
    for (int c = 0; c < count; ++c) {
      TerminalRenderer trial = plan;
      std::string trialOut;
      trial.ApplyScroll(candidates[c], trialOut);
      const size_t cost = planOut.size() + trialOut.size() + trial.Estimate(want, glyphBytes);
      if (cost < planCost) {
        planCost = cost;
        best = c;
        bestState = trial;
        bestOut = std::move(trialOut);
      }
    }
    if (best < 0) break;
    plan = bestState;
    planOut += bestOut;
  }
  if (planOut.empty()) return ScrollPlan::None;
  if (plainCost - planCost < kSureSaving) {
    std::string withScrolls = planOut;
    TerminalRenderer scrolled = plan;
    bool scrolledDirty[kScreenCells];
    const int scrolledRows = scrolled.FindDirty(frame, want, scrolledDirty);
    scrolled.RenderCells(frame, want, scrolledDirty, nullptr, withScrolls);
    TerminalRenderer plain = *this;
    std::string without;
    plain.RenderCells(frame, want, dirty, nullptr, without);
    const bool scroll = withScrolls.size() < without.size();
    // The frame drawn for the comparison is what Render would draw next, unless it would
    // try a second pass for short tails; then it draws again.
    if (!(scroll ? WouldDefer(frame, scrolledDirty, scrolledRows) : WouldDefer(frame, dirty, rows))) {
      *this = scroll ? scrolled : plain;
      out += scroll ? withScrolls : without;
      return ScrollPlan::Drawn;
    }
    if (!scroll) return ScrollPlan::None;
  }
  *this = plan;
  out += planOut;
  return ScrollPlan::Scrolled;
}

// Roughly what drawing the frame would write: the changed glyphs and a move per row.
size_t TerminalRenderer::Estimate(const Looks& want, const Looks& glyphBytes) const {
  size_t bytes = 0;
  for (int row = 0; row < kScreenRows; ++row) {
    const int at = row * kScreenCols;
    const uint16_t* w = want + at;
    const uint16_t* shown = shown_ + at;
    if (std::memcmp(w, shown, sizeof(uint16_t) * kScreenCols) == 0) continue;
    // Branch-free and in 16 bits (a row is at most 240 bytes), so that it vectorises.
    const uint16_t* bytesOf = glyphBytes + at;
    uint16_t rowBytes = 0;
    for (int col = 0; col < kScreenCols; ++col) {
      const uint16_t differs = shown[col] != w[col];
      rowBytes = static_cast<uint16_t>(rowBytes + (bytesOf[col] & -differs));
    }
    bytes += rowBytes + 6u;
  }
  return bytes;
}

int TerminalRenderer::SameCells(const Looks& want, int row, int shownRow) const {
  const uint16_t* w = want + row * kScreenCols;
  const uint16_t* shown = shown_ + shownRow * kScreenCols;
  uint16_t n = 0;  // 16 bits, as the cells are: the count vectorises without widening
  for (int col = 0; col < kScreenCols; ++col)
    n = static_cast<uint16_t>(n + (shown[col] == w[col]));  // never of an unknown cell
  return n;
}

// Blocks of rows that the new frame shows shifted up or down by a few rows (the main
// screen replacing the title screen moves its frame one row down): each is a scroll of
// the terminal's own lines inside a scroll region, which may be far cheaper than
// writing the rows again. Only the best few are tried.
int TerminalRenderer::FindScrolls(const Looks& want, Scroll out[kMaxScrollTrials]) const {
  int same[kScreenRows];
  int changedRows = 0;
  for (int row = 0; row < kScreenRows; ++row) {
    same[row] = SameCells(want, row, row);
    changedRows += same[row] < kScreenCols;
  }
  if (changedRows < kMinScrollRows) return 0;
  int count = 0;
  int scores[kMaxScrollTrials] = {};
  // Keep the best few, by how many cells they save.
  auto keep = [&](const Scroll& sc, int score) {
    int at = count;
    if (count < kMaxScrollTrials) {
      ++count;
    } else if (scores[kMaxScrollTrials - 1] >= score) {
      return;
    } else {
      at = kMaxScrollTrials - 1;
    }
    while (at > 0 && scores[at - 1] < score) {
      out[at] = out[at - 1];
      scores[at] = scores[at - 1];
      --at;
    }
    out[at] = sc;
    scores[at] = score;
  };
  for (int by = -kMaxScrollBy; by <= kMaxScrollBy; ++by) {
    if (by == 0) continue;
    // A run of rows that lose nothing by moving, from the first to the last that gain.
    int first = -1, last = -1, score = 0;
    for (int row = 0; row <= kScreenRows; ++row) {
      const int from = row - by;
      if (row < kScreenRows && from >= 0 && from < kScreenRows) {
        const int gain = SameCells(want, row, from) - same[row];
        if (gain > 0) {
          if (first < 0) first = row;
          last = row;
          score += gain;
        }
        if (gain >= 0) continue;
      }
      if (first >= 0 && score >= kMinScrollGain) {
        // Rows first..last show what rows first-by..last-by showed.
        keep(Scroll{by > 0 ? first - by : first, by > 0 ? last : last - by, by}, score);
      }
      first = last = -1;
      score = 0;
    }
  }
  return count;
}

void TerminalRenderer::ApplyScroll(const Scroll& sc, std::string& out) {
  // Lines brought in by a scroll take the current background on many terminals; with
  // the pen reset they take the terminal's own, as the cleared screen around ours has.
  if (!pen_.known || !(pen_.pen == Pen{})) {
    out += "\x1b[m";
    pen_.known = false;
  }
  out += "\x1b[";
  AppendNum(out, sc.top + 1);
  out += ';';
  AppendNum(out, sc.bottom + 1);
  out += 'r';
  curCol_ = curRow_ = -1;  // the region moved the cursor (home, on most terminals)
  const int n = sc.by > 0 ? sc.by : -sc.by;
  MoveTo(0, sc.by > 0 ? sc.top : sc.bottom, out);
  for (int i = 0; i < n; ++i)
    out += sc.by > 0 ? "\x1bM"
                     : "\x1b"
                       "D";
  out += "\x1b[r";
  curCol_ = curRow_ = -1;
  // The terminal's lines moved; the ones scrolled in are not known.
  Looks moved;
  std::memcpy(moved, shown_, sizeof moved);
  for (int row = sc.top; row <= sc.bottom; ++row) {
    const int from = row - sc.by;
    uint16_t* to = moved + row * kScreenCols;
    if (from >= sc.top && from <= sc.bottom)
      std::memcpy(to, shown_ + from * kScreenCols, sizeof(uint16_t) * kScreenCols);
    else
      std::fill(to, to + kScreenCols, kUnknownLook);
  }
  std::memcpy(shown_, moved, sizeof moved);
  anyStale_ = true;
}

int TerminalRenderer::FindDirty(const Frame& frame, const Looks& want, bool dirty[kScreenCells]) const {
  int rows = 0;
  for (int row = 0; row < kScreenRows; ++row) {
    const int at = row * kScreenCols;
    bool* d = dirty + at;
    if (std::memcmp(shown_ + at, want + at, sizeof(uint16_t) * kScreenCols) == 0) {
      std::fill(d, d + kScreenCols, false);
      continue;
    }
    bool odd = false;
    for (int col = 0; col < kScreenCols; ++col) {
      d[col] = shown_[at + col] != want[at + col];
      odd |= d[col] & Cp437GlyphIsOdd(static_cast<uint8_t>(want[at + col]));  // a look keeps the character
    }
    ++rows;  // the row differs, so some cell does
    // A terminal that draws a picture glyph two columns wide spoils the next cell;
    // writing that cell again, after an absolute move, puts it right.
    if (odd)
      for (int col = 0; col < kScreenCols - 1; ++col)
        if (d[col] && Cp437GlyphIsOdd(frame.cells[at + col].ch)) d[col + 1] = true;
  }
  return rows;
}

// The pen a cell is drawn with, where a blank takes the foreground the pen already
// has: it shows none.
void TerminalRenderer::DrawPen(Cell cell, const PenState& now, Pen& pen, uint8_t& ch) const {
  Visual(cell, pen, ch);
  if (!options_.monochrome && now.known && BlankGlyph(ch)) pen.fg = now.pen.fg;
}

// Changed cells at the end of a run of changed cells, at most kMaxLaterRun of them, in
// another colour than the cell to their left: drawn in a pass of their own they may
// need one colour change instead of two per row.
bool TerminalRenderer::FindLaterCells(const Frame& frame, const bool dirty[kScreenCells],
                                      bool later[kScreenCells]) const {
  int rows = 0;
  std::fill(later, later + kScreenCells, false);
  for (int row = 0; row < kScreenRows; ++row) {
    const Cell* cells = frame.cells + row * kScreenCols;
    const bool* d = dirty + row * kScreenCols;
    if (!AnyMarked(d)) continue;
    for (int col = 1; col < kScreenCols; ++col) {
      if (!d[col] || !d[col - 1] || LooksSameColour(cells[col - 1], cells[col])) continue;
      int end = col + 1;
      while (end < kScreenCols && d[end] && LooksSameColour(cells[col], cells[end])) ++end;
      if (end - col <= kMaxLaterRun && (end == kScreenCols || !d[end])) {
        for (int c = col; c < end; ++c) later[row * kScreenCols + c] = true;
        ++rows;
        break;  // one tail per row
      }
      col = end - 1;
    }
  }
  // On a row or two the second pass cannot win back its moves.
  return rows >= kMinLaterRows;
}

bool TerminalRenderer::LooksSameColour(Cell a, Cell b) const {
  if (options_.monochrome) return a.attr == b.attr;
  const bool blank = BlankGlyph(a.ch) && BlankGlyph(b.ch);
  return ((a.attr ^ b.attr) & (blank ? 0xF0 : 0xFF)) == 0;
}

void TerminalRenderer::RenderCells(const Frame& frame, const Looks& want, const bool dirty[kScreenCells],
                                   const bool* later, std::string& out) {
  if (later != nullptr) {
    bool first[kScreenCells];
    for (int i = 0; i < kScreenCells; ++i) first[i] = dirty[i] && !later[i];
    WritePass(frame, first, out);
    WritePass(frame, later, out);
  } else {
    WritePass(frame, dirty, out);
  }
  std::memcpy(shown_, want, sizeof(shown_));
  anyStale_ = false;
  AppendCursor(frame, out);
}

void TerminalRenderer::WritePass(const Frame& frame, const bool* dirty, std::string& out) {
  std::string through, move;  // kept for their storage
  for (int row = 0; row < kScreenRows; ++row) {
    if (!AnyMarked(dirty + row * kScreenCols)) continue;
    for (int col = 0; col < kScreenCols; ++col) {
      const int i = row * kScreenCols + col;
      if (!dirty[i]) continue;
      Pen pen;
      uint8_t ch;
      DrawPen(frame.cells[i], pen_, pen, ch);

      // An erase takes the background colour but not blink, which a blank can show (the
      // Linux console makes it a bright background): blinking blanks are written.
      if (!options_.monochrome && options_.backColorErase && Blank(ch) && (frame.cells[i].attr & 0x80) == 0) {
        int end = col + 1;
        while (end < kScreenCols) {
          const Cell& c = frame.cells[row * kScreenCols + end];
          if (!Blank(c.ch) || ((c.attr ^ frame.cells[i].attr) & 0xF0) != 0) break;
          ++end;
        }
        // Past the last cell that needs writing the run gains nothing.
        while (end > col && !dirty[row * kScreenCols + end - 1]) --end;
        if (end - col >= kMinErase) {
          MoveTo(col, row, out);
          if (pen_.known) pen.fg = pen_.pen.fg;  // erasing shows no foreground
          AppendPenChange(options_, pen_, pen, out);
          AppendCsiCount(out, end - col, 'X');
          col = end - 1;  // the cursor stays at the start of the run
          continue;
        }
      }

      bool wrote = false;
      if (curRow_ == row && curCol_ >= 0 && curCol_ < col && col - curCol_ <= kMaxWriteThrough) {
        // Writing the unchanged cells in between may be shorter than a move.
        PenState sim = pen_;
        through.clear();
        bool possible = true;
        for (int g = curCol_; g < col && possible; ++g) {
          Pen gp;
          uint8_t gch;
          DrawPen(frame.cells[row * kScreenCols + g], sim, gp, gch);
          possible = !Cp437GlyphIsOdd(gch);
          AppendPenChange(options_, sim, gp, through);
          AppendGlyph(gch, through);
        }
        if (possible) {
          move.clear();
          AppendMove(curCol_, curRow_, col, row, move);
          if (through.size() + PenChangeCost(options_, sim, pen) < move.size() + PenChangeCost(options_, pen_, pen)) {
            out += through;
            pen_ = sim;
            wrote = true;
          }
        }
      }
      if (!wrote) {
        MoveTo(col, row, out);
      } else {
        DrawPen(frame.cells[i], pen_, pen, ch);  // the pen moved on through the cells
      }
      AppendPenChange(options_, pen_, pen, out);
      AppendGlyph(ch, out);
      // After an odd glyph, or in the last column (where the cursor stays put or
      // waits to wrap), the column is no longer certain.
      curCol_ = (Cp437GlyphIsOdd(ch) || col == kScreenCols - 1) ? -1 : col + 1;
      curRow_ = row;
    }
  }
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
  const CursorStyle want = frame.cursor == CursorShape::Block ? CursorStyle::Block : CursorStyle::Underline;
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
