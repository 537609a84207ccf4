/*
 * Gathers the bytes on the line into frames and writes each frame as one line of text when the
 * direction turns, the step changes or the port is released. Byte stores a mask flag in hidden_
 * beside each byte in bytes_, and Flush writes and empties both together. The step must be set
 * through Note before its bytes arrive, because IsPasswordByte works from the step's name.
 */
#include "protocol/line_trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/block_layouts.h"
#include "model/general_block.h"
#include "model/radio_model.h"

namespace rm {

namespace {

// A read reply and a write frame carry four header bytes before the block's data.
constexpr size_t kBlockHeaderSize = 4;
constexpr size_t kPasswordImageOffset = kGeneralImageOffset + layout::kPassword.offset;

}  // namespace

// Microseconds are split into seconds and six padded digits: 12000345 prints as 12.000345.
std::string LineTrace::FrameLine(const std::string& step, bool sent, uint64_t firstUs,
                                 const std::vector<uint8_t>& bytes, const std::vector<bool>* hidden) {
  char head[96];
  std::snprintf(head, sizeof head, "%10llu.%06llu %-10s %-9s %3zu %-6s",
                static_cast<unsigned long long>(firstUs / 1000000), static_cast<unsigned long long>(firstUs % 1000000),
                step.c_str(), sent ? "PC>radio" : "radio>PC", bytes.size(), bytes.size() == 1 ? "byte" : "bytes");
  std::string line = head;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (hidden != nullptr && i < hidden->size() && (*hidden)[i]) {
      line += " **";
      continue;
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", bytes[i]);
    line += hex;
  }
  return line + "\n";
}

void LineTrace::Opened(const std::string& path, const SerialResult& result) {
  Flush();
  std::string line = std::string("# rm640 ") + RM640_VERSION + ": port " + path;
  line += result.ok() ? " opened\n" : std::string(" not opened: ") + std::strerror(result.err) + "\n";
  Write(line);
}

// The flush must precede the change, or the collected bytes would be written under the new step's
// name.
void LineTrace::Note(const char* what) {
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
  // The size before the push is this byte's index. Direction must already be set, as the check
  // reads sent_.
  hidden_.push_back(IsPasswordByte(bytes_.size()));
  bytes_.push_back(byte);
}

bool LineTrace::IsPasswordByte(size_t index) const {
  if (step_ == "password") return sent_ && index >= 1;  // the frame byte, then the password
  const bool read = step_.rfind("read ", 0) == 0, write = step_.rfind("write ", 0) == 0;
  // Block data travels out in a write and in during a read; the other direction is not masked.
  if (!(read || write) || sent_ != write || index < kBlockHeaderSize) return false;
  // The step name carries the block's address in hexadecimal after its blank.
  const long address = std::strtol(step_.c_str() + step_.find(' ') + 1, nullptr, 16);
  const long offset = address - kImageRadioAddress + static_cast<long>(index - kBlockHeaderSize);
  return offset >= static_cast<long>(kPasswordImageOffset) &&
         offset < static_cast<long>(kPasswordImageOffset + kPasswordSize);
}

void LineTrace::Flush() {
  if (bytes_.empty()) return;
  Write(FrameLine(step_, sent_, firstUs_, bytes_, &hidden_));
  bytes_.clear();
  hidden_.clear();
}

void LineTrace::Write(const std::string& line) {
  if (!file_.IsOpen()) return;
  // Where lines were lost, the trace says so as soon as it can be written again.
  if (droppedSinceLast_ > 0 &&
      file_.Append("# " + std::to_string(droppedSinceLast_) + " lines dropped here: the trace could not be written\n"))
    droppedSinceLast_ = 0;
  // While the notice of a gap cannot be written, the new line is dropped and counted too, so no
  // line follows a gap without a notice.
  if (droppedSinceLast_ == 0 && file_.Append(line)) return;
  ++dropped_;
  ++droppedSinceLast_;
}

std::string LineTrace::DroppedNote(const std::string& path) const {
  if (dropped_ == 0) return "";
  return std::to_string(dropped_) + (dropped_ == 1 ? " line" : " lines") + " of the trace could not be written to " +
         path + " and " + (dropped_ == 1 ? "was" : "were") + " dropped";
}

}  // namespace rm
