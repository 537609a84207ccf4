#include "cli/image_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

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
  std::string s(bytes.size() * 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    s[2 * i] = digits[bytes[i] >> 4];
    s[2 * i + 1] = digits[bytes[i] & 15];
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
  out.resize(s.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    const int hi = digit(s[2 * i]), lo = digit(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return true;
}

// Pads to at least four digits, so 416 becomes "0x01A0"; Importer::Unnamed reads the key back in
// base 16.
std::string OffsetKey(size_t offset) {
  char key[16];
  std::snprintf(key, sizeof key, "0x%04zX", offset);
  return key;
}

// The kind of JSON object a field's value is a key of: the document itself, a screen of
// radio-wide fields ("Optional Feature"), a test channel, a system, or one of a system's
// repeaters or groups (trunking and conventional groups alike are "Group N").
enum class Place : uint8_t { Root, Section, TestChannel, System, Repeater, Group };

Place PlaceOf(const FieldDescriptor& d) {
  switch (d.scope) {
    case FieldScope::General:
    case FieldScope::Dtmf:
      return d.section ? Place::Section : Place::Root;
    case FieldScope::TestChannel:
      return Place::TestChannel;
    case FieldScope::Repeater:
      return Place::Repeater;
    case FieldScope::TrunkingGroup:
    case FieldScope::ConventionalGroup:
      return Place::Group;
    default:
      return Place::System;
  }
}

// The key a place's object has in the one around it, for the places that are numbered.
std::string PlaceKey(Place place, int number) {
  const char* name = place == Place::System        ? "System"
                     : place == Place::Repeater    ? "Repeater"
                     : place == Place::TestChannel ? "Channel"
                                                   : "Group";
  return std::string(name) + " " + std::to_string(number + 1);
}

// "Group 3" to 2: the number of a key made by PlaceKey, -1 for any other key.
int PlaceNumber(std::string_view key, std::string_view name, int count) {
  if (key.size() < name.size() + 2 || key.substr(0, name.size()) != name || key[name.size()] != ' ') return -1;
  const std::string_view digits = key.substr(name.size() + 1);
  if (digits.size() > 2 || digits[0] == '0') return -1;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n <= count ? n - 1 : -1;
}

// The field table arranged for finding values: every field instance has a slot, and a
// key of a place's object leads to the fields it names there.
class TableIndex {
 public:
  struct Named {
    Place place;
    std::string_view section;  // Section only
    std::string_view label;
    uint16_t field;  // in FieldTable()
    bool operator<(const Named& o) const {
      if (place != o.place) return place < o.place;
      if (section != o.section) return section < o.section;
      return label < o.label;
    }
  };

  static const TableIndex& Get() {
    static const TableIndex index;
    return index;
  }

  size_t slotCount() const { return slots_; }
  size_t Slot(const FieldInstance& f) const {
    const size_t i = static_cast<size_t>(f.field - table_.data());
    const FieldScope scope = f.field->scope;
    if (scope == FieldScope::TestChannel) return offset_[i] + static_cast<size_t>(f.at.record);
    if (!IsSystemScope(scope)) return offset_[i];
    if (!IsRecordScope(scope)) return offset_[i] + static_cast<size_t>(f.at.system);
    return offset_[i] + static_cast<size_t>(f.at.system * RecordCount(scope) + f.at.record);
  }
  // The fields a key names in an object of the place.
  std::span<const Named> Fields(Place place, std::string_view section, std::string_view label) const {
    const Named key{place, section, label, 0};
    const auto range = std::equal_range(named_.begin(), named_.end(), key);
    return {range.first, range.second};
  }
  bool IsSection(std::string_view name) const { return std::binary_search(sections_.begin(), sections_.end(), name); }
  const FieldDescriptor& Field(uint16_t i) const { return table_[i]; }

 private:
  TableIndex() : table_(FieldTable()) {
    offset_.reserve(table_.size());
    for (size_t i = 0; i < table_.size(); ++i) {
      const FieldDescriptor& d = table_[i];
      offset_.push_back(slots_);
      const size_t records = static_cast<size_t>(std::max(1, RecordCount(d.scope)));
      slots_ += d.scope == FieldScope::TestChannel ? records : IsSystemScope(d.scope) ? kSystemCount * records : 1;
      const Place place = PlaceOf(d);
      named_.push_back({place, place == Place::Section ? d.section : "", d.label, static_cast<uint16_t>(i)});
      if (place == Place::Section) sections_.push_back(d.section);
    }
    std::stable_sort(named_.begin(), named_.end());
    std::sort(sections_.begin(), sections_.end());
  }

  std::span<const FieldDescriptor> table_;
  std::vector<size_t> offset_;  // each field's first slot
  size_t slots_ = 0;
  std::vector<Named> named_;
  std::vector<std::string_view> sections_;
};

// The value given for each field instance, found once before a build instead of looked
// up field by field: from a JSON document (each key of a field's place that names it),
// or from the values an export is making.
class FieldValues {
 public:
  FieldValues() : index_(TableIndex::Get()), slots_(index_.slotCount(), nullptr) {}

  const Json* At(const FieldInstance& f) const { return slots_[index_.Slot(f)]; }

  void AddDocument(const Json& root) {
    if (!root.is_object()) return;
    for (auto it = root.begin(); it != root.end(); ++it) {
      const std::string& key = it.key();
      const Json& value = it.value();
      Put(Place::Root, "", key, {}, value);
      if (!value.is_object()) continue;
      if (index_.IsSection(key)) PutAll(Place::Section, key, {}, value);
      if (key == kTestSection)
        for (auto c = value.begin(); c != value.end(); ++c) {
          const int channel = PlaceNumber(c.key(), "Channel", kTestChannelCount);
          if (channel >= 0 && c.value().is_object()) PutAll(Place::TestChannel, "", {-1, channel}, c.value());
        }
      const int system = PlaceNumber(key, "System", kSystemCount);
      if (system < 0) continue;
      for (auto r = value.begin(); r != value.end(); ++r) {
        Put(Place::System, "", r.key(), {system, -1}, r.value());
        if (!r.value().is_object()) continue;
        int record = PlaceNumber(r.key(), "Repeater", kRepeaterCount);
        if (record >= 0) PutAll(Place::Repeater, "", {system, record}, r.value());
        record = PlaceNumber(r.key(), "Group", kGroupCount);
        if (record >= 0) PutAll(Place::Group, "", {system, record}, r.value());
      }
    }
  }

  // A value of the export being made, for the field it was read from. Every one of them
  // must be taken by a field when the export is checked.
  void AddShown(const FieldInstance& f, const Json& value) {
    const FieldDescriptor& d = *f.field;
    const Place place = PlaceOf(d);
    Put(place, place == Place::Section ? d.section : "", d.label, f.at, value);
    shown_.push_back({f, &value});
  }
  struct Shown {
    FieldInstance field;
    const Json* value;
  };
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  void Put(Place place, std::string_view section, std::string_view label, FieldAt at, const Json& value) {
    for (const TableIndex::Named& n : index_.Fields(place, section, label))
      slots_[index_.Slot({&index_.Field(n.field), at})] = &value;
  }
  void PutAll(Place place, std::string_view section, FieldAt at, const Json& object) {
    for (auto it = object.begin(); it != object.end(); ++it) Put(place, section, it.key(), at, it.value());
  }

  const TableIndex& index_;
  std::vector<const Json*> slots_;
  std::vector<Shown> shown_;
};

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
// A lenient build (the export checking itself) passes over values the fields refuse,
// and counts them.
class Builder {
 public:
  Builder(const Json& root, const FieldValues& values, bool lenient)
      : root_(root), values_(values), lenient_(lenient) {}

  // Values a lenient build passed over: none, and a strict build gives the same bytes.
  int passedOver() const { return passedOver_; }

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
  // A value a field will not take: the end of a strict build, passed over in a lenient one.
  bool Refuse(const std::string& why, std::string& error) {
    if (!lenient_) return Fail(why, error);
    ++passedOver_;
    return true;
  }

  bool Raw(std::string& error) {
    if (!root_.contains(kRawKey)) return true;
    const Json& raw = root_[kRawKey];
    if (!raw.is_object()) return Fail(std::string(kRawKey) + ": expected an object of image offsets", error);
    std::vector<uint8_t> bytes;
    for (auto it = raw.begin(); it != raw.end(); ++it) {
      const std::string& key = it.key();
      const Json& value = it.value();
      char* end = nullptr;
      const unsigned long offset = std::strtoul(key.c_str(), &end, 16);
      if (key.size() < 3 || key.compare(0, 2, "0x") != 0 || !end || *end != 0)
        return Fail(std::string(kRawKey) + "." + Printable(key) + ": not an image offset", error);
      if (!value.is_string() || !FromHex(value.get_ref<const std::string&>(), bytes))
        return Fail(std::string(kRawKey) + "." + key + ": expected bytes as hex", error);
      if (offset >= kImageSize || bytes.size() > kImageSize - offset)
        return Fail(std::string(kRawKey) + "." + key + ": outside the image", error);
      std::copy(bytes.begin(), bytes.end(), model_.image.begin() + static_cast<long>(offset));
    }
    return true;
  }

  bool Take(FieldSession& session, const FieldInstance& f, std::string& error) {
    const Json* given = values_.At(f);
    if (!given) return true;
    const Json& value = *given;
    taken_.push_back(given);
    takenFields_.push_back(f);
    if (!session.Applies(f))
      return Refuse(FieldPathOf(f) + ": does not apply here (the screen shows *** or nothing)", error);
    // A value the field already shows is not typed again: what it is stored as stays.
    if (ValueToJson(*f.field, session.Shown(f)) == value) return true;
    std::string typed, problem;
    if (!JsonToTyped(*f.field, value, typed, problem)) return Refuse(FieldPathOf(f) + ": " + problem, error);
    problem = session.Enter(f, typed);
    if (!problem.empty()) return Refuse(FieldPathOf(f) + ": " + value.dump() + " " + problem, error);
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
    std::sort(taken_.begin(), taken_.end());
    for (auto it = root_.begin(); it != root_.end(); ++it) {
      const std::string& key = it.key();
      if (key == "format" || key == "version" || key == kBandKey || key == kHeaderKey || key == kRawKey) continue;
      if (!Leftover(key, it.value(), error)) return false;
    }
    for (const FieldValues::Shown& s : values_.shown())
      if (!Taken(s.value) && !Refuse(FieldPathOf(s.field) + ": does not apply here", error)) return false;
    return true;
  }

  bool Leftover(const std::string& path, const Json& value, std::string& error) {
    if (value.is_object() && !IsFieldPath(path)) {
      for (auto it = value.begin(); it != value.end(); ++it)
        if (!Leftover(path + "." + it.key(), it.value(), error)) return false;
      return true;
    }
    if (Taken(&value) || TakenPath(path)) return true;
    FieldSession session(model_);
    FieldInstance f;
    std::string why;
    if (session.Find(path, f, why)) why = path + ": does not apply here";
    return Refuse(Printable(why), error);
  }

  bool Taken(const Json* value) const { return std::binary_search(taken_.begin(), taken_.end(), value); }
  // A key with dots in it can spell the path of a field that took a value elsewhere
  // ("System 1.Format" beside "System 1": {"Format": ...}): it counts as that field's.
  bool TakenPath(const std::string& path) const {
    if (path.find('.') == std::string::npos) return false;
    for (const FieldInstance& f : takenFields_)
      if (FieldPathOf(f) == path) return true;
    return false;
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
  const FieldValues& values_;
  bool lenient_;
  int passedOver_ = 0;
  RadioModel model_;
  std::vector<const Json*> taken_;  // the values fields took
  std::vector<FieldInstance> takenFields_;
};

// Runs of the offsets in `bytes`, as the raw section holds them.
Json RawRuns(std::span<const uint8_t> image, const std::vector<char>& keep) {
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

bool Build(const Json& root, const FieldValues& values, std::vector<uint8_t>& file, std::string& error) {
  file.clear();
  try {
    Builder builder(root, values, false);
    if (builder.Run(file, error)) return true;
  } catch (const Json::exception& e) {
    error = std::string("malformed: ") + e.what();
  }
  file.clear();
  return false;
}

// The text of an export, written straight from its values: the very bytes the document
// made of them would dump as (two spaces a level, members in the order first given).
class ExportWriter {
 public:
  ExportWriter() { objects_.emplace_back(); }

  // A member of the document itself, after the values.
  void AddTop(std::string_view key, const Json& value) { objects_[0].members.push_back({key, &value, 0}); }
  // A field's value, in the objects of its place.
  void AddValue(const FieldInstance& f, const Json& value) {
    objects_[ObjectOf(f)].members.push_back({f.field->label, &value, 0});
  }

  std::string Text() {
    std::string out;
    out.reserve(16384);
    WriteObject(out, 0, 0);
    out += '\n';
    return out;
  }

 private:
  struct Member {
    std::string_view key;  // a value's
    const Json* value;     // nullptr: the object objects_[object]
    size_t object;
  };
  struct Object {
    std::string key;
    std::vector<Member> members;
  };

  // The object a field's value goes in, made where it is the first.
  size_t ObjectOf(const FieldInstance& f) {
    const FieldDescriptor& d = *f.field;
    const Place place = PlaceOf(d);
    switch (place) {
      case Place::Root:
        return 0;
      case Place::Section:
        return Child(0, d.section);
      case Place::TestChannel:
        return Child(Child(0, kTestSection), PlaceKey(place, f.at.record));
      case Place::System:
        return Child(0, PlaceKey(place, f.at.system));
      default:
        return Child(Child(0, PlaceKey(Place::System, f.at.system)), PlaceKey(place, f.at.record));
    }
  }
  size_t Child(size_t parent, std::string_view key) {
    // Fields of one place come one after another: the last object asked for is the likely one.
    if (last_.first == parent && last_.second < objects_.size() && objects_[last_.second].key == key)
      return last_.second;
    for (const Member& m : objects_[parent].members)
      if (!m.value && objects_[m.object].key == key) return Remember(parent, m.object);
    const size_t child = objects_.size();
    objects_.push_back({std::string(key), {}});
    objects_[parent].members.push_back({{}, nullptr, child});  // its key is the object's own
    return Remember(parent, child);
  }
  size_t Remember(size_t parent, size_t child) {
    last_ = {parent, child};
    return child;
  }

  static void Indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

  static void WriteString(std::string& out, std::string_view s) {
    // Printable ASCII other than a quote or a backslash is written as it is.
    static constexpr auto kPlain = [] {
      std::array<bool, 256> plain{};
      for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
      return plain;
    }();
    for (char c : s)
      if (!kPlain[static_cast<unsigned char>(c)]) {
        out += Json(std::string(s)).dump();  // the library's own escapes for the rest
        return;
      }
    out += '"';
    out += s;
    out += '"';
  }

  static void WriteValue(std::string& out, const Json& v, int depth) {
    char digits[24];
    switch (v.type()) {
      case Json::value_t::null:
        out += "null";
        return;
      case Json::value_t::boolean:
        out += v.get<bool>() ? "true" : "false";
        return;
      case Json::value_t::number_integer:
        out.append(digits, std::to_chars(digits, digits + sizeof digits, v.get<int64_t>()).ptr);
        return;
      case Json::value_t::number_unsigned:
        out.append(digits, std::to_chars(digits, digits + sizeof digits, v.get<uint64_t>()).ptr);
        return;
      case Json::value_t::string:
        WriteString(out, v.get_ref<const std::string&>());
        return;
      case Json::value_t::object: {
        if (v.empty()) {
          out += "{}";
          return;
        }
        out += "{\n";
        size_t left = v.size();
        for (auto it = v.begin(); it != v.end(); ++it) {
          Indent(out, depth + 1);
          WriteString(out, it.key());
          out += ": ";
          WriteValue(out, it.value(), depth + 1);
          out += --left ? ",\n" : "\n";
        }
        Indent(out, depth);
        out += '}';
        return;
      }
      default:
        out += v.dump();  // a number with a fraction, as the library writes it
        return;
    }
  }

  void WriteObject(std::string& out, size_t object, int depth) const {
    const std::vector<Member>& members = objects_[object].members;
    if (members.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    for (size_t i = 0; i < members.size(); ++i) {
      Indent(out, depth + 1);
      WriteString(out, members[i].value ? members[i].key : objects_[members[i].object].key);
      out += ": ";
      if (members[i].value)
        WriteValue(out, *members[i].value, depth + 1);
      else
        WriteObject(out, members[i].object, depth + 1);
      out += i + 1 < members.size() ? ",\n" : "\n";
    }
    Indent(out, depth);
    out += '}';
  }

  std::vector<Object> objects_;  // [0]: the document
  std::pair<size_t, size_t> last_{SIZE_MAX, 0};
};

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
  FieldValues values;
  values.AddDocument(root);
  return Build(root, values, file, error);
}

std::string ExportJson(std::span<const uint8_t> file) {
  RadioModel m;
  ApplyDataFile(m, file, [] { return true; });
  // One value per shown field; the builds below read them as an import reads the document.
  std::vector<FieldInstance> shown;
  std::vector<Json> values;
  {
    FieldSession session(m);
    shown = session.Shown();
    values.reserve(shown.size());
    for (const FieldInstance& f : shown) values.push_back(ValueToJson(*f.field, session.Shown(f)));
  }
  FieldValues given;
  for (size_t i = 0; i < shown.size(); ++i) given.AddShown(shown[i], values[i]);
  Json head;
  head["format"] = kFormatName;
  head["version"] = kFormatVersion;
  head[kBandKey] = m.VariantData().bandText;

  std::span<const uint8_t> image = file.subspan(kFileHeaderSize, kImageSize);
  // The raw section holds the bytes the values alone do not give back: start with none
  // and add what an import would get wrong until it gets everything right.
  std::vector<char> keep(kImageSize, false);
  std::vector<uint8_t> built;
  std::string error;
  bool exact = false, clean = false;
  for (int round = 0; round < 8 && !exact; ++round) {
    head[kRawKey] = RawRuns(image, keep);
    Builder builder(head, given, true);
    exact = builder.Run(built, error);
    if (!exact) break;
    clean = builder.passedOver() == 0;
    bool added = false;
    for (size_t i = 0; i < kImageSize; ++i)
      if (built[kFileHeaderSize + i] != image[i] && !keep[i]) keep[i] = added = true;
    exact = !added;
  }
  // The strict import the user will run must agree; where the lenient build passed over
  // nothing it made what the strict one makes.
  std::vector<uint8_t> check;
  bool imports = false;
  if (exact) {
    if (clean) {
      check = built;
      imports = true;
    } else {
      imports = Build(head, given, check, error);
    }
    exact = imports && std::equal(check.begin() + kFileHeaderSize, check.end(), image.begin());
  }
  if (!exact) {
    keep.assign(kImageSize, true);  // the whole image gives it back whatever the values say
    head[kRawKey] = RawRuns(image, keep);
    imports = Build(head, given, check, error);
  }
  Json header;
  if (imports && !std::equal(check.begin(), check.begin() + kFileHeaderSize, file.begin()))
    header = Hex(file.first(kFileHeaderSize));

  ExportWriter out;
  out.AddTop("format", head["format"]);
  out.AddTop("version", head["version"]);
  out.AddTop(kBandKey, head[kBandKey]);
  for (size_t i = 0; i < shown.size(); ++i) out.AddValue(shown[i], values[i]);
  if (!head[kRawKey].empty()) out.AddTop(kRawKey, head[kRawKey]);
  if (!header.is_null()) out.AddTop(kHeaderKey, header);
  return out.Text();
}

bool ImportJson(std::string_view text, std::vector<uint8_t>& file, std::string& error) {
  file.clear();
  Json root;
  if (!ParseJsonText(text, root, error)) return false;
  return BuildFromJson(root, file, error);
}

}  // namespace rm
