// What differs between two data files, field by field, as the screens name and show it:
// one line per field ("System 3 Group 2 Receive: \"451.12500\" -> \"451.25000\""), the
// values in the form the editors give them; bits no field names are reported by their
// image offset, and the file header by itself.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rm {

// a, b: the kDataFileSize bytes of each file. Empty when they hold the same bytes.
std::vector<std::string> DiffDataFiles(std::span<const uint8_t> a, std::span<const uint8_t> b);

}  // namespace rm
