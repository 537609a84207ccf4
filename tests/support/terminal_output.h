// Looking into what the program wrote to a terminal.
#pragma once

#include <string>

namespace rm::test {

// Whether the output erases characters (ECH, CSI n X) anywhere.
inline bool HasErase(const std::string& out) {
  for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    size_t end = at + 2;
    while (end < out.size() && out[end] >= '0' && out[end] <= '9') ++end;
    if (end < out.size() && out[end] == 'X') return true;
  }
  return false;
}

}  // namespace rm::test
