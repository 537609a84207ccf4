// Fakes of the platform services, for running the whole program headless in tests and
// benchmarks: an in-memory display, scripted keys, virtual time, a disk that can be made
// to fail, and a shell that only counts.
//
// The program runs on its own thread; the test thread feeds keys and advances time and
// waits until the program is idle (waiting for input that has not come).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix_disk.h"

namespace rm {

// Thrown out of the fake keyboard's wait when a test ends while the program still runs;
// caught at the top of the program thread.
struct FakeTeardown {};

class FakeClock : public Clock {
 public:
  uint64_t MonotonicMs() override;
  LocalTime Now() override;
  void SleepMs(int ms) override;
  int MsToNextSecond() override;
  uint64_t MonotonicUs() override;
  void SleepUntilUs(uint64_t us) override;

  void Advance(uint64_t ms) { AdvanceUs(ms * 1000u); }
  void AdvanceUs(uint64_t us);
  void SetStart(const LocalTime& t) { start_ = t; }
  // Shared with the fake keyboard so that waits and time move together.
  std::mutex& Mutex() { return mutex_; }
  std::condition_variable& Changed() { return changed_; }
  uint64_t NowLocked() const { return us_ / 1000u; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t us_ = 0;
  LocalTime start_{2026, 12, 22, 9, 30, 0};
};

class FakeDisplay : public Display {
 public:
  void Present(const Frame& frame) override;
  void Flush() override;
  void Bell() override;
  bool Monochrome() const override { return monochrome; }

  // The frame last presented (what the program drew, flushed or not).
  Frame Last() const;
  // The frame last flushed: what a real terminal would show now.
  Frame Flushed() const;
  int Bells() const;
  int Presents() const;
  // Flushes that carried a frame different from the one flushed before: what a real
  // terminal would have been sent.
  int Frames() const;

  bool monochrome = false;

 private:
  mutable std::mutex mutex_;
  Frame last_{};
  Frame flushed_{};
  bool flushedAny_ = false;
  int bells_ = 0;
  int presents_ = 0;
  int frames_ = 0;
};

class FakeKeyboard : public Keyboard {
 public:
  explicit FakeKeyboard(FakeClock& clock) : clock_(clock) {}

  uint8_t ShiftFlags() override;
  bool KeyWaiting() override;
  KeyEvent TakeKey() override;
  void WaitInput(int timeoutMs) override;

  // The display to flush before each wait that blocks, as a real keyboard does.
  void FlushBeforeWaits(Display* display) { display_ = display; }

  void Push(const KeyEvent& e);
  // Wait until the program waits for input that is not there (or has ended).
  // False when it did not get there within the real-time limit.
  bool WaitIdle(int realMs = 10000);
  void SetFinished();
  void Teardown();
  bool Finished();
  size_t Pending();
  // For single-threaded tests: a wait for input that is not there ends the call with
  // FakeTeardown instead of blocking.
  void ThrowWhenStarved() { throwWhenStarved_ = true; }

 private:
  bool WakeDueLocked() const;

  FakeClock& clock_;
  Display* display_ = nullptr;
  std::deque<KeyEvent> events_;
  uint8_t flags_ = 0;
  bool waiting_ = false;
  uint64_t deadline_ = 0;
  bool hasDeadline_ = false;
  bool finished_ = false;
  bool teardown_ = false;
  bool throwWhenStarved_ = false;
};

class FakeShell : public Shell {
 public:
  void RunInteractiveShell(const char* note) override {
    ++runs;
    lastNote = note;
  }
  int runs = 0;
  std::string lastNote;
};

// A printer that keeps every job it takes (code page 437, as handed over). It can be made
// not ready or made to refuse jobs; duringPrint runs while a job is being handed over.
class FakePrinter : public Printer {
 public:
  bool Ready() override;
  PrintResult Print(const std::string& title, const std::string& job) override;

  std::vector<std::string> Jobs() const;
  std::vector<std::string> Titles() const;
  int ReadyChecks() const;

  bool ready = true;
  std::string refusal;  // non-empty: every job is refused with this reason
  std::function<void()> duringPrint;
  // The display to flush before a job is handed over, as a real printer does.
  void FlushBeforePrints(Display* display) { display_ = display; }

 private:
  Display* display_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<std::string> jobs_;
  std::vector<std::string> titles_;
  int readyChecks_ = 0;
};

// The real disk, with writes and removals under one directory failing as on a
// write-protected medium (root ignores permission bits, so tests need this), and saves
// failing at one step with an error no test can make the system give (EIO, EXDEV,
// EMFILE): the real save runs up to that step and cleans up after it.
class FaultyDisk : public PosixDisk {
 public:
  DiskResult WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size) override;
  DiskResult CreateFileExclusive(const std::string& path, const uint8_t* data, size_t size) override;
  DiskResult Remove(const std::string& path) override;

  std::string readOnlyDir;  // empty: no faults
  int failErrno = 30;       // EROFS

  SaveStep faultStep = SaveStep::Write;
  int faultErrno = 0;  // 0: every step runs
  // Runs before each step of a save (a test may raise a signal there).
  std::function<void(SaveStep)> beforeStep;

 protected:
  int InjectedFault(SaveStep step, const std::string& path) override;

 private:
  bool Blocked(const std::string& path) const;
};

}  // namespace rm
