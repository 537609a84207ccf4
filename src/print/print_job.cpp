#include "print/print_job.h"

#include "screen/box.h"
#include "screen/keys.h"
#include "screen/message_box.h"
#include "screen/screen.h"

namespace rm {

namespace {

constexpr const char* kTitles[3] = {"Help file print out.", "Edit data print out.", "Tuning data print out."};
constexpr const char* kWaitLines[3] = {"the Help file.", "the edit data.", "the tuning data."};
constexpr size_t kReasonWidth = 38;  // a message box line
constexpr uint8_t kPrintHotKey = 5;

}  // namespace

std::string ShortReason(const std::string& reason) {
  std::string s;
  for (char c : reason) {
    if (s.size() == kReasonWidth) break;
    s += (c >= 0x20 && c <= 0x7E) ? c : '?';
  }
  if (s.empty()) s = "The printer did not take it.";
  return s;
}

bool Printing::PrinterReady() { return platform_.printer != nullptr && platform_.printer->Ready(); }

PrintJobResult Printing::PrintJob(int slot, PrintJobKind job, const PrintBody& body) {
  if (running_) return PrintJobResult::Cancelled;
  running_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{running_};

  const int kind = static_cast<int>(job);
  if (messages_.ChoiceBox(slot, screen_.roles.WindowColor, kTitles[kind], "", "", "", ChoiceKind::OkCancel, false,
                          true) != 1)
    return PrintJobResult::Cancelled;
  while (!PrinterReady()) {
    if (messages_.ChoiceBox(slot, screen_.roles.ErrorColor, "Error !!", " ", "Printer not ready.", "",
                            ChoiceKind::OkCancel, true, true) != 1)
      return PrintJobResult::Cancelled;
  }

  PageGuard under(screen_, slot);
  messages_.MessageBox("Please wait for printing", kWaitLines[kind], "", "", MessageKind::Wait);
  Printout out(platform_.clock->Now());
  body(out);
  const bool underF5 = keys_.ActiveHotKey == kPrintHotKey;
  if (job == PrintJobKind::EditData) keys_.PendingKey = underF5 ? KEY_HANDLED : KEY_ESC;
  // The wait box stays on the display while the printer takes the job, however long.
  screen_.Sync();
  PrintResult r = platform_.printer->Print(kTitles[kind], out.Text());

  PrintJobResult result = PrintJobResult::Printed;
  if (r.ok) {
    screen_.Beep(1);
    messages_.MessageBox("Print out complete.", "", "", "", MessageKind::Info);
  } else {
    // Never "complete" for a job the printer did not take; the command did not run, so
    // a pull-down it came from stays open.
    result = PrintJobResult::Failed;
    messages_.MessageBox("Nothing was printed.", ShortReason(r.reason).c_str(), "Press any key.", "",
                         MessageKind::Error);
    if (job == PrintJobKind::EditData) keys_.PendingKey = underF5 ? KEY_HANDLED : KEY_NONE;
  }
  // Back to the main screen, which redraws everything: the kept screen is not needed.
  if (keys_.PendingKey == KEY_ESC) under.Leave();
  return result;
}

}  // namespace rm
