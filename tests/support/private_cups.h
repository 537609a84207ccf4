// A CUPS server of the test's own: cupsd started in the foreground on a socket in a
// temporary directory, with its own configuration and spool, and queues whose devices
// are files, so that a test can read exactly what each queue printed. Nothing of the
// machine's own CUPS set-up is used or touched.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace rm::test {

class PrivateCups {
 public:
  // Takes text and prints it unchanged.
  static constexpr const char* kQueue = "rm640-test";
  // A printer of PDF, as most are now: takes PDF (through the pdftopdf filter) and any
  // format that CUPS can turn into PDF.
  static constexpr const char* kPdfQueue = "rm640-pdf";
  // A printer of text only, whose driver lays the text out on sheets itself (the
  // texttopdf filter): takes no PDF. Its file holds the sheets as a PDF.
  static constexpr const char* kSheetsQueue = "rm640-sheets";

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
  // What a queue has printed so far.
  std::string Printed(const char* queue = kQueue) const;
  // Waits until a queue has printed at least bytes bytes (up to timeoutMs).
  std::string WaitPrinted(size_t bytes, int timeoutMs, const char* queue = kQueue) const;
  // Waits until a queue has finished its jobs, and its file is whole (up to timeoutMs).
  std::string WaitFinished(const char* queue, int timeoutMs);
  // The file a queue prints into.
  std::string OutputOf(const char* queue) const;
  // The PPD of the queue that prints text unchanged (A4 paper).
  std::string TextPpd() const { return dir_.path() + "/text.ppd"; }
  // Runs a CUPS tool (lpadmin, cupsreject, ...) against this server; true on exit 0.
  bool Tool(const std::string& program, const std::vector<std::string>& args);

 private:
  bool Start();

  TempDir dir_;
  std::string socket_;
  pid_t pid_ = -1;
  bool started_ = false;
  std::string why_;
};

}  // namespace rm::test
