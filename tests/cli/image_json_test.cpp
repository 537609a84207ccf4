#include "cli/image_json.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <nlohmann/json.hpp>

#include "cli/data_images.h"

namespace rm::test {
namespace {

using Json = nlohmann::ordered_json;

void ExpectRoundTrip(const std::vector<uint8_t>& file) {
  std::vector<uint8_t> back;
  std::string error;
  ASSERT_TRUE(ImportJson(ExportJson(file), back, error)) << error;
  EXPECT_EQ(back, file);
}

TEST(ImageJson, ExportThenImportGivesTheFileBackByteForByte) {
  for (ModelVariant v = 0; v < kVariantCount; ++v) {
    SCOPED_TRACE(v);
    ExpectRoundTrip(NewDataFile(v));
  }
  ExpectRoundTrip(RichDataFile());
  // Random bytes exercise every format and every bit that no field names.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    ExpectRoundTrip(RandomDataFile(seed));
  }
}

TEST(ImageJson, FieldsAreNamedAsTheTablesNameThem) {
  const Json j = Json::parse(ExportJson(RichDataFile()));
  EXPECT_EQ(j["systems"][0]["Trunking"], true);
  EXPECT_EQ(j["systems"][0]["System Name"], "4449535041544348");  // "DISPATCH"
  EXPECT_EQ(j["systems"][0]["repeaters"].size(), 20u);
  EXPECT_EQ(j["systems"][0]["groups"][0].count("DecID"), 1u);
  EXPECT_EQ(j["systems"][2]["groups"].size(), 10u);
  EXPECT_EQ(j["systems"][2]["groups"][0].count("Decode tone"), 1u);
  EXPECT_EQ(j["systems"][1].count("groups"), 0u);  // not used: no records
  EXPECT_EQ(j["general"]["Identity"], "52363430320001");  // "R640", band '2', 0, index 1
  EXPECT_EQ(j["test channels"].size(), 10u);
}

TEST(ImageJson, RefusedImportsNameTheFieldAndWriteNothing) {
  const std::string good = ExportJson(RichDataFile());
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    const char* error;
  } cases[] = {
      {"unknown field", [](Json& j) { j["general"]["Colour"] = 3; }, "general Colour: unknown field"},
      {"unknown top-level key", [](Json& j) { j["extra"] = true; }, "extra: unknown field"},
      {"records of a system not in use", [](Json& j) { j["systems"][1]["groups"] = Json::array({{{"DecID", 1}}}); },
       "systems 2 groups 1 DecID: unknown field"},
      {"out of range", [](Json& j) { j["systems"][0]["groups"][3]["DecID"] = 256; },
       "System 1 Group 4 DecID: 256 is out of range (0 to 255)"},
      {"negative", [](Json& j) { j["general"]["Dwell Time"] = -1; }, "Dwell Time: -1 is out of range (0 to 255)"},
      {"3 bits", [](Json& j) { j["systems"][5]["Scan Weight"] = 8; }, "System 6 Scan Weight: 8 is out of range (0 to 7)"},
      {"number for Yes/No", [](Json& j) { j["systems"][0]["Trunking"] = 1; }, "System 1 Trunking: expected true or false"},
      {"string for number", [](Json& j) { j["dtmf"]["Digit Time"] = "10"; }, "DTMF Digit Time: expected a whole number"},
      {"fraction", [](Json& j) { j["dtmf"]["Digit Time"] = 1.5; }, "DTMF Digit Time: expected a whole number"},
      {"short byte run", [](Json& j) { j["systems"][2]["System Name"] = "41"; },
       "System 3 System Name: expected 8 bytes as hex"},
      {"not hex", [](Json& j) { j["general"]["Password"] = "ZZZZZZZZZZZZZZZZZZZZ"; },
       "Password: expected 10 bytes as hex"},
      {"missing field", [](Json& j) { j["systems"][2]["groups"][9].erase("Pwr"); }, "System 3 Group 10 Pwr: missing"},
      {"missing system", [](Json& j) { j["systems"].erase(15); }, "System 1 Not used: missing"},
      {"header", [](Json& j) { j["header"] = "00"; }, "header: expected 6 bytes as hex"},
      {"unnamed outside", [](Json& j) { j["unnamed"]["0x11FF"] = "FFFF"; }, "unnamed 0x11FF: outside the image"},
      {"unnamed key", [](Json& j) { j["unnamed"]["12"] = "FF"; }, "unnamed: 12 is not an image offset"},
      {"other format", [](Json& j) { j["format"] = "something else"; }, "\"format\" is not \"rm640 data file\""},
      {"other version", [](Json& j) { j["version"] = 2; }, "\"version\" is not 1"},
      {"not an object", [](Json& j) { j = Json::array(); }, "the JSON is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json j = Json::parse(good);
    c.change(j);
    std::vector<uint8_t> file{1, 2, 3};
    std::string error;
    EXPECT_FALSE(ImportJson(j.dump(), file, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(file.empty());
  }
  for (const char* text : {"", "{", "{\"format\": }", "\xFF\xFE", "[[[[[[[[[[[[[[[[[[[[[[[[[[[["}) {
    SCOPED_TRACE(text);
    std::vector<uint8_t> file;
    std::string error;
    EXPECT_FALSE(ImportJson(text, file, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(file.empty());
  }
}

TEST(ImageJson, DeepNestingDuplicateKeysAndBytesBehindANulAreRefused) {
  const std::string good = ExportJson(RichDataFile());
  std::string deep = "{\"a\":";
  deep += std::string(100000, '[') + std::string(100000, ']') + ",\"b\":1}";
  std::string duplicateTop = good;
  duplicateTop.insert(1, "\"version\": 1,");
  std::string duplicateInner = good;
  const size_t general = duplicateInner.find("\"general\": {") + std::strlen("\"general\": {");
  duplicateInner.insert(general, "\"Dwell Time\": 5,");
  std::string nul = good;
  nul += std::string("\0garbage", 8);
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"100000 nested arrays", deep, "nested deeper than an export (5 levels)"},
      {"six levels", "{\"a\":[[[[{}]]]]}", "nested deeper than an export (5 levels)"},
      {"a key twice at the top", duplicateTop, "the key \"version\" is given twice in one object"},
      {"a field twice", duplicateInner, "the key \"Dwell Time\" is given twice in one object"},
      {"bytes after a NUL", nul, "a NUL byte at offset " + std::to_string(good.size()) + ": not JSON text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> file;
    std::string error;
    EXPECT_FALSE(ImportJson(c.text, file, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(file.empty());
  }
  // The same key in two different objects is no duplicate.
  ExpectRoundTrip(RichDataFile());
}

TEST(ImageJson, AnEditedValueLandsInItsBitsOnly) {
  const std::vector<uint8_t> file = RichDataFile();
  Json j = Json::parse(ExportJson(file));
  j["systems"][0]["groups"][0]["Pwr"] = 1;  // bits 6-7 of the group's flags byte
  std::vector<uint8_t> back;
  std::string error;
  ASSERT_TRUE(ImportJson(j.dump(), back, error)) << error;
  const size_t flags = kFileHeaderSize + kSystemTableOffset + kTrunkingGroupsOffset + 2;
  for (size_t i = 0; i < file.size(); ++i) {
    if (i == flags) EXPECT_EQ(back[i], (file[i] & 0x3F) | 0x40);
    else EXPECT_EQ(back[i], file[i]) << i;
  }
}

}  // namespace
}  // namespace rm::test
