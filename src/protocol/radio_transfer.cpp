#include "protocol/radio_transfer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "protocol/test_command.h"

namespace rm {

namespace {

constexpr uint8_t kIdentityRequest = 0x02;
constexpr uint8_t kPasswordFrame = 0x04;
constexpr uint8_t kReadFrame = 'R';
constexpr uint8_t kWriteFrame = 'W';
constexpr int kIdentityReplySize = 7;
constexpr int kIdentityCompared = 6;  // GeneralBlock 0x00-0x05
constexpr int kPasswordTries = 3;
// Read and write loops: 0 all blocks done, 1 failure, or this.
constexpr int kLoopStopped = 2;

std::array<WriteFrame, kWriteFrameCount> MakeWritePlan() {
  std::array<WriteFrame, kWriteFrameCount> plan{};
  int n = 0;
  for (int k = 0; k < 32; ++k) plan[n++] = {static_cast<uint16_t>(k * kBlockSize), kBlockSize};
  plan[n++] = {0x1080, 0x40};
  plan[n++] = {0x1100, kBlockSize};
  plan[n++] = {0x1180, kBlockSize};
  return plan;
}

bool KnownBand(uint8_t c) { return c == '1' || c == '2' || c == '3' || c == '4' || c == 'S'; }

// Frame addresses: high byte is the offset's high byte + 0xEC, modulo 256.
uint8_t AddressHigh(int offset) { return static_cast<uint8_t>((offset >> 8) + (kImageRadioAddress >> 8)); }
uint8_t AddressLow(int offset) { return static_cast<uint8_t>(offset & 0xFF); }

}  // namespace

const std::array<WriteFrame, kWriteFrameCount>& WritePlan() {
  static const std::array<WriteFrame, kWriteFrameCount> plan = MakeWritePlan();
  return plan;
}

RadioTransfer::RadioTransfer(RadioModel& model, RadioLink& link, TransferDialogs& dialogs)
    : model_(model), link_(link), dialogs_(dialogs) {}

void RadioTransfer::At(TransferStep step, int number) {
  step_ = step;
  number_ = number;
}

bool RadioTransfer::Fail(FailureKind kind) {
  failure_ = {};
  failure_.kind = kind;
  failure_.step = step_;
  failure_.number = number_;
  failure_.framesStored = step_ == TransferStep::Frame ? framesStored_ : 0;
  return false;
}

bool RadioTransfer::Send(const uint8_t* bytes, int count) {
  if (link_.LinkSend(bytes, count, false) == kLinkOk) return true;
  return Fail(FailureKind::NotSent);
}

bool RadioTransfer::Receive(uint8_t* buffer, int count) {
  if (link_.LinkReceive(buffer, count) == kLinkOk) return true;
  const int got = link_.LastReceived();
  Fail(got == 0 ? FailureKind::NoAnswer : FailureKind::Incomplete);
  failure_.bytesExpected = count;
  failure_.bytesReceived = got;
  return false;
}

int RadioTransfer::IdentityCheck(IdentityPurpose purpose, bool skipModelCode) {
  uint8_t reply[kIdentityReplySize] = {};
  failure_ = {};
  framesStored_ = 0;
  At(TransferStep::Identity, 0);
  link_.Note("identity");
  if (link_.LinkOpen() != kLinkOk) {
    Fail(FailureKind::Port);
    return kIdentityLinkFailure;
  }
  // Whatever the radio is still sending from an exchange cut short is not the identity.
  link_.LinkWaitQuiet(kQuietMs, kQuietLimitMs);
  if (!Send(&kIdentityRequest, 1) || !Receive(reply, kIdentityReplySize)) return kIdentityLinkFailure;
  std::copy(reply, reply + kIdentityReplySize, identityReply.begin());
  hasIdentityReply = true;

  const bool skip = skipModelCode && purpose != IdentityPurpose::Read;
  if (!skip && (std::memcmp(reply, kModelCode, 4) != 0 || !KnownBand(reply[4]))) {
    Fail(FailureKind::WrongModel);
    return kIdentityWrongModel;
  }

  if (reply[6] == 'Y')
    RadioPasswordFlag = true;
  else if (reply[6] == 'N')
    RadioPasswordFlag = false;

  const bool same = std::memcmp(reply, model_.generalBlock.data(), kIdentityCompared) == 0;
  if (purpose == IdentityPurpose::Write) {
    if (same) return kIdentityOk;
    return dialogs_.OverwriteOtherModel() ? kIdentityOk : kIdentityRefused;
  }
  if (purpose == IdentityPurpose::TestMode) {
    if (same) return kIdentityOk;
    dialogs_.ModelTypeMismatch();
    uint8_t ack = 0;
    if (!Send(&kAck, 1) || !Receive(&ack, 1)) return kIdentityLinkFailure;
    if (ack != kAck) {
      Fail(FailureKind::NotAcknowledged);
      failure_.got = ack;
      return kIdentityLinkFailure;
    }
    if (leaveTestMode) leaveTestMode();
    return kIdentityMismatch;
  }
  return kIdentityOk;
}

TransferOutcome RadioTransfer::Run(TransferDirection direction) {
  struct Release {
    RadioLink& link;
    ~Release() { link.Release(); }
  } release{link_};
  const bool write = direction == TransferDirection::Write;
  const IdentityPurpose purpose = write ? IdentityPurpose::Write : IdentityPurpose::Read;

  if (write && model_.FixedCallKeyFlag && model_.General().FixedCallSystem() == 0xFF &&
      model_.General().FixedCallGroup() == 0xFF) {
    dialogs_.FixedCallNotProgrammed();
    return TransferOutcome::NotProgrammed;
  }
  if (!dialogs_.Confirm(direction)) return TransferOutcome::Cancelled;
  dialogs_.CheckingModel();

  bool skip = false;
  failure_ = {};
  for (;;) {
    if (dialogs_.StopRequested()) {
      // A stop that comes before a retry leaves the failure that led to it: that one
      // says what the radio holds.
      if (!failure_.Failed()) {
        At(TransferStep::Identity, 0);
        Fail(FailureKind::Stopped);
      }
      return TransferOutcome::Stopped;
    }
    int r = IdentityCheck(purpose, skip);
    if (r == kIdentityRefused) return TransferOutcome::OtherModelRefused;
    if (r == kIdentityOk) {
      uint8_t any = 0;
      link_.LinkWaitTick();
      link_.SendByte(kAck);
      link_.ReceiveByte(any);  // not looked at; a time-out here does not matter
      link_.LinkWaitTick();
      if ((RadioPasswordFlag || write) && PasswordStep(direction) != 0) return TransferOutcome::PasswordAbandoned;
      dialogs_.ProgressOpen(direction);
      r = write ? WriteLoop() : ReadLoop();
      if (r == 0) {
        if (!write) CompleteRead();
        dialogs_.Finished(direction);
        return TransferOutcome::Done;
      }
      if (r == kLoopStopped) {
        model_.BlocksToImage();
        return TransferOutcome::Stopped;
      }
      r = kIdentityLinkFailure;
    }
    if (r == kIdentityLinkFailure) {
      // Whatever of a read had arrived is not the data; the working copies are.
      model_.BlocksToImage();
      if (std::optional<PortProblem> problem = link_.TakeProblem()) {
        if (failure_.kind != FailureKind::Port) failure_.lastFrameUncertain = failure_.step == TransferStep::Frame;
        failure_.kind = FailureKind::Port;
        failure_.port = problem;
        dialogs_.PortFailed(*problem);
      }
      if (dialogs_.RetryConnection()) continue;
      return TransferOutcome::GaveUp;
    }
    if (r == kIdentityWrongModel) {
      uint8_t any = 0;
      link_.SendByte(kNak);
      link_.ReceiveByte(any);
      model_.BlocksToImage();
      if (dialogs_.RetryModelName()) {
        skip = true;
        continue;
      }
      return TransferOutcome::GaveUp;
    }
    return TransferOutcome::GaveUp;
  }
}

int RadioTransfer::PasswordStep(TransferDirection direction) {
  auto store = [](std::array<uint8_t, kPasswordSize>& bytes) {
    for (uint8_t& b : bytes)
      if (b == 0x00) b = 0xFF;
  };
  if (direction == TransferDirection::Write) {
    WritePasswordAnswer answer = dialogs_.AskWritePassword();
    // An abandoned write keeps the password it had: a half-typed one saved or written
    // later could lock the owner out of the radio.
    if (answer.abandon) return 1;
    std::span<uint8_t, kPasswordSize> password = model_.General().Password();
    if (answer.wanted) {
      store(answer.bytes);
      std::copy(answer.bytes.begin(), answer.bytes.end(), password.begin());
    } else {
      std::fill(password.begin(), password.end(), 0xFF);
    }
    return 0;
  }
  int failures = 0;
  for (;;) {
    std::array<uint8_t, kPasswordSize> bytes{};
    if (!dialogs_.EnterReadPassword(bytes)) return 1;
    store(bytes);
    uint8_t frame[1 + kPasswordSize];
    frame[0] = kPasswordFrame;
    std::copy(bytes.begin(), bytes.end(), frame + 1);
    link_.Note("password");
    At(TransferStep::Password, 0);
    uint8_t answer = 0;
    const bool sent = link_.LinkSend(frame, sizeof frame, false) == kLinkOk && link_.ReceiveByte(answer) == kLinkOk;
    if (sent && answer == kAck) return 0;
    if (sent && answer != kNak) link_.LinkWaitTick();
    dialogs_.PasswordRefused();
    if (++failures >= kPasswordTries) return 1;
  }
}

int RadioTransfer::ReadLoop() {
  for (int k = 0; k < kReadBlockCount; ++k) {
    dialogs_.BeforeBlock();
    if (dialogs_.StopRequested()) {
      At(TransferStep::Block, k + 1);
      return Fail(FailureKind::Stopped), kLoopStopped;
    }
    const int offset = k * kBlockSize;
    const uint8_t request[4] = {kReadFrame, AddressHigh(offset), AddressLow(offset), kBlockSize};
    uint8_t header[4] = {};
    uint8_t ack = 0;
    char note[24];
    std::snprintf(note, sizeof note, "read %02X%02X", request[1], request[2]);
    // A block is a fixed frame and the link has no checksum: a byte more than the frame
    // holds (noise) shifts everything after it, so any surplus fails the block.
    if (k > 0 && link_.LinkDrain() > 0) return Fail(FailureKind::Surplus), 1;
    link_.Note(note);
    At(TransferStep::Block, k + 1);
    if (!Send(request, 4) || !Receive(header, 4)) return 1;
    if (header[0] != kWriteFrame || header[1] != request[1] || header[2] != request[2] || header[3] != kBlockSize) {
      Fail(FailureKind::WrongHeader);
      std::memcpy(failure_.header, header, sizeof header);
      return 1;
    }
    if (!Receive(incoming_.data() + offset, kBlockSize)) return 1;
    if (link_.LinkDrain() > 0) return Fail(FailureKind::Surplus), 1;
    if (!Send(&kAck, 1) || !Receive(&ack, 1)) return 1;
    if (ack != kAck) {
      Fail(FailureKind::NotAcknowledged);
      failure_.got = ack;
      return 1;
    }
    dialogs_.ProgressBlock(offset);
  }
  // A stray byte inside the last block can make its last data byte pass for the
  // acknowledge; the radio's own 0x06 then still comes.
  if (link_.LinkWaitQuiet(kQuietMs, kQuietLimitMs) > 0) return Fail(FailureKind::Surplus), 1;
  return 0;
}

void RadioTransfer::CompleteRead() {
  model_.image = incoming_;
  model_.ImageToBlocks();
  model_.VariantFromBand(model_.General().BandChar());
  model_.RefreshKeyFlags();
  if (onReadComplete) onReadComplete(model_.image);
}

int RadioTransfer::WriteLoop() {
  model_.BlocksToImage();
  framesStored_ = 0;
  int n = 0;
  for (const WriteFrame& f : WritePlan()) {
    dialogs_.BeforeBlock();
    if (dialogs_.StopRequested()) {
      At(TransferStep::Frame, n + 1);
      return Fail(FailureKind::Stopped), kLoopStopped;
    }
    const uint8_t header[4] = {kWriteFrame, AddressHigh(f.offset), AddressLow(f.offset), f.length};
    const uint8_t* data = model_.image.data() + f.offset;
    uint8_t ack = 0;
    char note[24];
    std::snprintf(note, sizeof note, "write %02X%02X", header[1], header[2]);
    link_.Note(note);
    At(TransferStep::Frame, ++n);
    if (!Send(header, 4) || !Send(data, f.length - 1)) return 1;
    // The radio answers only once it has the whole frame: whatever came before its last
    // byte is not the answer, and kept it would be read in place of the answer, and
    // every later one a frame late.
    link_.LinkDrain();
    if (!Send(data + f.length - 1, 1)) return 1;
    if (!Receive(&ack, 1)) {
      failure_.lastFrameUncertain = true;
      return 1;
    }
    if (ack != kAck) {
      Fail(FailureKind::Refused);
      failure_.got = ack;
      return 1;
    }
    framesStored_ = n;
    dialogs_.ProgressBlock(f.offset);
  }
  // A byte after the last answer means that answer may have been a stray one.
  if (link_.LinkWaitQuiet(kQuietMs, kQuietLimitMs) > 0) {
    framesStored_ = n - 1;
    Fail(FailureKind::Surplus);
    failure_.lastFrameUncertain = true;
    return 1;
  }
  return 0;
}

}  // namespace rm
