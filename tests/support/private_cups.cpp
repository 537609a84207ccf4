/*
 * Sets up a print server in a temporary directory: Start writes the configuration and the printer
 * descriptions, forks cupsd, polls its socket until it answers, and then adds the three queues
 * with lpadmin. A step that fails leaves its reason in why_ and ends the start. Tests print to the
 * socket and read the queues' output files, waiting either for a number of bytes or for the queue
 * to run empty. The destructor stops the daemon before the directory is removed.
 */
#include "support/private_cups.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace rm::test {

namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";

// A queue driver that passes the text through unchanged (the spooled document is
// copied to the device by CUPS's own gziptoany filter), so the file holds exactly what
// the program sent.
constexpr const char* kTextPpd =
    "*PPD-Adobe: \"4.3\"\n"
    "*FormatVersion: \"4.3\"\n"
    "*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*PCFileName: \"RMTEXT.PPD\"\n"
    "*Manufacturer: \"Test\"\n"
    "*Product: \"(Plain text)\"\n"
    "*ModelName: \"Plain text file\"\n"
    "*ShortNickName: \"Plain text file\"\n"
    "*NickName: \"Plain text file\"\n"
    "*PSVersion: \"(3010.000) 0\"\n"
    "*cupsVersion: 2.4\n"
    "*cupsFilter2: \"text/plain text/plain 0 gziptoany\"\n"
    "*OpenUI *PageSize: PickOne\n"
    "*DefaultPageSize: A4\n"
    "*PageSize A4: \"\"\n"
    "*CloseUI: *PageSize\n"
    "*DefaultImageableArea: A4\n"
    "*ImageableArea A4: \"0 0 595 842\"\n"
    "*DefaultPaperDimension: A4\n"
    "*PaperDimension A4: \"595 842\"\n";

// The same printer with other filters: its driver takes PDF (pdftopdf makes that of
// whatever comes), or takes text only and lays it out with texttopdf.
std::string PpdWithFilter(const char* name, const char* filter) {
  std::string ppd = kTextPpd;
  const std::string from = "*cupsFilter2: \"text/plain text/plain 0 gziptoany\"";
  // The searched text must match the line in kTextPpd exactly; otherwise find gives npos and
  // replace throws.
  ppd.replace(ppd.find(from), from.size(), std::string("*cupsFilter2: \"") + filter + "\"");
  const std::string pc = "RMTEXT.PPD";
  ppd.replace(ppd.find(pc), pc.size(), name);
  return ppd;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// A successful connect proves that a server is listening, which the mere presence of the socket
// file would not.
bool SocketAnswers(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The structure is zeroed and one byte is held back, so the path stays terminated; a path too
  // long for sun_path is cut.
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

// Runs a program to its end with both output streams appended to the log. The result is its exit
// code, 127 if it could not be executed, or -1 if the fork failed or a signal ended it.
int Run(const std::string& program, const std::vector<std::string>& args, const std::string& log) {
  std::vector<std::string> store{program};
  store.insert(store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into store, which must not grow after this point or they would dangle.
  for (auto& a : store) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    FILE* f = std::fopen(log.c_str(), "a");
    if (f) {
      dup2(fileno(f), 1);
      dup2(fileno(f), 2);
    }
    execvp(program.c_str(), argv.data());
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
    // otherwise run or be written twice.
    _exit(127);
  }
  int status = 0;
  // A signal to the test process can interrupt the wait; only then is it repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

PrivateCups::PrivateCups() { started_ = Start(); }

bool PrivateCups::Start() {
  if (dir_.path().empty()) {
    why_ = "no temporary directory";
    return false;
  }
  if (access(kCupsd, X_OK) != 0) {
    why_ = std::string(kCupsd) + " is not installed (Debian package cups)";
    return false;
  }
  const std::string root = dir_.path();
  // The filters run as CUPS's own user when the tests run as root: they must reach the
  // spool below this directory.
  namespace fs = std::filesystem;
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  for (const char* d : {"conf", "spool", "spool/tmp", "cache", "state", "log", "out"})
    std::filesystem::create_directories(root + "/" + d);
  // cupsd opens the device file itself; the filters may run as another user.
  std::filesystem::permissions(root + "/out", std::filesystem::perms::all);
  socket_ = root + "/cups.sock";

  std::string files =
      "FileDevice Yes\n"
      "ServerRoot " +
      root +
      "/conf\n"
      "RequestRoot " +
      root +
      "/spool\n"
      "TempDir " +
      root +
      "/spool/tmp\n"
      "CacheDir " +
      root +
      "/cache\n"
      "StateDir " +
      root +
      "/state\n"
      "ServerBin /usr/lib/cups\n"
      "DataDir /usr/share/cups\n"
      "AccessLog " +
      root +
      "/log/access_log\n"
      "ErrorLog " +
      root +
      "/log/error_log\n"
      "PageLog " +
      root +
      "/log/page_log\n"
      "Sandboxing Relaxed\n";
  if (geteuid() != 0) {
    // Not root: cupsd and its filters run as the test's own user.
    if (passwd* pw = getpwuid(geteuid())) files += std::string("User ") + pw->pw_name + "\n";
    if (group* gr = getgrgid(getegid())) files += std::string("Group ") + gr->gr_name + "\n";
  }
  // The one Listen line names the socket, so no network port is opened. "Order allow,deny" refuses
  // by default and therefore needs "Allow all", while "Order deny,allow" admits by default, which
  // lets lpadmin work without a password.
  const std::string daemon = "Listen " + socket_ +
                             "\n"
                             "LogLevel info\n"
                             "Browsing Off\n"
                             "WebInterface No\n"
                             "DefaultAuthType None\n"
                             "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                             "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n";
  // All of this must be on disk before the fork, since cupsd reads its two files as it starts; the
  // PPD files are used by lpadmin further down.
  if (!WriteText(root + "/conf/cups-files.conf", files) || !WriteText(root + "/conf/cupsd.conf", daemon) ||
      !WriteText(root + "/text.ppd", kTextPpd) ||
      !WriteText(root + "/pdf.ppd", PpdWithFilter("RMPDF.PPD", "application/vnd.cups-pdf application/pdf 0 -")) ||
      !WriteText(root + "/sheets.ppd",
                 PpdWithFilter("RMSHEETS.PPD", "text/plain application/vnd.rm640-sheets 0 texttopdf"))) {
    why_ = "cannot write the configuration";
    return false;
  }

  const std::string log = root + "/log/cupsd.out";
  // The pid is kept in the member, so the destructor also stops a daemon whose start fails at a
  // later step.
  pid_ = fork();
  if (pid_ < 0) {
    why_ = "fork failed";
    return false;
  }
  if (pid_ == 0) {
    FILE* f = std::fopen(log.c_str(), "w");
    if (f) {
      dup2(fileno(f), 1);
      dup2(fileno(f), 2);
    }
    const std::string c = root + "/conf/cupsd.conf";
    const std::string s = root + "/conf/cups-files.conf";
    // With -f cupsd stays in the foreground and keeps this pid, which the waitpid below and the
    // destructor's SIGTERM rely on.
    execl(kCupsd, kCupsd, "-f", "-c", c.c_str(), "-s", s.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!SocketAnswers(socket_)) {
    int status = 0;
    // WNOHANG makes this a quick look at whether cupsd has already ended, for instance over its
    // configuration, so that the loop need not run the full 30 seconds.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child has been reaped and its pid may be given to another process, so the destructor
      // must not signal it.
      pid_ = -1;
      std::ifstream in(log);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      why_ = "cupsd exited: " + text.substr(0, 300);
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      why_ = "cupsd did not answer on its socket";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::pair<const char*, const char*> queues[] = {
      {kQueue, "/text.ppd"}, {kPdfQueue, "/pdf.ppd"}, {kSheetsQueue, "/sheets.ppd"}};
  for (const auto& [queue, ppd] : queues) {
    if (!Tool("lpadmin", {"-p", queue, "-E", "-v", "file://" + OutputOf(queue), "-P", root + ppd})) {
      why_ = std::string("lpadmin could not add the queue ") + queue + " (see " + root + "/log)";
      return false;
    }
  }
  return true;
}

PrivateCups::~PrivateCups() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // dir_ is destroyed after this body, so waiting here keeps cupsd from writing into a directory
    // that is being removed.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

bool PrivateCups::Tool(const std::string& program, const std::vector<std::string>& args) {
  // The server option goes in front of the caller's arguments, so the tool talks to this socket
  // and not to the machine's default server.
  std::vector<std::string> all{"-h", socket_};
  all.insert(all.end(), args.begin(), args.end());
  // The administration tools live in /usr/sbin, which a user's PATH may not hold.
  const std::string sbin = "/usr/sbin/" + program;
  return Run(access(sbin.c_str(), X_OK) == 0 ? sbin : program, all, dir_.path() + "/log/tools.out") == 0;
}

std::string PrivateCups::OutputOf(const char* queue) const {
  // The first queue keeps the name its file always had.
  return dir_.path() + "/out/" + (std::string(queue) == kQueue ? "printed.txt" : std::string(queue) + ".out");
}

// A file that does not exist yet reads as an empty string, the same as a queue that has printed
// nothing.
std::string PrivateCups::Printed(const char* queue) const {
  std::ifstream in(OutputOf(queue), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// At the deadline the text is returned as it stands, possibly shorter than asked, so the caller
// has to check it.
std::string PrivateCups::WaitPrinted(size_t bytes, int timeoutMs, const char* queue) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string text = Printed(queue);
  while (text.size() < bytes && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    text = Printed(queue);
  }
  return text;
}

std::string PrivateCups::WaitFinished(const char* queue, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // lpstat -o lists the jobs not yet done; it prints nothing once the queue is idle.
  const std::string listing = dir_.path() + "/log/lpstat.out";
  for (;;) {
    // Run appends to its log, so without this removal an earlier listing would remain and the file
    // would never look empty.
    std::remove(listing.c_str());
    Run("/usr/bin/lpstat", {"-h", socket_, "-o", queue}, listing);
    std::ifstream in(listing);
    const std::string jobs((std::istreambuf_iterator<char>(in)), {});
    // An empty listing alone is not enough; the output file must hold something too. A queue that
    // prints nothing therefore waits out the whole timeout, and so does one where lpstat keeps
    // writing an error message, since that lands in the listing as well.
    if ((jobs.empty() && !Printed(queue).empty()) || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return Printed(queue);
}

}  // namespace rm::test
