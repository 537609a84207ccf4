/*
 * Takes data files through ExportJson and ImportJson and checks both directions. Files from new,
 * rich and random data must survive export and import unchanged, and the exported text must equal
 * what the JSON library would print. Other tests parse an export, change a value and import it
 * again, expecting either the new value in the next export or a refusal with an exact message. A
 * refused import has to return false, fill in the error and leave the output vector empty.
 */
#include "cli/image_json.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/data_images.h"
#include "cli/valid_images.h"

namespace rm::test {
namespace {

using Json = nlohmann::ordered_json;

// ASSERT_TRUE leaves only this helper when the import fails, so the comparison is skipped but the
// calling test goes on. Callers with long loops therefore have to look at HasFailure themselves.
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
  // Any bytes at all: values no screen could have made still come back, by their bytes.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    ExpectRoundTrip(RandomDataFile(seed));
  }
}

TEST(ImageJson, RandomValidImagesRoundTrip) {
  for (unsigned seed = 1; seed <= 1000; ++seed) {
    SCOPED_TRACE(seed);
    ExpectRoundTrip(RandomValidDataFile(seed));
    // Stops at the first bad seed, which SCOPED_TRACE has already put in the message; without
    // this, one fault could be reported up to 1000 times.
    if (HasFailure()) break;
  }
}

// The export's text is written straight from its values, not dumped from a document:
// it must be what the library writes for the document it stands for, byte for byte
// (keys in order and once each, escapes, numbers).
TEST(ImageJson, ExportTextIsTheLibrarysDumpOfTheSameDocument) {
  auto expectDump = [](const std::vector<uint8_t>& file) {
    const std::string text = ExportJson(file);
    // Json is the ordered variant, so parsing keeps the keys in the order of the text and dump(2)
    // prints them in that order with an indent of two. A key written twice would be merged by the
    // parser, making the dump differ from the text. The export ends with a line feed, which dump
    // does not add.
    EXPECT_EQ(Json::parse(text).dump(2) + "\n", text);
  };
  for (ModelVariant v = 0; v < kVariantCount; ++v) expectDump(NewDataFile(v));
  expectDump(RichDataFile());
  // Random bytes put quotes, backslashes and characters outside ASCII in the texts.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    expectDump(RandomDataFile(seed));
  }
  for (unsigned seed = 1; seed <= 200 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    expectDump(RandomValidDataFile(seed));
  }
}

TEST(ImageJson, ValuesAreWrittenAsTheScreensShowThem) {
  // Being const, j cannot gain keys by being read, and operator[] requires the key to exist.
  // Fields that should be absent are therefore tested with count, and blank ones, which are
  // present, with is_null.
  const Json j = Json::parse(ExportJson(RichDataFile()));
  EXPECT_EQ(j["Band"], "470-490 MHz");
  EXPECT_EQ(j["System 1"]["Format"], "Trunking");
  EXPECT_EQ(j["System 1"]["System Name"], "DISPATCH");
  EXPECT_EQ(j["System 1"]["Repeater 1"]["Receive"], "471.01250");
  EXPECT_EQ(j["System 1"]["Repeater 1"]["Transmit"], "476.01250");
  EXPECT_EQ(j["System 1"]["Repeater 1"]["TEL"], false);
  EXPECT_TRUE(j["System 1"]["Repeater 2"]["Receive"].is_null()) << "a blank field is null";
  EXPECT_EQ(j["System 1"]["Repeater 2"].count("Transmit"), 0u) << "nothing to show beside a blank receive";
  EXPECT_TRUE(j["System 1"]["Group 1"]["DecID"].is_null());
  EXPECT_EQ(j["System 1"]["Group 1"].count("Pwr"), 0u);
  EXPECT_EQ(j["System 3"]["Format"], "Conventional");
  EXPECT_EQ(j["System 3"]["Group 1"]["Receive"], "472.50000");
  EXPECT_EQ(j["System 3"]["Group 1"]["Dec"], "D023N");
  EXPECT_TRUE(j["System 3"]["Group 1"]["Enc"].is_null());
  EXPECT_EQ(j["System 3"]["Group 1"]["Pwr"], "Hi");
  EXPECT_EQ(j["System 3"]["Group 2"]["Receive"], "480.01000");
  EXPECT_EQ(j["System 3"].count("Home Repeater"), 0u) << "a trunking field of a conventional system";
  // Compares the whole object, so any record or name exported for a system not in use would fail
  // here, not just a wrong format.
  EXPECT_EQ(j["System 2"], (Json{{"Format", "Not Used"}}));
  EXPECT_EQ(j["Optional Feature"]["Dwell Time"], 3);
  EXPECT_EQ(j["Optional Feature"]["TX Inhibit Time"].is_number(), true);
  EXPECT_EQ(j["Mode"]["Test Mode"].is_boolean(), true);
  EXPECT_EQ(j["Embedded message 1"], "CALL 555-0100");
  EXPECT_EQ(j["Test Frequency"]["Channel 1"]["Receive"].is_string(), true);
  // What the values give back needs no raw bytes, apart from what New data does not hold.
  EXPECT_EQ(Json::parse(ExportJson(NewDataFile(kVariantF1))).count("raw"), 0u);
}

TEST(ImageJson, AHandEditedValueIsTypedIntoItsField) {
  Json j = Json::parse(ExportJson(RichDataFile()));
  // Typed short on purpose: the import accepts "473.125" and the next export shows the stored
  // frequency with five decimals, "473.12500".
  j["System 3"]["Group 1"]["Receive"] = "473.125";
  j["System 3"]["Group 1"]["Pwr"] = "Low";
  j["System 1"]["Group 5"]["DecID"] = 12;
  std::vector<uint8_t> back;
  std::string error;
  ASSERT_TRUE(ImportJson(j.dump(), back, error)) << error;
  const Json again = Json::parse(ExportJson(back));
  EXPECT_EQ(again["System 3"]["Group 1"]["Receive"], "473.12500");
  EXPECT_EQ(again["System 3"]["Group 1"]["Pwr"], "Low");
  EXPECT_EQ(again["System 1"]["Group 5"]["DecID"], 12);
  EXPECT_EQ(again["System 1"]["Group 5"]["EncID"], nullptr);
  // Before the edit this group had no decode ID. Setting DecID to 12 is enough to make the export
  // include Pwr, whereas Group 1, with a null DecID, has no such key.
  EXPECT_EQ(again["System 1"]["Group 5"]["Pwr"], "Hi") << "a group put in use shows its options";
}

TEST(ImageJson, RefusedImportsNameTheFieldAndWriteNothing) {
  const std::string good = ExportJson(RichDataFile());
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    const char* error;
  } cases[] = {
      {"outside the band", [](Json& j) { j["System 3"]["Group 1"]["Receive"] = "460.5"; },
       "System 3.Group 1.Receive: \"460.5\" outside the band (the band is 470-490 MHz)"},
      {"tone out of range", [](Json& j) { j["System 3"]["Group 1"]["Dec"] = "350.0"; },
       "System 3.Group 1.Dec: \"350.0\" out of range (CTCSS 60.0 to 300.0 Hz)"},
      {"tone not octal", [](Json& j) { j["System 3"]["Group 1"]["Dec"] = "D093N"; },
       "System 3.Group 1.Dec: \"D093N\" invalid data"},
      {"character the name refuses", [](Json& j) { j["System 1"]["System Name"] = "dispatch"; },
       "System 1.System Name: \"dispatch\" the field does not take the character 'd'"},
      {"name too long", [](Json& j) { j["System 3"]["Group 1"]["Grp-Name"] = "TOOLONG"; },
       "System 3.Group 1.Grp-Name: \"TOOLONG\" longer than the field's 4 characters"},
      {"ID the screen would hold", [](Json& j) { j["System 1"]["Group 4"]["DecID"] = 251; },
       "System 1.Group 4.DecID: 251 out of range (1 to 250)"},
      {"time the screen would hold", [](Json& j) { j["Optional Feature"]["Dwell Time"] = 255; },
       "Optional Feature.Dwell Time: 255 out of range (0 to 254 s)"},
      {"not a choice", [](Json& j) { j["System 3"]["Group 1"]["Pwr"] = "Max"; },
       "System 3.Group 1.Pwr: \"Max\" not one of Hi,Med,Low"},
      {"wrong type", [](Json& j) { j["System 3"]["Group 1"]["Call"] = "Yes"; },
       "System 3.Group 1.Call: expected true or false, not \"Yes\""},
      {"number as text", [](Json& j) { j["Optional Feature"]["Dwell Time"] = "3"; },
       "Optional Feature.Dwell Time: expected a number, not \"3\""},
      {"unknown field", [](Json& j) { j["Optional Feature"]["Colour"] = 3; }, "Optional Feature.Colour: unknown field"},
      {"unknown top-level key", [](Json& j) { j["extra"] = true; }, "extra: unknown field"},
      {"a line end in a key", [](Json& j) { j["Optional Feature"]["A\nB"] = 1; },
       "Optional Feature.A\\x0AB: unknown field"},
      {"field of the other format", [](Json& j) { j["System 3"]["Home Repeater"] = 1; },
       "System 3.Home Repeater: not a field of a Conventional system"},
      {"records of a system not in use",
       [](Json& j) {
         // System 2 exports nothing but its Format, so this assignment creates the "Group 1"
         // object. The error names the inner field, DecID, not the group.
         j["System 2"]["Group 1"] = {{"DecID", 1}};
       },
       "System 2.Group 1.DecID: not a field of a Not Used system"},
      {"a field that does not apply", [](Json& j) { j["System 3"]["Group 5"]["Pwr"] = "Hi"; },
       "System 3.Group 5.Pwr: does not apply here (the screen shows *** or nothing)"},
      {"band", [](Json& j) { j["Band"] = "1-2 MHz"; },
       "Band: not one of 450-470 MHz, 470-490 MHz, 490-520 MHz, 400-430 MHz, 327-550 MHz"},
      {"raw outside",
       [](Json& j) {
         // The key itself lies within the image, but the value holds two bytes: the first would go
         // to 0x11FF, the last offset, and the second to 0x1200, which is past the end.
         j["raw"] = {{"0x11FF", "FFFF"}};
       },
       "raw.0x11FF: outside the image"},
      {"raw key",
       [](Json& j) {
         // Refused for the form of the key, which lacks the 0x prefix used in the case above.
         j["raw"] = {{"12", "FF"}};
       },
       "raw.12: not an image offset"},
      {"header", [](Json& j) { j["header"] = "00"; }, "header: expected 6 bytes as hex"},
      {"other format", [](Json& j) { j["format"] = "something else"; }, "format: not \"rm640 data file\""},
      {"old version", [](Json& j) { j["version"] = 1; }, "version: not 2 (files of another version are not read)"},
      {"not an object", [](Json& j) { j = Json::array(); }, "the JSON is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh parse of the good export, so changes do not add up and the
    // expected error can come only from the one edit.
    Json j = Json::parse(good);
    c.change(j);
    // Filled beforehand so that the empty check below proves something: ImportJson has to clear
    // what the caller passed in, not merely leave it untouched.
    std::vector<uint8_t> file{1, 2, 3};
    std::string error;
    EXPECT_FALSE(ImportJson(j.dump(), file, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(file.empty());
  }
}

TEST(ImageJson, MalformedJsonIsRefusedWithItsLineAndColumn) {
  const struct {
    const char* text;
    const char* where;
  } cases[] = {
      {"", "at 1:1:"},
      {"{\n  \"format\": }", "at 2:13:"},
      {"{\"a\": 1,\n\n   x}", "at 3:4:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<uint8_t> file;
    std::string error;
    EXPECT_FALSE(ImportJson(c.text, file, error));
    // Only the position is checked, as a substring; the wording around it is left open.
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_TRUE(file.empty());
  }
}

TEST(ImageJson, DeepNestingDuplicateKeysAndBytesBehindANulAreRefused) {
  const std::string good = ExportJson(RichDataFile());
  // The text is well formed, with every bracket closed and another key after the arrays, so depth
  // is the only reason to refuse it. The shorter case has five levels, an object, three arrays and
  // an object, one more than the limit.
  std::string deep = "{\"a\":";
  deep += std::string(100000, '[') + std::string(100000, ']') + ",\"b\":1}";
  std::string duplicateTop = good;
  // Goes in right behind the opening brace, ahead of the export's own "version". The value 1 would
  // also be refused as a version, so the expected message shows that the duplicate is what gets
  // reported.
  duplicateTop.insert(1, "\"version\": 1,");
  std::string duplicateInner = good;
  const size_t general = duplicateInner.find("\"Optional Feature\": {") + std::strlen("\"Optional Feature\": {");
  // Inserted just inside the braces of the section, which makes the export's own "Dwell Time" the
  // second one. This covers duplicates below the top level.
  duplicateInner.insert(general, "\"Dwell Time\": 5,");
  std::string nul = good;
  // The explicit length 8 keeps the NUL and the seven letters; built from the bare literal, the
  // string would end at the NUL and add nothing. The NUL lands at offset good.size(), the number
  // expected in the message.
  nul += std::string("\0garbage", 8);
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"100000 nested arrays", deep, "nested deeper than an export (4 levels)"},
      {"five levels", "{\"a\":[[[{}]]]}", "nested deeper than an export (4 levels)"},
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

}  // namespace
}  // namespace rm::test
