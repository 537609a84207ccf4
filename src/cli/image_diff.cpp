#include "cli/image_diff.h"

#include <cstdio>
#include <set>

#include "cli/field_values.h"
#include "datafile/data_file.h"
#include "fields/field_session.h"
#include "model/image_fields.h"

namespace rm {

namespace {

// The stored value: a number, or a run of bytes as hex.
std::string Raw(std::span<const uint8_t> image, const FieldLayout& l) {
  if (l.width != 0) return std::to_string(GetField(image, l));
  std::string s;
  char text[4];
  for (uint8_t b : ReadFieldBytes(image, l)) {
    std::snprintf(text, sizeof text, s.empty() ? "%02X" : " %02X", b);
    s += text;
  }
  return s;
}

// "System 3 Group 2 ": a stored field's place, as the lines name it.
std::string Place(const ImageField& f) {
  const std::string system = "System " + std::to_string(f.system + 1) + " ";
  switch (f.place) {
    case FieldPlace::Dtmf:
      return "DTMF ";
    case FieldPlace::TestChannel:
      return "Test channel " + std::to_string(f.record + 1) + " ";
    case FieldPlace::System:
      return system;
    case FieldPlace::Repeater:
      return system + "Repeater " + std::to_string(f.record + 1) + " ";
    case FieldPlace::TrunkingGroup:
    case FieldPlace::ConventionalGroup:
      return system + "Group " + std::to_string(f.record + 1) + " ";
    default:
      return "";
  }
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::vector<std::string> DiffDataFiles(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  std::vector<std::string> lines;
  if (!std::equal(a.begin(), a.begin() + kFileHeaderSize, b.begin())) {
    const FieldLayout header{"File header", 0, 0, 0, Polarity::OneIsYes, kFileHeaderSize};
    lines.push_back("File header: " + Quoted(Raw(a, header)) + " -> " + Quoted(Raw(b, header)));
  }
  RadioModel ma, mb;
  ApplyDataFile(ma, a, [] { return true; });
  ApplyDataFile(mb, b, [] { return true; });
  FieldSession sa(ma), sb(mb);
  std::span<const uint8_t> ia = a.subspan(kFileHeaderSize, kImageSize), ib = b.subspan(kFileHeaderSize, kImageSize);
  const std::vector<ImageField> fa = ImageFields(ia), fb = ImageFields(ib);
  auto formatsDiffer = [&](int s) { return ImageSystemFormat(ia, s) != ImageSystemFormat(ib, s); };

  std::set<std::string> said;  // several stored fields can make one screen field
  for (const ImageField& f : fa) {
    if (f.record >= 0 && f.system >= 0 && formatsDiffer(f.system)) continue;  // a table of another format
    const FieldLayout& l = f.layout;
    if (Raw(ia, l) == Raw(ib, l)) continue;
    std::string label = l.name, shownA = Raw(ia, l), shownB = Raw(ib, l);
    if (const FieldDescriptor* d = ShowingField(f.place, l.name)) {
      const FieldInstance at{d, {f.system, f.record}};
      label = d->label;
      // The value as the screens show it; the stored value where they show nothing.
      if (const std::string t = sa.Text(at); !t.empty()) shownA = Cp437ToUtf8(t);
      if (const std::string t = sb.Text(at); !t.empty()) shownB = Cp437ToUtf8(t);
    }
    std::string line = Place(f) + label + ": " + Quoted(shownA) + " -> " + Quoted(shownB);
    // A stored difference the screen does not show (a setting that does not apply, a
    // second copy of a bit) is still a difference.
    if (shownA == shownB) line += " (stored " + Raw(ia, l) + " -> " + Raw(ib, l) + ")";
    if (said.insert(line).second) lines.push_back(line);
  }
  for (int s = 0; s < kSystemCount; ++s)
    if (formatsDiffer(s))
      lines.push_back("System " + std::to_string(s + 1) + ": the groups are not compared, the formats differ");
  // Bits no field names, on either side, outside tables whose formats differ.
  const auto unnamedA = UnnamedBits(fa), unnamedB = UnnamedBits(fb);
  for (size_t i = 0; i < kImageSize; ++i) {
    if (i < kSystemCount * kSystemBlockSize && i % kSystemBlockSize >= kSystemTableOffset &&
        formatsDiffer(static_cast<int>(i / kSystemBlockSize)))
      continue;
    if (((ia[i] ^ ib[i]) & (unnamedA[i] | unnamedB[i])) == 0) continue;
    char line[64];
    std::snprintf(line, sizeof line, "Image offset 0x%04zX: \"%02X\" -> \"%02X\"", i, ia[i], ib[i]);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace rm
