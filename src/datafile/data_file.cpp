/*
 * Turns the radio model into the bytes of a data file or merge source file, and applies such bytes
 * to the model. A load checks the length first, then settles any difference between the band in
 * the file's header and the band already in memory, and only then copies the payload. A declined
 * question therefore leaves the image and the merge records as they were.
 */
#include "datafile/data_file.h"

#include <algorithm>
#include <cstring>

namespace rm {

bool IsSourceFileName(std::string_view name) {
  // The bound i < 9 lets the dot follow a full eight-character base: in "FLEETABC.42S" the dot is
  // at index 8 and the test reads index 11, the last character.
  for (size_t i = 0; i < 9 && i + 3 < name.size(); ++i)
    if (name[i] == '.' && (name[i + 3] == 'S' || name[i + 3] == 's')) return true;
  return false;
}

std::string BuildPath(std::string_view dataPath, std::string_view name) {
  std::string path(dataPath);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::vector<uint8_t> EncodeDataFile(RadioModel& model) {
  model.BlocksToImage();
  std::vector<uint8_t> file(kDataFileSize);
  std::memcpy(file.data(), model.generalBlock.data(), kFileHeaderSize);
  std::memcpy(file.data() + kFileHeaderSize, model.image.data(), kImageSize);
  return file;
}

std::vector<uint8_t> EncodeSourceFile(const RadioModel& model) {
  std::vector<uint8_t> file(kSourceFileSize);
  std::memcpy(file.data(), model.generalBlock.data(), kFileHeaderSize);
  std::memcpy(file.data() + kFileHeaderSize, model.MergeSource.data(), model.MergeSource.size());
  return file;
}

LoadResult ApplyDataFile(RadioModel& model, std::span<const uint8_t> file, const AskFunction& askClearSource) {
  // A short file would leave part of the old image under the new one.
  if (file.size() < kDataFileSize) return LoadResult::TooShort;
  const uint8_t headerBand = file[kHeaderBandOffset];
  const uint8_t sourceBand = model.SourceBandChar();
  // A source band of 0 counts as no source to reconcile, so the load goes on without a question.
  if (headerBand != sourceBand && sourceBand != 0) {
    if (headerBand == 'S') {
      model.sourceIdentity[kHeaderBandOffset] = 'S';
    } else {
      if (!askClearSource()) return LoadResult::Cancelled;
      model.ClearMergeSource();
      model.SetSourceFileName(kDefaultSourceFileName);
    }
  }
  std::memcpy(model.image.data(), file.data() + kFileHeaderSize, kImageSize);
  model.ImageToBlocks();
  // The variant follows the band inside the image; the header's only meets the source.
  model.VariantFromBand(model.General().BandChar());
  model.RefreshKeyFlags();
  return LoadResult::Loaded;
}

LoadResult ApplySourceFile(RadioModel& model, std::span<const uint8_t> file, const AskFunction& askClearData,
                           bool* replacedData) {
  if (replacedData) *replacedData = false;
  if (file.size() < kSourceFileSize) return LoadResult::TooShort;
  // Goes first because SourceBandChar() below has to give this file's band, not that of the source
  // loaded before.
  std::memcpy(model.sourceIdentity.data(), file.data(), kFileHeaderSize);
  const uint8_t dataBand = model.General().BandChar();
  bool replace = false;
  if (model.SourceBandChar() != dataBand) {
    bool inUse = false;
    for (int s = 0; s < kSystemCount && !inUse; ++s) inUse = !GetYes(model.SystemBlockBytes(s), layout::kSysNotUsed);
    if (!inUse) {
      replace = true;
    } else if (dataBand == 'S') {
      model.sourceIdentity[kHeaderBandOffset] = 'S';
    } else if (askClearData()) {
      replace = true;
    } else {
      model.sourceIdentity[kHeaderBandOffset] = dataBand;
      return LoadResult::Cancelled;
    }
  }
  if (replace) {
    model.VariantFromBand(model.SourceBandChar());
    model.ApplyDefaults();
    model.WriteIdentity();
    model.SetDataFileName(kDefaultDataFileName);
    if (replacedData) *replacedData = true;
  }
  std::memcpy(model.MergeSource.data(), file.data() + kFileHeaderSize, model.MergeSource.size());
  // Choices made against the previous records no longer fit the new ones, so both tables go back
  // to 0, which is none.
  model.dataAssignments.fill(0);
  model.sourceAssignments.fill(0);
  return LoadResult::Loaded;
}

}  // namespace rm
