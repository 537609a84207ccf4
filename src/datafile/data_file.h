// The two file formats, byte for byte, and the rules that decide what a load does to the
// data in memory. No disk and no screen here: the functions take the file's bytes and the
// model, and ask their one question through a callback, so they can be tested and fuzzed
// on their own.
//
//   data file (".420")          6 header bytes (GeneralBlock 0x00-0x05), the 4608-byte image
//   merge source file (".42S")  6 header bytes (the data's GeneralBlock 0x00-0x05 when it
//                               was saved), 20 records in SystemBlock layout
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/block_layouts.h"
#include "model/radio_model.h"

namespace rm {

constexpr size_t kFileHeaderSize = 6;
constexpr size_t kDataFileSize = kFileHeaderSize + kImageSize;                              // 4614
constexpr size_t kSourceFileSize = kFileHeaderSize + kMergeRecordCount * kSystemBlockSize;  // 5126
constexpr size_t kHeaderBandOffset = layout::kIdentityBand.offset;
constexpr char kDataExtension[] = ".420";
constexpr char kSourceExtension[] = ".42S";

// A merge source file name has a '.' among its first nine characters with an 'S' three
// places after it; the extension's other characters are not looked at. Listed names keep
// the case they have on disk, so a lower-case 's' counts too.
bool IsSourceFileName(std::string_view name);

// dataPath, a '/' unless it already ends in one, then the name. An empty dataPath gives
// the bare name (the working directory).
std::string BuildPath(std::string_view dataPath, std::string_view name);

// The bytes a save writes. The data file takes the image, so the working copies are
// copied into it first (BlocksToImage); the merge source file leaves the image alone.
std::vector<uint8_t> EncodeDataFile(RadioModel& model);
std::vector<uint8_t> EncodeSourceFile(const RadioModel& model);

enum class LoadResult {
  Loaded,     // the file's contents are in memory
  Cancelled,  // the user declined the band warning; the data is as it was
  TooShort,   // the file is shorter than its format; nothing changed
};

// Answers the band warning: true for Ok.
using AskFunction = std::function<bool()>;

// Loads a data file's bytes (only the first kDataFileSize are used). When its header
// band differs from a loaded source's band, a band "S" turns the source into "S";
// any other band asks whether the source may be cleared.
LoadResult ApplyDataFile(RadioModel& model, std::span<const uint8_t> file, const AskFunction& askClearSource);

// Loads a merge source file's bytes (only the first kSourceFileSize are used). When its
// band differs from the data's and the data has a system in use, data band "S" keeps the
// data and any other asks whether the data may be cleared; with no system in use the data
// is re-initialised under the source's band without asking. The header always becomes
// the source identity; when the user declines, its band is set back to the data's and
// the records are not read. replacedData, when given, tells whether the data was
// re-initialised.
LoadResult ApplySourceFile(RadioModel& model, std::span<const uint8_t> file, const AskFunction& askClearData,
                           bool* replacedData = nullptr);

}  // namespace rm
