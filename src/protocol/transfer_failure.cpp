#include "protocol/transfer_failure.h"

#include <cstdio>

#include "protocol/port_problem_text.h"
#include "protocol/radio_transfer.h"

namespace rm {

namespace {

std::string Where(const TransferFailure& f) {
  char text[48];
  switch (f.step) {
    case TransferStep::Identity:
      return "the identity request";
    case TransferStep::Password:
      return "the password";
    case TransferStep::Block:
      std::snprintf(text, sizeof text, "block %d of %d", f.number, kReadBlockCount);
      break;
    case TransferStep::Frame:
      std::snprintf(text, sizeof text, "frame %d of %d", f.number, kWriteFrameCount);
      break;
  }
  return text;
}

std::string Hex(int byte) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", byte & 0xFF);
  return text;
}

std::string WhatTheRadioHolds(const TransferFailure& f) {
  if (f.step != TransferStep::Frame) return "";
  std::string s;
  if (f.framesStored <= 0) {
    s = "; the radio still holds its old data";
  } else {
    s = "; the radio now holds frame" + std::string(f.framesStored > 1 ? "s 1-" : " ") +
        std::to_string(f.framesStored) + " of the new data and the rest of the old";
  }
  if (f.lastFrameUncertain) s += " (frame " + std::to_string(f.number) + " perhaps new too)";
  return s;
}

}  // namespace

std::string FailureText(const TransferFailure& f, const std::string& port) {
  const std::string radio = "the radio on " + port;
  std::string s;
  switch (f.kind) {
    case FailureKind::None:
      return "";
    case FailureKind::Port:
      s = f.port ? f.port->path + ": " + PortProblemCause(*f.port) : port + ": the port cannot be used";
      if (f.step != TransferStep::Identity) s += " (at " + Where(f) + ")";
      break;
    case FailureKind::NotSent:
      s = port + " did not take the bytes of " + Where(f);
      break;
    case FailureKind::NoAnswer:
      s = f.step == TransferStep::Identity ? "no answer from a radio on " + port
                                           : "no answer from " + radio + " at " + Where(f);
      break;
    case FailureKind::Incomplete:
      s = radio + " stopped in the middle of " + Where(f) + " (" + std::to_string(f.bytesReceived) + " of " +
          std::to_string(f.bytesExpected) + " bytes)";
      break;
    case FailureKind::WrongModel:
      s = radio + " is not a model this program knows (wrong model)";
      break;
    case FailureKind::WrongHeader:
      s = radio + " answered " + Where(f) + " with a wrong header (" + Hex(f.header[0]) + " " + Hex(f.header[1]) + " " +
          Hex(f.header[2]) + " " + Hex(f.header[3]) + ")";
      break;
    case FailureKind::NotAcknowledged:
      s = radio + " did not acknowledge " + Where(f) + " (" + Hex(f.got) + " in place of 06)";
      break;
    case FailureKind::Refused:
      s = radio + " refused " + Where(f) + " (" + Hex(f.got) + ")";
      break;
    case FailureKind::Surplus:
      s = "more bytes than " + Where(f) + " holds came from " + port + ": noise on the line";
      break;
    case FailureKind::Stopped:
      s = "stopped before " + Where(f);
      break;
  }
  return s + WhatTheRadioHolds(f);
}

std::string FailureWhere(const TransferFailure& f) { return Where(f); }

std::string FailureCause(const TransferFailure& f, const std::string& port) {
  const std::string radio = "the radio on " + port;
  const char* what = f.step == TransferStep::Block      ? "the block"
                     : f.step == TransferStep::Frame    ? "the frame"
                     : f.step == TransferStep::Password ? "the password"
                                                        : "the identity request";
  switch (f.kind) {
    case FailureKind::None:
      return "";
    case FailureKind::Port:
      return f.port ? f.port->path + ": " + PortProblemCause(*f.port) : port + ": the port cannot be used";
    case FailureKind::NotSent:
      return port + " did not take the bytes";
    case FailureKind::NoAnswer:
      return "no answer from a radio on " + port;
    case FailureKind::Incomplete:
      return radio + " stopped in the middle of its answer (" + std::to_string(f.bytesReceived) + " of " +
             std::to_string(f.bytesExpected) + " bytes)";
    case FailureKind::WrongModel:
      return radio + " is not a model this program knows (wrong model)";
    case FailureKind::WrongHeader:
      return radio + " answered with a wrong header (" + Hex(f.header[0]) + " " + Hex(f.header[1]) + " " +
             Hex(f.header[2]) + " " + Hex(f.header[3]) + ")";
    case FailureKind::NotAcknowledged:
      return radio + " did not acknowledge " + what + " (" + Hex(f.got) + " in place of 06)";
    case FailureKind::Refused:
      return radio + " refused " + what + " (" + Hex(f.got) + ")";
    case FailureKind::Surplus:
      return "more bytes than " + std::string(what) + " holds came from " + port + ": noise on the line";
    case FailureKind::Stopped:
      return "stopped";
  }
  return "";
}

}  // namespace rm
