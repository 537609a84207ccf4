#include "cli/write_verify.h"

#include <algorithm>

#include "cli/image_diff.h"
#include "datafile/data_file.h"
#include "model/block_layouts.h"
#include "protocol/radio_transfer.h"

namespace rm {

namespace {

// A data file of the image: the header repeats GeneralBlock 0x00-0x05.
std::vector<uint8_t> FileOf(const RadioImage& image) {
  std::vector<uint8_t> file(kFileHeaderSize + image.size());
  std::copy_n(image.begin() + kGeneralImageOffset, kFileHeaderSize, file.begin());
  std::copy(image.begin(), image.end(), file.begin() + kFileHeaderSize);
  return file;
}

}  // namespace

std::vector<std::string> WrittenDifferences(const RadioImage& written, const RadioImage& readBack) {
  // What the radio should hold: its own bytes where a write sends nothing, the written
  // ones everywhere else.
  RadioImage expected = readBack;
  for (const WriteFrame& f : WritePlan())
    std::copy(written.begin() + f.offset, written.begin() + f.offset + f.length, expected.begin() + f.offset);
  return DiffDataFiles(FileOf(expected), FileOf(readBack));
}

VerifyResult VerifyWrite(const RadioJob& job, const RadioImage& written) {
  std::array<uint8_t, kPasswordSize> password{};
  const size_t at = kGeneralImageOffset + layout::kPassword.offset;
  for (size_t i = 0; i < kPasswordSize; ++i) password[i] = written[at + i] == 0xFF ? 0 : written[at + i];
  VerifyResult v;
  v.read = ReadRadio(job, &password);
  if (!v.read.ok()) return v;
  RadioImage readBack{};
  std::copy(v.read.file.begin() + kFileHeaderSize, v.read.file.end(), readBack.begin());
  v.differences = WrittenDifferences(written, readBack);
  return v;
}

}  // namespace rm
