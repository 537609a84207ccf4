/*
 * Runs a program on a pseudo-terminal and lets libvterm interpret its output, so that a test can
 * ask what stands in a given cell. Pump is the one place where output is read: it appends the
 * bytes to output_, answers the queries it looks for itself and feeds the emulator, whose own
 * answers come back through Reply to the master side or into held_. The screen therefore changes
 * only while something pumps, which WaitUntil and the waits built on it do. Start comes first,
 * since it opens the descriptors that sending, resizing and waiting work on.
 */
#include "support/vterm_terminal.h"

#include "platform/cp437.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace rm::test {

namespace {

// Monotonic time, so a change of the wall clock does not move a deadline; 2 s and 500000000 ns
// give 2500.
uint64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// VTermPos takes the row first, unlike the callers here. The cell starts zeroed, so a position
// outside the screen reads as an empty one.
VTermScreenCell CellAt(VTermScreen* screen, int col, int row) {
  VTermScreenCell cell{};
  VTermPos pos{row, col};
  vterm_screen_get_cell(screen, pos, &cell);
  return cell;
}

int PaletteIndex(const VTermColor& c, bool foreground) {
  // Asked first, because a default colour is marked by a flag beside its type and could otherwise
  // pass as an ordinary colour.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return -2;  // an RGB colour: never written by the program
}

}  // namespace

// Plain static functions, as the C library needs; user is the VtermScreen that registered them,
// and friendship lets them write its private fields.
struct VtermCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* val, void* user) {
    auto* self = static_cast<VtermScreen*>(user);
    switch (prop) {
      case VTERM_PROP_ALTSCREEN:
        self->altScreen_ = val->boolean != 0;
        break;
      case VTERM_PROP_CURSORVISIBLE:
        self->cursorVisible_ = val->boolean != 0;
        break;
      case VTERM_PROP_CURSORSHAPE:
        self->cursorShape_ = val->number;
        break;
      default:
        break;
    }
    return 1;
  }
  static void Output(const char* bytes, size_t len, void* user) {
    auto* self = static_cast<VtermScreen*>(user);
    if (self->reply_) self->reply_(bytes, len);
  }
};

namespace {
// Filled by position: settermprop is the fourth member, after damage, moverect and movecursor. The
// events with null entries go unreported.
const VTermScreenCallbacks kScreenCallbacks = {nullptr, nullptr, nullptr, &VtermCallbacks::SetTermProp,
                                               nullptr, nullptr, nullptr, nullptr};
}  // namespace

VtermScreen::VtermScreen(int rows, int cols) : rows_(rows), cols_(cols) {
  vt_ = vterm_new(rows, cols);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // Registered before the reset below, so that the properties the reset sets already reach the
  // fields of this object. The library keeps this pointer, so the object must stay at its address.
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_output_set_callback(vt_, &VtermCallbacks::Output, this);
  vterm_screen_reset(screen_, 1);
}

// Frees the screen layer as well, so screen_ needs no release of its own.
VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::Feed(const std::string& bytes) {
  // The parser keeps its state between calls, so an escape sequence or a UTF-8 character may be
  // split over two chunks.
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtermScreen::Resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
}

void VtermScreen::SetReplyHandler(std::function<void(const char*, size_t)> handler) { reply_ = std::move(handler); }

char32_t VtermScreen::Glyph(int col, int row) const {
  const VTermScreenCell cell = CellAt(screen_, col, row);
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

// Stops at the right edge: with 80 columns, 5 cells from column 78 give 2 glyphs. Blanks at the
// end are kept, so a comparison must include them.
std::string VtermScreen::Text(int col, int row, int len) const {
  std::string out;
  for (int i = 0; i < len && col + i < cols_; ++i) {
    char utf8[4];
    out.append(utf8, EncodeUtf8(Glyph(col + i, row), utf8));
  }
  return out;
}

int VtermScreen::Foreground(int col, int row) const { return PaletteIndex(CellAt(screen_, col, row).fg, true); }

int VtermScreen::Background(int col, int row) const { return PaletteIndex(CellAt(screen_, col, row).bg, false); }

namespace {
long Rgb(const VTermColor& c) {
  if (!VTERM_COLOR_IS_RGB(&c)) return -1;
  return (static_cast<long>(c.rgb.red) << 16) | (static_cast<long>(c.rgb.green) << 8) | c.rgb.blue;
}
}  // namespace

long VtermScreen::ForegroundRgb(int col, int row) const { return Rgb(CellAt(screen_, col, row).fg); }
long VtermScreen::BackgroundRgb(int col, int row) const { return Rgb(CellAt(screen_, col, row).bg); }

bool VtermScreen::Blink(int col, int row) const { return CellAt(screen_, col, row).attrs.blink; }
bool VtermScreen::Bold(int col, int row) const { return CellAt(screen_, col, row).attrs.bold; }
bool VtermScreen::Reverse(int col, int row) const { return CellAt(screen_, col, row).attrs.reverse; }

int VtermScreen::CursorCol() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

int VtermScreen::CursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

VtermTerminal::VtermTerminal() : VtermTerminal(Options{}) {}

// The screen's size is read from options_, which is declared before screen_ and so already
// initialised; the parameter has been moved from by then.
VtermTerminal::VtermTerminal(Options options) : options_(std::move(options)), screen_(options_.rows, options_.cols) {
  holding_ = options_.holdReplies;
  screen_.SetReplyHandler([this](const char* bytes, size_t len) { Reply(bytes, len); });
}

void VtermTerminal::Reply(const char* bytes, size_t len) {
  if (holding_) {
    held_.append(bytes, len);
  } else if (master_ >= 0) {
    (void)!write(master_, bytes, len);
  }
}

// Holding ends before the send, because Send may pump, and an answer produced meanwhile would
// otherwise land in held_ and stay there.
void VtermTerminal::ReleaseReplies() {
  holding_ = false;
  const std::string held = std::move(held_);
  held_.clear();
  Send(held);
}

VtermTerminal::~VtermTerminal() {
  // WaitExit sets pid_ to -1 once it has collected the program, so a finished process is not
  // signalled here. SIGKILL cannot be caught, so the wait ends.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

bool VtermTerminal::Start(const std::string& binary, const std::vector<std::string>& args) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(options_.rows);
  ws.ws_col = static_cast<unsigned short>(options_.cols);
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) {
    error_ = std::string("openpty: ") + std::strerror(errno);
    return false;
  }
  // Keeps the program from inheriting the master, which would hold the line open after Close. The
  // copies made by dup2 below do not carry the flag.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // Lets Pump read until nothing is left and lets Send turn to reading when the line is full.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  tcgetattr(slave_, &before_);

  std::vector<std::string> argvStore;
  argvStore.push_back(binary);
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken after the last string is stored, since a growing vector would move the
  // strings.
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string termVar = "TERM=" + options_.term;

  pid_ = fork();
  if (pid_ < 0) {
    error_ = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (pid_ == 0) {
    // A new session first: only a session leader without a controlling terminal can take the slave
    // as its own.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, 0);
    dup2(slave_, 1);
    dup2(slave_, 2);
    // After the three copies above, because descriptor 3 may itself be the slave.
    if (options_.passFd >= 0) dup2(options_.passFd, 3);
    if (!options_.workDir.empty() && chdir(options_.workDir.c_str()) != 0) _exit(126);
    putenv(const_cast<char*>(termVar.c_str()));
    unsetenv("COLORTERM");
    // After the unset, so a COLORTERM given in the options survives. putenv keeps the pointer, and
    // the strings live until execv copies them.
    for (std::string& var : options_.environment) putenv(var.data());
    // Tests kill programs with fatal signals; no core files.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (options_.fileSizeLimit > 0) {
      const rlim_t limit = static_cast<rlim_t>(options_.fileSizeLimit);
      rlimit fsize{limit, limit};
      setrlimit(RLIMIT_FSIZE, &fsize);
    }
    // A blocked signal stays blocked across execv, so the program starts with an empty mask.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(binary.c_str(), argv.data());
    // The parent's Start has already returned true, so a binary that cannot be run shows up as
    // exit status 127 in WaitExit.
    _exit(127);
  }
  return true;
}

void VtermTerminal::Send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    } else {
      // The line is full: reading output here frees a program that is itself stuck writing, so
      // that it gets back to its input. Other errors drop the rest of the bytes.
      Pump(1);
    }
  }
}

void VtermTerminal::Pump(int ms) {
  if (master_ < 0) return;
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(master_, buf, sizeof(buf));
    if (n <= 0) break;
    const std::string chunk(buf, static_cast<size_t>(n));
    output_ += chunk;
    if (options_.kittyKeyboard) {
      // Answer each kitty keyboard query before the emulator sees what follows it
      // (libvterm answers the DA query at once, and that reply ends the wait).
      for (;;) {
        // Searches the collected output, not the chunk, so a query split over two reads is found;
        // the 4 bytes skipped are the query's length.
        const size_t at = output_.find("\x1b[?u", scanned_);
        if (at == std::string::npos) break;
        scanned_ = at + 4;
        const char reply[] = "\x1b[?0u";
        Reply(reply, sizeof(reply) - 1);
      }
    }
    screen_.Feed(chunk);
    while (options_.allowResizeRequests) {
      const size_t at = output_.find("\x1b[8;", scannedResize_);
      if (at == std::string::npos) break;
      const size_t end = output_.find('t', at);
      // The request is still incomplete; scannedResize_ stays in front of it and the next chunk
      // tries again.
      if (end == std::string::npos) break;
      scannedResize_ = end + 1;
      int rows = 0, cols = 0;
      if (std::sscanf(output_.c_str() + at, "\x1b[8;%d;%dt", &rows, &cols) == 2 && rows > 0 && cols > 0)
        Resize(rows, cols);
    }
  }
}

bool VtermTerminal::WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
  const uint64_t end = NowMs() + static_cast<uint64_t>(timeoutMs);
  for (;;) {
    Pump(0);
    if (pred()) return true;
    const uint64_t now = NowMs();
    if (now >= end) return false;
    // At most 20 ms at a time, so that a condition which needs no output, such as the end of the
    // process, is checked again soon.
    Pump(static_cast<int>(std::min<uint64_t>(end - now, 20)));
  }
}

bool VtermTerminal::WaitForText(int col, int row, const std::string& utf8, int timeoutMs) {
  // The text's length in cells: count the code points.
  int cells = 0;
  // Bytes of the form 10xxxxxx continue a character: 0xC3 0xA9 counts as 1. Each code point is
  // taken to fill one cell.
  for (unsigned char c : utf8) cells += (c & 0xC0) != 0x80;
  return WaitUntil([&] { return screen_.Text(col, row, cells) == utf8; }, timeoutMs);
}

void VtermTerminal::Signal(int sig) {
  // Without the check, kill with -1 would signal every process the user may reach.
  if (pid_ > 0) kill(pid_, sig);
}

void VtermTerminal::Close() {
  // Takes in what is still waiting, since it cannot be read after the close.
  Pump(0);
  if (master_ >= 0) close(master_);
  master_ = -1;
}

bool VtermTerminal::WaitForTextAnywhere(const std::string& utf8, int timeoutMs) {
  return WaitUntil(
      [&] {
        for (int row = 0; row < screen_.rows(); ++row) {
          if (screen_.Text(0, row, screen_.cols()).find(utf8) != std::string::npos) return true;
        }
        return false;
      },
      timeoutMs);
}

bool VtermTerminal::WaitExit(int timeoutMs, int* status) {
  // The end was collected earlier, or nothing was started; status is left as it was.
  if (pid_ <= 0) return true;
  int st = 0;
  const bool done = WaitUntil(
      [&] {
        const pid_t r = waitpid(pid_, &st, WNOHANG);
        return r == pid_;
      },
      timeoutMs);
  if (!done) return false;
  pid_ = -1;
  Pump(0);
  if (status != nullptr) *status = st;
  return true;
}

void VtermTerminal::Resize(int rows, int cols) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  // The emulator changes first, so the redraw that follows the signal lands on a screen of the new
  // size.
  screen_.Resize(rows, cols);
  ioctl(master_, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH to the foreground group
}

termios VtermTerminal::Attributes() const {
  termios t{};
  tcgetattr(slave_, &t);
  return t;
}

bool VtermTerminal::StartAtMainScreen(const std::string& binary, const std::vector<std::string>& args) {
  if (!Start(binary, args)) return false;
  if (!WaitForText(22, 5, "VRT-58M RADIO PROGRAMMING SOFTWARE", 5000)) {
    error_ = "the title screen did not come";
    return false;
  }
  Send("\r");
  if (!WaitForText(3, 2, "Model Name : RM-640[400MHz F1]", 5000)) {
    error_ = "the main screen did not come";
    return false;
  }
  return true;
}

}  // namespace rm::test
