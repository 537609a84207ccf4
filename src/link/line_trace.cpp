/*
 * Turns serial traffic into readable trace lines: consecutive bytes of one direction gather in a
 * buffer, and a change of direction, a new step, an opened port or a release writes them out as
 * one line.
 */
#include "link/line_trace.h"

#include <cstdio>
#include <cstring>

namespace rm {

// The time is that of the first byte, in seconds with six decimals: 1234567 µs prints as 1.234567.
std::string LineTrace::FrameLine(const std::string& step, bool sent, uint64_t firstUs,
                                 const std::vector<uint8_t>& bytes) {
  char head[96];
  std::snprintf(head, sizeof head, "%10llu.%06llu %-10s %-9s %3zu %-6s", static_cast<unsigned long long>(firstUs / 1000000),
                static_cast<unsigned long long>(firstUs % 1000000), step.c_str(), sent ? "PC>radio" : "radio>PC",
                bytes.size(), bytes.size() == 1 ? "byte" : "bytes");
  std::string line = head;
  for (uint8_t b : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", b);
    line += hex;
  }
  return line + "\n";
}

void LineTrace::Opened(const std::string& path, const SerialResult& result) {
  Flush();
  std::string line = std::string("# rm640 ") + RM640_VERSION + ": port " + path;
  line += result.ok() ? " opened\n" : std::string(" not opened: ") + std::strerror(result.err) + "\n";
  file_.Append(line);
}

void LineTrace::Note(const char* what) {
  // Bytes gathered so far belong to the old step, so they are written before the name changes.
  Flush();
  step_ = what;
}

void LineTrace::Released() {
  Flush();
  step_ = "-";
}

void LineTrace::Byte(bool sent, uint8_t byte, uint64_t us) {
  if (!bytes_.empty() && sent != sent_) Flush();
  if (bytes_.empty()) {
    sent_ = sent;
    firstUs_ = us;
  }
  bytes_.push_back(byte);
}

void LineTrace::Flush() {
  if (bytes_.empty()) return;
  file_.Append(FrameLine(step_, sent_, firstUs_, bytes_));
  bytes_.clear();
}

}  // namespace rm
