// A file that text is only ever added to (a log): opened once, each write appended whole.
// Writes never wait: to a FIFO whose reader does not keep up, a write that finds no room
// fails at once (a text of at most PIPE_BUF bytes then leaves nothing behind).
#pragma once

#include <string>

namespace rm {

class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Creates the file when it is missing. false with the errno when it cannot be opened.
  bool Open(const std::string& path, int* err = nullptr);
  // false when the text did not go whole: no room in a FIFO now, the disk is full, the
  // device went away.
  bool Append(const std::string& text);
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace rm
