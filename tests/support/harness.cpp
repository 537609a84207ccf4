/*
 * Wires the fake devices into a Platform, runs a Program on a second thread and lets the test
 * thread act on it in turns. An action pushes an event or moves the clock, then settles, so that
 * the cells read afterwards belong to an idle program. Start has to come before any action, and
 * the destructor ends the thread before the members it uses go away.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/pc_keys.h"
#include "screen/form.h"

namespace rm::test {

// In the tests every frame a form puts back is checked against a fresh drawing.
const bool kFormFramesChecked = [] { return Form::checkReusedFrames = true; }();

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rm640-test-XXXXXX").string();
  // mkdtemp writes the final name into the pattern itself. If it fails, path_ stays empty and the
  // destructor removes nothing.
  char* made = mkdtemp(pattern.data());
  if (made) path_ = made;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ec;
  // A test may have taken rights away from the directory, which would stop its removal, so they
  // are given back first. The error_code forms keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

Harness::Harness() {
  platform.display = &display;
  platform.keyboard = &keyboard;
  platform.clock = &clock;
  platform.disk = &disk;
  platform.shell = &shell;
  platform.serial = &serial;
  serial.FlushBeforeWaits(&display);
  keyboard.FlushBeforeWaits(&display);
  platform.printer = &printer;
  printer.FlushBeforePrints(&display);
}

Harness::~Harness() {
  if (thread_.joinable()) {
    // The program may be blocked waiting for a key; joining before Teardown would then wait
    // forever.
    keyboard.Teardown();
    thread_.join();
  }
}

void Harness::Start(Options options) {
  if (options.workDir == ".") options.workDir = dir.path();
  // No serial device of the test machine should count as COM2.
  if (options.com2 == "/dev/ttyS1") options.com2 = dir.File("no-com2");
  program_ = std::make_unique<Program>(platform, options);
  thread_ = std::thread([this] {
    try {
      program_->Run();
    } catch (const FakeTeardown&) {
    }
    keyboard.SetFinished();
  });
  Settle();
}

void Harness::StartAtMainScreen(Options options) {
  Start(std::move(options));
  Enter();
}

// A failed ASSERT returns from Settle only, so the calling action still goes on to its end.
void Harness::Settle() { ASSERT_TRUE(keyboard.WaitIdle()) << "the program did not come back to waiting for input"; }

void Harness::Key(uint8_t ch, uint8_t scan) {
  KeyEvent e;
  e.kind = KeyEvent::Kind::Key;
  e.ch = ch;
  e.scan = scan;
  keyboard.Push(e);
  Settle();
}

void Harness::Type(const std::string& text) {
  for (char c : text) {
    uint8_t ch = static_cast<uint8_t>(c);
    Key(ch, ScanCodeForChar(ch));
  }
}

void Harness::Modifiers(uint8_t flags) {
  KeyEvent e;
  e.kind = KeyEvent::Kind::Modifiers;
  e.flags = flags;
  keyboard.Push(e);
  Settle();
}

void Harness::Advance(uint64_t ms) {
  clock.Advance(ms);
  Settle();
}

std::string Harness::Text(int col, int row, int len) const {
  Frame f = display.Last();
  std::string s;
  // Cells run on row after row, so a length beyond the right edge continues in the next row. The
  // range must end within the frame.
  for (int i = 0; i < len; ++i) s += static_cast<char>(f.cells[row * kScreenCols + col + i].ch);
  return s;
}

uint8_t Harness::Attr(int col, int row) const { return display.Last().cells[row * kScreenCols + col].attr; }

uint8_t Harness::Char(int col, int row) const { return display.Last().cells[row * kScreenCols + col].ch; }

bool Harness::Shows(const std::string& text) const {
  for (int r = 0; r < kScreenRows; ++r)
    if (Row(r).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace rm::test
