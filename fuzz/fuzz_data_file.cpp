// Loads any bytes as a data file over a few starting states (no source, a source of
// another band, a source of band S) with both answers to the band warning, and checks
// that the data in memory is either untouched or exactly the file's.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "datafile/data_file.h"

namespace {

// Runs each input six times: three source bands, each with both answers to the warning. A run
// builds a fresh model, keeps a copy of it, applies the bytes and compares the model with the copy
// and the input. What is checked follows the outcome: a short file or a cancelled load ends early
// with nothing changed, while an accepted load goes on to the blocks, the variant, the source and
// a save. A mismatch aborts, which the fuzzer reports as a crash.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "data file: %s\n", what);
    std::abort();
  }
}

bool SameData(const rm::RadioModel& a, const rm::RadioModel& b) {
  return a.image == b.image && a.systemBlocks == b.systemBlocks && a.tuningBlock == b.tuningBlock &&
         a.dtmfBlock == b.dtmfBlock && a.generalBlock == b.generalBlock && a.Variant() == b.Variant() &&
         a.DataFileName() == b.DataFileName();
}

// Kept apart from SameData because an accepted load replaces the data but may leave the source as
// it was.
bool SameSource(const rm::RadioModel& a, const rm::RadioModel& b) {
  return a.MergeSource == b.MergeSource && a.sourceIdentity == b.sourceIdentity &&
         a.SourceFileName() == b.SourceFileName() && a.dataAssignments == b.dataAssignments &&
         a.sourceAssignments == b.sourceAssignments;
}

void Run(std::span<const uint8_t> file, uint8_t sourceBand, bool answer) {
  rm::RadioModel m;
  m.InitSystem(4, rm::kFormatConventional);
  if (sourceBand != 0) {
    // 0x5A differs from the 0xFF a cleared source is checked for, so a clear that did nothing
    // would show.
    m.MergeSource.fill(0x5A);
    m.sourceIdentity[4] = sourceBand;
    m.dataAssignments[2] = 3;
  }
  const rm::RadioModel before = m;
  bool asked = false;
  const rm::LoadResult r = rm::ApplyDataFile(m, file, [&] {
    asked = true;
    return answer;
  });

  if (file.size() < rm::kDataFileSize) {
    Check(r == rm::LoadResult::TooShort, "a short file is refused");
    Check(!asked, "a short file asks nothing");
    Check(SameData(m, before) && SameSource(m, before), "a short file changes nothing");
    return;
  }
  Check(r != rm::LoadResult::TooShort, "a whole file is not short");
  // Reading file[4] is in bounds because short files have returned. With source '2', a file of
  // band '3' asks and one of band 'S' does not; with source 'S', a file of band '2' asks.
  Check(asked == (sourceBand != 0 && file[4] != sourceBand && file[4] != 'S'), "asked exactly when the bands clash");
  if (r == rm::LoadResult::Cancelled) {
    Check(asked && !answer, "only Cancel cancels");
    Check(SameData(m, before) && SameSource(m, before), "a cancelled load changes nothing");
    return;
  }

  Check(std::memcmp(m.image.data(), file.data() + rm::kFileHeaderSize, rm::kImageSize) == 0, "image is the file's");
  Check(std::memcmp(m.systemBlocks.data(), m.image.data(), m.systemBlocks.size()) == 0, "systems from the image");
  Check(std::memcmp(m.tuningBlock.data(), m.image.data() + rm::kTuningImageOffset, m.tuningBlock.size()) == 0,
        "tuning from the image");
  Check(std::memcmp(m.dtmfBlock.data(), m.image.data() + rm::kDtmfImageOffset, m.dtmfBlock.size()) == 0,
        "DTMF from the image");
  Check(std::memcmp(m.generalBlock.data(), m.image.data() + rm::kGeneralImageOffset, m.generalBlock.size()) == 0,
        "general from the image");
  // The band comes from the image, not the file header, and the two may differ in fuzz input. On a
  // negative result the model must keep the variant it had.
  const int v = rm::VariantForBandChar(m.generalBlock[4]);
  Check(m.Variant() == (v >= 0 ? v : before.Variant()), "variant from the image band");
  Check(rm::IsValidVariant(m.Variant()), "variant valid");
  Check(m.FixedCallKeyFlag == m.General().AnyKeyHas(rm::kKeyFixedCall), "key flags refreshed");
  if (asked) {
    Check(m.SourceBandChar() == 0 && m.MergeSource[0] == 0xFF && m.SourceFileName() == rm::kDefaultSourceFileName,
          "Ok clears the source");
  } else if (sourceBand != 0 && file[4] == 'S' && sourceBand != 'S') {
    Check(m.SourceBandChar() == 'S' && m.MergeSource == before.MergeSource, "band S relabels the source");
  } else {
    Check(SameSource(m, before), "the source stays");
  }

  // Saving it again gives the same image back.
  const std::vector<uint8_t> again = rm::EncodeDataFile(m);
  Check(again.size() == rm::kDataFileSize, "save size");
  Check(std::memcmp(again.data() + rm::kFileHeaderSize, file.data() + rm::kFileHeaderSize, rm::kImageSize) == 0,
        "save round trip");
  // The saved header is held against the general block, not against the input's header, which may
  // differ.
  Check(std::memcmp(again.data(), m.generalBlock.data(), rm::kFileHeaderSize) == 0, "save header");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> file(data, size);
  for (uint8_t band : {uint8_t{0}, uint8_t{'2'}, uint8_t{'S'}})
    for (bool answer : {false, true}) Run(file, band, answer);
  return 0;
}
