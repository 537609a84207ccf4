/*
 * Runs a program on virtual time and records what it puts out. Time is one microsecond counter,
 * moved by the test or by the program's own sleeps. The keyboard queue uses the clock's mutex and
 * condition variable, so a key, a time step or a teardown wakes the same wait in WaitInput, while
 * WaitIdle watches that wait from the test thread. Display and printer keep their records under
 * mutexes of their own, and the disk either refuses a call or passes it to PosixDisk.
 */
#include "platform/fake_platform.h"

#include <chrono>
#include <ctime>

namespace rm {

uint64_t FakeClock::MonotonicMs() {
  std::lock_guard<std::mutex> lock(mutex_);
  return us_ / 1000u;
}

uint64_t FakeClock::MonotonicUs() {
  std::lock_guard<std::mutex> lock(mutex_);
  return us_;
}

// MonotonicUs and AdvanceUs take the mutex themselves, so the caller must not hold it. A time
// already past returns at once.
void FakeClock::SleepUntilUs(uint64_t us) {
  uint64_t now = MonotonicUs();
  if (us > now) AdvanceUs(us - now);
}

LocalTime FakeClock::Now() {
  uint64_t ms;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ms = us_ / 1000u;
  }
  std::tm tm{};
  tm.tm_year = start_.year - 1900;
  tm.tm_mon = start_.month - 1;
  tm.tm_mday = start_.day;
  tm.tm_hour = start_.hour;
  tm.tm_min = start_.minute;
  // timegm carries the overflow: 9:30:00 plus 95 s makes tm_sec 95, which comes back as 9:31:35.
  tm.tm_sec = start_.second + static_cast<int>(ms / 1000);
  time_t t = timegm(&tm);
  gmtime_r(&t, &tm);
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void FakeClock::SleepMs(int ms) {
  if (ms > 0) Advance(static_cast<uint64_t>(ms));
}

int FakeClock::MsToNextSecond() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Runs from 1 to 1000: on a full second it gives 1000, not 0.
  return static_cast<int>(1000 - (us_ / 1000u) % 1000);
}

void FakeClock::AdvanceUs(uint64_t us) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    us_ += us;
  }
  // A blocked WaitInput has to check its deadline again against the new time.
  changed_.notify_all();
}

void FakeDisplay::Present(const Frame& frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  last_ = frame;
  ++presents_;
}

void FakeDisplay::Flush() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The first flush counts even when the frame equals the initial flushed_; after it, an unchanged
  // frame adds nothing.
  if (flushedAny_ && flushed_ == last_) return;
  flushed_ = last_;
  flushedAny_ = true;
  ++frames_;
}

void FakeDisplay::Bell() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++bells_;
}

int FakeDisplay::Frames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

Frame FakeDisplay::Flushed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return flushed_;
}

Frame FakeDisplay::Last() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return last_;
}

int FakeDisplay::Bells() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bells_;
}

int FakeDisplay::Presents() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return presents_;
}

uint8_t FakeKeyboard::ShiftFlags() {
  std::lock_guard<std::mutex> lock(clock_.Mutex());
  // Takes one modifier change per call, so a press and release queued together are seen by two
  // calls. A change behind a key waits until TakeKey removes that key.
  if (!events_.empty() && events_.front().kind == KeyEvent::Kind::Modifiers) {
    flags_ = events_.front().flags;
    events_.pop_front();
  }
  return flags_;
}

bool FakeKeyboard::KeyWaiting() {
  std::lock_guard<std::mutex> lock(clock_.Mutex());
  // A modifier change at the front hides the keys behind it until ShiftFlags has taken it.
  return !events_.empty() && events_.front().kind == KeyEvent::Kind::Key;
}

KeyEvent FakeKeyboard::TakeKey() {
  std::lock_guard<std::mutex> lock(clock_.Mutex());
  if (events_.empty() || events_.front().kind != KeyEvent::Kind::Key) return KeyEvent{};
  KeyEvent e = events_.front();
  events_.pop_front();
  return e;
}

bool FakeKeyboard::WakeDueLocked() const {
  // The caller holds the clock's mutex; NowLocked reads the time without locking.
  return teardown_ || !events_.empty() || (hasDeadline_ && clock_.NowLocked() >= deadline_);
}

void FakeKeyboard::WaitInput(int timeoutMs) {
  {
    std::lock_guard<std::mutex> lock(clock_.Mutex());
    if (teardown_) throw FakeTeardown{};
    if (!events_.empty()) return;
  }
  // Runs without the mutex, so teardown and the queue may change meanwhile and are checked again
  // below.
  FlushBeforeBlocking(display_);
  std::unique_lock<std::mutex> lock(clock_.Mutex());
  if (teardown_) throw FakeTeardown{};
  if (!events_.empty()) return;
  if (throwWhenStarved_) throw FakeTeardown{};
  hasDeadline_ = timeoutMs >= 0;
  deadline_ = hasDeadline_ ? clock_.NowLocked() + static_cast<uint64_t>(timeoutMs) : 0;
  waiting_ = true;
  clock_.Changed().notify_all();
  clock_.Changed().wait(lock, [this] { return WakeDueLocked(); });
  waiting_ = false;
  hasDeadline_ = false;
  if (teardown_) throw FakeTeardown{};
}

void FakeKeyboard::Push(const KeyEvent& e) {
  {
    std::lock_guard<std::mutex> lock(clock_.Mutex());
    events_.push_back(e);
  }
  clock_.Changed().notify_all();
}

bool FakeKeyboard::WaitIdle(int realMs) {
  std::unique_lock<std::mutex> lock(clock_.Mutex());
  // waiting_ stays true after a Push until the program thread runs again; without WakeDueLocked a
  // key just pushed would look like idle.
  return clock_.Changed().wait_for(lock, std::chrono::milliseconds(realMs),
                                   [this] { return finished_ || (waiting_ && !WakeDueLocked()); });
}

void FakeKeyboard::SetFinished() {
  {
    std::lock_guard<std::mutex> lock(clock_.Mutex());
    finished_ = true;
  }
  clock_.Changed().notify_all();
}

void FakeKeyboard::Teardown() {
  {
    std::lock_guard<std::mutex> lock(clock_.Mutex());
    teardown_ = true;
  }
  clock_.Changed().notify_all();
}

bool FakeKeyboard::Finished() {
  std::lock_guard<std::mutex> lock(clock_.Mutex());
  return finished_;
}

size_t FakeKeyboard::Pending() {
  std::lock_guard<std::mutex> lock(clock_.Mutex());
  return events_.size();
}

bool FaultyDisk::Blocked(const std::string& path) const {
  if (readOnlyDir.empty()) return false;
  // Compares leading characters, so readOnlyDir must be spelled the way callers spell their paths.
  return path.compare(0, readOnlyDir.size(), readOnlyDir) == 0;
}

DiskResult FaultyDisk::WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size) {
  if (Blocked(path)) return DiskResult{false, ClassifyErrno(failErrno), failErrno};
  return PosixDisk::WriteFileAtomic(path, data, size);
}

DiskResult FaultyDisk::CreateFileExclusive(const std::string& path, const uint8_t* data, size_t size) {
  if (Blocked(path)) return DiskResult{false, ClassifyErrno(failErrno), failErrno};
  return PosixDisk::CreateFileExclusive(path, data, size);
}

DiskResult FaultyDisk::Remove(const std::string& path) {
  if (Blocked(path)) return DiskResult{false, ClassifyErrno(failErrno), failErrno};
  return PosixDisk::Remove(path);
}

int FaultyDisk::InjectedFault(SaveStep step, const std::string&) {
  if (beforeStep) beforeStep(step);
  return step == faultStep ? faultErrno : 0;
}

bool FakePrinter::Ready() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++readyChecks_;
  return ready;
}

PrintResult FakePrinter::Print(const std::string& title, const std::string& job) {
  FlushBeforeBlocking(display_);
  // Runs before the mutex is taken, so the callback may call Jobs or set refusal, which is checked
  // afterwards.
  if (duringPrint) duringPrint();
  std::lock_guard<std::mutex> lock(mutex_);
  if (!refusal.empty()) return {false, refusal};
  jobs_.push_back(job);
  titles_.push_back(title);
  return {};
}

std::vector<std::string> FakePrinter::Jobs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_;
}

std::vector<std::string> FakePrinter::Titles() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return titles_;
}

int FakePrinter::ReadyChecks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return readyChecks_;
}

}  // namespace rm
