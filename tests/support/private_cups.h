// A CUPS server of the test's own: cupsd started in the foreground on a socket in a
// temporary directory, with its own configuration and spool, and one queue whose
// device is a file, so that a test can read exactly what the queue printed. Nothing
// of the machine's own CUPS set-up is used or touched.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace rm::test {

class PrivateCups {
 public:
  static constexpr const char* kQueue = "rm640-test";

  // Starts cupsd and adds the queue. Started() tells whether that worked; why() says
  // what stopped it where it did not (no cupsd installed, no permission, ...).
  PrivateCups();
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  bool Started() const { return started_; }
  const std::string& why() const { return why_; }
  // The server as libcups and the CUPS tools take it (CUPS_SERVER, -h).
  const std::string& server() const { return socket_; }
  // What the queue has printed so far.
  std::string Printed() const;
  // Waits until the queue has printed at least bytes bytes (up to timeoutMs).
  std::string WaitPrinted(size_t bytes, int timeoutMs) const;
  // Runs a CUPS tool (lpadmin, cupsreject, ...) against this server; true on exit 0.
  bool Tool(const std::string& program, const std::vector<std::string>& args);

 private:
  bool Start();

  TempDir dir_;
  std::string socket_;
  std::string output_;
  pid_t pid_ = -1;
  bool started_ = false;
  std::string why_;
};

}  // namespace rm::test
