/*
 * Fixes how data files and merge source files are laid out and what loading them does to a
 * RadioModel. The helpers make a model that differs from the defaults, a source file with
 * recognizable records, and a Snapshot of the state a load may touch. The tests encode or alter a
 * file, apply it with a callback that answers the Ok or Cancel question, and compare the model
 * with the file or the earlier Snapshot. Band characters in the header, the image and the loaded
 * source decide whether the question comes up and what is replaced. The last tests cover wrong
 * sizes and the handling of file names.
 */
#include "datafile/data_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datafile/file_name.h"

namespace rm {
namespace {

// Everything a load may touch, for "nothing changed" checks.
struct Snapshot {
  // Takes copies, so later changes to the model do not reach the Snapshot. A model field that is
  // not listed here can change without the "nothing changed" checks noticing.
  explicit Snapshot(const RadioModel& m)
      : image(m.image),
        systems(m.systemBlocks),
        tuning(m.tuningBlock),
        dtmf(m.dtmfBlock),
        general(m.generalBlock),
        source(m.MergeSource),
        identity(m.sourceIdentity),
        dataAssign(m.dataAssignments),
        sourceAssign(m.sourceAssignments),
        variant(m.Variant()),
        dataName(m.DataFileName()),
        sourceName(m.SourceFileName()) {}
  bool operator==(const Snapshot&) const = default;

  RadioImage image;
  // Taking the types from the model keeps the copies right when a block changes its size.
  decltype(RadioModel::systemBlocks) systems;
  decltype(RadioModel::tuningBlock) tuning;
  decltype(RadioModel::dtmfBlock) dtmf;
  decltype(RadioModel::generalBlock) general;
  decltype(RadioModel::MergeSource) source;
  decltype(RadioModel::sourceIdentity) identity;
  decltype(RadioModel::dataAssignments) dataAssign;
  decltype(RadioModel::sourceAssignments) sourceAssign;
  ModelVariant variant;
  std::string dataName, sourceName;
};

// A model of the variant with systems 1 (trunking) and 3 (conventional) in use and a
// few bytes that no default sets.
RadioModel MakeData(ModelVariant v) {
  RadioModel m;
  m.SetVariant(v);
  m.NewModel(true);
  m.InitSystem(0, kFormatTrunking);
  m.InitSystem(2, kFormatConventional);
  m.SetSystemName(2, "DEPOT");
  // From i = 37 on the product passes 255 and wraps, 259 becoming 3. The 40 values are all
  // different, so a shifted or half-copied block shows.
  for (size_t i = 0; i < 40; ++i) m.tuningBlock[i] = static_cast<uint8_t>(i * 7);
  m.dtmfBlock[0x40] = 0x5A;
  return m;
}

// A merge source file: header band, records filled with the record number.
std::vector<uint8_t> SourceFile(char band) {
  std::vector<uint8_t> f(kSourceFileSize);
  std::memcpy(f.data(), "R640", 4);
  f[4] = static_cast<uint8_t>(band);
  f[5] = 0;
  // Record numbers start at 1, so no record looks like the zeros the vector starts with, and one
  // that lands in the wrong place is noticed.
  for (int r = 0; r < kMergeRecordCount; ++r)
    std::memset(f.data() + kFileHeaderSize + r * kSystemBlockSize, r + 1, kSystemBlockSize);
  return f;
}

// Loads a source with band into m as the loaded source.
void LoadSource(RadioModel& m, char band) {
  std::vector<uint8_t> f = SourceFile(band);
  // The data's band byte is borrowed for the load: with equal bands the source goes in without a
  // question and without replacing the data. The real byte is put back afterwards.
  const uint8_t keep = m.generalBlock[4];
  m.generalBlock[4] = static_cast<uint8_t>(band);  // the same band: no question
  ASSERT_EQ(ApplySourceFile(m, f, [] { return false; }), LoadResult::Loaded);
  m.generalBlock[4] = keep;
  m.SetSourceFileName("OLD.42S");
}

// Being called is a failure in itself; the false it returns means Cancel, so the caller's check
// for Loaded would fail as well.
const auto kNeverAsked = [] {
  ADD_FAILURE() << "no question expected";
  return false;
};

TEST(DataFile, SaveAndLoadRoundTripByteForByte) {
  RadioModel saved = MakeData(kVariantF2);
  saved.generalBlock[0x22] = 4;  // a key with Fixed Call, to see the derived flag come back
  const std::vector<uint8_t> file = EncodeDataFile(saved);
  // 4614 bytes are the 6-byte header and an image of 4608.
  ASSERT_EQ(file.size(), 4614u);
  // The length 6 is passed because the identity ends in a zero byte, where a string made from the
  // literal alone would stop.
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), std::string("R640"
                                                                     "2\0",
                                                                     6));
  // The image holds the identity at 0x1180, which is 0x1186 in the file because of the 6 header
  // bytes. Its fifth byte, the band, is therefore at 0x1184 of the image.
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + 6, file.begin() + 0x1186)) << "header repeats the identity";
  EXPECT_TRUE(std::equal(saved.image.begin(), saved.image.end(), file.begin() + 6));
  EXPECT_EQ(std::memcmp(file.data() + 6, saved.systemBlocks.data(), saved.systemBlocks.size()), 0)
      << "the working copies went into the image first";

  RadioModel loaded;
  const Snapshot sourceBefore(loaded);
  ASSERT_EQ(ApplyDataFile(loaded, file, kNeverAsked), LoadResult::Loaded);
  EXPECT_EQ(loaded.systemBlocks, saved.systemBlocks);
  EXPECT_EQ(loaded.tuningBlock, saved.tuningBlock);
  EXPECT_EQ(loaded.dtmfBlock, saved.dtmfBlock);
  EXPECT_EQ(loaded.generalBlock, saved.generalBlock);
  EXPECT_EQ(loaded.Variant(), kVariantF2);
  EXPECT_TRUE(loaded.FixedCallKeyFlag);
  EXPECT_EQ(loaded.MergeSource, sourceBefore.source) << "no source was loaded, so none is touched";
  // Encoding the loaded model again also covers bytes that the comparisons of single blocks above
  // do not look at.
  EXPECT_EQ(EncodeDataFile(loaded), file);
}

TEST(DataFile, BandOfTheHeaderMeetsTheSourceAndTheImageBandSetsTheVariant) {
  // The header and image bands are set apart to show which one decides what. With source 2, header
  // 2 and image 3 no question comes up, yet the variant becomes F3: the header is held against the
  // source, the image sets the variant.
  struct Case {
    const char* what;
    char sourceBand;  // 0: none loaded
    char headerBand;
    char imageBand;
    bool answer;
    bool asked;
    LoadResult result;
    uint8_t sourceBandAfter;
    bool sourceCleared;
    ModelVariant variant;  // after the load
  } cases[] = {
      {"same band", '2', '2', '2', false, false, LoadResult::Loaded, '2', false, kVariantF2},
      {"no source loaded", 0, '3', '3', false, false, LoadResult::Loaded, 0, false, kVariantF3},
      {"header S turns the source into S", '2', 'S', 'S', false, false, LoadResult::Loaded, 'S', false, kVariantSp},
      {"other band, Cancel", '2', '3', '3', false, true, LoadResult::Cancelled, '2', false, kVariantF1},
      {"other band, Ok clears the source", '2', '3', '3', true, true, LoadResult::Loaded, 0, true, kVariantF3},
      {"only the header is compared", '2', '2', '3', false, false, LoadResult::Loaded, '2', false, kVariantF3},
      {"an unknown image band keeps the variant", 0, '1', 'X', false, false, LoadResult::Loaded, 0, false, kVariantF1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RadioModel m;  // F1 data
    if (c.sourceBand) LoadSource(m, c.sourceBand);
    const Snapshot before(m);
    RadioModel other = MakeData(kVariantF4);
    std::vector<uint8_t> file = EncodeDataFile(other);
    // The file comes from an F4 model, so both band bytes are overwritten to fit the row: the one
    // in the header and the one inside the image.
    file[4] = static_cast<uint8_t>(c.headerBand);
    file[6 + 0x1184] = static_cast<uint8_t>(c.imageBand);
    bool asked = false;
    LoadResult r = ApplyDataFile(m, file, [&] {
      asked = true;
      return c.answer;
    });
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(m.SourceBandChar(), c.sourceBandAfter);
    EXPECT_EQ(m.Variant(), c.variant);
    // A cancelled load is compared as a whole and then left, since the checks further down expect
    // the image of the file in the model.
    if (r == LoadResult::Cancelled) {
      EXPECT_TRUE(Snapshot(m) == before) << "Cancel changes nothing";
      continue;
    }
    EXPECT_EQ(std::memcmp(m.image.data(), file.data() + 6, kImageSize), 0);
    if (c.sourceCleared) {
      // A cleared source is recognized by 0xFF in its first byte, and its name goes back to the
      // default from the OLD.42S given by LoadSource.
      EXPECT_EQ(m.MergeSource[0], 0xFF);
      EXPECT_EQ(m.SourceFileName(), "RM640.42S");
    } else {
      // This also holds in the row where header S changes the source's band: the band character
      // becomes S while the records stay byte for byte.
      EXPECT_EQ(m.MergeSource, before.source);
      EXPECT_EQ(m.SourceFileName(), before.sourceName);
    }
  }
}

TEST(SourceFile, BandRulesBetweenSourceAndData) {
  // Here the file's band meets the data's. sourceBandAfter need not be the file's band: after
  // Cancel it is still 2 although the file says 3, and with S data it is S although the file says
  // 2.
  struct Case {
    const char* what;
    ModelVariant data;
    bool systemsInUse;
    char sourceBand;
    bool answer;
    bool asked;
    LoadResult result;
    bool dataReplaced;
    uint8_t sourceBandAfter;
  } cases[] = {
      {"same band", kVariantF2, true, '2', false, false, LoadResult::Loaded, false, '2'},
      {"other band, no system in use: replaced unasked", kVariantF2, false, '3', false, false, LoadResult::Loaded, true,
       '3'},
      {"other band, Ok", kVariantF2, true, '3', true, true, LoadResult::Loaded, true, '3'},
      {"other band, Cancel", kVariantF2, true, '3', false, true, LoadResult::Cancelled, false, '2'},
      {"data S keeps its systems", kVariantSp, true, '2', false, false, LoadResult::Loaded, false, 'S'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RadioModel m = MakeData(c.data);
    // These are the two systems that MakeData puts in use. With both freed there is nothing to
    // lose, so another band replaces the data without asking.
    if (!c.systemsInUse) {
      m.InitSystem(0, kFormatNotUsed);
      m.InitSystem(2, kFormatNotUsed);
    }
    // Names and an assignment that differ from the defaults make a reset visible, and equally a
    // name that is wrongly reset.
    m.SetDataFileName("MINE.420");
    m.SetSourceFileName("OLD.42S");
    m.dataAssignments[3] = 7;
    const Snapshot before(m);
    const std::vector<uint8_t> file = SourceFile(c.sourceBand);
    bool asked = false;
    bool replaced = false;
    LoadResult r = ApplySourceFile(
        m, file,
        [&] {
          asked = true;
          return c.answer;
        },
        &replaced);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(replaced, c.dataReplaced);
    EXPECT_EQ(m.SourceBandChar(), c.sourceBandAfter);
    if (r == LoadResult::Cancelled) {
      EXPECT_EQ(m.MergeSource, before.source);
      EXPECT_EQ(m.systemBlocks, before.systems);
      EXPECT_EQ(m.DataFileName(), "MINE.420");
      continue;
    }
    EXPECT_EQ(std::memcmp(m.MergeSource.data(), file.data() + 6, m.MergeSource.size()), 0);
    EXPECT_EQ(m.dataAssignments[3], 0) << "merge assignments are cleared";
    if (c.dataReplaced) {
      // Both rows that replace the data load band 3, so the expected variant and band can be
      // written out here.
      EXPECT_EQ(m.Variant(), kVariantF3);
      EXPECT_EQ(m.generalBlock[4], '3');
      EXPECT_EQ(m.SystemFormat(0), kFormatNotUsed);
      EXPECT_EQ(m.DataFileName(), "RM640.420");
    } else {
      EXPECT_EQ(m.systemBlocks, before.systems);
      EXPECT_EQ(m.Variant(), c.data);
      EXPECT_EQ(m.DataFileName(), "MINE.420");
    }
  }
}

TEST(SourceFile, SavedHeaderIsTheDataIdentityWhateverTheSourceBand) {
  RadioModel m = MakeData(kVariantF2);
  LoadSource(m, 'S');
  ASSERT_EQ(m.SourceBandChar(), 'S');
  const std::vector<uint8_t> file = EncodeSourceFile(m);
  // 5126 is the 6-byte header and 20 records of 256 bytes. Record 20 starts at 6 + 19 * 256 =
  // 4870.
  ASSERT_EQ(file.size(), 5126u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), std::string("R640"
                                                                     "2\0",
                                                                     6));
  EXPECT_EQ(file[6 + 19 * 256], 20) << "record 20 is last";
  EXPECT_EQ(std::memcmp(file.data() + 6, m.MergeSource.data(), m.MergeSource.size()), 0);

  RadioModel again = MakeData(kVariantF2);
  // The saved header says 2 like the data it meets, so nothing is asked although the source had
  // band S when it was saved.
  ASSERT_EQ(ApplySourceFile(again, file, kNeverAsked), LoadResult::Loaded);
  EXPECT_EQ(again.MergeSource, m.MergeSource);
}

TEST(DataFile, ShortFilesAreRefusedAndChangeNothing) {
  // The sizes are an empty file, a header cut short, a bare header, a piece of the image, and a
  // file one byte short at 4613.
  for (size_t size : {size_t{0}, size_t{5}, size_t{6}, size_t{100}, kDataFileSize - 1}) {
    RadioModel m = MakeData(kVariantF2);
    // The loaded source has another band than the file, so kNeverAsked also shows that the size is
    // refused before any question about bands.
    LoadSource(m, '3');
    const Snapshot before(m);
    RadioModel other = MakeData(kVariantF4);
    std::vector<uint8_t> file = EncodeDataFile(other);
    file.resize(size);
    EXPECT_EQ(ApplyDataFile(m, file, kNeverAsked), LoadResult::TooShort) << size;
    EXPECT_TRUE(Snapshot(m) == before) << size;
  }
  for (size_t size : {size_t{0}, size_t{6}, kSourceFileSize - 1}) {
    RadioModel m = MakeData(kVariantF2);
    const Snapshot before(m);
    std::vector<uint8_t> file = SourceFile('3');
    file.resize(size);
    EXPECT_EQ(ApplySourceFile(m, file, kNeverAsked), LoadResult::TooShort) << size;
    EXPECT_TRUE(Snapshot(m) == before) << size;
  }
}

TEST(DataFile, LongerFilesUseTheirFirstBytes) {
  RadioModel other = MakeData(kVariantF3);
  std::vector<uint8_t> file = EncodeDataFile(other);
  // The 50 extra bytes are 0xAB and must not end up in the image.
  file.resize(kDataFileSize + 50, 0xAB);
  RadioModel m;
  EXPECT_EQ(ApplyDataFile(m, file, kNeverAsked), LoadResult::Loaded);
  EXPECT_EQ(m.image, other.image);
}

TEST(DataFile, NamesAndPaths) {
  // As the rows show, the ending needs three characters of which the last is S in either case, so
  // A.XYS counts. Eight characters before the dot are accepted and nine are not.
  struct Kind {
    const char* name;
    bool source;
  } kinds[] = {{"RM640.42S", true},    {"RM640.420", false}, {"A.XYS", true},   {"abc.42s", true},
               {"ABCDEFGH.42S", true}, {"ABC", false},       {"ABC.42", false}, {"ABCDEFGHI.42S", false}};
  for (const Kind& k : kinds) EXPECT_EQ(IsSourceFileName(k.name), k.source) << k.name;

  // A slash is put in only where it is needed: none is doubled after the root, and none is set
  // before a name without a directory, which would make it an absolute path.
  EXPECT_EQ(BuildPath(".", "RM640.420"), "./RM640.420");
  EXPECT_EQ(BuildPath("/data/radios", "A.42S"), "/data/radios/A.42S");
  EXPECT_EQ(BuildPath("/", "A.420"), "/A.420");
  EXPECT_EQ(BuildPath("", "A.420"), "A.420");

  // The calls below work on this buffer in place, each on the result of the one before. The
  // longest text copied in, ABCDEFGHIJ.X, needs 13 bytes with its final zero.
  char name[kNameBufferSize];
  BaseName("RM640.420", name);
  EXPECT_STREQ(name, "RM640");
  AddExtension(name, ".42S");
  EXPECT_STREQ(name, "RM640.42S");
  StripExtension(name);
  EXPECT_STREQ(name, "RM640");
  StripExtension(name);
  EXPECT_STREQ(name, "RM640") << "no '.' leaves the name alone";
  // The dot is the eleventh character here, past the nine that are searched.
  std::strcpy(name, "ABCDEFGHIJ.X");
  StripExtension(name);
  EXPECT_STREQ(name, "ABCDEFGHIJ.X") << "only a '.' among the first nine counts";
  std::strcpy(name, "ABCDEFGHIJ");
  // Ten characters and four more would make 14; the result is cut at 12, which leaves ".4" of the
  // extension.
  AddExtension(name, ".420");
  EXPECT_STREQ(name, "ABCDEFGHIJ.4") << "never more than 12 characters";
}

}  // namespace
}  // namespace rm
