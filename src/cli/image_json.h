// A data file as JSON in the screens' terms, and back. Each value is written as its
// screen shows it and read back through the same entry routine the screen uses: keys
// are the screens' labels ("System 3" > "Group 1" > "Receive": "460.50000"), Yes/No
// fields are true/false, IDs and times numbers, a blank field null, and only the fields
// that apply are there. The bytes those values do not give back (tuning values, fixed
// radio parameters, bits no screen shows) are kept as hex under "raw", so export then
// import gives the file back byte for byte.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rm {

// file: the kDataFileSize bytes of a data file.
std::string ExportJson(std::span<const uint8_t> file);

// Builds the data file's bytes. On failure returns false with error naming the field's
// path and the problem, or the line:column of malformed JSON (one line, no newline);
// file is then left empty.
bool ImportJson(std::string_view text, std::vector<uint8_t>& file, std::string& error);

// The two halves of ImportJson.
bool ParseJsonText(std::string_view text, nlohmann::ordered_json& root, std::string& error);
bool BuildFromJson(const nlohmann::ordered_json& root, std::vector<uint8_t>& file, std::string& error);

}  // namespace rm
