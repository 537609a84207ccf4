// A write is only known good once the radio has been read back: the line has no
// checksum, so a stray byte can reach the radio's memory unseen. The read-back is a read
// like any other (backed up too), compared with what was written, field by field as diff
// names them, over the bytes a write sends: the tuning values the radio keeps for itself
// are not compared.
#pragma once

#include <string>
#include <vector>

#include "cli/radio_session.h"
#include "model/radio_model.h"

namespace rm {

// One line per field in which the radio's memory differs from what was written,
// "name: written -> read back"; empty when every byte a write sends came back.
std::vector<std::string> WrittenDifferences(const RadioImage& written, const RadioImage& readBack);

struct VerifyResult {
  RadioResult read;                      // the read-back
  std::vector<std::string> differences;  // when the read-back succeeded
  bool ok() const { return read.ok() && differences.empty(); }
};

// Reads the radio of job back, opened with the password written (if any), and compares.
VerifyResult VerifyWrite(const RadioJob& job, const RadioImage& written);

}  // namespace rm
