// Reading the radio's memory into the data and writing the data into the radio: the
// identity exchange every exchange begins with, the password in both directions, the
// block plan, and what becomes of the data after success and failure.
//
// The exchange needs no screen: it asks and tells through TransferDialogs, which the
// screens implement with their boxes (and a command line could implement with options
// and messages). A read that succeeds ends in CompleteRead, the one place where radio
// data become the program's data.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "model/radio_model.h"
#include "protocol/radio_link.h"
#include "protocol/transfer_failure.h"

namespace rm {

enum class TransferDirection : uint8_t { Read = 0, Write = 1 };
enum class IdentityPurpose : uint8_t { Read = 0, Write = 1, TestMode = 2 };

// IdentityCheck results.
constexpr int kIdentityOk = 0;
constexpr int kIdentityLinkFailure = 1;
constexpr int kIdentityWrongModel = 2;  // model code or band character not a known one
constexpr int kIdentityRefused = 3;     // the user would not write into another model
constexpr int kIdentityMismatch = 4;    // test mode: radio and data differ; test mode left

constexpr int kReadBlockCount = 36;
constexpr int kBlockSize = 128;
constexpr int kWriteFrameCount = 35;

// Before an identity request the line must have been quiet this long: a radio that was
// cut off in the middle of a block goes on sending it for about 0.3 s, and its bytes
// would be taken for the identity. The wait ends after kQuietLimitMs in any case.
constexpr int kQuietMs = 30;
constexpr int kQuietLimitMs = 1000;

// The frames of a write: image offset and length. The tuning values (image
// 0x1000-0x107F) and 0x10C0-0x10FF are never sent.
struct WriteFrame {
  uint16_t offset;
  uint8_t length;
};
const std::array<WriteFrame, kWriteFrameCount>& WritePlan();

// How the command ended, for a caller that needs more than the screens show.
enum class TransferOutcome : uint8_t {
  Done,
  Cancelled,          // the user said no to the first question
  NotProgrammed,      // a Fixed Call key without a fixed call system/group
  GaveUp,             // the user cancelled after a link failure or a wrong model
  OtherModelRefused,  // the user would not overwrite a radio of another model type
  PasswordAbandoned,  // password box left, or three refused passwords
  Stopped,            // StopRequested said so between two frames
};

struct WritePasswordAnswer {
  bool wanted = false;                         // "Do you need a password ?" answered Yes
  std::array<uint8_t, kPasswordSize> bytes{};  // what was typed, 0 where nothing was
  bool abandon = false;                        // the last dialog was left with Esc or Alt
};

class TransferDialogs {
 public:
  virtual ~TransferDialogs() = default;
  // "Fixed call system/group is not programmed." The write does not start.
  virtual void FixedCallNotProgrammed() = 0;
  // "Read data from the radio." / "Write data to the radio.": true for Ok.
  virtual bool Confirm(TransferDirection direction) = 0;
  // "Please wait for checking model type." (does not wait).
  virtual void CheckingModel() = 0;
  // "Model type is wrong. Overwrite ?": true for Ok.
  virtual bool OverwriteOtherModel() = 0;
  // Test mode: "Model type mismatch." (waits for a key).
  virtual void ModelTypeMismatch() = 0;
  // The port could not be opened, or went away: says which and why.
  virtual void PortFailed(const PortProblem& problem) = 0;
  // "Check connection. Retry or Cancel ?": true for Retry.
  virtual bool RetryConnection() = 0;
  // "Check model name. Retry or Cancel ?": true for Retry.
  virtual bool RetryModelName() = 0;
  // The write's password question and box.
  virtual WritePasswordAnswer AskWritePassword() = 0;
  // The read's password box; false when it was left with Esc or Alt. bytes holds what
  // was typed, 0 where nothing was.
  virtual bool EnterReadPassword(std::array<uint8_t, kPasswordSize>& bytes) = 0;
  // "NG password. Press any key."
  virtual void PasswordRefused() = 0;
  virtual void ProgressOpen(TransferDirection direction) = 0;
  // Before each block: keys typed meanwhile are dropped (a transfer cannot be stopped).
  virtual void BeforeBlock() = 0;
  virtual void ProgressBlock(int imageOffset) = 0;
  // Full bar, one beep, "Done reading the radio data." / "Done writing the PC data.".
  virtual void Finished(TransferDirection direction) = 0;
  // Asked before the identity request and before every block: true ends the exchange
  // there, between two frames, so the radio is never left in the middle of one. The
  // screens never stop a transfer; a command line interrupted by the user does.
  virtual bool StopRequested() { return false; }
};

class RadioTransfer {
 public:
  RadioTransfer(RadioModel& model, RadioLink& link, TransferDialogs& dialogs);

  // The whole command. The port is let go when it ends.
  TransferOutcome Run(TransferDirection direction);

  int IdentityCheck(IdentityPurpose purpose, bool skipModelCode);

  // What went wrong in the last attempt, and where (kind None when it did not fail).
  const TransferFailure& LastFailure() const { return failure_; }

  // Set by every identity reply ("Y" on, "N" off); kept for the whole run.
  bool RadioPasswordFlag = false;
  // The last identity reply received whole (model code, band, byte 5, password flag).
  std::array<uint8_t, 7> identityReply{};
  bool hasIdentityReply = false;

  // Runs after a successful read has become the program's data.
  std::function<void(const RadioImage&)> onReadComplete;

  // Test mode's leave command, sent after the model type mismatch message.
  std::function<void()> leaveTestMode;

 private:
  int ReadLoop();
  int WriteLoop();
  int PasswordStep(TransferDirection direction);
  void CompleteRead();
  // The byte operations of one step, noting a failure where it happened.
  bool Send(const uint8_t* bytes, int count);
  bool Receive(uint8_t* buffer, int count);
  bool Fail(FailureKind kind);
  void At(TransferStep step, int number);

  RadioModel& model_;
  RadioLink& link_;
  TransferDialogs& dialogs_;
  RadioImage incoming_{};
  TransferFailure failure_;
  TransferStep step_ = TransferStep::Identity;
  int number_ = 0;
  int framesStored_ = 0;
};

}  // namespace rm
