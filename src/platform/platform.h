// The services the program needs from the machine it runs on. Everything above this
// layer talks to the operating system only through these interfaces; each has a Linux
// implementation and a fake for tests (fake_platform.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rm {

// One character cell of the 80x25 text screen: code page 437 character and PC attribute
// (background in bits 4-6, foreground in bits 0-3, bit 7 blink).
struct Cell {
  uint8_t ch = 0;
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

constexpr int kScreenCols = 80;
constexpr int kScreenRows = 25;
constexpr int kScreenCells = kScreenCols * kScreenRows;

enum class CursorShape : uint8_t { Hidden, Block, Normal };

// What the display shows: the cells, the cursor position and its shape.
struct Frame {
  Cell cells[kScreenCells];
  int cursorCol = 0;
  int cursorRow = 0;
  CursorShape cursor = CursorShape::Hidden;
  // Compared on every presented frame: the cells as one block of bytes.
  bool operator==(const Frame& o) const {
    return cursorCol == o.cursorCol && cursorRow == o.cursorRow && cursor == o.cursor &&
           std::memcmp(cells, o.cells, sizeof cells) == 0;
  }
};
static_assert(sizeof(Cell) == 2, "cells compare as bytes");

// One frame per wait. Present only takes the frame in; the display writes the latest
// frame it was given when the program is next about to block, so that everything drawn
// between two waits reaches the terminal as one frame (and nothing when it did not
// change). The rule for every service call that may block -- a wait for a key or for the
// clock, a sleep, a serial read, write or drain, handing a job to a printer, anything
// that can keep the program from drawing for a noticeable time -- is one line before it
// blocks:
//
//     FlushBeforeBlocking(display_);
//
// where display_ is the Display* the service was given when it was made (main passes the
// terminal; a service made without one, as in tests, passes nullptr and nothing happens).
// A transfer's progress box thus still moves block by block: the link blocks between
// blocks. Calls that return at once (a key check, the shift flags, the time) do not flush.
class Display {
 public:
  virtual ~Display() = default;
  // Take the frame in as what the display is to show. Cheap; writes nothing yet.
  virtual void Present(const Frame& frame) = 0;
  // Write the frame last presented, if it differs from what is shown.
  virtual void Flush() = 0;
  // Rings at once (after writing the pending frame, so the bell goes with what it is
  // about).
  virtual void Bell() = 0;
  // True when the display cannot show colour at all (counts as a monochrome adapter).
  virtual bool Monochrome() const { return false; }
  // The frame just presented announces a wait that may be over at once (a wait box): it
  // reaches the terminal only once it has stood for ms, while the program is still
  // busy, and never when another frame replaces it before then. A display that writes
  // nothing on its own (the fake) shows it as any other frame.
  virtual void HoldFrame(int ms) { (void)ms; }
};

inline void FlushBeforeBlocking(Display* display) {
  if (display != nullptr) display->Flush();
}

// Bits of the PC shift-flags byte that the key reader looks at.
constexpr uint8_t kShiftRight = 0x01;
constexpr uint8_t kShiftLeft = 0x02;
constexpr uint8_t kCtrlFlag = 0x04;
constexpr uint8_t kAltFlag = 0x08;

// A key as the PC keyboard BIOS would deliver it: character and PC scan code.
// Modifier transitions are separate events, so that Alt or Shift pressed and released
// alone can be seen.
struct KeyEvent {
  enum class Kind : uint8_t { Key, Modifiers };
  Kind kind = Kind::Key;
  uint8_t ch = 0;     // character, 0 for keys without one
  uint8_t scan = 0;   // PC scan code (set 1, extended keys as the BIOS reports them)
  uint8_t flags = 0;  // Kind::Modifiers: the shift flags from now on (kShift*, kAltFlag)
  bool operator==(const KeyEvent&) const = default;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The shift flags now. Each call takes in at most one pending modifier transition
  // (one that arrived before the next key), so a caller polling it sees every press and
  // release in order even when they arrive together.
  virtual uint8_t ShiftFlags() = 0;
  // Whether a key is ready to be read (a key event is next in line).
  virtual bool KeyWaiting() = 0;
  // Take the next key; only valid when KeyWaiting() is true.
  virtual KeyEvent TakeKey() = 0;
  // Sleep until input arrives or timeoutMs passes (negative: no limit). Returns at once
  // when an event is already pending. Writes the pending frame before sleeping.
  virtual void WaitInput(int timeoutMs) = 0;
};

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool operator==(const LocalTime&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a clock that never goes back.
  virtual uint64_t MonotonicMs() = 0;
  // The wall-clock time, all fields from one reading.
  virtual LocalTime Now() = 0;
  // Writes the pending frame, then sleeps.
  virtual void SleepMs(int ms) = 0;
  // Milliseconds until the wall-clock second changes (for the blinking clock): a wait
  // of this long ends in the new second, so Now() read then shows it.
  virtual int MsToNextSecond() = 0;
  // Microseconds on the same clock as MonotonicMs, for pauses shorter than a millisecond
  // can measure.
  virtual uint64_t MonotonicUs() { return MonotonicMs() * 1000u; }
  // Sleep until MonotonicUs() reads at least us (at once when it already does).
  virtual void SleepUntilUs(uint64_t us) {
    uint64_t now = MonotonicUs();
    if (us > now) SleepMs(static_cast<int>((us - now + 999) / 1000));
  }
};

// Disk errors classed the way the program's disk error flag expects them.
enum class DiskClass : uint8_t { None = 0, WriteProtect = 1, NotReady = 2, Other = 3 };
DiskClass ClassifyErrno(int err);

struct DiskResult {
  bool ok = true;
  DiskClass error = DiskClass::None;
  int err = 0;  // errno, for the rare case a caller wants it
};

// Files and directories. Every write goes to a temporary file in the same directory and
// is renamed over the target only when complete.
class Disk {
 public:
  virtual ~Disk() = default;
  // Read the whole file (at most maxBytes; longer files give the first maxBytes).
  virtual DiskResult ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) = 0;
  virtual DiskResult WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size) = 0;
  // As WriteFileAtomic, but only where nothing is at path yet: the name is claimed in
  // one step, so that of two programs saving to one name one gets EEXIST.
  virtual DiskResult CreateFileExclusive(const std::string& path, const uint8_t* data, size_t size) = 0;
  virtual DiskResult Remove(const std::string& path) = 0;
  virtual bool IsDirectory(const std::string& path, DiskResult* res = nullptr) = 0;
  virtual bool FileExists(const std::string& path, DiskResult* res = nullptr) = 0;
  // Anything at all at that path (a device node counts).
  virtual bool PathExists(const std::string& path) = 0;
  virtual DiskResult FreeSpace(const std::string& dir, uint64_t& bytes) = 0;
  // Names of the plain files in a directory (no sorting, no filtering).
  virtual DiskResult ListDirectory(const std::string& dir, std::vector<std::string>& names) = 0;
  // Creates the directory (its parent must exist); one that is already there is fine.
  virtual DiskResult MakeDirectory(const std::string& path) = 0;
};

// Why a serial port could not be used.
enum class SerialStatus : uint8_t {
  Ok = 0,
  Timeout,       // nothing went through within the wait
  NotFound,      // no such device
  Busy,          // another program holds it
  NoPermission,  // the user may not open it
  NotSerial,     // the path is no serial device (a regular file, a directory)
  Gone,          // the device went away while in use (a USB cable unplugged)
  Failed,        // any other error; errno in SerialResult::err
};

struct SerialResult {
  SerialStatus status = SerialStatus::Ok;
  int err = 0;  // errno behind the status, 0 when there is none
  bool ok() const { return status == SerialStatus::Ok; }
};

// One serial port at the radio's line settings: 4800 baud, 8 data bits, no parity,
// 2 stop bits, raw, no flow control. Bytes go one at a time; reads wait a bounded time.
class Serial {
 public:
  virtual ~Serial() = default;
  // Open path (closing another port first) and hold it exclusively, or keep it when it
  // is already the open one; set the line; DTR on, RTS off; drop all pending input.
  virtual SerialResult Open(const std::string& path) = 0;
  // Let the port go, so that other programs may use it. Harmless when closed.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Hand one byte to the port, waiting at most timeoutMs for room.
  virtual SerialResult WriteByte(uint8_t byte, int timeoutMs) = 0;
  // Hand up to count bytes to the port in one go; written says how many it took (in
  // order, from the first), also when the result is not ok.
  virtual SerialResult WriteBytes(const uint8_t* bytes, int count, int timeoutMs, int& written) {
    written = 0;
    while (written < count) {
      const SerialResult r = WriteByte(bytes[written], timeoutMs);
      if (!r.ok()) return r;
      ++written;
    }
    return {};
  }
  // Take one received byte, waiting at most timeoutMs for it.
  virtual SerialResult ReadByte(uint8_t& byte, int timeoutMs) = 0;
  // DTR on, RTS off. Lines a pseudo-terminal has not got are left alone.
  virtual void SetModemLines() = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Hand the terminal back, show the note there, run the user's interactive shell, take
  // the terminal back.
  virtual void RunInteractiveShell(const char* note) = 0;
};

// What became of a print job handed to the printer.
struct PrintResult {
  bool ok = true;
  std::string reason;  // when not ok: why, in one short line for a message box
};

// Where print jobs go. A job is the whole code page 437 text of one print-out, lines
// ended by LF CR and pages by form feeds, handed over in one piece once it is complete.
class Printer {
 public:
  virtual ~Printer() = default;
  // The destination exists and takes jobs now.
  virtual bool Ready() = 0;
  // Hand the job over; ok only when the destination has taken all of it.
  virtual PrintResult Print(const std::string& title, const std::string& job) = 0;
};

// The services one program instance uses. Not owned.
struct Platform {
  Display* display = nullptr;
  Keyboard* keyboard = nullptr;
  Clock* clock = nullptr;
  Disk* disk = nullptr;
  Shell* shell = nullptr;
  Printer* printer = nullptr;
  Serial* serial = nullptr;
};

}  // namespace rm
