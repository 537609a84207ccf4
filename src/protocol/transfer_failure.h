// What went wrong in an exchange with the radio and where: the step, the block or frame,
// the byte that came where another was due, and after a write how much of the radio
// already holds the new data. Enough for one line of a message, and for a program that
// serves many radios at once and must say of each what it now holds.
#pragma once

#include <optional>
#include <string>

#include "protocol/radio_link.h"

namespace rm {

enum class FailureKind : uint8_t {
  None,
  Port,             // the port could not be opened, or went away (port says why)
  NotSent,          // the port did not take the bytes within the time limit
  NoAnswer,         // the radio sent nothing within the time limit
  Incomplete,       // it stopped in the middle of a reply
  WrongModel,       // the identity names a model or band this program does not know
  WrongHeader,      // a block came back with another header than the one asked for
  NotAcknowledged,  // read: the closing byte of a block was not 0x06
  Refused,          // write: a frame was answered with another byte than 0x06
  Surplus,          // more bytes came than the reply holds: noise on the line
  Stopped,          // the user stopped the exchange before this step (nothing went wrong)
};

enum class TransferStep : uint8_t { Identity, Password, Block, Frame };

struct TransferFailure {
  FailureKind kind = FailureKind::None;
  TransferStep step = TransferStep::Identity;
  int number = 0;         // the block (read) or frame (write), from 1
  int got = -1;           // the byte that came where another was due, -1 none
  int bytesExpected = 0;  // Incomplete: the reply's length and what of it came
  int bytesReceived = 0;
  uint8_t header[4] = {};  // WrongHeader: what came
  // Write: frames 1 to framesStored were acknowledged, so the radio holds them new.
  int framesStored = 0;
  // Write: the frame at number may have been stored too (its answer was lost).
  bool lastFrameUncertain = false;
  std::optional<PortProblem> port;

  bool Failed() const { return kind != FailureKind::None; }
};

// One line, without a line end: what happened on port and where; after a failed write
// also what the radio now holds.
std::string FailureText(const TransferFailure& failure, const std::string& port);

// The parts of it, for a text that puts them in an order of its own (a table with a row
// per radio): where the exchange was ("frame 6 of 35"), and what happened there without
// the where ("the radio on P refused the frame (15)"); neither says what the radio holds.
std::string FailureWhere(const TransferFailure& failure);
std::string FailureCause(const TransferFailure& failure, const std::string& port);

}  // namespace rm
