// The frame every print-out runs in: the confirmation, the "Printer not ready." retry
// loop, the wait box while the job is written and handed over, and the completion box,
// or an error box when the printer did not take the job.
//
// How a job kind is run: the caller passes the kind and a body that writes the pages
// with the Printout primitives (page headers, text, line ends, form feeds), nothing
// else; PrintJob does the asking, the checking, the boxes and the hand-over.
//   - Job 2, the tuning data (the radio link's test mode, F5 there or its menu line):
//       printing.PrintJob(page::kPrintUnder, PrintJobKind::TuningData,
//                         [&](Printout& out) { TuningPrint(out); });
//   - Job 0, a help topic (the help viewer's F5):
//       printing.PrintJob(page::kHelpPrint, PrintJobKind::HelpFile,
//                         [&](Printout& out) { PrintTopic(out, text, topic); });
//   - Job 1, the programming data report: the File menu and F5 (Program::PrintData).
// The slot is the screen page that keeps the screen under the boxes; the boxes use it
// and the page after it (page::kPrintUnder and page::kPrintDraw for jobs 1 and 2).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/platform.h"
#include "print/printout.h"

namespace rm {

class Screen;
class Keys;
class Messages;

enum class PrintJobKind : uint8_t { HelpFile = 0, EditData = 1, TuningData = 2 };
enum class PrintJobResult : uint8_t { Printed = 0, Cancelled = 1, Failed = 2 };

using PrintBody = std::function<void(Printout&)>;

class Printing {
 public:
  Printing(Platform& platform, Screen& screen, Keys& keys, Messages& messages)
      : platform_(platform), screen_(screen), keys_(keys), messages_(messages) {}

  bool PrinterReady();
  // A print job that would start while another runs (F5 inside a print-out's boxes) is
  // ignored: Cancelled.
  PrintJobResult PrintJob(int slot, PrintJobKind job, const PrintBody& body);

 private:
  Platform& platform_;
  Screen& screen_;
  Keys& keys_;
  Messages& messages_;
  bool running_ = false;
};

// The reason a printer gave, made fit for one line of a message box.
std::string ShortReason(const std::string& reason);

}  // namespace rm
