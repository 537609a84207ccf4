// Terminal tests against a real terminal emulator: VtermScreen is libvterm behind
// a small interface (feed bytes, read cells), VtermTerminal runs a program in a
// pseudo-terminal whose output goes into a VtermScreen and whose replies go back.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace rm::test {

class VtermScreen {
 public:
  VtermScreen(int rows = 25, int cols = 80);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(const std::string& bytes);
  void Resize(int rows, int cols);
  // What the emulator sends back (answers to DA, cursor position reports).
  void SetReplyHandler(std::function<void(const char*, size_t)> handler);

  // The first code point of a cell; a blank for an empty cell.
  char32_t Glyph(int col, int row) const;
  // The glyphs of len cells from (col, row) as UTF-8.
  std::string Text(int col, int row, int len) const;
  // Palette index 0-15 of the colours; -1 for the terminal's default colour.
  int Foreground(int col, int row) const;
  int Background(int col, int row) const;
  // A colour as 0xRRGGBB when it was given as 24-bit colour; -1 otherwise.
  long ForegroundRgb(int col, int row) const;
  long BackgroundRgb(int col, int row) const;
  bool Blink(int col, int row) const;
  bool Bold(int col, int row) const;
  bool Reverse(int col, int row) const;

  bool AltScreen() const { return altScreen_; }
  bool CursorVisible() const { return cursorVisible_; }
  int CursorShape() const { return cursorShape_; }  // VTERM_PROP_CURSORSHAPE_*
  int CursorCol() const;
  int CursorRow() const;
  int rows() const { return rows_; }
  int cols() const { return cols_; }

 private:
  friend struct VtermCallbacks;

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_, cols_;
  bool altScreen_ = false;
  bool cursorVisible_ = true;
  int cursorShape_ = 1;
  std::function<void(const char*, size_t)> reply_;
};

// A program running in a pseudo-terminal in front of a VtermScreen.
class VtermTerminal {
 public:
  struct Options {
    int rows = 25;
    int cols = 80;
    std::string term = "xterm-256color";
    std::string workDir;  // empty: the current directory
    // Answer the kitty keyboard query (CSI ? u) as a kitty-protocol terminal would.
    bool kittyKeyboard = false;
    // Keep every answer to the program's queries back until ReleaseReplies(), as a
    // slow (or silent) terminal would.
    bool holdReplies = false;
    // RLIMIT_FSIZE for the program, in bytes; 0: unchanged.
    long fileSizeLimit = 0;
    // A descriptor the program gets as its descriptor 3; -1: none.
    int passFd = -1;
    // More of the program's environment, NAME=VALUE each. COLORTERM is unset unless
    // given here, so that the tester's own terminal does not leak in.
    std::vector<std::string> environment;
    // Grow to the size asked for with CSI 8 ; rows ; cols t, as xterm does where
    // window operations are allowed.
    bool allowResizeRequests = false;
  };

  VtermTerminal();
  explicit VtermTerminal(Options options);
  ~VtermTerminal();
  VtermTerminal(const VtermTerminal&) = delete;
  VtermTerminal& operator=(const VtermTerminal&) = delete;

  // Start binary with args; false (and error()) when the pty or fork fails.
  bool Start(const std::string& binary, const std::vector<std::string>& args = {});
  // Start, then leave the title screen for the main screen of New F1 data; false (and
  // error()) when either screen does not come.
  bool StartAtMainScreen(const std::string& binary, const std::vector<std::string>& args = {});
  void Send(const std::string& bytes);
  // Send the answers held back so far, and from now on answer at once.
  void ReleaseReplies();
  // Take in what the program wrote, waiting up to ms for something to arrive.
  void Pump(int ms = 0);
  // Poll until pred holds or timeoutMs passes; pumping output meanwhile.
  bool WaitUntil(const std::function<bool()>& pred, int timeoutMs);
  bool WaitForText(int col, int row, const std::string& utf8, int timeoutMs);
  // The text anywhere on the screen.
  bool WaitForTextAnywhere(const std::string& utf8, int timeoutMs);
  void Signal(int sig);
  // Close the terminal: the line hangs up under the program, as when its window closes.
  void Close();
  // Wait for the program to end; status as from waitpid. False on time-out.
  bool WaitExit(int timeoutMs, int* status = nullptr);
  bool Running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  void Resize(int rows, int cols);

  // The settings of the terminal the program sees, now and before it started.
  termios Attributes() const;
  const termios& AttributesBefore() const { return before_; }

  VtermScreen& screen() { return screen_; }
  // Everything the program wrote, in order.
  const std::string& output() const { return output_; }
  const std::string& error() const { return error_; }

 private:
  Options options_;
  VtermScreen screen_;
  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  termios before_{};
  std::string output_;
  std::string error_;
  size_t scanned_ = 0;        // how far output_ was searched for queries
  size_t scannedResize_ = 0;  // how far output_ was searched for resize requests
  bool holding_ = false;
  std::string held_;
  void Reply(const char* bytes, size_t len);
};

}  // namespace rm::test
