#include "platform/pdf_pages.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/print_module_loader.h"

extern char** environ;

namespace rm {

namespace {

// What rm640-pdf did: its exit status (-1 when it did not run or did not exit), what it
// wrote, and its line on stderr or why it did not run.
struct HelperRun {
  int status = -1;
  std::vector<uint8_t> out;
  std::string error;
};

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Gives input to the child on in and takes what it writes on out and err until it has
// closed both, without ever waiting on one while it waits on the other. Through a socket
// and pipes, not files, so that a limit on file sizes is met where the PDF is saved.
bool Exchange(int in, const std::string& input, int out, int err, std::vector<uint8_t>& bytes, std::string& said) {
  size_t sent = 0;
  bool inOpen = true, outOpen = true, errOpen = true;
  if (input.empty()) {
    shutdown(in, SHUT_WR);
    inOpen = false;
  }
  char buffer[65536];
  while (outOpen || errOpen) {
    pollfd p[3] = {{inOpen ? in : -1, POLLOUT, 0}, {outOpen ? out : -1, POLLIN, 0}, {errOpen ? err : -1, POLLIN, 0}};
    if (poll(p, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (inOpen && p[0].revents) {
      const ssize_t n = send(in, input.data() + sent, input.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) sent += static_cast<size_t>(n);
      // A child that is done with its input (or went away) takes no more of it.
      if (sent == input.size() || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        shutdown(in, SHUT_WR);
        inOpen = false;
      }
    }
    for (int k : {1, 2}) {
      if (!p[k].revents) continue;
      const ssize_t n = read(p[k].fd, buffer, sizeof buffer);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        (k == 1 ? outOpen : errOpen) = false;
      } else if (k == 1) {
        bytes.insert(bytes.end(), buffer, buffer + n);
      } else if (said.size() < 4096) {
        said.append(buffer, static_cast<size_t>(n));
      }
    }
  }
  return true;
}

// Starts rm640-pdf with args: its stdin on in, its stdout and stderr on out and err.
// The process, or -1 with the reason in error.
pid_t StartHelper(std::vector<std::string> args, int& in, int& out, int& err, std::string& error) {
  const std::string path = PdfHelperPath(error);
  if (path.empty()) return -1;
  int sockets[2] = {-1, -1}, outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
  const bool made = socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) == 0 &&
                    pipe2(outPipe, O_CLOEXEC) == 0 && pipe2(errPipe, O_CLOEXEC) == 0;
  // Without standard descriptors of its own this process still hands the child the
  // right ones: each pair takes the lowest numbers free and the child's end is the
  // higher, so no child's end is its own target or one an earlier dup2 replaces.
  int fds[6] = {sockets[0], sockets[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]};
  int& inChild = fds[1];
  int& outChild = fds[3];
  int& errChild = fds[5];
  pid_t pid = -1;
  if (!made) {
    error = std::string("cannot start the PDF drawing program: ") + std::strerror(errno);
  } else {
    args.insert(args.begin(), path);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // dup2 leaves the close-on-exec flag off the child's copies only.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inChild, 0);
    posix_spawn_file_actions_adddup2(&actions, outChild, 1);
    posix_spawn_file_actions_adddup2(&actions, errChild, 2);
    // The program's own signal handling is not the drawing program's.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      pid = -1;
      error = path + ": " + std::strerror(spawned);
    }
  }
  CloseFd(inChild);
  CloseFd(outChild);
  CloseFd(errChild);
  if (pid < 0) {
    for (int& fd : fds) CloseFd(fd);
    return -1;
  }
  in = fds[0];
  out = fds[2];
  err = fds[4];
  return pid;
}

int WaitFor(pid_t pid, int& status) {
  pid_t waited;
  while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  return waited;
}

// Gives a started rm640-pdf its input and collects what it did; the descriptors are
// closed.
HelperRun Collect(pid_t pid, int& in, int& out, int& err, const std::string& input) {
  HelperRun run;
  std::string said;
  const bool exchanged = Exchange(in, input, out, err, run.out, said);
  const int exchangeErrno = errno;
  CloseFd(in);
  CloseFd(out);
  CloseFd(err);
  int status = 0;
  if (WaitFor(pid, status) != pid) {
    run.error = std::string("the PDF drawing program was lost: ") + std::strerror(errno);
  } else if (!exchanged) {
    run.error = std::string("cannot take the PDF from its drawing program: ") + std::strerror(exchangeErrno);
  } else if (WIFSIGNALED(status)) {
    run.error = std::string("the PDF drawing program stopped: ") + strsignal(WTERMSIG(status));
  } else {
    run.status = WEXITSTATUS(status);
    if (const size_t nl = said.find('\n'); nl != std::string::npos) said.resize(nl);
    run.error = said;
  }
  return run;
}

// The line rm640-pdf wrote on stdout, without its line feed.
std::string Line(const HelperRun& run) {
  std::string said(run.out.begin(), run.out.end());
  if (!said.empty() && said.back() == '\n') said.pop_back();
  return said;
}

// For status 2: rm640-pdf wrote the paper's name.
std::string UnknownPaper(const HelperRun& run) { return "unknown paper size \"" + Line(run) + "\""; }

// The program prints numbers in the C locale's form whatever the user's is.
bool ParseNumber(const std::string& s, double& value) {
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0';
}

}  // namespace

bool FindPaper(const std::string& name, PaperSize& paper, std::string& error) {
  int in = -1, out = -1, err = -1;
  const pid_t pid = StartHelper({"paper", name}, in, out, err, error);
  if (pid < 0) return false;
  const HelperRun run = Collect(pid, in, out, err, "");
  if (run.status == 2) {
    error = UnknownPaper(run);
    return false;
  }
  if (run.status != 0) {
    error = run.error.empty() ? "the paper size could not be found" : run.error;
    return false;
  }
  const std::string said = Line(run);
  const size_t a = said.find(' ');
  const size_t b = a == std::string::npos ? a : said.find(' ', a + 1);
  if (b == std::string::npos || !ParseNumber(said.substr(a + 1, b - a - 1), paper.width) ||
      !ParseNumber(said.substr(b + 1), paper.height)) {
    error = "the PDF drawing program gave no paper size";
    return false;
  }
  paper.name = said.substr(0, a);
  return true;
}

PdfDrawing::PdfDrawing(const std::string& paperName, const std::string& title) {
  pid_ = StartHelper({"draw", paperName, title}, in_, out_, err_, error_);
}

PdfDrawing::~PdfDrawing() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  WaitFor(pid_, status);
  CloseFd(in_);
  CloseFd(out_);
  CloseFd(err_);
}

bool PdfDrawing::Finish(const std::string& text, std::vector<uint8_t>& pdf, std::string& error) {
  pdf.clear();
  if (pid_ < 0) {
    error = error_.empty() ? "the PDF was drawn already" : error_;
    return false;
  }
  HelperRun run = Collect(pid_, in_, out_, err_, text);
  pid_ = -1;
  error_.clear();
  if (run.status == 2) {
    error = UnknownPaper(run);
    return false;
  }
  if (run.status != 0) {
    error = run.error.empty() ? "the PDF could not be drawn" : run.error;
    return false;
  }
  pdf = std::move(run.out);
  return true;
}

bool DrawPdfPages(const std::string& text, const std::string& title, const std::string& paperName,
                  std::vector<uint8_t>& pdf, std::string& error) {
  return PdfDrawing(paperName, title).Finish(text, pdf, error);
}

bool DrawPdfPages(const std::string& text, const std::string& title, const PaperSize& paper, std::vector<uint8_t>& pdf,
                  std::string& error) {
  return DrawPdfPages(text, title, paper.name, pdf, error);
}

}  // namespace rm
