// The tree of help indexes. Each index has a code (the ScreenContext value of the places
// it covers), a title and its entries; an entry opens a topic, a lower index, or one of
// the two long topics shown full-screen. A lower index's code is its parent's code times
// ten plus the entry's position, so going up is a division by ten.
#pragma once

#include <cstdint>

namespace rm {

constexpr int kHelpIndexEntryLimit = 18;
constexpr int kHelpEntryWidth = 28;

enum class HelpEntryKind : uint8_t { Topic, Index, FullScreen };

struct HelpIndexEntry {
  const char* name;
  HelpEntryKind kind;
  uint16_t target;  // topic number or index code
};

struct HelpIndex {
  uint16_t code;
  const char* title;
  const HelpIndexEntry* entries;
  int count;
};

// The index with this code, or null.
const HelpIndex* FindHelpIndex(uint16_t code);
// The position in index of the entry that opens topic t (topic or full-screen), or -1.
int HelpEntryForTopic(const HelpIndex& index, int t);
// All indexes, for walking the tree.
const HelpIndex* HelpIndexes(int* count);

}  // namespace rm
