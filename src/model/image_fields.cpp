/*
 * Builds a flat list of field layouts placed at image offsets, and from such a list works out
 * which bits remain unclaimed. The walk takes the systems first, then the tuning, DTMF and general
 * blocks. Each system's format is read from the image itself, so a list fits only images with the
 * same formats and must be rebuilt when one changes.
 */
#include "model/image_fields.h"

namespace rm {

namespace {

void AddBlock(std::vector<ImageField>& out, FieldPlace place, int system, int record,
              std::span<const FieldLayout> fields, size_t base) {
  // The layout tables count from the start of their own block or record; base moves each entry to
  // its place in the image.
  for (const FieldLayout& f : fields) out.push_back({place, system, record, f.At(0, 0, static_cast<int>(base))});
}

}  // namespace

int ImageSystemFormat(std::span<const uint8_t> image, int s) {
  auto block = image.subspan(kSystemsImageOffset + static_cast<size_t>(s) * kSystemBlockSize, kSystemBlockSize);
  // Tested first, so the trunking bit has no say in a system marked not used.
  if (GetField(block, layout::kSysNotUsed)) return kFormatNotUsed;
  return GetField(block, layout::kSysTrunking) ? kFormatTrunking : kFormatConventional;
}

std::vector<ImageField> ImageFields(std::span<const uint8_t> image) {
  std::vector<ImageField> out;
  for (int s = 0; s < kSystemCount; ++s) {
    const size_t block = kSystemsImageOffset + static_cast<size_t>(s) * kSystemBlockSize;
    AddBlock(out, FieldPlace::System, s, -1, layout::kSystemBlockFields, block);
    const size_t table = block + kSystemTableOffset;
    // Repeaters and conventional groups both start at the table's first byte, so listing both
    // kinds would claim the same bits twice. A system not used adds no records, and its table
    // stays unnamed.
    switch (ImageSystemFormat(image, s)) {
      case kFormatTrunking:
        for (int r = 0; r < kRepeaterCount; ++r)
          AddBlock(out, FieldPlace::Repeater, s, r, layout::kRepeaterFields, table + r * kRepeaterSize);
        for (int g = 0; g < kGroupCount; ++g)
          AddBlock(out, FieldPlace::TrunkingGroup, s, g, layout::kTrunkingGroupFields,
                   table + kTrunkingGroupsOffset + g * kTrunkingGroupSize);
        break;
      case kFormatConventional:
        for (int g = 0; g < kGroupCount; ++g)
          AddBlock(out, FieldPlace::ConventionalGroup, s, g, layout::kConventionalGroupFields,
                   table + g * kConventionalGroupSize);
        break;
      default:
        break;
    }
  }
  // The tuning values whole; the test channels record by record rather than as one run.
  AddBlock(out, FieldPlace::Tuning, -1, -1, std::span(&layout::kTuningValues, 1), kTuningImageOffset);
  for (int c = 0; c < kTestChannelCount; ++c)
    AddBlock(out, FieldPlace::TestChannel, -1, c, layout::kTestChannelFields,
             kTuningImageOffset + kTestChannelsOffset + c * kTestChannelSize);
  AddBlock(out, FieldPlace::Dtmf, -1, -1, layout::kDtmfBlockFields, kDtmfImageOffset);
  AddBlock(out, FieldPlace::General, -1, -1, layout::kGeneralBlockFields, kGeneralImageOffset);
  return out;
}

std::array<uint8_t, kImageSize> UnnamedBits(const std::vector<ImageField>& fields) {
  std::array<uint8_t, kImageSize> unnamed;
  unnamed.fill(0xFF);
  for (const ImageField& f : fields) {
    const FieldLayout& l = f.layout;
    // Width 0 marks a field of whole bytes, which has no bit mask to apply.
    if (l.width == 0) {
      for (size_t i = 0; i < l.Span(); ++i) unnamed[l.offset + i] = 0;
      continue;
    }
    const uint32_t mask = l.Mask();
    // Byte i takes bits 8i to 8i+7 of the mask, low byte first: a mask of 0x7FFF over two bytes
    // clears the first and leaves 0x80 in the second.
    for (size_t i = 0; i < l.Span(); ++i) unnamed[l.offset + i] &= static_cast<uint8_t>(~(mask >> (8 * i)));
  }
  return unnamed;
}

}  // namespace rm
