/*
 * Runs a program as a child and takes the first line of its standard output as a path. An empty
 * line makes Start return false but leaves the child to Stop, which the destructor also calls and
 * which ends and reaps it. DataFileOf works apart from the process, on an image in memory.
 */
#include "support/radiosim_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace rm::test {

bool RadiosimProcess::Start(const std::string& binary, const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) return false;
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  // With the parent's write end closed, read returns 0 once the child is gone, so a failed execv
  // gives an empty line.
  close(out[1]);
  // The first line is the path.
  std::string line;
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) break;
    char c;
    if (read(out[0], &c, 1) != 1 || c == '\n') break;
    line += c;
  }
  close(out[0]);
  path_ = line;
  return !path_.empty();
}

int RadiosimProcess::Stop(int timeoutMs) {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  for (int waited = 0; waited <= timeoutMs; waited += 10) {
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      // Makes a second Stop return at once.
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(10000);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return -1;
}

std::vector<uint8_t> DataFileOf(const uint8_t* image, size_t size) {
  // The header is GeneralBlock 0x00-0x05, the last 128 bytes' first six.
  std::vector<uint8_t> bytes(6 + size);
  // Needs size >= 128; for 8192 bytes, offsets 8064-8069 go in front.
  std::copy_n(image + size - 128, 6, bytes.begin());
  std::copy_n(image, size, bytes.begin() + 6);
  return bytes;
}

}  // namespace rm::test
