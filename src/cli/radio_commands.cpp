// read and write without the screens: the same exchange (RadioTransfer) with its
// questions answered from the command line, its messages on standard error.
#include <algorithm>
#include <cstring>
#include <memory>

#include "cli/commands.h"
#include "files/data_file.h"
#include "files/radio_backup.h"
#include "link/line_trace.h"
#include "link/radio_link.h"
#include "link/radio_transfer.h"

namespace rm {

namespace {

constexpr int kBarCells = 40;

// Answers every question as the options say; keeps the one line that explains a refusal
// of its own (the link's failures are the transfer's to tell).
class CommandDialogs : public TransferDialogs {
 public:
  CommandDialogs(CommandContext& c, const SubcommandArguments& args, const std::string& port)
      : c_(c), args_(args), port_(port) {}

  // Why the exchange ended without success, when the options or the data decided it.
  std::string failure;
  // write without --password or --no-password: the data file's own password, if any.
  std::array<uint8_t, kPasswordSize> filePassword{};
  bool fileHasPassword = false;

  void FixedCallNotProgrammed() override { failure = "Fixed call system/group is not programmed."; }
  bool Confirm(TransferDirection) override { return true; }
  void CheckingModel() override {}
  bool OverwriteOtherModel() override {
    if (!args_.force) failure = "the radio on " + port_ + " is another model type than the data (--force writes it)";
    return args_.force;
  }
  void ModelTypeMismatch() override {}
  void PortFailed(const PortProblem&) override {}
  bool RetryConnection() override { return false; }
  bool RetryModelName() override { return false; }
  WritePasswordAnswer AskWritePassword() override {
    WritePasswordAnswer answer;
    if (!args_.password.empty()) {
      answer.wanted = true;
      CopyPassword(answer.bytes);
    } else if (!args_.noPassword && fileHasPassword) {
      answer.wanted = true;
      answer.bytes = filePassword;
    }
    return answer;
  }
  bool EnterReadPassword(std::array<uint8_t, kPasswordSize>& bytes) override {
    if (args_.password.empty()) {
      failure = "the radio holds a password: give it with --password";
      return false;
    }
    if (refused_) {
      failure = "the radio refused the password";
      return false;
    }
    CopyPassword(bytes);
    return true;
  }
  void PasswordRefused() override { refused_ = true; }
  void ProgressOpen(TransferDirection direction) override {
    direction_ = direction;
    barOpen_ = c_.errIsTerminal;
    blocks_ = 0;
    Bar();
  }
  void BeforeBlock() override {}
  void ProgressBlock(int) override {
    ++blocks_;
    Bar();
  }
  void Finished(TransferDirection) override { EndBar(); }
  // A message after the bar goes on a line of its own.
  void EndBar() {
    if (barOpen_) std::fputs("\n", c_.err);
    barOpen_ = false;
  }

 private:
  // As the password box takes it: letters in capitals.
  void CopyPassword(std::array<uint8_t, kPasswordSize>& bytes) const {
    for (size_t i = 0; i < args_.password.size(); ++i) {
      const char ch = args_.password[i];
      bytes[i] = static_cast<uint8_t>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    }
  }

  void Bar() {
    if (!c_.errIsTerminal) return;
    const int total = direction_ == TransferDirection::Read ? kReadBlockCount : kWriteFrameCount;
    const int filled = blocks_ * kBarCells / total;
    std::fprintf(c_.err, "\r%s [%s%s] %3d%%", direction_ == TransferDirection::Read ? "Reading" : "Writing",
                 std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kBarCells - filled), ' ').c_str(), blocks_ * 100 / total);
    std::fflush(c_.err);
  }

  CommandContext& c_;
  const SubcommandArguments& args_;
  std::string port_;
  bool refused_ = false;
  bool barOpen_ = false;
  TransferDirection direction_ = TransferDirection::Read;
  int blocks_ = 0;
};

const char* CommandName(const Options& o) { return o.command.which == Subcommand::Read ? "read" : "write"; }

// The port, the trace and the checks both commands share. false: a message was given.
bool Prepare(const Options& options, CommandContext& c, std::string& port, LineTrace& trace) {
  const SubcommandArguments& a = options.command;
  if (a.password.size() > kPasswordSize) {
    Complain(c, CommandName(options), "--password: at most " + std::to_string(kPasswordSize) + " characters");
    return false;
  }
  for (char ch : a.password) {
    if (ch < 0x20 || ch > 0x7E) {
      Complain(c, CommandName(options), "--password: letters, digits and signs only");
      return false;
    }
  }
  if (!a.port.empty()) {
    port = a.port;
  } else {
    port = ReadSavedSettings(c.disk, options.workDir).comPortIndex == 1 ? options.com2 : options.com1;
  }
  int err = 0;
  if (!options.trace.empty() && !trace.Open(options.trace, &err)) {
    Complain(c, CommandName(options), options.trace + ": the trace cannot be written: " + std::strerror(err));
    return false;
  }
  return true;
}

int Outcome(const Options& options, CommandContext& c, TransferOutcome outcome, CommandDialogs& dialogs,
            const RadioTransfer& transfer, const std::string& port) {
  if (outcome == TransferOutcome::Done) return kExitOk;
  dialogs.EndBar();
  std::string why = dialogs.failure;
  if (why.empty()) why = FailureText(transfer.LastFailure(), port);
  Complain(c, CommandName(options), why.empty() ? "stopped" : why);
  return kExitFailed;
}

// The exchange never waits for the trace; what it could not write is told at the end.
void NoteDroppedTrace(const Options& options, CommandContext& c, const LineTrace& trace, CommandDialogs& dialogs) {
  if (trace.Dropped() == 0) return;
  dialogs.EndBar();
  Complain(c, CommandName(options), trace.DroppedNote(options.trace));
}

}  // namespace

int RunRead(const Options& options, CommandContext& c) {
  if (!OutputPathUsable(c, "read", options.command.output)) return kExitFailed;
  std::string port;
  LineTrace trace;
  if (!Prepare(options, c, port, trace)) return kExitFailed;
  RadioModel model;
  RadioLink link(c.serial, c.clock, [port] { return port; });
  if (!options.trace.empty()) link.SetObserver(&trace);
  CommandDialogs dialogs(c, options.command, port);
  RadioTransfer transfer(model, link, dialogs);
  std::vector<uint8_t> file;
  transfer.onReadComplete = [&](const RadioImage&) {
    file = EncodeDataFile(model);
    const std::string dataPath = ReadSavedSettings(c.disk, options.workDir).dataPath;
    const BackupResult r = SaveRadioBackup(c.disk, dataPath, c.clock.Now(), file);
    dialogs.EndBar();
    Complain(c, "read", BackupMessage(r));
  };
  const TransferOutcome outcome = transfer.Run(TransferDirection::Read);
  NoteDroppedTrace(options, c, trace, dialogs);
  const int status = Outcome(options, c, outcome, dialogs, transfer, port);
  if (status != kExitOk) return status;
  return WriteOutputFile(c, "read", options.command.output, file) ? kExitOk : kExitFailed;
}

int RunWrite(const Options& options, CommandContext& c) {
  std::vector<uint8_t> file;
  if (!ReadDataFileBytes(c, "write", options.command.files[0], file)) return kExitFailed;
  std::string port;
  LineTrace trace;
  if (!Prepare(options, c, port, trace)) return kExitFailed;
  RadioModel model;
  LoadDataFileInto(model, file, options.command.files[0]);
  CommandDialogs dialogs(c, options.command, port);
  std::span<const uint8_t, kPasswordSize> stored = model.General().Password();
  for (size_t i = 0; i < kPasswordSize; ++i) {
    // Unused places are 0xFF, which the exchange stores for "nothing typed".
    dialogs.filePassword[i] = stored[i] == 0xFF ? 0 : stored[i];
    if (stored[i] != 0xFF) dialogs.fileHasPassword = true;
  }
  RadioLink link(c.serial, c.clock, [port] { return port; });
  if (!options.trace.empty()) link.SetObserver(&trace);
  RadioTransfer transfer(model, link, dialogs);
  const TransferOutcome outcome = transfer.Run(TransferDirection::Write);
  NoteDroppedTrace(options, c, trace, dialogs);
  return Outcome(options, c, outcome, dialogs, transfer, port);
}

}  // namespace rm
