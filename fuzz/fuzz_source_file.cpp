// Loads any bytes as a merge source file over data with and without systems in use and of
// band 1 or S, with both answers to the band warning, and checks that the data and the
// source in memory are either untouched or exactly what the rules make of the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "datafile/data_file.h"

namespace {

// Aborting makes libFuzzer keep the input as a crash, and the message names the rule that broke.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "merge source file: %s\n", what);
    std::abort();
  }
}

// Leaves out the merge source, its identity and its assignments, because a load may replace those
// while the data stays; Run compares them separately.
bool SameData(const rm::RadioModel& a, const rm::RadioModel& b) {
  return a.image == b.image && a.systemBlocks == b.systemBlocks && a.tuningBlock == b.tuningBlock &&
         a.dtmfBlock == b.dtmfBlock && a.generalBlock == b.generalBlock && a.Variant() == b.Variant() &&
         a.DataFileName() == b.DataFileName();
}

void Run(std::span<const uint8_t> file, rm::ModelVariant variant, bool inUse, bool answer) {
  rm::RadioModel m;
  m.SetVariant(variant);
  m.NewModel(true);
  if (inUse) m.InitSystem(7, rm::kFormatTrunking);
  m.SetDataFileName("MINE.420");
  m.MergeSource.fill(0x5A);
  // Byte 4 starts as the data's own band, so source and data agree before the load. The 0x5A
  // records above and the nonzero assignment below make an overwrite or a clearing visible.
  m.sourceIdentity = {'R', '6', '4', '0', static_cast<uint8_t>(m.generalBlock[4]), 0};
  m.sourceAssignments[1] = 9;
  const rm::RadioModel before = m;
  bool asked = false;
  bool replaced = false;
  const rm::LoadResult r = rm::ApplySourceFile(
      m, file,
      [&] {
        asked = true;
        return answer;
      },
      &replaced);

  // Returning here also guards the header reads below. A file longer than kSourceFileSize goes on
  // to the full checks, which ignore its extra bytes.
  if (file.size() < rm::kSourceFileSize) {
    Check(r == rm::LoadResult::TooShort && !asked && !replaced, "a short file is refused unasked");
    Check(SameData(m, before) && m.MergeSource == before.MergeSource && m.sourceIdentity == before.sourceIdentity &&
              m.sourceAssignments == before.sourceAssignments,
          "a short file changes nothing");
    return;
  }
  // Taken from the copy, since a load that replaces the data also rewrites generalBlock.
  const uint8_t dataBand = before.generalBlock[4];
  const bool clash = file[4] != dataBand;
  // With a system in use and data of band '1', a file[4] of '3' must ask; with no system in use,
  // or with band S data, the same clash must not.
  Check(asked == (clash && inUse && dataBand != 'S'), "asked exactly when systems in use would change band");
  // Checked before the Cancelled branch because the header is taken over even then. Byte 4 is left
  // out, as its value depends on the outcome.
  Check(std::memcmp(m.sourceIdentity.data(), file.data(), 4) == 0 && m.sourceIdentity[5] == file[5],
        "identity from the header");
  if (r == rm::LoadResult::Cancelled) {
    Check(asked && !answer && !replaced, "only Cancel cancels");
    Check(SameData(m, before) && m.MergeSource == before.MergeSource, "a cancelled load keeps data and records");
    Check(m.SourceBandChar() == dataBand, "the source band falls back to the data's");
    return;
  }
  Check(r == rm::LoadResult::Loaded, "loaded");
  Check(std::memcmp(m.MergeSource.data(), file.data() + rm::kFileHeaderSize, m.MergeSource.size()) == 0,
        "records are the file's");
  for (uint8_t a : m.dataAssignments) Check(a == 0, "data assignments cleared");
  for (uint8_t a : m.sourceAssignments) Check(a == 0, "source assignments cleared");
  // Without systems in use a clash replaces the data unasked, band S included. With systems in
  // use, band S data stays and otherwise the answer decides.
  Check(replaced == (clash && (!inUse || (dataBand != 'S' && answer))), "replaced exactly when the rules say");
  if (replaced) {
    Check(rm::IsValidVariant(m.Variant()), "variant valid");
    Check(m.generalBlock[4] == static_cast<uint8_t>(m.VariantData().bandChar), "identity of the new variant");
    for (int s = 0; s < rm::kSystemCount; ++s) Check(m.SystemFormat(s) == rm::kFormatNotUsed, "fresh data");
    Check(m.DataFileName() == rm::kDefaultDataFileName, "default data name");
  } else {
    Check(SameData(m, before), "the data stays");
    // A clash that gets this far means band S data with a system in use; the other clashes were
    // replaced or cancelled.
    Check(m.SourceBandChar() == (clash ? 'S' : file[4]), "band S data relabels the source");
  }
  const std::vector<uint8_t> again = rm::EncodeSourceFile(m);
  Check(again.size() == rm::kSourceFileSize, "save size");
  // The header is skipped, since its band may have been relabelled.
  Check(std::memcmp(again.data() + rm::kFileHeaderSize, file.data() + rm::kFileHeaderSize, m.MergeSource.size()) == 0,
        "save round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> file(data, size);
  for (rm::ModelVariant v : {rm::kVariantF1, rm::kVariantSp})
    for (bool inUse : {false, true})
      for (bool answer : {false, true}) Run(file, v, inUse, answer);
  return 0;
}
