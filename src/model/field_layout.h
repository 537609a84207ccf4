// Where a named field of the radio's data sits: offset, lowest bit, width, polarity. The
// block views read and write only through these (see block_layouts.h, which holds every
// field of every block and record once); the memory map, the report and the export walk
// the same tables.
//
// A field of width 1..16 bits is read from the little-endian value of the bytes it
// spans, starting at offset: bit 13 of the word at +8 is {offset 8, bit 13, width 1}.
// Width 0 names a run of `length` whole bytes (names, passwords, digit strings).
// Polarity says which stored bit means "Yes" for a one-bit yes/no field.
//
//   constexpr FieldLayout kDwell{"Dwell Time", 0x18, 0, 8};
//   uint8_t d = GetField(bytes, kDwell);
//   SetYes(bytes, layout::kGroupCall, true);   // stores 0: Yes is a cleared bit here
//   for (const FieldLayout& f : layout::kGeneralBlock.fields) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rm {

enum class Polarity : uint8_t { OneIsYes, ZeroIsYes };

struct FieldLayout {
  const char* name;
  uint16_t offset;
  uint8_t bit = 0;
  uint8_t width = 8;
  Polarity polarity = Polarity::OneIsYes;
  uint16_t length = 0;  // width 0: bytes of the run

  // Bytes the field spans.
  constexpr size_t Span() const { return width == 0 ? length : static_cast<size_t>((bit + width + 7) / 8); }
  // The field's bits in the little-endian value at offset.
  constexpr uint32_t Mask() const { return width == 0 ? 0 : ((1u << width) - 1u) << bit; }
  // The same field of record `index` in a row of records `step` bytes apart that starts
  // at `base` of the enclosing block.
  constexpr FieldLayout At(int index, int step, int base = 0) const {
    FieldLayout f = *this;
    f.offset = static_cast<uint16_t>(base + offset + index * step);
    return f;
  }
};

// The fields of one block or record kind, for code that walks them.
struct BlockLayout {
  const char* name;
  size_t size;
  std::span<const FieldLayout> fields;
};

inline uint32_t ReadSpan(std::span<const uint8_t> bytes, const FieldLayout& f) {
  uint32_t v = 0;
  for (size_t i = f.Span(); i-- > 0;) v = (v << 8) | bytes[f.offset + i];
  return v;
}

inline void WriteSpan(std::span<uint8_t> bytes, const FieldLayout& f, uint32_t v) {
  for (size_t i = 0; i < f.Span(); ++i) bytes[f.offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The field's value, 0 .. 2^width - 1.
inline uint32_t GetField(std::span<const uint8_t> bytes, const FieldLayout& f) {
  return (ReadSpan(bytes, f) & f.Mask()) >> f.bit;
}

// Stores the low `width` bits of value; every other bit is left as it was.
inline void SetField(std::span<uint8_t> bytes, const FieldLayout& f, uint32_t value) {
  const uint32_t old = ReadSpan(bytes, f);
  WriteSpan(bytes, f, (old & ~f.Mask()) | ((value << f.bit) & f.Mask()));
}

inline bool GetYes(std::span<const uint8_t> bytes, const FieldLayout& f) {
  const bool one = GetField(bytes, f) != 0;
  return f.polarity == Polarity::OneIsYes ? one : !one;
}

inline void SetYes(std::span<uint8_t> bytes, const FieldLayout& f, bool yes) {
  SetField(bytes, f, (yes == (f.polarity == Polarity::OneIsYes)) ? 1u : 0u);
}

// A run of whole bytes (width 0).
inline std::span<uint8_t> FieldBytes(std::span<uint8_t> bytes, const FieldLayout& f) {
  return bytes.subspan(f.offset, f.Span());
}
inline std::span<const uint8_t> ReadFieldBytes(std::span<const uint8_t> bytes, const FieldLayout& f) {
  return bytes.subspan(f.offset, f.Span());
}

}  // namespace rm
