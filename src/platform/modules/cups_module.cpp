// rm640-cups.so: the printer queues of CUPS through libcups. Loaded by the program on
// the first print (platform/cups_printer.cpp), so that nothing else pays for libcups.
#include <cups/cups.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/print_modules.h"

namespace {

// printer-state 5 is "stopped" (IPP_PSTATE_STOPPED).
constexpr int kStateStopped = 5;

// libcups would ask for a password on the terminal, in the middle of the screens; a
// server that wants one refuses the job instead, and the program says so.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// The destination as CUPS knows it now, or null. Free with cupsFreeDests(1, d).
cups_dest_t* FindDestination(const char* queue) {
  cupsSetPasswordCB2(NoPassword, nullptr);
  return cupsGetNamedDest(CUPS_HTTP_DEFAULT, (queue && *queue) ? queue : nullptr, nullptr);
}

int Failed(char* error, size_t size, const char* fallback) {
  const char* why = cupsLastErrorString();
  if (size > 0) std::snprintf(error, size, "%s", (why && *why) ? why : fallback);
  return -1;
}

int Ready(const char* queue) {
  cups_dest_t* d = FindDestination(queue);
  if (!d) return 0;
  const char* state = cupsGetOption("printer-state", d->num_options, d->options);
  const char* accepting = cupsGetOption("printer-is-accepting-jobs", d->num_options, d->options);
  int ready = 1;
  if (state && std::atoi(state) == kStateStopped) ready = 0;
  if (accepting && std::strcmp(accepting, "false") == 0) ready = 0;
  cupsFreeDests(1, d);
  return ready;
}

int TakesPdf(const char* queue) {
  cups_dest_t* d = FindDestination(queue);
  if (!d) return 0;
  int takes = 0;
  if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d)) {
    takes = cupsCheckDestSupported(CUPS_HTTP_DEFAULT, d, info, "document-format", CUPS_FORMAT_PDF);
    cupsFreeDestInfo(info);
  }
  cupsFreeDests(1, d);
  return takes;
}

int Print(const char* queue, const char* title, const char* format, const char* const* options, const void* data,
          size_t size, char* error, size_t errorSize) {
  cups_dest_t* d = FindDestination(queue);
  if (!d) return Failed(error, errorSize, "The printer is not known.");
  const std::string name = d->name;
  cupsFreeDests(1, d);

  int count = 0;
  cups_option_t* list = nullptr;
  for (const char* const* o = options; o && o[0] && o[1]; o += 2) count = cupsAddOption(o[0], o[1], count, &list);
  int id = cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), title, count, list);
  cupsFreeOptions(count, list);
  if (id <= 0) return Failed(error, errorSize, "The printer refused the job.");
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), id, title, format, 1) != HTTP_STATUS_CONTINUE) {
    Failed(error, errorSize, "The printer refused the job.");
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), id, 0);
    return -1;
  }
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, static_cast<const char*>(data), size) != HTTP_STATUS_CONTINUE) {
    Failed(error, errorSize, "The job could not be sent.");
    cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), id, 0);
    return -1;
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
    return Failed(error, errorSize, "The printer refused the job.");
  return 0;
}

const rm640_cups_module kTable = {RM640_PRINT_MODULES_ABI, Ready, TakesPdf, Print};

}  // namespace

extern "C" __attribute__((visibility("default"))) const rm640_cups_module* rm640_cups_module_table(void) {
  return &kTable;
}
