// Bytes written to the terminal for each change of a fixed script, the program against
// a small ncurses program that shows the same screens, side by side in one run, under
// the same TERM in the same terminal emulator (libvterm behind a pseudo-terminal); then
// the CPU time per key of both over runs of two keys that move back and forth, on every
// list and editor: the main list, a pull-down, both system editors, the optional
// features, the directory browser, and the full-screen help at the top and at the end of
// a topic of 1150 lines (made for the run from the shipped help file).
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

#include <csignal>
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

// A watchdog over each part of the run: a part that takes far longer than it should ends
// the run with its name rather than leaving it to hang (a key lost, a side that stopped
// answering, output that never stops).
char g_part[128] = "start";

void OnAlarm(int) {
  const char head[] = "rm640_ncurses_comparison: timed out in ";
  (void)!write(2, head, sizeof head - 1);
  (void)!write(2, g_part, strlen(g_part));
  (void)!write(2, "\n", 1);
  _exit(1);
}

void Part(const std::string& name, unsigned seconds) {
  std::snprintf(g_part, sizeof g_part, "%s", name.c_str());
  alarm(seconds);
}

// A cell's colour as a palette index 0-15 also where it came as a 24-bit colour (the VGA
// palette, which both sides draw in 24-bit colour mode); -2 for any other colour.
int ColourIndex(int index, long rgb) {
  if (rgb < 0) return index;
  for (int ansi = 0; ansi < 16; ++ansi)
    if (VgaRgb(ansi) == rgb) return ansi;
  return -2;
}

int ForegroundIndex(VtermScreen& s, int col, int row) {
  return ColourIndex(s.Foreground(col, row), s.ForegroundRgb(col, row));
}
int BackgroundIndex(VtermScreen& s, int col, int row) {
  return ColourIndex(s.Background(col, row), s.BackgroundRgb(col, row));
}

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
  const uint64_t end = last + 10000;
  while (NowMs() - last < static_cast<uint64_t>(quietMs)) {
    if (NowMs() > end) Fail("the output did not stop");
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
    if (c == 0x1b)
      bytes += "\\e";
    else if (c < 0x20)
      bytes.append({'^', static_cast<char>(c + 64)});
    else
      bytes += static_cast<char>(c);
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

// The clock's cells (row 23, columns 30-49): they change by themselves every second.
bool ClockCell(int i) { return i / kCols == 23 && i % kCols >= 30 && i % kCols < 50; }

// The index of one cell that the key changed; -1 when only the cursor moved (a key that
// goes from one input field to the next). Never a cell of the clock: a tick between the
// two captures would have each key wait for the next tick.
int DifferingCell(const ShownScreen& a, const ShownScreen& b) {
  for (int i = 0; i < kRows * kCols; ++i)
    if (!ClockCell(i) && !(a.cells[i] == b.cells[i])) return i;
  if (a.cursorVisible && b.cursorVisible && (a.cursorCol != b.cursorCol || a.cursorRow != b.cursorRow)) return -1;
  Fail("the key changed nothing");
}

bool Shows(VtermScreen& s, const ShownScreen& want, int cell) {
  if (cell < 0) return s.CursorVisible() && s.CursorCol() == want.cursorCol && s.CursorRow() == want.cursorRow;
  const int col = cell % kCols, row = cell / kCols;
  return BackgroundIndex(s, col, row) == want.cells[cell].bg && ForegroundIndex(s, col, row) == want.cells[cell].fg &&
         static_cast<uint32_t>(s.Glyph(col, row)) == want.cells[cell].glyph;
}

// One back-and-forth run for the CPU measurement: from the main screen, keys that reach
// the place, a key that changes the screen and one that changes it back, and the keys
// that go back to the main screen.
struct CpuRun {
  const char* name;
  std::function<void(VtermTerminal&)> enter;
  std::string away;
  std::string back;
  std::function<void(VtermTerminal&)> leave;
};

// Keys sent one at a time, each taken in before the next; then the text that must show.
void Keys(VtermTerminal& t, const std::vector<std::string>& keys, const char* expect = nullptr) {
  for (const std::string& k : keys) {
    t.Send(k);
    Settle(t, 150);
    if (getenv("RM640_BENCH_SHOW")) {
      std::fprintf(stderr, "== key %s\n", Escaped(k, 0).c_str());
      for (int row = 0; row < kRows; ++row) std::fprintf(stderr, "%s\n", t.screen().Text(0, row, kCols).c_str());
    }
  }
  if (expect && !t.WaitForTextAnywhere(expect, kTimeoutMs)) Fail(std::string("not shown: ") + expect);
}

bool AtMainScreen(VtermTerminal& t) {
  return t.screen().Text(29, 4, 22) == "< System Information >" &&
         t.screen().Text(0, 24, kCols).find("Alt:Menu") != std::string::npos;
}

void BackToMain(VtermTerminal& t) {
  for (int i = 0; i < 4 && !AtMainScreen(t); ++i) Keys(t, {"\x1b"});
  if (!AtMainScreen(t)) Fail("not back on the main screen");
}

// The menu bar opened on the pull-down whose title is at col on the top row (the bar
// opens on the one used last).
void PullDown(VtermTerminal& t, int col, const std::string& title) {
  int cells = 0;
  for (const char c : title) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  auto open = [&] { return t.screen().Text(col, 0, cells) == title; };
  Keys(t, {"\x1b[24~"});
  for (int i = 0; i < 6 && !open(); ++i) Keys(t, {"\x1b[C"});
  if (!open()) Fail("no pull-down " + title);
}

struct CpuResult {
  const char* name;
  uint64_t ours = 0;
  uint64_t theirs = 0;
  ShownScreen base, moved;
  int cell = 0;
};

// The help file of the run: the shipped one with its first topic (General Help, shown
// full-screen) made 1150 lines long, line feeds only, so that it still fits the store.
std::string LongTopicHelpFile(const char* shipped) {
  std::ifstream in(shipped, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string lf;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) lf += bytes[i];
  const size_t first = lf.find('\0');
  if (first == std::string::npos) Fail(std::string("no topics in ") + shipped);
  const size_t titleEnd = lf.find('\n', first);
  const size_t next = lf.find('\0', first + 1);
  if (titleEnd == std::string::npos || next == std::string::npos || titleEnd > next) Fail("no first topic");
  std::string text;
  for (int i = 1; i <= 1150; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "line %04d ..........\n", i);
    text += line;
  }
  return lf.substr(0, titleEnd + 1) + text + lf.substr(next);
}

// Reads what acknowledgements have come, so that the pipe never fills (the ncurses
// program would stop in its write) and none is left over for a later wait.
void DrainAcks(int fd) {
  pollfd p{fd, POLLIN, 0};
  char buf[512];
  while (poll(&p, 1, 0) > 0 && read(fd, buf, sizeof buf) > 0) {
  }
}

// Alternates the two keys, each waited for on the screen, and returns the CPU time used.
uint64_t RunKeys(VtermTerminal& t, const std::string& a, const std::string& b, const ShownScreen& afterA,
                 const ShownScreen& afterB, int cell, int keys, const char* what, int ackFd = -1) {
  const uint64_t cpu0 = CpuNs(t.pid());
  for (int i = 0; i < keys; ++i) {
    const bool first = i % 2 == 0;
    t.Send(first ? a : b);
    if (!t.WaitUntil([&] { return Shows(t.screen(), first ? afterA : afterB, cell); }, kTimeoutMs))
      Fail(std::string("no change on the screen: ") + what + " after " + std::to_string(i) + " keys");
    if (ackFd >= 0) DrainAcks(ackFd);
  }
  return CpuNs(t.pid()) - cpu0;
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
  signal(SIGALRM, OnAlarm);
  // Generous: a key takes well under a millisecond of CPU on either side, so even a
  // loaded machine is far inside this; RM640_BENCH_PART_SECONDS overrides it.
  const unsigned partSeconds = getenv("RM640_BENCH_PART_SECONDS")
                                   ? static_cast<unsigned>(std::atoi(getenv("RM640_BENCH_PART_SECONDS")))
                                   : 120u + static_cast<unsigned>(cpuKeys) / 20u;

  std::string dir = (std::filesystem::temp_directory_path() / "rm640-ncurses-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) Fail("no temporary directory");
  if (dir.size() > 27) Fail("the temporary directory's name is too long for the settings file");
  // The settings of a colour screen with the default colours; data and help in the
  // run's own directory.
  {
    unsigned char record[80] = {0x1F, 0x6F, 0x5F, 0x2F, 0x3F, 0x4E, 0x7F, 0x7F, 0x0E, 0x01, 0, 0};
    std::memcpy(record + 12, dir.data(), dir.size());
    std::memcpy(record + 40, dir.data(), dir.size());
    std::ofstream(dir + "/VRT58M.BK", std::ios::binary).write(reinterpret_cast<char*>(record), sizeof record);
    const std::string help = LongTopicHelpFile(RM640_HELP_FILE);
    std::ofstream(dir + "/VRT58M.HLP", std::ios::binary).write(help.data(), static_cast<std::streamsize>(help.size()));
    // Data files for the directory browser, more than it shows at once.
    const std::string image(4614, '\xff');
    for (int i = 1; i <= 14; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/RADIO%02d.420", i);
      std::ofstream(dir + name, std::ios::binary).write(image.data(), static_cast<std::streamsize>(image.size()));
    }
  }

  const std::string down = "\x1b[B", up = "\x1b[A", right = "\x1b[C", left = "\x1b[D", esc = "\x1b", f12 = "\x1b[24~",
                    f1 = "\x1bOP";
  const Step steps[] = {
      {"title -> main screen", "\r"},
      {"bar one row down", down},
      {"bar one row up", up},
      {"End", "\x1b[F"},
      {"Home", "\x1b[H"},
      {"pull-down opens", f12},
      {"Down in the pull-down", down},
      {"pull-down closes", f12},
      {"first F1: help loads", f1},
      {"F1 again: help index", f1},
      {"Down in the index", down},
      {"help closes", esc},
      {"format popup opens", " "},
      {"Down in the popup", down},
      {"format chosen", "\r"},
      {"trunking editor opens", "\r"},
      {"editor: Down", down},
      {"editor: Right", right},
      {"editor: Left", left},
      {"editor: Up", up},
      {"editor closes", esc},
      {"idle clock tick", ""},
  };
  // From the main screen with system 1 a trunking system, bar on it; each run ends there.
  auto none = [](VtermTerminal&) {};
  auto main = [](VtermTerminal& t) { BackToMain(t); };
  auto conventional = [&](VtermTerminal& t) { Keys(t, {down, "\r"}, "Format : Conventional"); };
  auto offConventional = [&](VtermTerminal& t) {
    BackToMain(t);
    Keys(t, {up});
  };
  auto help = [&](VtermTerminal& t) {
    PullDown(t, 68, "│ F1=Help │");
    Keys(t, {"g"}, "< General Help >");
  };
  const CpuRun runs[] = {
      {"main list Down/Up", none, down, up, none},
      {"pull-down Down/Up", [](VtermTerminal& t) { PullDown(t, 0, "│ File │"); }, down, up, main},
      {"trunking editor Down/Up", [](VtermTerminal& t) { Keys(t, {"\r"}, "Format : Trunking"); }, down, up, main},
      {"trunking editor Right/Left", [](VtermTerminal& t) { Keys(t, {"\r"}, "Format : Trunking"); }, right, left, main},
      {"conventional editor Down/Up",
       [&](VtermTerminal& t) {
         Keys(t, {down, " "}, "System Format");
         Keys(t, {down, down, "\r"});
         BackToMain(t);
         Keys(t, {up});
         conventional(t);
       },
       down, up, offConventional},
      {"conventional editor Right/Left", conventional, right, left, offConventional},
      {"optional feature Down/Up",
       [](VtermTerminal& t) {
         PullDown(t, 13, "│ Edit │");
         Keys(t, {"o"}, "Optional Feature");
       },
       down, up, main},
      {"directory browser Down/Up",
       [](VtermTerminal& t) {
         PullDown(t, 0, "│ File │");
         Keys(t, {"l"}, "Drive & Path :");
         Keys(t, {"\r"}, "RADIO01.420");
       },
       down, up, main},
      {"help 1150 lines, top Down/Up", help, down, up, none},
      {"help 1150 lines, end Up/Down", [](VtermTerminal& t) { Keys(t, {"\x1b[F"}, "< 58 >"); }, up, down, main},
  };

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
  // The ncurses program through the two screens of a CPU run, right after the program's.
  auto theirCpu = [&](CpuResult& r) {
    const std::string pair = dir + "/pair";
    WriteScreens(pair.c_str(), {r.base, r.moved});
    VtermTerminal::Options no;
    no.term = kTerm;
    no.environment = environment;
    no.passFd = ack[1];
    VtermTerminal n(no);
    if (!n.Start(RM640_NCURSES_REFERENCE, {pair})) Fail(n.error());
    waitAck(n);
    n.Send("n");  // on the moved screen, as the program was
    waitAck(n);
    r.theirs = RunKeys(n, "n", "n", r.base, r.moved, r.cell, cpuKeys, r.name, ack[0]);
    n.Send("q");
    n.WaitExit(kTimeoutMs);
    DrainAcks(ack[0]);
  };

  // The program.
  std::vector<Row> rows;
  std::vector<ShownScreen> screens;  // first shown, then before and after each step
  std::vector<CpuResult> cpu;
  {
    VtermTerminal::Options o;
    o.term = kTerm;
    o.environment = environment;
    o.workDir = dir;
    VtermTerminal t(o);
    Part("the program through the script", partSeconds);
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
    if (!AtMainScreen(t)) Fail("the script did not end on the main screen");
    // CPU per key: each run's two keys alternated, each waited for on the screen.
    for (const CpuRun& run : runs) {
      CpuResult r;
      r.name = run.name;
      Part(std::string("CPU run ") + run.name, partSeconds);
      const uint64_t began = NowMs();
      run.enter(t);
      AfterTick(t);  // both captures in one second of the clock
      r.base = Capture(t.screen());
      const size_t start = t.output().size();
      t.Send(run.away);
      Settle(t, 200);
      r.moved = Capture(t.screen());
      r.cell = DifferingCell(r.base, r.moved);
      if (show) {
        std::fprintf(stderr, "== cpu run %s\n%s\n", run.name, Escaped(t.output(), start).c_str());
        for (int row = 0; row < kRows; ++row) std::fprintf(stderr, "%s\n", t.screen().Text(0, row, kCols).c_str());
      }
      // The pair starts from the moved screen: back, then away again.
      r.ours = RunKeys(t, run.back, run.away, r.base, r.moved, r.cell, cpuKeys, run.name);
      t.Send(run.back);  // where the run began
      Settle(t, 200);
      run.leave(t);
      theirCpu(r);
      cpu.push_back(r);
      if (show || getenv("RM640_BENCH_PROGRESS"))
        std::fprintf(stderr, "%s: %.1f s\n", run.name, static_cast<double>(NowMs() - began) / 1000.0);
    }
    Part("the program's exit", partSeconds);
    t.Send("\x1bOR");
    if (!t.WaitUntil([&] { return t.screen().Text(31, 10, 15) == "Return to DOS !"; }, kTimeoutMs))
      Fail("no exit dialog");
    t.Send("\r");
    t.WaitExit(kTimeoutMs);
  }

  // The ncurses program through the same screens.
  const std::string file = dir + "/screens";
  if (!WriteScreens(file.c_str(), screens)) Fail("cannot write " + file);
  {
    Part("the ncurses program through the script", partSeconds);
    DrainAcks(ack[0]);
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
  alarm(0);
  std::printf("TERM=%s%s%s, 80x25, colour settings\n\n", kTerm.c_str(),
              kColorTerm.empty() ? "" : " COLORTERM=", kColorTerm.c_str());
  std::printf("| %-28s | %13s | %9s | %13s | %5s |\n", "change", "cells changed", "our bytes", "ncurses bytes",
              "ratio");
  std::printf("|%s|%s|%s|%s|%s|\n", std::string(30, '-').c_str(), std::string(15, '-').c_str(),
              std::string(11, '-').c_str(), std::string(15, '-').c_str(), std::string(7, '-').c_str());
  size_t sumOurs = 0, sumTheirs = 0;
  double worst = 0;
  for (const Row& r : rows) {
    const std::string cells = r.cells < 0 ? "all" : std::to_string(r.cells);
    const double ratio = r.theirs ? static_cast<double>(r.ours) / static_cast<double>(r.theirs) : 0.0;
    if (ratio > worst) worst = ratio;
    std::printf("| %-28s | %13s | %9zu | %13zu | %5.2f |\n", r.name, cells.c_str(), r.ours, r.theirs, ratio);
    sumOurs += r.ours;
    sumTheirs += r.theirs;
  }
  std::printf("| %-28s | %13s | %9zu | %13zu | %5.2f |\n", "all of the above", "", sumOurs, sumTheirs,
              static_cast<double>(sumOurs) / static_cast<double>(sumTheirs));
  std::printf("largest ratio of one step: %.2f\n", worst);

  std::printf("\nCPU per key over %d keys, ours then ncurses for each run in turn\n\n", cpuKeys);
  std::printf("| %-32s | %9s | %12s | %5s |\n", "keys", "ours us", "ncurses us", "ratio");
  std::printf("|%s|%s|%s|%s|\n", std::string(34, '-').c_str(), std::string(11, '-').c_str(),
              std::string(14, '-').c_str(), std::string(7, '-').c_str());
  for (const CpuResult& r : cpu) {
    std::printf("| %-32s | %9.1f | %12.1f | %5.2f |\n", r.name, static_cast<double>(r.ours) / cpuKeys / 1000.0,
                static_cast<double>(r.theirs) / cpuKeys / 1000.0,
                static_cast<double>(r.ours) / static_cast<double>(r.theirs));
  }
  std::filesystem::remove_all(dir);
  return 0;
}
