// A file that text is only ever added to (a log): opened once, each write appended whole.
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
  // false once a write failed (the disk is full, the device went away).
  bool Append(const std::string& text);
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace rm
