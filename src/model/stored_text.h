// Names and message lines as the radio stores them. Group names are 4 bytes and system
// names 8, stored as typed and padded with NUL; message lines are 32 bytes with 0xFF
// where nothing was typed. NUL and 0xFF both show as spaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rm {

constexpr size_t kGroupNameSize = 4;
constexpr size_t kSystemNameSize = 8;
constexpr size_t kMessageLineSize = 32;

// The stored bytes as display text: NUL and 0xFF become spaces.
std::string StoredText(std::span<const uint8_t> bytes);

// Copies the text's bytes as they are (at most dest.size()) and pads with NUL, so both
// a short typed text and a whole edit buffer (NULs and 0xFF included) store as typed.
void StoreName(std::span<uint8_t> dest, std::string_view text);

// A group name whose bytes are all NUL is kept as 0xFF bytes.
void NormalizeGroupName(std::span<uint8_t> name);
// StoreName followed by NormalizeGroupName.
void StoreGroupName(std::span<uint8_t> name, std::string_view text);

// A text of exactly 32 spaces is stored as 32 bytes of 0xFF; otherwise the 32 bytes are
// stored with every NUL turned into 0xFF (positions beyond the text count as NUL).
// The text may contain 0xFF and NUL bytes, as the edit buffer does.
void StoreMessageLine(std::span<uint8_t> line, std::string_view text);

}  // namespace rm
