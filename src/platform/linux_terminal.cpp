#include "platform/linux_terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/terminfo.h"

namespace rm {

namespace {

// What the signal handlers need to put the terminal back. A handler cannot reach an
// object, so this one block lives in static storage; the started LinuxTerminal
// fills it, and the handlers only read it, with async-signal-safe calls.
struct SignalRestore {
  const void* owner = nullptr;  // the started LinuxTerminal
  volatile sig_atomic_t active = 0;
  int inFd = -1;
  int outFd = -1;
  int wakeFd = -1;
  termios saved{};
  termios raw{};
  char restore[160] = {};
  size_t restoreLen = 0;
  char enter[96] = {};
  size_t enterLen = 0;
};
SignalRestore g_signalRestore;

// Every signal whose default action ends the process: the terminal is put back first,
// then the process ends of the same signal. The real-time signals end it too; they are
// added at run time (SIGRTMIN is not a constant).
constexpr int kEndingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGABRT,
    SIGTRAP,   SIGSYS,  SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// These would end the program for a write it can report instead: to a closed pipe or
// socket (EPIPE) or past the file-size limit (EFBIG). Caught by a handler that does
// nothing rather than ignored, so that a shell started from the program gets them back
// at their defaults.
constexpr int kWriteFailureSignals[] = {SIGPIPE, SIGXFSZ};

// How often the Linux console's shift state is read while waiting.
constexpr int kConsolePollMs = 30;
constexpr int kTiocLinuxShiftState = 6;

void WriteRaw(int fd, const char* data, size_t len) {
  while (len > 0) {
    const ssize_t n = write(fd, data, len);
    if (n > 0) {
      data += n;
      len -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      return;
    }
  }
}

void RestoreFromSignal() {
  SignalRestore& r = g_signalRestore;
  if (!r.active) return;
  r.active = 0;
  WriteRaw(r.outFd, r.restore, r.restoreLen);
  tcsetattr(r.inFd, TCSANOW, &r.saved);
}

void OnTerminatingSignal(int sig) {
  RestoreFromSignal();
  // Die of the same signal, as the default action would have.
  signal(sig, SIG_DFL);
  raise(sig);
}

// Signals the machine raises for a fault in the program itself.
bool IsFault(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGTRAP || sig == SIGSYS ||
         sig == SIGABRT;
}

void OnWriteFailure(int) {}

void OnResize(int) {
  const int saved = errno;
  if (g_signalRestore.wakeFd >= 0) {
    const char w = 'w';
    (void)!write(g_signalRestore.wakeFd, &w, 1);
  }
  errno = saved;
}

void OnStop(int sig) {
  const int saved = errno;
  SignalRestore& r = g_signalRestore;
  const bool wasActive = r.active != 0;
  RestoreFromSignal();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction ours {};
  sigaction(sig, &dfl, &ours);
  raise(sig);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);  // stops here until continued
  sigprocmask(SIG_BLOCK, &set, nullptr);
  sigaction(sig, &ours, nullptr);
  if (wasActive) {
    tcsetattr(r.inFd, TCSANOW, &r.raw);
    WriteRaw(r.outFd, r.enter, r.enterLen);
    r.active = 1;
    if (r.wakeFd >= 0) {
      const char c = 'r';  // repaint
      (void)!write(r.wakeFd, &c, 1);
    }
  }
  errno = saved;
}

TerminalFlavor FlavorFromTerm(const char* term, bool console) {
  if (console) return TerminalFlavor::LinuxConsole;
  if (term != nullptr && std::strncmp(term, "rxvt", 4) == 0) return TerminalFlavor::Rxvt;
  return TerminalFlavor::Generic;
}

}  // namespace

LinuxTerminal::LinuxTerminal() = default;

LinuxTerminal::~LinuxTerminal() { Shutdown(); }

bool LinuxTerminal::TermIsMonochrome(const char* term) {
  if (term == nullptr || *term == 0) return true;
  static constexpr const char* kNoColour[] = {"dumb", "vt52", "vt100", "vt102", "vt220"};
  for (const char* name : kNoColour) {
    if (std::strcmp(term, name) == 0) return true;
  }
  const size_t len = std::strlen(term);
  auto endsWith = [&](const char* suffix) {
    const size_t n = std::strlen(suffix);
    return len > n && std::strcmp(term + len - n, suffix) == 0;
  };
  return endsWith("-m") || endsWith("-mono");
}

bool LinuxTerminal::ColorTermIsTrueColour(const char* colorterm) {
  return colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

uint64_t LinuxTerminal::NowUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

uint64_t LinuxTerminal::NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

bool LinuxTerminal::Start() {
  if (started_) return true;
  if (g_signalRestore.owner != nullptr) {
    error_ = "another terminal session is active";
    return false;
  }
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    inFd_ = STDIN_FILENO;
    outFd_ = STDOUT_FILENO;
  } else {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      error_ = std::string("no terminal: ") + std::strerror(errno);
      return false;
    }
    inFd_ = outFd_ = fd;
    ownFd_ = true;
  }
  if (tcgetattr(inFd_, &saved_) != 0) {
    error_ = std::string("cannot read the terminal settings: ") + std::strerror(errno);
    if (ownFd_) close(inFd_);
    inFd_ = outFd_ = -1;
    ownFd_ = false;
    return false;
  }
  int pipeFds[2];
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
    error_ = std::string("cannot create a pipe: ") + std::strerror(errno);
    if (ownFd_) close(inFd_);
    inFd_ = outFd_ = -1;
    ownFd_ = false;
    return false;
  }
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];

  const char* term = std::getenv("TERM");
  monochrome_ = TermIsMonochrome(term);
  char arg = kTiocLinuxShiftState;
  // The Linux console's ways (SGR 22 after bright colours, its cursor sizes, no
  // alternate screen) hold wherever TERM says it is one, over ssh too; reading its
  // shift keys needs the local console.
  linuxTerm_ = term != nullptr && std::strncmp(term, "linux", 5) == 0;
  console_ = linuxTerm_ && ioctl(inFd_, TIOCLINUX, &arg) == 0;
  KeyDecoderOptions keyOptions;
  keyOptions.flavor = FlavorFromTerm(term, console_);
  decoder_.SetOptions(keyOptions);
  RendererOptions renderOptions;
  renderOptions.monochrome = monochrome_;
  renderOptions.linuxConsole = linuxTerm_;
  // A terminal without an entry is not trusted to erase in colour: blanks always work.
  TerminfoFlags caps;
  const std::vector<std::string> dirs =
      TerminfoDirectories(std::getenv("TERMINFO"), std::getenv("HOME"), std::getenv("TERMINFO_DIRS"));
  renderOptions.backColorErase = term != nullptr && LoadTerminfo(term, dirs, caps) && caps.backColorErase;
  renderOptions.trueColor = !monochrome_ && !linuxTerm_ && ColorTermIsTrueColour(std::getenv("COLORTERM"));
  renderer_ = TerminalRenderer(renderOptions);

  raw_ = saved_;
  raw_.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  // No output processing: the renderer counts on LF moving straight down.
  raw_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // No ISIG: Ctrl+C and Ctrl+Z arrive as keys, as on the PC.
  raw_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw_.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw_.c_cflag |= CS8;
  raw_.c_cc[VMIN] = 0;
  raw_.c_cc[VTIME] = 0;

  protocol_ = KeyProtocol::Legacy;
  BuildSequences();
  PublishForSignals();
  InstallSignalHandlers();
  started_ = true;
  suspended_ = false;
  gone_ = false;
  g_signalRestore.owner = this;
  g_signalRestore.active = 1;
  tcsetattr(inFd_, TCSADRAIN, &raw_);
  WriteAll(enterBytes_);
  SendProbe();
  UpdateSize();
  // xterm and others grow the window when asked (XTWINOPS); where that is refused the
  // notice says how, and the program waits for the resize.
  if (tooSmall_ && !linuxTerm_) {
    WriteAll("\x1b[8;" + std::to_string(std::max(rows_, kScreenRows)) + ";" +
             std::to_string(std::max(cols_, kScreenCols)) + "t");
  }
  renderer_.Invalidate();
  flags_ = 0;
  return true;
}

// Ask for the kitty keyboard flags (and, off the Linux console, whether mode 9001
// is known), then for the primary device attributes, which every terminal answers.
// Nothing waits for the answers: the first frame goes out at once, and the keyboard
// protocol is switched on when the device attributes come in (TakeProbeAnswer).
void LinuxTerminal::SendProbe() {
  probeDaCount_ = decoder_.replies().primaryDaCount;
  probing_ = true;
  std::string query = "\x1b[?u";
  if (!console_) query += "\x1b[?9001$p";
  query += "\x1b[c";
  WriteAll(query);
}

void LinuxTerminal::TakeProbeAnswer() {
  const TerminalReplies& replies = decoder_.replies();
  if (!probing_ || replies.primaryDaCount == probeDaCount_) return;
  probing_ = false;
  if (replies.kittyFlags >= 0) {
    protocol_ = KeyProtocol::Kitty;
  } else if (replies.win32InputMode == 1 || replies.win32InputMode == 2) {
    protocol_ = KeyProtocol::Win32;
  } else {
    return;
  }
  // Publish the pop before the push: a signal in between pops an empty stack, which
  // is harmless; the other order could leave the flags pushed.
  BuildSequences();
  PublishForSignals();
  WriteAll(protocol_ == KeyProtocol::Kitty ? "\x1b[>27u" : "\x1b[?9001h");
}

void LinuxTerminal::BuildSequences() {
  enterBytes_ = "\x1b[?1049h\x1b[?7l\x1b[?25l";
  restoreBytes_.clear();
  // The kitty flags are kept per screen: pop them while still on the alternate one.
  if (protocol_ == KeyProtocol::Kitty) {
    enterBytes_ += "\x1b[>27u";
    restoreBytes_ += "\x1b[<u";
  } else if (protocol_ == KeyProtocol::Win32) {
    enterBytes_ += "\x1b[?9001h";
    restoreBytes_ += "\x1b[?9001l";
  }
  // SGR reset, and the scroll region back to the whole screen in case a signal came
  // between setting one and resetting it.
  restoreBytes_ += "\x1b[0m\x1b[r";
  // The Linux console has no alternate screen: clear what the program drew.
  if (linuxTerm_) restoreBytes_ += "\x1b[H\x1b[2J";
  restoreBytes_ += renderer_.CursorRestoreSequence();
  restoreBytes_ += "\x1b[?7h\x1b[?1049l";
}

void LinuxTerminal::PublishForSignals() {
  SignalRestore& r = g_signalRestore;
  r.inFd = inFd_;
  r.outFd = outFd_;
  r.wakeFd = wakeWrite_;
  r.saved = saved_;
  r.raw = raw_;
  r.restoreLen = std::min(restoreBytes_.size(), sizeof(r.restore));
  std::memcpy(r.restore, restoreBytes_.data(), r.restoreLen);
  r.enterLen = std::min(enterBytes_.size(), sizeof(r.enter));
  std::memcpy(r.enter, enterBytes_.data(), r.enterLen);
}

void LinuxTerminal::InstallSignalHandlers() {
  handled_.clear();
  handled_.assign(std::begin(kEndingSignals), std::end(kEndingSignals));
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) handled_.push_back(sig);
  const size_t ending = handled_.size();
  handled_.insert(handled_.end(), std::begin(kWriteFailureSignals), std::end(kWriteFailureSignals));
  handled_.push_back(SIGWINCH);
  handled_.push_back(SIGTSTP);
  for (size_t i = 0; i < handled_.size(); ++i) {
    const int sig = handled_[i];
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    if (sig == SIGWINCH) {
      sa.sa_handler = OnResize;
      sa.sa_flags = SA_RESTART;
    } else if (sig == SIGTSTP) {
      sa.sa_handler = OnStop;
      sa.sa_flags = SA_RESTART;
    } else if (i >= ending) {
      sa.sa_handler = OnWriteFailure;
      sa.sa_flags = SA_RESTART;
    } else {
      // Nothing else runs while the terminal is put back.
      sigfillset(&sa.sa_mask);
      sa.sa_handler = OnTerminatingSignal;
      sa.sa_flags = SA_RESETHAND;
    }
    struct sigaction old {};
    sigaction(sig, &sa, &old);
    // A signal ignored by whoever started us stays ignored (nohup, for one); a fault
    // cannot be ignored, and the two we use ourselves are ours.
    if (old.sa_handler == SIG_IGN && !IsFault(sig) && sig != SIGWINCH && sig != SIGTSTP) {
      sigaction(sig, &old, nullptr);
    }
    oldActions_[sig] = old;
  }
}

void LinuxTerminal::RemoveSignalHandlers() {
  for (int sig : handled_) sigaction(sig, &oldActions_[sig], nullptr);
  handled_.clear();
}

void LinuxTerminal::Shutdown() {
  SettleHeld();
  if (!started_) return;
  if (!suspended_) {
    g_signalRestore.active = 0;
    WriteAll(restoreBytes_);
    tcsetattr(inFd_, TCSADRAIN, &saved_);
  }
  RemoveSignalHandlers();
  g_signalRestore.wakeFd = -1;
  g_signalRestore.owner = nullptr;
  close(wakeRead_);
  close(wakeWrite_);
  wakeRead_ = wakeWrite_ = -1;
  if (ownFd_) close(inFd_);
  inFd_ = outFd_ = -1;
  ownFd_ = false;
  started_ = false;
  suspended_ = false;
}

void LinuxTerminal::Suspend() {
  SettleHeld();
  if (!started_ || suspended_) return;
  g_signalRestore.active = 0;
  WriteAll(restoreBytes_);
  tcsetattr(inFd_, TCSADRAIN, &saved_);
  decoder_.FlushNow();
  suspended_ = true;
}

void LinuxTerminal::Resume() {
  if (!started_ || !suspended_) return;
  tcsetattr(inFd_, TCSADRAIN, &raw_);
  WriteAll(enterBytes_);
  PublishForSignals();
  g_signalRestore.active = 1;
  suspended_ = false;
  decoder_.Clear();
  flags_ = decoder_.ModifierFlags();
  UpdateSize();
  Repaint();
}

void LinuxTerminal::WriteAll(const std::string& bytes) const {
  if (outFd_ >= 0) WriteRaw(outFd_, bytes.data(), bytes.size());
}

bool LinuxTerminal::UpdateSize() {
  winsize ws{};
  int cols = 80, rows = 25;
  if (ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    cols = ws.ws_col;
    rows = ws.ws_row;
  }
  const bool changed = cols != cols_ || rows != rows_;
  cols_ = cols;
  rows_ = rows;
  tooSmall_ = cols_ < kScreenCols || rows_ < kScreenRows;
  return changed;
}

void LinuxTerminal::ShowSizeNotice() {
  std::string text = "RM-640 needs a terminal of at least 80x25; this one is " + std::to_string(cols_) + "x" +
                     std::to_string(rows_) +
                     ". Make the window larger or its font smaller (in tmux, hide the status "
                     "line: tmux set status off); the program carries on once it is 80x25.";
  noticeShown_ = true;
  std::string out = "\x1b[0m\x1b[H\x1b[2J\x1b[?25l";
  // Break the notice into lines at spaces, as autowrap is off.
  const size_t width = static_cast<size_t>(std::max(cols_, 10));
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = std::min(text.size(), pos + width);
    if (end < text.size()) {
      const size_t space = text.rfind(' ', end);
      if (space != std::string::npos && space > pos) end = space;
    }
    out.append(text, pos, end - pos);
    pos = end;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos < text.size()) out += "\r\n";
  }
  WriteAll(out);
}

// Draw the whole screen again (or the notice), after a resize or a return.
void LinuxTerminal::Repaint() {
  renderer_.Invalidate();
  pending_ = false;
  if (tooSmall_) {
    ShowSizeNotice();
    return;
  }
  noticeShown_ = false;
  if (!haveFrame_) return;
  out_.clear();
  renderer_.Render(last_, out_);
  WriteAll(out_);
}

// Only called when poll says the wake pipe is readable: a resize ('w') or a return
// from a stop ('r').
void LinuxTerminal::HandleWake() {
  SettleHeld();
  char buf[64];
  bool repaint = false;
  bool resized = false;
  ssize_t n;
  while ((n = read(wakeRead_, buf, sizeof(buf))) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == 'r') repaint = true;
      if (buf[i] == 'w') resized = true;
    }
  }
  if ((resized || repaint) && UpdateSize()) repaint = true;
  if (repaint && started_ && !suspended_) Repaint();
}

void LinuxTerminal::Present(const Frame& frame) {
  if (haveFrame_ && frame == last_) return;
  SettleHeld();
  holdUntil_ = 0;
  last_ = frame;
  haveFrame_ = true;
  pending_ = true;
}

void LinuxTerminal::HoldFrame(int ms) {
  if (pending_ && ms > 0) holdUntil_ = NowMs() + static_cast<uint64_t>(ms);
}

void LinuxTerminal::Flush() {
  if (heldWriter_.joinable()) {
    if (NowMs() < holdUntil_) return;  // the writer sends it when it is due
    SettleHeld();
    holdUntil_ = 0;
  }
  if (!pending_ || !started_ || suspended_) return;
  if (holdUntil_ != 0) {
    if (NowMs() < holdUntil_) {
      StartHeldWriter();
      return;
    }
    holdUntil_ = 0;
  }
  WriteFrame();
}

void LinuxTerminal::WriteFrame() {
  pending_ = false;
  if (tooSmall_) {
    if (!noticeShown_) ShowSizeNotice();
    return;
  }
  if (noticeShown_) {
    Repaint();
    return;
  }
  out_.clear();
  renderer_.Render(last_, out_);
  if (!out_.empty()) WriteAll(out_);
}

// The held frame goes out at its time unless SettleHeld comes first. Signals stay with
// the program's thread, whose handlers restore the terminal.
void LinuxTerminal::StartHeldWriter() {
  heldCancel_ = false;
  heldWritten_ = false;
  const auto due =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int64_t>(holdUntil_ - NowMs()));
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  heldWriter_ = std::thread([this, due] {
    std::unique_lock<std::mutex> lock(heldMutex_);
    if (heldWake_.wait_until(lock, due, [this] { return heldCancel_; })) return;
    WriteFrame();
    heldWritten_ = true;
  });
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// Ends the writer of a held frame, whether it wrote the frame or not; after it, the
// renderer is the program thread's alone again.
void LinuxTerminal::SettleHeld() {
  if (!heldWriter_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(heldMutex_);
    heldCancel_ = true;
  }
  heldWake_.notify_all();
  heldWriter_.join();
  if (heldWritten_) holdUntil_ = 0;
}

void LinuxTerminal::Bell() {
  SettleHeld();
  Flush();
  WriteAll("\a");
}

// Read what is there. False when the terminal has gone (hung up).
bool LinuxTerminal::ReadInput() {
  uint8_t buf[512];
  bool any = false;
  for (;;) {
    const ssize_t n = read(inFd_, buf, sizeof(buf));
    if (n > 0) {
      any = true;
      decoder_.Feed(buf, static_cast<size_t>(n), NowMs());
      TakeProbeAnswer();
      if (static_cast<size_t>(n) < sizeof(buf)) break;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      break;
    } else {
      // Readable yet nothing to read: end of file or an error, the line is down.
      if (!any) return false;
      break;
    }
  }
  if (tooSmall_) {
    // Keys typed at a screen that cannot be seen are dropped.
    decoder_.Clear();
    flags_ = decoder_.ModifierFlags();
  }
  return true;
}

// The terminal has gone (its line hung up, and SIGHUP did not end us: under nohup, say).
// Nothing can be typed or seen any more, so the program ends as a hang-up ends it, after
// the hang-up action (main writes the settings there).
void LinuxTerminal::HangUp() {
  SettleHeld();
  if (gone_) return;
  gone_ = true;
  if (hangUpAction_) hangUpAction_();
  RestoreFromSignal();  // what can still be put back, on a line that may refuse it
  signal(SIGHUP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGHUP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGHUP);
  _exit(128 + SIGHUP);
}

void LinuxTerminal::Pump() {
  if (!started_ || suspended_) return;
  // One key's handling asks for input several times without waiting (shift state, key
  // waiting, the wait itself); what comes in meanwhile is seen by the wait's own poll
  // before it blocks, so one look per moment is enough, and the rest are syscalls saved.
  const uint64_t now = NowUs();
  if (now >= lookAgainUs_) {
    pollfd p[2] = {{gone_ ? -1 : inFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (poll(p, 2, 0) > 0) {
      if (p[1].revents & POLLIN) HandleWake();
      if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        if (!ReadInput()) HangUp();
      }
    }
    lookAgainUs_ = now + kLookAgainUs;
  }
  decoder_.FlushExpired(NowMs());
}

uint8_t LinuxTerminal::ReadConsoleShift() const {
  char arg = kTiocLinuxShiftState;
  if (ioctl(inFd_, TIOCLINUX, &arg) != 0) return 0;
  const unsigned state = static_cast<unsigned char>(arg);
  // Kernel shift-state bits: 0 shift, 1 AltGr, 2 ctrl, 3 alt, 4/5 left/right
  // shift. AltGr types characters and is left out.
  uint8_t f = 0;
  if (state & 0x10) f |= kShiftLeft;
  if (state & 0x20) f |= kShiftRight;
  if ((state & 0x01) && !(state & 0x30)) f |= kShiftLeft;
  if (state & 0x04) f |= kCtrlFlag;
  if (state & 0x08) f |= kAltFlag;
  return f;
}

uint8_t LinuxTerminal::ShiftFlags() {
  waitsSinceShiftRead_ = 0;
  Pump();
  if (!decoder_.Empty() && decoder_.Front().kind == KeyEvent::Kind::Modifiers) {
    flags_ = decoder_.Pop().flags;
  }
  uint8_t f = flags_;
  if (console_ && started_ && !suspended_) {
    consoleSeen_ = ReadConsoleShift();
    f |= consoleSeen_;
  }
  return f;
}

bool LinuxTerminal::KeyWaiting() {
  Pump();
  return !decoder_.Empty() && decoder_.Front().kind == KeyEvent::Kind::Key;
}

KeyEvent LinuxTerminal::TakeKey() {
  if (decoder_.Empty() || decoder_.Front().kind != KeyEvent::Kind::Key) return KeyEvent{};
  return decoder_.Pop();
}

void LinuxTerminal::WaitInput(int timeoutMs) {
  if (!started_ || suspended_) return;
  const uint64_t start = NowMs();
  for (;;) {
    Pump();
    // A caller that never reads the shift flags must not spin on a modifier
    // event it will not take: on its second wait the event is taken in for it.
    while (waitsSinceShiftRead_ > 0 && !decoder_.Empty() && decoder_.Front().kind == KeyEvent::Kind::Modifiers) {
      flags_ = decoder_.Pop().flags;
    }
    if (!decoder_.Empty()) {
      ++waitsSinceShiftRead_;
      return;
    }
    if (console_ && ReadConsoleShift() != consoleSeen_) return;
    // Nothing to read: the program is about to block, so the frame goes out now. With
    // keys already waiting it does not, and a burst of typing draws only its end.
    Flush();
    const uint64_t now = NowMs();
    int wait = -1;
    if (timeoutMs >= 0) {
      const uint64_t end = start + static_cast<uint64_t>(timeoutMs);
      if (now >= end) return;
      wait = static_cast<int>(end - now);
    }
    const int esc = decoder_.MsUntilFlush(now);
    if (esc >= 0) wait = wait < 0 ? esc : std::min(wait, esc);
    if (console_) wait = wait < 0 ? kConsolePollMs : std::min(wait, kConsolePollMs);
    pollfd p[2] = {{gone_ ? -1 : inFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    const int r = poll(p, 2, wait);
    if (r < 0) {
      lookAgainUs_ = 0;  // a signal: look at once
      if (errno != EINTR) return;
      continue;
    }
    // What woke the wait is taken in here, without a second look.
    if (p[1].revents & POLLIN) HandleWake();
    if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      if (!ReadInput()) HangUp();
    }
    lookAgainUs_ = NowUs() + kLookAgainUs;
  }
}

}  // namespace rm
