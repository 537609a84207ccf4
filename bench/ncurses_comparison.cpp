// Bytes written to the terminal for each change of a fixed script, the program against
// a small ncurses program that shows the same screens, side by side in one run, under
// the same TERM in the same terminal emulator (libvterm behind a pseudo-terminal); then
// the CPU time per key of both over a run of keys that move the selection bar.
//
// The program is driven with keys; after each change the emulator's screen is taken as
// it stands, and the ncurses program is then taken through the same screens: the screen
// before each change (unmeasured: the clock may have moved in between) and the screen
// after it (measured).
//
// Usage: rm640_ncurses_comparison [KEYS-FOR-CPU [TERM [COLORTERM]]]   (2000,
// xterm-256color, unset; the TERM must have 16 colours or more, so that ncurses can show
// the same screens; vte-direct with truecolor compares the 24-bit colour path, in the
// form 38;2;R;G;B both sides write and libvterm reads)
// With RM640_BENCH_SHOW set, each screen after its change goes to standard error.
#include <poll.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "screen_file.h"
#include "support/vterm_terminal.h"

namespace rm::bench {
namespace {

using test::VtermScreen;
using test::VtermTerminal;

constexpr int kTimeoutMs = 5000;

uint64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "rm640_ncurses_comparison: %s\n", why.c_str());
  std::exit(1);
}

// A cell's colour as a palette index 0-15 also where it came as a 24-bit colour (the VGA
// palette, which both sides draw in 24-bit colour mode); -2 for any other colour.
int ColourIndex(int index, long rgb) {
  if (rgb < 0) return index;
  for (int ansi = 0; ansi < 16; ++ansi)
    if (VgaRgb(ansi) == rgb) return ansi;
  return -2;
}

int ForegroundIndex(VtermScreen& s, int col, int row) { return ColourIndex(s.Foreground(col, row), s.ForegroundRgb(col, row)); }
int BackgroundIndex(VtermScreen& s, int col, int row) { return ColourIndex(s.Background(col, row), s.BackgroundRgb(col, row)); }

ShownScreen Capture(VtermScreen& s) {
  ShownScreen shown;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      ShownCell& c = shown.cells[row * kCols + col];
      c.glyph = static_cast<uint32_t>(s.Glyph(col, row));
      c.fg = static_cast<int8_t>(ForegroundIndex(s, col, row));
      c.bg = static_cast<int8_t>(BackgroundIndex(s, col, row));
      c.attrs = static_cast<uint8_t>((s.Blink(col, row) ? kBlink : 0) | (s.Bold(col, row) ? kBold : 0) |
                                     (s.Reverse(col, row) ? kReverse : 0));
    }
  }
  shown.cursorVisible = s.CursorVisible() ? 1 : 0;
  if (shown.cursorVisible) {
    shown.cursorCol = static_cast<uint8_t>(s.CursorCol());
    shown.cursorRow = static_cast<uint8_t>(s.CursorRow());
  }
  return shown;
}

int CellsChanged(const ShownScreen& a, const ShownScreen& b) {
  int n = 0;
  for (int i = 0; i < kRows * kCols; ++i) n += !(a.cells[i] == b.cells[i]);
  return n;
}

// Take in output until none has come for quietMs.
void Settle(VtermTerminal& t, int quietMs) {
  size_t seen = t.output().size();
  uint64_t last = NowMs();
  while (NowMs() - last < static_cast<uint64_t>(quietMs)) {
    t.Pump(5);
    if (t.output().size() != seen) {
      seen = t.output().size();
      last = NowMs();
    }
  }
}

// Terminal output made readable: ESC as \e, other controls as ^X.
std::string Escaped(const std::string& out, size_t from) {
  std::string bytes;
  for (size_t i = from; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c == 0x1b) bytes += "\\e";
    else if (c < 0x20) bytes.append({'^', static_cast<char>(c + 64)});
    else bytes += static_cast<char>(c);
  }
  return bytes;
}

// CPU time the process has used, in nanoseconds.
uint64_t CpuNs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  uint64_t ns = 0;
  in >> ns;
  return ns;
}

struct Step {
  const char* name;
  std::string keys;  // empty: wait for the clock instead
};

struct Row {
  const char* name;
  int cells;
  size_t ours;
  size_t theirs;
};

// Wait until the clock has just ticked, so that a change measured now ends long before
// the next tick. Screens without a clock simply time out.
void AfterTick(VtermTerminal& t) {
  const size_t before = t.output().size();
  t.WaitUntil([&] { return t.output().size() != before; }, 1100);
  Settle(t, 20);
}

// The index of one cell that differs between the two screens.
int DifferingCell(const ShownScreen& a, const ShownScreen& b) {
  for (int i = 0; i < kRows * kCols; ++i)
    if (!(a.cells[i] == b.cells[i])) return i;
  Fail("the bar move changed nothing");
}

bool Shows(VtermScreen& s, const ShownScreen& want, int cell) {
  const int col = cell % kCols, row = cell / kCols;
  return BackgroundIndex(s, col, row) == want.cells[cell].bg && ForegroundIndex(s, col, row) == want.cells[cell].fg &&
         static_cast<uint32_t>(s.Glyph(col, row)) == want.cells[cell].glyph;
}

}  // namespace
}  // namespace rm::bench

int main(int argc, char** argv) {
  using namespace rm::bench;
  const int cpuKeys = argc > 1 ? std::atoi(argv[1]) : 2000;
  const std::string kTerm = argc > 2 ? argv[2] : "xterm-256color";
  // COLORTERM for both sides; unset unless given. "truecolor" with TERM=vte-direct
  // compares the 24-bit colour path: both draw the VGA palette.
  const std::string kColorTerm = argc > 3 ? argv[3] : "";
  std::vector<std::string> environment;
  if (!kColorTerm.empty()) environment.push_back("COLORTERM=" + kColorTerm);
  // RM640_BENCH_SHOW=1: print each screen after its change, to check the script.
  const bool show = getenv("RM640_BENCH_SHOW") != nullptr;
  setenv("LC_ALL", "C.UTF-8", 1);

  std::string dir = (std::filesystem::temp_directory_path() / "rm640-ncurses-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) Fail("no temporary directory");
  // The settings of a colour screen with the default colours.
  {
    unsigned char record[80] = {0x1F, 0x6F, 0x5F, 0x2F, 0x3F, 0x4E, 0x7F, 0x7F, 0x0E, 0x01, 0, 0};
    std::snprintf(reinterpret_cast<char*>(record + 12), 28, "A:\\VRT58M\\DATA");
    std::snprintf(reinterpret_cast<char*>(record + 40), 28, "A:\\VRT58M");
    std::ofstream(dir + "/VRT58M.BK", std::ios::binary).write(reinterpret_cast<char*>(record), sizeof record);
  }

  const Step steps[] = {
      {"title -> main screen", "\r"},
      {"bar one row down", "\x1b[B"},
      {"bar one row up", "\x1b[A"},
      {"End", "\x1b[F"},
      {"pull-down opens", "\x1b[24~"},
      {"Down in the pull-down", "\x1b[B"},
      {"pull-down closes", "\x1b[24~"},
      {"format popup opens", " "},
      {"format popup closes", "\x1b"},
      {"idle clock tick", ""},
  };

  // The program.
  std::vector<Row> rows;
  std::vector<ShownScreen> screens;  // first shown, then before and after each step
  ShownScreen main, moved;
  {
    VtermTerminal::Options o;
    o.term = kTerm;
    o.environment = environment;
    o.workDir = dir;
    VtermTerminal t(o);
    if (!t.Start(RM640_BINARY)) Fail(t.error());
    if (!t.WaitUntil([&] { return t.screen().Text(22, 5, 34) == "VRT-58M RADIO PROGRAMMING SOFTWARE"; }, kTimeoutMs))
      Fail("no title screen");
    Settle(t, 200);
    screens.push_back(Capture(t.screen()));
    rows.push_back({"start-up -> title", -1, t.output().size(), 0});
    for (const Step& step : steps) {
      AfterTick(t);
      const ShownScreen before = Capture(t.screen());
      const size_t start = t.output().size();
      if (step.keys.empty()) {
        if (!t.WaitUntil([&] { return t.output().size() != start; }, 1100)) Fail("no clock tick");
        Settle(t, 20);
      } else {
        t.Send(step.keys);
        Settle(t, 250);
      }
      const ShownScreen after = Capture(t.screen());
      if (show) {
        std::fprintf(stderr, "== after %s\n", step.name);
        std::fprintf(stderr, "%s\n", Escaped(t.output(), start).c_str());
        for (int row = 0; row < kRows; ++row) std::fprintf(stderr, "%s\n", t.screen().Text(0, row, kCols).c_str());
      }
      rows.push_back({step.name, CellsChanged(before, after), t.output().size() - start, 0});
      screens.push_back(before);
      screens.push_back(after);
    }
    // CPU per key: the bar down and up, each key waited for on the screen.
    t.Send("\x1b[H");
    Settle(t, 200);
    main = Capture(t.screen());
    t.Send("\x1b[B");
    Settle(t, 200);
    moved = Capture(t.screen());
    const int cell = DifferingCell(main, moved);
    const uint64_t cpu0 = CpuNs(t.pid());
    for (int i = 0; i < cpuKeys; ++i) {
      const bool down = i % 2 == 1;
      t.Send(down ? "\x1b[B" : "\x1b[A");
      if (!t.WaitUntil([&] { return Shows(t.screen(), down ? moved : main, cell); }, kTimeoutMs))
        Fail("the bar did not move");
    }
    const uint64_t ours = CpuNs(t.pid()) - cpu0;
    t.Send("\x1bOR");
    if (!t.WaitUntil([&] { return t.screen().Text(31, 10, 15) == "Return to DOS !"; }, kTimeoutMs)) Fail("no exit dialog");
    t.Send("\r");
    t.WaitExit(kTimeoutMs);

    // The ncurses program through the same screens.
    const std::string file = dir + "/screens";
    if (!WriteScreens(file.c_str(), screens)) Fail("cannot write " + file);
    int ack[2];
    if (pipe(ack) != 0) Fail("no pipe");
    auto waitAck = [&](VtermTerminal& n) {
      pollfd p{ack[0], POLLIN, 0};
      const uint64_t end = NowMs() + kTimeoutMs;
      while (poll(&p, 1, 0) == 0) {
        if (NowMs() > end) Fail("the ncurses program did not answer");
        n.Pump(1);
      }
      char c;
      (void)!read(ack[0], &c, 1);
      Settle(n, 30);
    };
    uint64_t theirs = 0;
    {
      VtermTerminal::Options no;
      no.term = kTerm;
      no.environment = environment;
      no.workDir = dir;
      no.passFd = ack[1];
      VtermTerminal n(no);
      if (!n.Start(RM640_NCURSES_REFERENCE, {file})) Fail(n.error());
      waitAck(n);
      rows[0].theirs = n.output().size();
      for (size_t i = 1; i < rows.size(); ++i) {
        n.Send("n");  // the screen before the change
        waitAck(n);
        const size_t start = n.output().size();
        n.Send("n");
        waitAck(n);
        rows[i].theirs = n.output().size() - start;
        if (show) std::fprintf(stderr, "== ncurses: %s\n%s\n", rows[i].name, Escaped(n.output(), start).c_str());
      }
      n.Send("q");
      n.WaitExit(kTimeoutMs);
    }
    {
      const std::string pair = dir + "/bar";
      WriteScreens(pair.c_str(), {main, moved});
      VtermTerminal::Options no;
      no.term = kTerm;
      no.environment = environment;
      no.passFd = ack[1];
      VtermTerminal n(no);
      if (!n.Start(RM640_NCURSES_REFERENCE, {pair})) Fail(n.error());
      waitAck(n);
      n.Send("n");
      waitAck(n);
      const uint64_t cpu0n = CpuNs(n.pid());
      for (int i = 0; i < cpuKeys; ++i) {
        const bool down = i % 2 == 1;
        n.Send("n");
        if (!n.WaitUntil([&] { return Shows(n.screen(), down ? moved : main, cell); }, kTimeoutMs))
          Fail("the ncurses bar did not move");
      }
      theirs = CpuNs(n.pid()) - cpu0n;
      n.Send("q");
      n.WaitExit(kTimeoutMs);
    }

    std::printf("TERM=%s%s%s, 80x25, colour settings\n\n", kTerm.c_str(), kColorTerm.empty() ? "" : " COLORTERM=",
                kColorTerm.c_str());
    std::printf("| %-24s | %13s | %9s | %13s | %5s |\n", "change", "cells changed", "our bytes", "ncurses bytes",
                "ratio");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(26, '-').c_str(), std::string(15, '-').c_str(),
                std::string(11, '-').c_str(), std::string(15, '-').c_str(), std::string(7, '-').c_str());
    size_t sumOurs = 0, sumTheirs = 0;
    for (const Row& r : rows) {
      const std::string cells = r.cells < 0 ? "all" : std::to_string(r.cells);
      const double ratio = r.theirs ? static_cast<double>(r.ours) / static_cast<double>(r.theirs) : 0.0;
      std::printf("| %-24s | %13s | %9zu | %13zu | %5.2f |\n", r.name, cells.c_str(), r.ours, r.theirs, ratio);
      sumOurs += r.ours;
      sumTheirs += r.theirs;
    }
    std::printf("| %-24s | %13s | %9zu | %13zu | %5.2f |\n", "all of the above", "", sumOurs, sumTheirs,
                static_cast<double>(sumOurs) / static_cast<double>(sumTheirs));
    std::printf("\nCPU per key over %d bar moves: ours %.1f us, ncurses %.1f us (ratio %.2f)\n", cpuKeys,
                static_cast<double>(ours) / cpuKeys / 1000.0, static_cast<double>(theirs) / cpuKeys / 1000.0,
                static_cast<double>(ours) / static_cast<double>(theirs));
  }
  std::filesystem::remove_all(dir);
  return 0;
}
