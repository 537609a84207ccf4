#include "cli/image_json.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "files/data_file.h"
#include "model/image_fields.h"

namespace rm {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormatName = "rm640 data file";
constexpr int kFormatVersion = 1;
// An export nests no deeper: the file, "systems", a system, its "groups", a group.
constexpr size_t kMaxDepth = 5;

// Looks at the JSON's structure before any of it is built: nesting deeper than an export
// holds (which would only cost stack further on) and a key given twice in one object
// (which would quietly take the last) are refused.
class Structure : public nlohmann::json_sax<Json> {
 public:
  std::string error;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool key(string_t& key) override {
    std::vector<std::string>& keys = levels_.back();
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
      error = "the key \"" + Printable(key) + "\" is given twice in one object";
      return false;
    }
    keys.push_back(key);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    error = "not valid JSON";
    return false;
  }

 private:
  bool Open() {
    if (levels_.size() >= kMaxDepth) {
      error = "nested deeper than an export (" + std::to_string(kMaxDepth) + " levels)";
      return false;
    }
    levels_.emplace_back();
    return true;
  }
  bool Close() {
    levels_.pop_back();
    return true;
  }
  // A key as it can go into a one-line message.
  static std::string Printable(const std::string& key) {
    std::string s;
    for (char c : key.substr(0, 40)) s += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    return key.size() > 40 ? s + "..." : s;
  }
  std::vector<std::vector<std::string>> levels_;  // the keys of each open object so far
};

std::string Hex(std::span<const uint8_t> bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool FromHex(const std::string& s, std::vector<uint8_t>& out) {
  if (s.size() % 2 != 0) return false;
  out.clear();
  for (size_t i = 0; i < s.size(); i += 2) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return true;
}

std::string OffsetKey(size_t offset) {
  char key[16];
  std::snprintf(key, sizeof key, "0x%04zX", offset);
  return key;
}

Json FieldValue(std::span<const uint8_t> image, const FieldLayout& f) {
  if (f.width == 0) return Hex(ReadFieldBytes(image, f));
  if (f.width == 1) return GetYes(image, f);
  return GetField(image, f);
}

// The JSON object a field's value lives in, created on the way when make is set.
Json* FieldObject(Json& root, const ImageField& f, bool make) {
  auto member = [make](Json& parent, const char* key) -> Json* {
    if (!parent.is_object()) return nullptr;
    if (!parent.contains(key)) {
      if (!make) return nullptr;
      parent[key] = Json::object();
    }
    return &parent[key];
  };
  auto element = [make](Json* array, int index, size_t count) -> Json* {
    if (!array) return nullptr;
    if (make && array->is_object() && array->empty()) *array = Json::array();
    if (!array->is_array() || array->size() != count) {
      if (!make) return nullptr;
      if (!array->is_array()) *array = Json::array();
      while (array->size() < count) array->push_back(Json::object());
    }
    return &(*array)[static_cast<size_t>(index)];
  };
  switch (f.place) {
    case FieldPlace::General: return member(root, "general");
    case FieldPlace::Dtmf: return member(root, "dtmf");
    case FieldPlace::Tuning: return member(root, "tuning");
    case FieldPlace::TestChannel: return element(member(root, "test channels"), f.record, kTestChannelCount);
    default: break;
  }
  Json* system = element(member(root, "systems"), f.system, kSystemCount);
  if (!system || f.place == FieldPlace::System) return system;
  if (f.place == FieldPlace::Repeater) return element(member(*system, "repeaters"), f.record, kRepeaterCount);
  return element(member(*system, "groups"), f.record, kGroupCount);
}

class Importer {
 public:
  explicit Importer(Json& root) : root_(root) {}

  bool Run(std::vector<uint8_t>& file, std::string& error) {
    if (!root_.is_object()) return Fail("the JSON is not an object", error);
    if (!root_.contains("format") || root_["format"] != kFormatName)
      return Fail(std::string("\"format\" is not \"") + kFormatName + "\"", error);
    if (!root_.contains("version") || root_["version"] != kFormatVersion)
      return Fail("\"version\" is not " + std::to_string(kFormatVersion), error);
    root_.erase("format");
    root_.erase("version");
    image_.fill(0xFF);
    std::vector<uint8_t> header;
    if (!Take(root_, "header", error, [&](const Json& v) {
          return v.is_string() && FromHex(v.get<std::string>(), header) && header.size() == kFileHeaderSize
                     ? std::string()
                     : "header: expected " + std::to_string(kFileHeaderSize) + " bytes as hex";
        }))
      return false;
    if (!Unnamed(error)) return false;
    // The systems' own fields decide their formats, and so which records their tables hold.
    std::vector<ImageField> fields = ImageFields(image_);
    for (const ImageField& f : fields)
      if (!IsRecord(f) && !Field(f, error)) return false;
    fields = ImageFields(image_);
    for (const ImageField& f : fields)
      if (IsRecord(f) && !Field(f, error)) return false;
    if (!NothingLeft(root_, "", error)) return false;
    file.assign(header.begin(), header.end());
    file.insert(file.end(), image_.begin(), image_.end());
    return true;
  }

 private:
  static bool IsRecord(const ImageField& f) {
    return f.place == FieldPlace::Repeater || f.place == FieldPlace::TrunkingGroup ||
           f.place == FieldPlace::ConventionalGroup;
  }

  static bool Fail(const std::string& why, std::string& error) {
    error = why;
    return false;
  }

  // Checks and removes obj[key]; check returns the problem, or "" when the value is good.
  template <typename Check>
  bool Take(Json& obj, const char* key, std::string& error, Check check) {
    if (!obj.contains(key)) return Fail(std::string(key) + ": missing", error);
    std::string problem = check(obj[key]);
    if (!problem.empty()) return Fail(problem, error);
    obj.erase(key);
    return true;
  }

  bool Unnamed(std::string& error) {
    if (!root_.contains("unnamed")) return true;
    Json& unnamed = root_["unnamed"];
    if (!unnamed.is_object()) return Fail("unnamed: expected an object of offsets", error);
    for (auto& [key, value] : unnamed.items()) {
      unsigned long offset = 0;
      char* end = nullptr;
      offset = std::strtoul(key.c_str(), &end, 16);
      std::vector<uint8_t> bytes;
      if (key.size() < 3 || key.compare(0, 2, "0x") != 0 || !end || *end != 0)
        return Fail("unnamed: " + key + " is not an image offset", error);
      if (!value.is_string() || !FromHex(value.get<std::string>(), bytes))
        return Fail("unnamed " + key + ": expected bytes as hex", error);
      if (offset >= kImageSize || bytes.size() > kImageSize - offset)
        return Fail("unnamed " + key + ": outside the image", error);
      std::copy(bytes.begin(), bytes.end(), image_.begin() + static_cast<long>(offset));
    }
    root_.erase("unnamed");
    return true;
  }

  bool Field(const ImageField& f, std::string& error) {
    const std::string name = FieldPath(f);
    Json* obj = FieldObject(root_, f, false);
    if (!obj || !obj->is_object() || !obj->contains(f.layout.name)) return Fail(name + ": missing", error);
    const Json& v = (*obj)[f.layout.name];
    const FieldLayout& l = f.layout;
    if (l.width == 0) {
      std::vector<uint8_t> bytes;
      if (!v.is_string() || !FromHex(v.get<std::string>(), bytes) || bytes.size() != l.Span())
        return Fail(name + ": expected " + std::to_string(l.Span()) + " bytes as hex", error);
      std::copy(bytes.begin(), bytes.end(), image_.begin() + l.offset);
    } else if (l.width == 1) {
      if (!v.is_boolean()) return Fail(name + ": expected true or false", error);
      SetYes(image_, l, v.get<bool>());
    } else {
      const uint32_t max = (1u << l.width) - 1u;
      if (!v.is_number_integer()) return Fail(name + ": expected a whole number", error);
      if (v.is_number_unsigned() ? v.get<uint64_t>() > max : true)
        return Fail(name + ": " + v.dump() + " is out of range (0 to " + std::to_string(max) + ")", error);
      SetField(image_, l, static_cast<uint32_t>(v.get<uint64_t>()));
    }
    obj->erase(f.layout.name);
    return true;
  }

  // After every field was taken, whatever is left is unknown.
  bool NothingLeft(const Json& v, const std::string& where, std::string& error) {
    if (v.is_object()) {
      for (auto& [key, value] : v.items()) {
        const std::string here = where.empty() ? key : where + " " + key;
        if (!value.is_object() && !value.is_array()) return Fail(here + ": unknown field", error);
        if (!NothingLeft(value, here, error)) return false;
      }
      return true;
    }
    if (v.is_array()) {
      for (size_t i = 0; i < v.size(); ++i)
        if (!NothingLeft(v[i], where + " " + std::to_string(i + 1), error)) return false;
      return true;
    }
    return true;
  }

  Json& root_;
  std::array<uint8_t, kImageSize> image_{};
};

}  // namespace

std::string FieldPath(const ImageField& f) {
  std::string s;
  switch (f.place) {
    case FieldPlace::General: break;
    case FieldPlace::Dtmf: s = "DTMF "; break;
    case FieldPlace::Tuning: break;
    case FieldPlace::TestChannel: s = "Test channel " + std::to_string(f.record + 1) + " "; break;
    case FieldPlace::System: s = "System " + std::to_string(f.system + 1) + " "; break;
    case FieldPlace::Repeater:
      s = "System " + std::to_string(f.system + 1) + " Repeater " + std::to_string(f.record + 1) + " ";
      break;
    case FieldPlace::TrunkingGroup:
    case FieldPlace::ConventionalGroup:
      s = "System " + std::to_string(f.system + 1) + " Group " + std::to_string(f.record + 1) + " ";
      break;
  }
  return s + f.layout.name;
}

std::string ExportJson(std::span<const uint8_t> file) {
  std::span<const uint8_t> image = file.subspan(kFileHeaderSize, kImageSize);
  Json root;
  root["format"] = kFormatName;
  root["version"] = kFormatVersion;
  root["header"] = Hex(file.first(kFileHeaderSize));
  const std::vector<ImageField> fields = ImageFields(image);
  for (const ImageField& f : fields) (*FieldObject(root, f, true))[f.layout.name] = FieldValue(image, f.layout);
  // Runs of bytes that hold bits no field names, whole.
  const std::array<uint8_t, kImageSize> unnamed = UnnamedBits(fields);
  Json runs = Json::object();
  for (size_t i = 0; i < kImageSize;) {
    if (!unnamed[i]) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < kImageSize && unnamed[end]) ++end;
    runs[OffsetKey(i)] = Hex(image.subspan(i, end - i));
    i = end;
  }
  root["unnamed"] = runs;
  return root.dump(2) + "\n";
}

bool ImportJson(std::string_view text, std::vector<uint8_t>& file, std::string& error) {
  file.clear();
  Structure structure;
  if (!Json::sax_parse(text.begin(), text.end(), &structure)) {
    error = structure.error.empty() ? "not valid JSON" : structure.error;
    return false;
  }
  // The parser takes a NUL for the end of the text, so anything behind one would be
  // ignored unseen.
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) {
    error = "a NUL byte at offset " + std::to_string(nul) + ": not JSON text";
    return false;
  }
  Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  try {
    Importer importer(root);
    if (importer.Run(file, error)) return true;
  } catch (const Json::exception& e) {
    error = std::string("malformed: ") + e.what();
  }
  file.clear();
  return false;
}

}  // namespace rm
