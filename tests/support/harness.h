// Runs a whole Program headless on the fake platform, on its own thread. The test presses
// keys, advances virtual time and reads the cells the display was last given. Every
// action waits until the program is idle again (waiting for input that is not there).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "platform/fake_platform.h"
#include "platform/fake_serial.h"

namespace rm::test {

// The whole file as bytes; empty when it cannot be read.
std::vector<uint8_t> FileBytes(const std::string& path);

// A fresh temporary directory, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class Harness {
 public:
  Harness();
  ~Harness();

  // Starts the program (options.workDir defaults to the temporary directory) and waits
  // for its first idle moment.
  void Start(Options options = {});
  // Start, then leave the title screen.
  void StartAtMainScreen(Options options = {});

  void Key(uint8_t ch, uint8_t scan);
  void Type(const std::string& text);  // characters with their scan codes
  void Enter() { Key(13, 28); }
  void Esc() { Key(27, 1); }
  void Space() { Key(' ', 57); }
  void Up() { Key(0, 72); }
  void Down() { Key(0, 80); }
  void Left() { Key(0, 75); }
  void Right() { Key(0, 77); }
  void Home() { Key(0, 71); }
  void End() { Key(0, 79); }
  void PgUp() { Key(0, 73); }
  void PgDn() { Key(0, 81); }
  void F(int n) { Key(0, static_cast<uint8_t>(58 + n)); }
  void ShiftF(int n) { Key(0, static_cast<uint8_t>(83 + n)); }
  void CtrlF(int n) { Key(0, static_cast<uint8_t>(93 + n)); }
  void AltF(int n) { Key(0, static_cast<uint8_t>(103 + n)); }
  void Modifiers(uint8_t flags);  // new shift flags (press or release)
  void AltTap() {
    Modifiers(kAltFlag);
    Modifiers(0);
  }
  void Advance(uint64_t ms);
  // Let the program run until it waits for input again.
  void Settle();

  // What the display shows: cp437 text of len cells, attribute of one cell.
  std::string Text(int col, int row, int len) const;
  std::string Row(int row) const { return Text(0, row, 80); }
  uint8_t Attr(int col, int row) const;
  uint8_t Char(int col, int row) const;
  Frame Screen() const { return display.Last(); }
  // True when the text (cp437) appears anywhere on the screen.
  bool Shows(const std::string& text) const;
  int Bells() { return display.Bells(); }

  bool Finished() { return keyboard.Finished(); }
  // Only while the program is idle or finished.
  Program& program() { return *program_; }

  TempDir dir;
  FakeClock clock;
  FakeDisplay display;
  FakeKeyboard keyboard{clock};
  FaultyDisk disk;
  FakeShell shell;
  FakeSerial serial{clock};  // nothing attached: a port with no radio on it
  FakePrinter printer;
  Platform platform;

 private:
  std::unique_ptr<Program> program_;
  std::thread thread_;
};

}  // namespace rm::test
