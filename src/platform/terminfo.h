// The little the terminal driver wants from the terminal's terminfo entry: whether it
// erases in the current background colour (bce). Read straight from the compiled entry,
// legacy or extended-number format, where ncurses would look for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rm {

struct TerminfoFlags {
  bool backColorErase = false;
};

// Parses a compiled terminfo entry; false when it is not one.
bool ParseTerminfo(const uint8_t* data, size_t size, TerminfoFlags& flags);

// The directories searched for an entry, in order: TERMINFO, ~/.terminfo, each of
// TERMINFO_DIRS (an empty one standing for the system's), then the system's.
std::vector<std::string> TerminfoDirectories(const char* terminfo, const char* home, const char* terminfoDirs);

// Looks up and parses the entry of term in dirs; false when there is none or it cannot
// be read. A name that could leave the directories (a '/' in it, or a leading '.') is
// never looked up.
bool LoadTerminfo(const std::string& term, const std::vector<std::string>& dirs, TerminfoFlags& flags);

}  // namespace rm
