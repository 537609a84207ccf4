// The help file in memory: the text store, read as a DOS text-mode file, and the topic
// table built from it. No disk and no screen here, so loading can be tested and fuzzed
// on its own.
//
// Layout of the file: bytes before the first NUL are ignored; each NUL starts a topic;
// the topic's title runs to the next line feed (cut to 40 characters); its text lines
// follow, each ended by a line feed, up to the next NUL or the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rm {

constexpr size_t kHelpStoreSize = 52000;
constexpr int kHelpTopicLimit = 117;
constexpr int kHelpTitleLength = 40;
// Text-mode reading turns CR LF into LF, so filling the store can take up to twice its
// size of file bytes.
constexpr size_t kHelpFileReadLimit = 2 * kHelpStoreSize + 2;
// The two long topics shown full-screen keep a separator line after every 20 text lines.
constexpr int kHelpPageLines = 21;

struct HelpTopicRecord {
  char title[kHelpTitleLength + 1] = {};
  uint32_t textStart = 0;  // offset in the store of the first text line
  uint16_t lineCount = 0;  // display lines (text lines plus separators for topics 0 and 1)
  uint32_t firstLine = 0;  // where the topic's text lines begin in the line index
};

class HelpText {
 public:
  // The store is obtained once, at start-up; false when there is no memory for it.
  bool Obtain();
  void Release();
  bool Obtained() const { return store_ != nullptr; }

  // Reads raw file bytes as a text-mode file (CR LF to LF, Ctrl-Z ends the data, at most
  // the store's size) and builds the topic table. Returns the number of text bytes kept;
  // 0 means nothing was read. Requires Obtained().
  size_t Load(const uint8_t* fileBytes, size_t size);

  // Topics 0 to 116; any other number is an empty topic.
  const HelpTopicRecord& Topic(int t) const;
  int TopicsFound() const { return topicsFound_; }
  // Text lines of a topic, without the separators.
  int TextLineCount(int t) const;
  // Display line d of topic t: true for a separator line; otherwise *line points at the
  // text line (ended by a line feed) or is null past the end.
  bool DisplayLine(int t, int d, const char** line) const;
  // Text line k of topic t, ended by a line feed; null past the end.
  const char* TextLine(int t, int k) const;
  // The line after the one at p (which ends with a line feed).
  const char* NextLine(const char* p) const;

 private:
  std::unique_ptr<char[]> store_;
  size_t size_ = 0;
  // The store offset of every text line, topic after topic, built once at load: a viewer
  // finds any line of a long topic without counting from its top.
  std::vector<uint16_t> lineStarts_;
  HelpTopicRecord topics_[kHelpTopicLimit];
  int topicsFound_ = 0;
};

// True for the topics whose display reserves separator lines (topics 0 and 1).
inline bool HelpTopicIsPaged(int t) { return t == 0 || t == 1; }

}  // namespace rm
