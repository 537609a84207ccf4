// One radio on one port, read or written by the exchange the screens use (RadioTransfer),
// its questions answered from the command line. read and write run one of these; a fleet
// runs one per port, each on a thread of its own: a job has its own port, link, trace
// and model, and what jobs share (the clock, the disk) holds no state that one job could
// change under another (backups claim their names as they are made).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/options.h"
#include "platform/platform.h"
#include "protocol/radio_link.h"
#include "protocol/radio_transfer.h"

namespace rm {

struct RadioJob {
  const SubcommandArguments* args = nullptr;  // passwords and --force
  std::string port;
  Serial* serial = nullptr;
  Clock* clock = nullptr;
  Disk* disk = nullptr;
  std::string dataPath = ".";     // a read's backup goes to backups/ under it
  LinkObserver* trace = nullptr;  // sees every byte, when given
  int handOverBytes = 1;          // bytes sent per pause (RadioLink::SetHandOverBytes)
  // After the progress opens (done 0) and after every block.
  std::function<void(TransferDirection, int done, int total)> progress;
  // Asked between frames: true stops the exchange there.
  std::function<bool()> stopRequested;
};

struct RadioResult {
  TransferOutcome outcome = TransferOutcome::GaveUp;
  // Why it did not succeed when the options or the data decided it (a password not
  // given, another model without --force); else empty, and exchange says.
  std::string refusal;
  // What went wrong in the exchange, and where (kind None when it did not fail).
  TransferFailure exchange;
  bool hasIdentity = false;
  std::array<uint8_t, 7> identity{};  // the radio's identity reply
  // read: the data file read, and where its backup went (or why there is none).
  std::vector<uint8_t> file;
  std::string backupMessage;
  // write: the image sent, with the password the write gave the radio.
  RadioImage written{};
  bool ok() const { return outcome == TransferOutcome::Done; }
  // One line: why it did not succeed, and where (port names the port in it).
  std::string Why(const std::string& port) const;
};

// password, when given, is what the radio is opened with if it holds one (instead of
// --password): a read-back after a write knows the password just written.
RadioResult ReadRadio(const RadioJob& job, const std::array<uint8_t, kPasswordSize>* password = nullptr);
// file: the kDataFileSize bytes of the data file at path, to write.
RadioResult WriteRadio(const RadioJob& job, const std::vector<uint8_t>& file, const std::string& path);

// The port a single read or write uses: --port, else the COM port the screens set up.
std::string DefaultPort(const Options& options, Disk& disk);

}  // namespace rm
