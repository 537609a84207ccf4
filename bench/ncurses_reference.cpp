// The reference for the terminal-output comparison: a small ncurses program that shows a
// list of screens, the first at start and the next one for each byte read ('q' ends
// it). After each screen is on its way to the terminal it writes one byte to
// descriptor 3, so that the driver knows the output of that change is complete.
#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cwchar>

#include "screen_file.h"

namespace {

using rm::bench::ShownCell;
using rm::bench::ShownScreen;

// A colour pair for each foreground/background combination (-1: the default) the
// screens use, made when first needed: terminals with few pairs cope.
short PairFor(int fg, int bg) {
  static short pairs[17][17] = {};
  static short made = 0;
  short& pair = pairs[fg + 1][bg + 1];
  if (pair == 0) {
    pair = ++made;
    if (COLORS > 256) {
      // A direct-colour terminal (vte-direct): the VGA colours themselves, as the
      // program draws them with COLORTERM=truecolor.
      init_extended_pair(pair, fg < 0 ? -1 : static_cast<int>(rm::bench::VgaRgb(fg)),
                         bg < 0 ? -1 : static_cast<int>(rm::bench::VgaRgb(bg)));
    } else {
      init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
    }
  }
  return pair;
}

// Only the cells that differ from the screen shown before are handed to ncurses, as a
// careful program would do; ncurses then finds what to send.
void Show(const ShownScreen& s, const ShownScreen* before) {
  for (int row = 0; row < rm::bench::kRows; ++row) {
    for (int col = 0; col < rm::bench::kCols; ++col) {
      const ShownCell& c = s.cells[row * rm::bench::kCols + col];
      if (before != nullptr && before->cells[row * rm::bench::kCols + col] == c) continue;
      attr_t attrs = A_NORMAL;
      if (c.attrs & rm::bench::kBlink) attrs |= A_BLINK;
      if (c.attrs & rm::bench::kBold) attrs |= A_BOLD;
      if (c.attrs & rm::bench::kReverse) attrs |= A_REVERSE;
      const wchar_t text[2] = {static_cast<wchar_t>(c.glyph), 0};
      cchar_t cc;
      setcchar(&cc, text, attrs, PairFor(c.fg, c.bg), nullptr);
      mvadd_wch(row, col, &cc);
    }
  }
  if (s.cursorVisible) {
    curs_set(1);
    move(s.cursorRow, s.cursorCol);
  } else {
    curs_set(0);
  }
  refresh();
  const char ack = 'k';
  (void)!write(3, &ack, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SCREEN-FILE\n", argv[0]);
    return 2;
  }
  const std::vector<ShownScreen> screens = rm::bench::ReadScreens(argv[1]);
  if (screens.empty()) {
    std::fprintf(stderr, "%s: no screens in %s\n", argv[0], argv[1]);
    return 1;
  }
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  nonl();
  start_color();
  use_default_colors();
  size_t next = 0;
  Show(screens[next], nullptr);
  for (;;) {
    const int ch = getch();
    if (ch == 'q' || ch == ERR) break;
    const size_t shown = next;
    next = (next + 1) % screens.size();
    Show(screens[next], &screens[shown]);
  }
  endwin();
  return 0;
}
