#include "platform/cups_printer.h"

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>

#include "platform/print_text.h"

namespace rm {

namespace {

// printer-state 5 is "stopped" (IPP_PSTATE_STOPPED).
constexpr int kStateStopped = 5;

// libcups would ask for a password on the terminal, in the middle of the screens; a
// server that wants one refuses the job instead, and the program says so.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// The destination as CUPS knows it now, or null. Free with cupsFreeDests(1, d).
cups_dest_t* FindDestination(const std::string& name) {
  cupsSetPasswordCB2(NoPassword, nullptr);
  return cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
}

bool Accepting(cups_dest_t* d) {
  const char* state = cupsGetOption("printer-state", d->num_options, d->options);
  const char* accepting = cupsGetOption("printer-is-accepting-jobs", d->num_options, d->options);
  if (state && std::atoi(state) == kStateStopped) return false;
  return !(accepting && std::strcmp(accepting, "false") == 0);
}

PrintResult Failed(const char* fallback) {
  const char* why = cupsLastErrorString();
  return {false, (why && *why) ? why : fallback};
}

}  // namespace

bool CupsPrinter::Ready() {
  // Asking the server can take a moment.
  FlushBeforeBlocking(display_);
  cups_dest_t* d = FindDestination(name_);
  if (!d) return false;
  bool ready = Accepting(d);
  cupsFreeDests(1, d);
  return ready;
}

PrintResult CupsPrinter::Print(const std::string& title, const std::string& job) {
  FlushBeforeBlocking(display_);
  cups_dest_t* d = FindDestination(name_);
  if (!d) return Failed("The printer is not known.");
  const std::string queue = d->name;
  cupsFreeDests(1, d);

  const std::string text = PrintJobAsUtf8(job);
  int id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
  if (id <= 0) return Failed("The printer refused the job.");
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), id, title.c_str(), CUPS_FORMAT_TEXT, 1) !=
      HTTP_STATUS_CONTINUE) {
    PrintResult r = Failed("The printer refused the job.");
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), id, 0);
    return r;
  }
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size()) != HTTP_STATUS_CONTINUE) {
    PrintResult r = Failed("The job could not be sent.");
    cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), id, 0);
    return r;
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
    return Failed("The printer refused the job.");
  return {};
}

}  // namespace rm
