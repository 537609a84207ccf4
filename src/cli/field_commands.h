// get and set: fields of a data file by their key paths ("System 3.Group 1.Receive"),
// read as the screens show them and changed as typing them into their screens would.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rm {

// One value per path (UTF-8, "" for a blank field); false with "PATH: reason".
bool GetFields(std::span<const uint8_t> file, const std::vector<std::string>& paths, std::vector<std::string>& values,
               std::string& error);

// Applies "PATH=VALUE" in order to a copy of file. False with "PATH: reason" at the first
// value refused; out is then left empty.
bool SetFields(std::span<const uint8_t> file, const std::vector<std::string>& assignments, std::vector<uint8_t>& out,
               std::string& error);

}  // namespace rm
