/*
 * Turns a help file into one block of text with an index of topics and line starts, from which
 * viewers fetch lines by topic and number. Obtain must succeed before Load, which otherwise finds
 * nothing. A zero byte opens a topic, the rest of that line is its title, and the text follows.
 */
#include "help/help_file.h"

#include <cstring>
#include <new>

namespace rm {

namespace {

constexpr uint8_t kCtrlZ = 0x1A;
const HelpTopicRecord kNoTopic{};
// The line index keeps store offsets in 16 bits.
static_assert(kHelpStoreSize < 65536);

}  // namespace

bool HelpText::Obtain() {
  if (!store_) store_.reset(new (std::nothrow) char[kHelpStoreSize + 1]);
  return store_ != nullptr;
}

// The topic records keep their counts; TextLine's test of store_ stops them from leading into
// freed text.
void HelpText::Release() {
  store_.reset();
  size_ = 0;
  lineStarts_ = {};
}

size_t HelpText::Load(const uint8_t* fileBytes, size_t size) {
  for (HelpTopicRecord& t : topics_) t = HelpTopicRecord{};
  topicsFound_ = 0;
  size_ = 0;
  lineStarts_.clear();
  if (!store_) return 0;

  for (size_t i = 0; i < size && size_ < kHelpStoreSize; ++i) {
    uint8_t b = fileBytes[i];
    if (b == kCtrlZ) break;
    if (b == '\r' && i + 1 < size && fileBytes[i + 1] == '\n') {
      b = '\n';
      ++i;
    }
    store_[size_++] = static_cast<char>(b);
  }
  // Every line the viewers draw stops at a line feed or this terminator.
  store_[size_] = 0;

  int current = -1;
  bool inTitle = false;
  int titleLength = 0;
  for (size_t p = 0; p < size_; ++p) {
    const char b = store_[p];
    if (b == 0) {
      if (++current == kHelpTopicLimit) break;
      topics_[current].lineCount = 0;
      topics_[current].title[0] = 0;
      titleLength = 0;
      inTitle = true;
      continue;
    }
    if (current < 0) continue;
    HelpTopicRecord& topic = topics_[current];
    if (inTitle) {
      if (b == '\n') {
        inTitle = false;
        topic.textStart = static_cast<uint32_t>(p + 1);
        topic.firstLine = static_cast<uint32_t>(lineStarts_.size());
        lineStarts_.push_back(static_cast<uint16_t>(p + 1));
      } else if (titleLength < kHelpTitleLength) {
        topic.title[titleLength++] = b;
        topic.title[titleLength] = 0;
      }
    } else if (b == '\n') {
      // lineCount counts display lines, and the last line of each page is a separator. If a page
      // had 4 lines, the fourth text line would find the count at 3, skip the separator and make
      // it 5; TextLineCount gets back 5 - 5 / 4 = 4.
      if (HelpTopicIsPaged(current) && topic.lineCount % kHelpPageLines == kHelpPageLines - 1) ++topic.lineCount;
      ++topic.lineCount;
      lineStarts_.push_back(static_cast<uint16_t>(p + 1));
    }
  }
  topicsFound_ = current < 0 ? 0 : (current < kHelpTopicLimit ? current + 1 : kHelpTopicLimit);
  return size_;
}

const HelpTopicRecord& HelpText::Topic(int t) const {
  if (t < 0 || t >= kHelpTopicLimit) return kNoTopic;
  return topics_[t];
}

int HelpText::TextLineCount(int t) const {
  const int count = Topic(t).lineCount;
  // The last display line is always a text line, so every full page holds one separator.
  return HelpTopicIsPaged(t) ? count - count / kHelpPageLines : count;
}

const char* HelpText::NextLine(const char* p) const {
  const char* end = store_.get() + size_;
  while (p < end && *p != '\n') ++p;
  return p < end ? p + 1 : end;
}

const char* HelpText::TextLine(int t, int k) const {
  if (!store_ || k < 0 || k >= TextLineCount(t)) return nullptr;
  return store_.get() + lineStarts_[Topic(t).firstLine + static_cast<size_t>(k)];
}

bool HelpText::DisplayLine(int t, int d, const char** line) const {
  *line = nullptr;
  if (d < 0) return false;
  if (HelpTopicIsPaged(t)) {
    if (d % kHelpPageLines == kHelpPageLines - 1) return true;
    *line = TextLine(t, d - d / kHelpPageLines);
  } else {
    *line = TextLine(t, d);
  }
  return false;
}

}  // namespace rm
