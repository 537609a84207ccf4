// Little-endian words and single bits inside the radio's byte blocks.
#pragma once

#include <cstdint>

namespace rm {

inline uint16_t ReadWord(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline void WriteWord(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value & 0xFF);
  p[1] = static_cast<uint8_t>(value >> 8);
}

inline bool BitSet(unsigned value, int bit) { return ((value >> bit) & 1u) != 0; }

inline void PutBit(uint8_t& byte, int bit, bool on) {
  byte = static_cast<uint8_t>(on ? (byte | (1u << bit)) : (byte & ~(1u << bit)));
}

inline void PutWordBit(uint8_t* p, int bit, bool on) {
  uint16_t w = ReadWord(p);
  w = static_cast<uint16_t>(on ? (w | (1u << bit)) : (w & ~(1u << bit)));
  WriteWord(p, w);
}

// Replace the bits selected by mask (already shifted into place) with value's bits.
inline void PutBits(uint8_t& byte, uint8_t mask, uint8_t value) {
  byte = static_cast<uint8_t>((byte & ~mask) | (value & mask));
}

}  // namespace rm
