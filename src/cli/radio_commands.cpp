// read and write without the screens: the same exchange (RadioTransfer) with its
// questions answered from the command line, its messages on standard error.
#include <algorithm>
#include <cstring>
#include <memory>

#include "cli/commands.h"
#include "cli/radio_session.h"
#include "cli/write_verify.h"
#include "datafile/data_file.h"
#include "datafile/radio_backup.h"
#include "platform/stop_signals.h"
#include "protocol/line_trace.h"
#include "protocol/radio_link.h"
#include "protocol/radio_transfer.h"

namespace rm {

namespace {

constexpr int kBarCells = 40;

// Answers every question as the options say; keeps the one line that explains a refusal
// of its own (the link's failures are the transfer's to tell).
class CommandDialogs : public TransferDialogs {
 public:
  CommandDialogs(const RadioJob& job) : job_(job), args_(*job.args), port_(job.port) {}

  // Why the exchange ended without success, when the options or the data decided it.
  std::string failure;
  // write without --password or --no-password: the data file's own password, if any.
  std::array<uint8_t, kPasswordSize> filePassword{};
  bool fileHasPassword = false;
  // read: the password to open the radio with instead of --password.
  const std::array<uint8_t, kPasswordSize>* readPassword = nullptr;
  // Blocks read or frames written and acknowledged since the progress opened.
  int blocks = 0;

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
    if (readPassword == nullptr && args_.password.empty()) {
      failure = "the radio holds a password: give it with --password";
      return false;
    }
    if (refused_) {
      failure = "the radio refused the password";
      return false;
    }
    if (readPassword != nullptr) {
      bytes = *readPassword;
    } else {
      CopyPassword(bytes);
    }
    return true;
  }
  void PasswordRefused() override { refused_ = true; }
  void ProgressOpen(TransferDirection direction) override {
    direction_ = direction;
    blocks = 0;
    Progress();
  }
  void BeforeBlock() override {}
  void ProgressBlock(int) override {
    ++blocks;
    Progress();
  }
  void Finished(TransferDirection) override {}
  // The transfer notes the stop, and where, as it notes a failure.
  bool StopRequested() override { return job_.stopRequested && job_.stopRequested(); }

 private:
  // As the password box takes it: letters in capitals.
  void CopyPassword(std::array<uint8_t, kPasswordSize>& bytes) const {
    // Prepare has limited the length to kPasswordSize, without which this would write past the
    // array. "ab1" is stored as "AB1"; places beyond the typed length keep what the caller had in
    // them.
    for (size_t i = 0; i < args_.password.size(); ++i) {
      const char ch = args_.password[i];
      bytes[i] = static_cast<uint8_t>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    }
  }

  void Progress() {
    if (!job_.progress) return;
    job_.progress(direction_, blocks, direction_ == TransferDirection::Read ? kReadBlockCount : kWriteFrameCount);
  }

  const RadioJob& job_;
  const SubcommandArguments& args_;
  std::string port_;
  bool refused_ = false;
  TransferDirection direction_ = TransferDirection::Read;
};

// What the transfer and the dialogs learnt, whatever the outcome.
void TakeOutcome(const RadioTransfer& transfer, const CommandDialogs& dialogs, RadioResult& result) {
  result.refusal = dialogs.failure;
  result.exchange = transfer.LastFailure();
  result.hasIdentity = transfer.hasIdentityReply;
  result.identity = transfer.identityReply;
}

// The progress bar of one read or write on a terminal. A message that comes while it is
// on the screen goes on a line of its own.
class ProgressBar {
 public:
  ProgressBar(CommandContext& c, const char* verb) : c_(c), verb_(verb) {}
  void Show(int done, int total) {
    const int filled = done * kBarCells / total;
    std::fprintf(c_.err, "\r%s [%s%s] %3d%%", verb_, std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kBarCells - filled), ' ').c_str(), done * 100 / total);
    open_ = done != total;
    if (!open_) std::fputs("\n", c_.err);
    std::fflush(c_.err);
  }
  void End() {
    if (open_) std::fputs("\n", c_.err);
    open_ = false;
  }

 private:
  CommandContext& c_;
  const char* verb_;
  bool open_ = false;
};

// Ctrl-C (SIGTERM, SIGHUP) during an exchange stops it between two frames, as the fleet's
// stop does: the radio is left as a cancel leaves it, and the message says where.
class StopBetweenFrames {
 public:
  std::function<bool()> Asked() {
    return [this] {
      if (!stopped_) stopped_ = signals_.Wait(0);
      return stopped_;
    };
  }

 private:
  StopSignals signals_;
  bool stopped_ = false;
};

const char* CommandName(const Options& o) { return o.command.which == Subcommand::Read ? "read" : "write"; }

// The checks both commands share and the trace. false: a message was given.
bool Prepare(const Options& options, CommandContext& c, LineTrace& trace) {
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
  int err = 0;
  if (!options.trace.empty() && !trace.Open(options.trace, &err)) {
    Complain(c, CommandName(options), options.trace + ": the trace cannot be written: " + std::strerror(err));
    return false;
  }
  return true;
}

// The job of a read or write of one radio, with its progress bar on a terminal.
RadioJob SingleJob(const Options& options, CommandContext& c, const std::string& port, LineTrace& trace,
                   ProgressBar& bar) {
  RadioJob job;
  job.args = &options.command;
  job.port = port;
  job.serial = c.serial;
  job.clock = &c.clock;
  job.disk = &c.disk;
  job.dataPath = ReadSavedSettings(c.disk, options.workDir).dataPath;
  if (!options.trace.empty()) job.trace = &trace;
  if (c.errIsTerminal) job.progress = [&bar](TransferDirection, int done, int total) { bar.Show(done, total); };
  return job;
}

// The exchange never waits for the trace; what it could not write is told at the end.
void NoteDroppedTrace(const Options& options, CommandContext& c, const LineTrace& trace, ProgressBar& bar) {
  if (trace.Dropped() == 0) return;
  bar.End();
  Complain(c, CommandName(options), trace.DroppedNote(options.trace));
}

}  // namespace

std::string RadioResult::Why(const std::string& port) const {
  if (!refusal.empty()) return refusal;
  const std::string text = FailureText(exchange, port);
  return text.empty() ? "stopped" : text;
}

std::string DefaultPort(const Options& options, Disk& disk) {
  if (!options.command.port.empty()) return options.command.port;
  return ReadSavedSettings(disk, options.workDir).comPortIndex == 1 ? options.com2 : options.com1;
}

RadioResult ReadRadio(const RadioJob& job, const std::array<uint8_t, kPasswordSize>* password) {
  RadioResult result;
  RadioModel model;
  RadioLink link(job.serial, *job.clock, [port = job.port] { return port; });
  if (job.trace != nullptr) link.SetObserver(job.trace);
  link.SetHandOverBytes(job.handOverBytes);
  CommandDialogs dialogs(job);
  dialogs.readPassword = password;
  RadioTransfer transfer(model, link, dialogs);
  transfer.onReadComplete = [&](const RadioImage&) {
    result.file = EncodeDataFile(model);
    result.backupMessage = BackupMessage(SaveRadioBackup(*job.disk, job.dataPath, job.clock->Now(), result.file));
  };
  result.outcome = transfer.Run(TransferDirection::Read);
  TakeOutcome(transfer, dialogs, result);
  return result;
}

RadioResult WriteRadio(const RadioJob& job, const std::vector<uint8_t>& file, const std::string& path) {
  RadioResult result;
  RadioModel model;
  LoadDataFileInto(model, file, path);
  CommandDialogs dialogs(job);
  std::span<const uint8_t, kPasswordSize> stored = model.General().Password();
  for (size_t i = 0; i < kPasswordSize; ++i) {
    // Unused places are 0xFF, which the exchange stores for "nothing typed".
    dialogs.filePassword[i] = stored[i] == 0xFF ? 0 : stored[i];
    if (stored[i] != 0xFF) dialogs.fileHasPassword = true;
  }
  RadioLink link(job.serial, *job.clock, [port = job.port] { return port; });
  if (job.trace != nullptr) link.SetObserver(job.trace);
  link.SetHandOverBytes(job.handOverBytes);
  RadioTransfer transfer(model, link, dialogs);
  result.outcome = transfer.Run(TransferDirection::Write);
  TakeOutcome(transfer, dialogs, result);
  model.BlocksToImage();
  result.written = model.image;
  return result;
}

int RunRead(const Options& options, CommandContext& c) {
  if (!OutputPathUsable(c, "read", options.command.output)) return kExitFailed;
  LineTrace trace;
  if (!Prepare(options, c, trace)) return kExitFailed;
  ProgressBar bar(c, "Reading");
  StopBetweenFrames stop;
  RadioJob job = SingleJob(options, c, DefaultPort(options, c.disk), trace, bar);
  job.stopRequested = stop.Asked();
  const RadioResult r = ReadRadio(job);
  bar.End();
  NoteDroppedTrace(options, c, trace, bar);
  if (!r.ok()) {
    Complain(c, "read", r.Why(job.port));
    return kExitFailed;
  }
  Complain(c, "read", r.backupMessage);
  return WriteOutputFile(c, "read", options.command.output, r.file) ? kExitOk : kExitFailed;
}

int RunWrite(const Options& options, CommandContext& c) {
  std::vector<uint8_t> file;
  if (!ReadDataFileBytes(c, "write", options.command.files[0], file)) return kExitFailed;
  LineTrace trace;
  if (!Prepare(options, c, trace)) return kExitFailed;
  ProgressBar bar(c, "Writing");
  StopBetweenFrames stop;
  RadioJob job = SingleJob(options, c, DefaultPort(options, c.disk), trace, bar);
  job.stopRequested = stop.Asked();
  const RadioResult r = WriteRadio(job, file, options.command.files[0]);
  bar.End();
  if (!r.ok()) {
    NoteDroppedTrace(options, c, trace, bar);
    Complain(c, "write", r.Why(job.port));
    return kExitFailed;
  }
  if (!options.command.verify) {
    NoteDroppedTrace(options, c, trace, bar);
    return kExitOk;
  }
  ProgressBar verifyBar(c, "Verifying");
  RadioJob verifyJob = SingleJob(options, c, job.port, trace, verifyBar);
  verifyJob.stopRequested = job.stopRequested;
  const VerifyResult v = VerifyWrite(verifyJob, r.written);
  verifyBar.End();
  NoteDroppedTrace(options, c, trace, verifyBar);
  if (!v.read.ok()) {
    Complain(c, "write", "written, but not verified: the read-back failed: " + v.read.Why(job.port));
    return kExitFailed;
  }
  Complain(c, "write", v.read.backupMessage);
  if (v.differences.empty()) {
    Complain(c, "write", "verified: the radio holds what was written");
    return kExitOk;
  }
  std::string text;
  for (const std::string& line : v.differences) text += line + "\n";
  std::fputs(text.c_str(), c.out);
  std::fflush(c.out);
  Complain(c, "write",
           "NOT verified: the radio holds other data than was written (" + std::to_string(v.differences.size()) +
               " fields differ)");
  return kExitFailed;
}

}  // namespace rm
