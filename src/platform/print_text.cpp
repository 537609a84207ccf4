#include "platform/print_text.h"

#include "platform/cp437.h"

namespace rm {

std::string PrintJobAsUtf8(const std::string& job) {
  std::string out;
  out.reserve(job.size() + job.size() / 4);
  char utf8[4];
  for (size_t i = 0; i < job.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(job[i]);
    if (c == '\n' || c == '\f' || c == '\t') {
      out += static_cast<char>(c);
      // The printer's line end is LF then CR; a file or a queue wants LF alone.
      if (c == '\n' && i + 1 < job.size() && job[i + 1] == '\r') ++i;
      continue;
    }
    out.append(utf8, EncodeUtf8(Cp437ToUnicode(c), utf8));
  }
  return out;
}

}  // namespace rm
