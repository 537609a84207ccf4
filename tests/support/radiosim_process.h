// rm640-radiosim as a child process: started with options, its pseudo-terminal path read
// from its first line of output, stopped with SIGTERM (which makes it save its image).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace rm::test {

class RadiosimProcess {
 public:
  RadiosimProcess() = default;
  ~RadiosimProcess() { Stop(); }
  RadiosimProcess(const RadiosimProcess&) = delete;
  RadiosimProcess& operator=(const RadiosimProcess&) = delete;

  bool Start(const std::string& binary, const std::vector<std::string>& args);
  const std::string& path() const { return path_; }
  // SIGTERM and wait; the exit status, -1 when it did not end within the time.
  int Stop(int timeoutMs = 5000);

 private:
  pid_t pid_ = -1;
  std::string path_;
};

// A .420 data file of the image with its 6-byte header.
std::vector<uint8_t> DataFileOf(const uint8_t* image, size_t size);

}  // namespace rm::test
