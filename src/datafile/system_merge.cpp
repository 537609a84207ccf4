/*
 * Builds the texts of the system merge lists, checks a typed assignment and copies whole system
 * blocks in either direction. The two assignment tables drive the copy: each slot belongs to a
 * target and holds the 1-based number of its origin, with 0 for none. Nothing is asked here, so
 * the caller confirms before CopySystems runs.
 */
#include "datafile/system_merge.h"

#include <algorithm>
#include <cstdio>

#include "model/number_text.h"
#include "model/stored_text.h"

namespace rm {

namespace {

const char* FormatText(int format) {
  switch (format) {
    case kFormatTrunking:
      return "Trunking     ";
    case kFormatConventional:
      return "Conventional ";
    default:
      return "Not Used     ";
  }
}

std::string RowText(int number, SystemBlockView block) {
  char head[8];
  std::snprintf(head, sizeof head, "%2d : ", number);
  const int format = block.Format();
  std::string text = std::string(head) + FormatText(format);
  // The number takes 5 characters and each format text is padded to 13, so the names line up at
  // offset 18 whatever the format.
  text += format == kFormatNotUsed ? std::string(kSystemNameSize, ' ') : block.NameText();
  return text;
}

}  // namespace

std::string DataRowText(RadioModel& model, int i) { return RowText(i + 1, model.System(i)); }

std::string SourceRowText(RadioModel& model, int k) { return RowText(k + 1, SystemBlockView(model.MergeRecord(k))); }

std::string AssignmentText(int n) {
  if (n == 0) return "  ";
  char text[8];
  std::snprintf(text, sizeof text, "%2d", n);
  return text;
}

AssignmentEntry ParseAssignment(std::string_view text, MergeDirection direction) {
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  AssignmentEntry entry;
  if (text.find_first_not_of(' ') == std::string_view::npos) return entry;
  const long highest = direction == MergeDirection::SourceToData ? kMergeRecordCount : kSystemCount;
  long n = ParseIntegerPrefix(text);
  entry.clamped = n < 1 || n > highest;
  // In direction SourceToData "25" becomes 20 and "0" becomes 1, both marked as clamped. Only a
  // blank field gives 0, so typing a zero does not clear an assignment.
  entry.value = static_cast<uint8_t>(std::clamp(n, 1L, highest));
  return entry;
}

int CopySystems(RadioModel& model, MergeDirection direction) {
  int copied = 0;
  if (direction == MergeDirection::SourceToData) {
    GeneralBlockView general = model.General();
    for (int i = 0; i < kSystemCount; ++i) {
      const int n = model.dataAssignments[static_cast<size_t>(i)];
      if (n < 1 || n > kMergeRecordCount) continue;
      SystemBytes from = model.MergeRecord(n - 1);
      std::copy(from.begin(), from.end(), model.SystemBlockBytes(i).begin());
      if (general.FixedCallSystem() == i) general.ClearFixedCall();
      ++copied;
    }
    // The copied blocks carry their own active-group bits; the radio finds its first
    // system through byte 0x14, which must follow them.
    if (copied > 0) model.UpdateFirstSystem();
    return copied;
  }
  for (int k = 0; k < kMergeRecordCount; ++k) {
    const int n = model.sourceAssignments[static_cast<size_t>(k)];
    // A data system may be named by several records, and each of them gets its own copy. The data
    // itself is not written in this direction, so its first system and fixed call need no update.
    if (n < 1 || n > kSystemCount) continue;
    SystemBytes from = model.SystemBlockBytes(n - 1);
    std::copy(from.begin(), from.end(), model.MergeRecord(k).begin());
    ++copied;
  }
  return copied;
}

}  // namespace rm
