/*
 * Writes the text to a temporary file, runs the external filter on it and collects the filter's
 * standard output as the PDF and its standard error as messages. The call blocks until both pipes
 * reach end of file and the child has been reaped. Only then is the input file removed and the
 * result judged, by exit status and by the leading bytes of the output.
 */
#include "platform/pdf_filter.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace rm {

namespace {

constexpr const char* kFilter = "cupsfilter";
// Page layout for the filter: the report's pages are 66 lines of 80 columns at most, so
// they are set small enough that each fits one sheet and only the form feeds break pages.
constexpr const char* kPageOptions[] = {"lpi=8", "cpi=12", "page-top=18", "page-bottom=18", "page-left=36",
                                        "page-right=18"};

// write may accept only part of the data, so the loop resumes at done; an interrupted call is
// retried.
bool WriteAll(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool TextToPdf(const std::string& text, const std::string& title, std::vector<uint8_t>& pdf, std::string& error) {
  pdf.clear();
  char input[] = "/tmp/rm640-report-XXXXXX";
  // mkstemp fills in the X's in place, so input must be a writable array; it then holds the real
  // name for the filter and for unlink.
  int fd = mkstemp(input);
  if (fd < 0) {
    error = std::string("cannot make a temporary file: ") + std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(fd, text);
  close(fd);
  if (!written) {
    unlink(input);
    error = "cannot write a temporary file";
    return false;
  }

  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    unlink(input);
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  std::vector<std::string> args = {kFilter, "-i", "text/plain", "-m", "application/pdf", "-t", title};
  for (const char* o : kPageOptions) {
    args.push_back("-o");
    args.push_back(o);
  }
  args.push_back(input);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or grow from here until the
  // spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, kFilter, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a write end open, the reads below never see end of file and the loop
  // would not finish.
  close(out[1]);
  close(err[1]);
  // posix_spawnp returns the error number itself, so the message uses spawned and not errno.
  if (spawned != 0) {
    close(out[0]);
    close(err[0]);
    unlink(input);
    error = std::string(kFilter) + ": " + std::strerror(spawned) + " (the cups-filters package provides it)";
    return false;
  }

  // Both pipes are read together so that a chatty filter cannot block on either.
  std::string messages;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (pollfd& p : fds) {
      if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      uint8_t buffer[65536];
      ssize_t n = read(p.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(p.fd);
        // poll skips negative descriptors, so a finished pipe stays in the array while the other
        // drains.
        p.fd = -1;
        --open;
        continue;
      }
      if (p.fd == out[0]) pdf.insert(pdf.end(), buffer, buffer + n);
      else messages.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(n));
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  unlink(input);
  // A zero exit status is not enough: the output must also start with the PDF signature. The size
  // test comes first so that memcmp has its four bytes.
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && pdf.size() > 4 &&
                  std::memcmp(pdf.data(), "%PDF", 4) == 0;
  if (!ok) {
    // The filter's last error line says the most.
    std::string last;
    // For "a\nbad\n", end is 4 and the newline before it is at 1, so three characters from 2 give
    // "bad".
    size_t end = messages.find_last_not_of("\n");
    if (end != std::string::npos) {
      size_t start = messages.rfind('\n', end);
      last = messages.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
    }
    error = std::string(kFilter) + " made no PDF" + (last.empty() ? "" : ": " + last);
    pdf.clear();
  }
  return ok;
}

}  // namespace rm
