#include "cli/image_json.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "cli/field_values.h"
#include "datafile/data_file.h"
#include "fields/field_session.h"

namespace rm {

namespace {

constexpr const char* kFormatName = "rm640 data file";
constexpr int kFormatVersion = 2;
constexpr const char* kRawKey = "raw";
constexpr const char* kHeaderKey = "header";
constexpr const char* kBandKey = "Band";
constexpr const char* kTestSection = "Test Frequency";
// An export nests no deeper than a group in a system in the file; one more level is
// left for a value of the wrong type, which is then refused as that.
constexpr size_t kMaxDepth = 4;

// Reads the JSON into its tree in one pass, looking at its structure on the way: nesting
// deeper than an export holds (which would only cost stack further on) and a key given
// twice in one object (which would quietly take the last) are refused.
class Reader : public nlohmann::json_sax<Json> {
 public:
  explicit Reader(Json& root) : root_(root) {}

  std::string error;

  bool null() override { return Value(nullptr); }
  bool boolean(bool v) override { return Value(v); }
  bool number_integer(number_integer_t v) override { return Value(v); }
  bool number_unsigned(number_unsigned_t v) override { return Value(v); }
  bool number_float(number_float_t v, const string_t&) override { return Value(v); }
  bool string(string_t& v) override { return Value(std::move(v)); }
  bool binary(binary_t& v) override { return Value(std::move(v)); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }
  bool key(string_t& key) override {
    const Json::object_t& object = open_.back()->get_ref<const Json::object_t&>();
    for (const auto& entry : object)
      if (entry.first == key) {
        error = "the key \"" + Printable(key) + "\" is given twice in one object";
        return false;
      }
    key_ = std::move(key);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    parseError = true;
    at = position;
    what = e.what();
    return false;
  }
  bool parseError = false;
  size_t at = 0;  // the byte the parser stopped at, from 1
  std::string what;

 private:
  // Puts a value in the open object or array (or makes it the root); where it went.
  Json* Place(Json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& into = *open_.back();
    if (into.is_array()) {
      into.get_ref<Json::array_t&>().push_back(std::move(value));
      return &into.get_ref<Json::array_t&>().back();
    }
    // key() has made sure the key is new here: no search for it again.
    Json::object_t& object = into.get_ref<Json::object_t&>();
    object.Container::emplace_back(std::move(key_), std::move(value));
    return &object.Container::back().second;
  }
  template <typename T>
  bool Value(T&& v) {
    Place(Json(std::forward<T>(v)));
    return true;
  }
  bool Open(Json&& empty) {
    if (open_.size() >= kMaxDepth) {
      error = "nested deeper than an export (" + std::to_string(kMaxDepth) + " levels)";
      return false;
    }
    open_.push_back(Place(std::move(empty)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  // A key as it can go into a one-line message.
  static std::string Printable(const std::string& key) {
    std::string s;
    for (char c : key.substr(0, 40)) s += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    return key.size() > 40 ? s + "..." : s;
  }
  Json& root_;
  std::vector<Json*> open_;  // the objects and arrays open, outermost first
  std::string key_;          // the key of the value to come in the open object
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

bool FromHex(const std::string& s, std::vector<uint8_t>& out) {
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (s.size() % 2 != 0) return false;
  out.clear();
  for (size_t i = 0; i < s.size(); i += 2) {
    const int hi = digit(s[i]), lo = digit(s[i + 1]);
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

// The objects a field sits in, outermost first ("System 3", "Group 1").
std::vector<std::string> Objects(const FieldInstance& f) {
  const FieldDescriptor& d = *f.field;
  if (d.scope == FieldScope::TestChannel) return {kTestSection, "Channel " + std::to_string(f.at.record + 1)};
  if (IsSystemScope(d.scope)) {
    std::vector<std::string> path{"System " + std::to_string(f.at.system + 1)};
    if (IsRecordScope(d.scope))
      path.push_back(std::string(RecordName(d.scope)) + " " + std::to_string(f.at.record + 1));
    return path;
  }
  if (d.section) return {d.section};
  return {};
}

const ModelVariantInfo* VariantByBand(const std::string& band, ModelVariant& variant) {
  for (ModelVariant v = 0; v < kVariantCount; ++v)
    if (band == VariantInfo(v).bandText) {
      variant = v;
      return &VariantInfo(v);
    }
  return nullptr;
}

// Builds a data file from the JSON: New data of the band, the raw bytes over it, then
// every value that differs from what that shows typed into its field in screen order.
// A lenient build (the export checking itself) passes over values the fields refuse.
class Builder {
 public:
  Builder(const Json& root, bool lenient) : root_(root), lenient_(lenient) {}

  bool Run(std::vector<uint8_t>& file, std::string& error) {
    if (!root_.is_object()) return Fail("the JSON is not an object", error);
    if (!root_.contains("format") || root_["format"] != kFormatName)
      return Fail(std::string("format: not \"") + kFormatName + "\"", error);
    if (!root_.contains("version") || root_["version"] != kFormatVersion)
      return Fail("version: not " + std::to_string(kFormatVersion) + " (files of another version are not read)", error);
    ModelVariant variant = kVariantF1;
    if (root_.contains(kBandKey)) {
      const Json& band = root_[kBandKey];
      if (!band.is_string() || !VariantByBand(band.get<std::string>(), variant)) {
        std::string bands;
        for (ModelVariant v = 0; v < kVariantCount; ++v) bands += std::string(v ? ", " : "") + VariantInfo(v).bandText;
        return Fail(std::string(kBandKey) + ": not one of " + bands, error);
      }
    }
    model_.SetVariant(variant);
    model_.NewModel(true);
    model_.BlocksToImage();
    if (!Raw(error)) return false;
    model_.ImageToBlocks();
    model_.VariantFromBand(model_.General().BandChar());
    model_.RefreshKeyFlags();
    std::vector<uint8_t> header;
    if (root_.contains(kHeaderKey)) {
      const Json& h = root_[kHeaderKey];
      if (!h.is_string() || !FromHex(h.get<std::string>(), header) || header.size() != kFileHeaderSize)
        return Fail(std::string(kHeaderKey) + ": expected " + std::to_string(kFileHeaderSize) + " bytes as hex", error);
    }
    FieldSession session(model_);
    if (!Values(session, error)) return false;
    session.Finish();
    file = EncodeDataFile(model_);
    if (!header.empty()) std::copy(header.begin(), header.end(), file.begin());
    return Leftovers(error);
  }

 private:
  static bool Fail(const std::string& why, std::string& error) {
    error = why;
    return false;
  }

  bool Raw(std::string& error) {
    if (!root_.contains(kRawKey)) return true;
    const Json& raw = root_[kRawKey];
    if (!raw.is_object()) return Fail(std::string(kRawKey) + ": expected an object of image offsets", error);
    for (const auto& [key, value] : raw.items()) {
      char* end = nullptr;
      const unsigned long offset = std::strtoul(key.c_str(), &end, 16);
      std::vector<uint8_t> bytes;
      if (key.size() < 3 || key.compare(0, 2, "0x") != 0 || !end || *end != 0)
        return Fail(std::string(kRawKey) + "." + Printable(key) + ": not an image offset", error);
      if (!value.is_string() || !FromHex(value.get<std::string>(), bytes))
        return Fail(std::string(kRawKey) + "." + key + ": expected bytes as hex", error);
      if (offset >= kImageSize || bytes.size() > kImageSize - offset)
        return Fail(std::string(kRawKey) + "." + key + ": outside the image", error);
      std::copy(bytes.begin(), bytes.end(), model_.image.begin() + static_cast<long>(offset));
    }
    return true;
  }

  // The JSON object of a field's place; nullptr when the JSON has none.
  const Json* Place(const FieldInstance& f) {
    const Json* at = &root_;
    for (const std::string& key : Objects(f)) {
      if (!at->is_object() || !at->contains(key)) return nullptr;
      at = &(*at)[key];
    }
    return at->is_object() ? at : nullptr;
  }

  bool Take(FieldSession& session, const FieldInstance& f, std::string& error) {
    const Json* place = Place(f);
    if (!place || !place->contains(f.field->label)) return true;
    const Json& value = (*place)[f.field->label];
    const std::string path = FieldPathOf(f);
    taken_.insert(path);
    if (!session.Applies(f)) {
      if (lenient_) return true;
      return Fail(path + ": does not apply here (the screen shows *** or nothing)", error);
    }
    // A value the field already shows is not typed again: what it is stored as stays.
    if (ValueToJson(*f.field, session.Shown(f)) == value) return true;
    std::string typed, problem;
    if (!JsonToTyped(*f.field, value, typed, problem)) return lenient_ || Fail(path + ": " + problem, error);
    problem = session.Enter(f, typed);
    if (!problem.empty() && !lenient_) return Fail(path + ": " + value.dump() + " " + problem, error);
    return true;
  }

  bool Values(FieldSession& session, std::string& error) {
    const auto table = FieldTable();
    for (const FieldDescriptor& d : table)
      if ((d.scope == FieldScope::General || d.scope == FieldScope::Dtmf) && !Take(session, {&d, {}}, error))
        return false;
    for (int c = 0; c < kTestChannelCount; ++c)
      for (const FieldDescriptor& d : table)
        if (d.scope == FieldScope::TestChannel && !Take(session, {&d, {-1, c}}, error)) return false;
    for (int s = 0; s < kSystemCount; ++s) {
      // The format first: it decides which fields the system has.
      for (const FieldDescriptor& d : table)
        if (d.scope == FieldScope::System && !Take(session, {&d, {s, -1}}, error)) return false;
      const int format = model_.SystemFormat(s);
      for (const FieldDescriptor& d : table)
        if (d.scope != FieldScope::System && IsSystemScope(d.scope) && !IsRecordScope(d.scope) &&
            ScopeFitsFormat(d.scope, format) && !Take(session, {&d, {s, -1}}, error))
          return false;
      for (FieldScope scope : {FieldScope::Repeater, FieldScope::TrunkingGroup, FieldScope::ConventionalGroup}) {
        if (!ScopeFitsFormat(scope, format)) continue;
        for (int r = 0; r < RecordCount(scope); ++r)
          for (const FieldDescriptor& d : table)
            if (d.scope == scope && !Take(session, {&d, {s, r}}, error)) return false;
      }
    }
    return true;
  }

  // Whatever no field took is unknown, or a field of the other format.
  bool Leftovers(std::string& error) {
    for (const auto& [key, value] : root_.items()) {
      if (key == "format" || key == "version" || key == kBandKey || key == kHeaderKey || key == kRawKey) continue;
      if (!Leftover(key, value, error)) return false;
    }
    return true;
  }

  bool Leftover(const std::string& path, const Json& value, std::string& error) {
    if (value.is_object() && !IsFieldPath(path)) {
      for (const auto& [key, inner] : value.items())
        if (!Leftover(path + "." + key, inner, error)) return false;
      return true;
    }
    if (taken_.count(path)) return true;
    FieldSession session(model_);
    FieldInstance f;
    std::string why;
    if (session.Find(path, f, why)) why = path + ": does not apply here";
    if (lenient_) return true;
    return Fail(Printable(why), error);
  }

  // A path that names a field of some system or screen (its value may be an object by
  // mistake: that is a wrong type, not a place).
  bool IsFieldPath(const std::string& path) {
    FieldSession session(model_);
    FieldInstance f;
    std::string why;
    return session.Find(path, f, why) || why.find("not a field of") != std::string::npos;
  }

  const Json& root_;
  bool lenient_;
  RadioModel model_;
  std::set<std::string> taken_;
};

// One value per shown field, and the Band; no raw bytes yet.
Json Values(RadioModel& m) {
  Json root;
  root["format"] = kFormatName;
  root["version"] = kFormatVersion;
  root[kBandKey] = m.VariantData().bandText;
  FieldSession session(m);
  for (const FieldInstance& f : session.Shown()) {
    Json* at = &root;
    for (const std::string& key : Objects(f)) at = &(*at)[key];
    (*at)[f.field->label] = ValueToJson(*f.field, session.Shown(f));
  }
  return root;
}

// Runs of the offsets in `bytes`, as the raw section holds them.
Json RawRuns(std::span<const uint8_t> image, const std::vector<bool>& keep) {
  Json runs = Json::object();
  for (size_t i = 0; i < kImageSize;) {
    if (!keep[i]) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < kImageSize && keep[end]) ++end;
    runs[OffsetKey(i)] = Hex(image.subspan(i, end - i));
    i = end;
  }
  return runs;
}

}  // namespace

bool ParseJsonText(std::string_view text, Json& root, std::string& error) {
  Json read;
  Reader structure(read);
  if (!Json::sax_parse(text.begin(), text.end(), &structure)) {
    if (!structure.parseError) {
      error = structure.error.empty() ? "not valid JSON" : structure.error;
      return false;
    }
    // Where the parser stopped, as line:column.
    size_t line = 1, column = 1;
    const size_t end = std::min(text.size(), structure.at > 0 ? structure.at - 1 : 0);
    for (size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = structure.what;
    const size_t colon = what.rfind(": ");
    if (colon != std::string::npos) what = what.substr(colon + 2);
    error = "not valid JSON at " + std::to_string(line) + ":" + std::to_string(column) + ": " + Printable(what);
    return false;
  }
  // The parser takes a NUL for the end of the text, so anything behind one would be
  // ignored unseen.
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) {
    error = "a NUL byte at offset " + std::to_string(nul) + ": not JSON text";
    return false;
  }
  root = std::move(read);
  return true;
}

bool BuildFromJson(const Json& root, std::vector<uint8_t>& file, std::string& error) {
  file.clear();
  try {
    Builder builder(root, false);
    if (builder.Run(file, error)) return true;
  } catch (const Json::exception& e) {
    error = std::string("malformed: ") + e.what();
  }
  file.clear();
  return false;
}

std::string ExportJson(std::span<const uint8_t> file) {
  RadioModel m;
  ApplyDataFile(m, file, [] { return true; });
  Json root = Values(m);
  std::span<const uint8_t> image = file.subspan(kFileHeaderSize, kImageSize);
  // The raw section holds the bytes the values alone do not give back: start with none
  // and add what an import would get wrong until it gets everything right.
  std::vector<bool> keep(kImageSize, false);
  std::vector<uint8_t> built;
  std::string error;
  bool exact = false;
  for (int round = 0; round < 8 && !exact; ++round) {
    root[kRawKey] = RawRuns(image, keep);
    Builder builder(root, true);
    exact = builder.Run(built, error);
    if (!exact) break;
    bool added = false;
    for (size_t i = 0; i < kImageSize; ++i)
      if (built[kFileHeaderSize + i] != image[i] && !keep[i]) keep[i] = added = true;
    exact = !added;
  }
  if (exact) {
    // The strict import the user will run must agree.
    std::vector<uint8_t> check;
    exact =
        BuildFromJson(root, check, error) && std::equal(check.begin() + kFileHeaderSize, check.end(), image.begin());
  }
  if (!exact) {
    keep.assign(kImageSize, true);  // the whole image gives it back whatever the values say
    root[kRawKey] = RawRuns(image, keep);
  }
  if (root[kRawKey].empty()) root.erase(kRawKey);
  std::vector<uint8_t> check;
  if (BuildFromJson(root, check, error) && !std::equal(check.begin(), check.begin() + kFileHeaderSize, file.begin()))
    root[kHeaderKey] = Hex(file.first(kFileHeaderSize));
  return root.dump(2) + "\n";
}

bool ImportJson(std::string_view text, std::vector<uint8_t>& file, std::string& error) {
  file.clear();
  Json root;
  if (!ParseJsonText(text, root, error)) return false;
  return BuildFromJson(root, file, error);
}

}  // namespace rm
