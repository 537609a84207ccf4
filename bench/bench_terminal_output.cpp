// Bytes the renderer writes to the terminal per screen change, and the time it takes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/program.h"
#include "platform/fake_platform.h"
#include "platform/terminal_renderer.h"

namespace rm {
namespace {

// Cells are stored row by row: with 80 columns, column 79 of row 24 is cell 24 * 80 + 79 = 1999.
// Nothing checks the range.
Cell& At(Frame& f, int col, int row) { return f.cells[row * kScreenCols + col]; }

// A typical screen: a box-drawn frame, 16 lines of text, a highlighted bar.
Frame TypicalScreen(int barRow) {
  Frame f;
  // The whole frame is filled first; the border, text and bars below then overwrite parts of it,
  // so their order matters.
  for (Cell& c : f.cells) c = Cell{' ', 0x1F};
  // The border uses the double-line box characters of code page 437.
  At(f, 0, 0).ch = 0xC9;
  At(f, 79, 0).ch = 0xBB;
  At(f, 0, 24).ch = 0xC8;
  At(f, 79, 24).ch = 0xBC;
  for (int x = 1; x < 79; ++x) At(f, x, 0).ch = At(f, x, 24).ch = 0xCD;
  for (int y = 1; y < 24; ++y) At(f, 0, y).ch = At(f, 79, y).ch = 0xBA;
  for (int y = 2; y < 18; ++y) {
    char text[64];
    // Rows 2 to 17 are numbered 1 to 16. From 10 on the text is one character longer, 43 in all,
    // which fits the buffer.
    std::snprintf(text, sizeof text, " %d  SYSTEM NAME     Trunking   462.56250  ", y - 1);
    for (size_t i = 0; text[i] != 0; ++i) At(f, 3 + static_cast<int>(i), y) = Cell{static_cast<uint8_t>(text[i]), 0x1F};
  }
  // Changes only the attributes and has to follow the text, which sets its own. Moving the bar
  // from row 5 to row 6 thus alters 2 * 57 = 114 cells and no characters.
  for (int x = 3; x < 60; ++x) At(f, x, barRow).attr = 0x5F;
  for (int x = 0; x < 80; ++x) At(f, x, 24).attr = 0x2F;
  return f;
}

// Renders from, then to; the bytes of the second render are the figure.
void RenderPair(benchmark::State& state, const Frame& from, const Frame& to, bool invalidate) {
  // The measured time covers both renders of an iteration; only the byte count singles out the
  // second.
  TerminalRenderer r;
  std::string out;
  size_t bytes = 0;
  for (auto _ : state) {
    // Makes each iteration start alike, whatever the previous one left as the renderer's last
    // screen.
    r.Invalidate();
    out.clear();
    r.Render(from, out);
    if (invalidate) r.Invalidate();
    out.clear();
    r.Render(to, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Renders a, then b and a in turn, as a key and its opposite do; the bytes of the last
// render are the figure.
void RenderBackAndForth(benchmark::State& state, const Frame& a, const Frame& b) {
  TerminalRenderer r;
  std::string out;
  r.Render(a, out);
  size_t bytes = 0;
  bool flip = false;
  for (auto _ : state) {
    out.clear();
    r.Render(flip ? a : b, out);
    flip = !flip;
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SelectionBarMove(benchmark::State& state) {
  const Frame a = TypicalScreen(5), b = TypicalScreen(6);
  RenderBackAndForth(state, a, b);
}
BENCHMARK(BM_SelectionBarMove);

// A grid editor's Down/Up: the two-cell highlight of the row number moves one row, the
// value highlight with it, and a word of the help line changes.
void BM_EditorMarkerMove(benchmark::State& state) {
  Frame a = TypicalScreen(5), b = TypicalScreen(5);
  for (int x = 8; x < 10; ++x) {
    At(a, x, 9).attr = At(b, x, 10).attr = 0x5F;
    At(a, x + 20, 9).attr = At(b, x + 20, 10).attr = 0x5F;
  }
  const char* was = "Input ";
  const char* now = "Select";
  for (int i = 0; i < 6; ++i) {
    At(a, 20 + i, 24).ch = static_cast<uint8_t>(was[i]);
    At(b, 20 + i, 24).ch = static_cast<uint8_t>(now[i]);
  }
  RenderBackAndForth(state, a, b);
}
BENCHMARK(BM_EditorMarkerMove);

// A new screen over a blank one: everything that is not blank is drawn.
void BM_TypicalScreenRedraw(benchmark::State& state) {
  Frame blank;
  for (Cell& c : blank.cells) c = Cell{' ', 0x1F};
  RenderPair(state, blank, TypicalScreen(5), false);
}
BENCHMARK(BM_TypicalScreenRedraw);

// The same screen twice with an invalidation between, so the second render cannot profit from the
// cells being equal.
void BM_FullRepaint(benchmark::State& state) { RenderPair(state, TypicalScreen(5), TypicalScreen(5), true); }
BENCHMARK(BM_FullRepaint);

// Without the invalidation, the same pair shows the cost of finding that nothing changed.
void BM_NoChange(benchmark::State& state) { RenderPair(state, TypicalScreen(5), TypicalScreen(5), false); }
BENCHMARK(BM_NoChange);

// The program's own screens, taken from a run on the fake platform: the frames the
// display was given on the title screen, the main screen, and after one Down key.
struct ProgramFrames {
  Frame title, main, moved, menu;
};

const ProgramFrames& RealFrames() {
  // The program is run once, on the first call, and its frames are kept for the later benchmarks.
  // The calls are made as arguments to RenderPair, before its timed loop.
  static ProgramFrames frames = [] {
    ProgramFrames f;
    std::string dir = (std::filesystem::temp_directory_path() / "rm640-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    FakeClock clock;
    FakeDisplay display;
    FakeKeyboard keyboard(clock);
    PosixDisk disk;
    FakeShell shell;
    Platform platform{&display, &keyboard, &clock, &disk, &shell};
    Options options;
    options.workDir = dir;
    Program program(platform, options);
    // The program needs its own thread, because this one feeds the keys. The exception that ends
    // the run has to be caught here, as one leaving a thread's function terminates the process.
    std::thread run([&] {
      try {
        program.Run();
      } catch (const FakeTeardown&) {
      }
      keyboard.SetFinished();
    });
    auto key = [&](uint8_t ch, uint8_t scan) {
      keyboard.Push(KeyEvent{KeyEvent::Kind::Key, ch, scan, 0});
      // Waits until the key has been dealt with, so that display.Last() then gives the resulting
      // screen.
      keyboard.WaitIdle();
    };
    keyboard.WaitIdle();
    f.title = display.Last();
    // Enter, as character 13 with scan code 28; the Down key further on has no character, only
    // scan code 80.
    key(13, 28);
    f.main = display.Last();
    key(0, 80);
    f.moved = display.Last();
    // Alt pressed and released with no key between opens the menu.
    keyboard.Push(KeyEvent{KeyEvent::Kind::Modifiers, 0, 0, kAltFlag});
    keyboard.Push(KeyEvent{KeyEvent::Kind::Modifiers, 0, 0, 0});
    keyboard.WaitIdle();
    f.menu = display.Last();
    // The thread refers to the locals above and works in dir, so it has to be ended and joined
    // before they go away.
    keyboard.Teardown();
    run.join();
    std::filesystem::remove_all(dir);
    return f;
  }();
  return frames;
}

void BM_ProgramSelectionBarDown(benchmark::State& state) {
  RenderPair(state, RealFrames().main, RealFrames().moved, false);
}
BENCHMARK(BM_ProgramSelectionBarDown);

void BM_ProgramMainScreenOverTitle(benchmark::State& state) {
  RenderPair(state, RealFrames().title, RealFrames().main, false);
}
BENCHMARK(BM_ProgramMainScreenOverTitle);

// Starts from the moved frame, not main, because the menu was opened after the Down key.
void BM_ProgramFilePullDownOpens(benchmark::State& state) {
  RenderPair(state, RealFrames().moved, RealFrames().menu, false);
}
BENCHMARK(BM_ProgramFilePullDownOpens);

void BM_ProgramMainScreenFullRepaint(benchmark::State& state) {
  RenderPair(state, RealFrames().main, RealFrames().main, true);
}
BENCHMARK(BM_ProgramMainScreenFullRepaint);

}  // namespace
}  // namespace rm

BENCHMARK_MAIN();
