// Any bytes as the help file, read through the loader and then shown: F1 from a chosen
// place with a scripted run of keys through the topic and index windows, the full-screen
// viewer and the topic print. Nothing may crash or hang; the topic table stays within
// the store; help puts back both help numbers and holds no screen page afterwards.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/program.h"
#include "help/help_file.h"
#include "platform/fake_platform.h"

namespace {

// Splits the input into a starting place, a script length, the script's keys and the help file,
// then uses the file twice. First it is loaded straight into a HelpText and the topic table is
// checked. Then a whole Program on fake devices gets F1, reads the same bytes through OneFileDisk
// and takes its keys from a queue filled beforehand. If that queue runs dry the keyboard throws,
// which ends the run early and skips the checks that need a normal return.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "help: %s\n", what);
    std::abort();
  }
}

// The fuzz input is the only file there is.
class OneFileDisk : public rm::Disk {
 public:
  OneFileDisk(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  rm::DiskResult ReadFile(const std::string&, std::vector<uint8_t>& out, size_t maxBytes) override {
    // The name is ignored, so whatever path the program builds leads to the fuzz bytes. A longer
    // file is cut at maxBytes and still reported as a success.
    out.assign(data_, data_ + (size_ < maxBytes ? size_ : maxBytes));
    return {};
  }
  rm::DiskResult WriteFileAtomic(const std::string&, const uint8_t*, size_t) override { return Refused(); }
  rm::DiskResult CreateFileExclusive(const std::string&, const uint8_t*, size_t) override { return Refused(); }
  rm::DiskResult Remove(const std::string&) override { return Refused(); }
  rm::DiskResult MakeDirectory(const std::string&) override { return Refused(); }
  bool IsDirectory(const std::string&, rm::DiskResult*) override { return false; }
  bool FileExists(const std::string&, rm::DiskResult*) override { return true; }
  bool PathExists(const std::string&) override { return true; }
  rm::DiskResult FreeSpace(const std::string&, uint64_t& bytes) override {
    bytes = 0;
    return {};
  }
  rm::DiskResult ListDirectory(const std::string&, std::vector<std::string>& names) override {
    names.clear();
    return {};
  }

 private:
  static rm::DiskResult Refused() { return {false, rm::DiskClass::WriteProtect, 30}; }
  // Not owned: it points into the fuzz input, which must outlive the disk.
  const uint8_t* data_;
  size_t size_;
};

void CheckTable(const rm::HelpText& help) {
  Check(help.TopicsFound() <= rm::kHelpTopicLimit, "at most 117 topics");
  // Goes through the whole table, not just the topics found, so unused slots must be consistent
  // too.
  for (int t = 0; t < rm::kHelpTopicLimit; ++t) {
    const rm::HelpTopicRecord& topic = help.Topic(t);
    Check(std::strlen(topic.title) <= static_cast<size_t>(rm::kHelpTitleLength), "titles of 40 characters");
    const int lines = help.TextLineCount(t);
    Check(lines >= 0 && lines <= topic.lineCount, "text lines within display lines");
    // On paged topics the last line of each page is a separator. With pages of P lines, a topic of
    // exactly P lines would end at index P - 1, on a separator, and fail here.
    if (rm::HelpTopicIsPaged(t) && topic.lineCount > 0)
      Check((topic.lineCount - 1) % rm::kHelpPageLines != rm::kHelpPageLines - 1, "no separator last");
    if (lines > 0) Check(help.TextLine(t, lines - 1) != nullptr, "the last line exists");
    Check(help.TextLine(t, lines) == nullptr, "nothing past the last line");
  }
}

struct Place {
  uint16_t context, topic;
};
// Topic 116 is the last slot of the table and 117 the first past it; 500 and 1000 lie far outside.
constexpr Place kPlaces[] = {{123, 48}, {12310, 70}, {121, 1000}, {15, 116},   {15, 117},  {12321, 49},
                             {1, 1000}, {0, 0},      {9999, 500}, {133, 1000}, {15, 1000}, {141, 114}};

// Keys as the BIOS would give them: character, scan code.
constexpr uint8_t kKeys[][2] = {
    {0, 72}, {0, 80},   {0, 73}, {0, 81}, {0, 71}, {0, 79},   {13, 28},
    {0, 59}, {' ', 57}, {0, 85}, {0, 60}, {0, 63}, {'x', 45}, {27, 1},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const Place place = kPlaces[data[0] % (sizeof kPlaces / sizeof kPlaces[0])];
  // A second byte of 45 gives 5 keys, so the file starts at offset 7.
  const size_t script = data[1] % 40;
  // Keeps fileSize from wrapping below zero; an exact fit leaves an empty file.
  if (size < 2 + script) return 0;
  const uint8_t* keys = data + 2;
  const uint8_t* file = keys + script;
  const size_t fileSize = size - 2 - script;

  rm::HelpText direct;
  Check(direct.Obtain(), "store");
  Check(direct.Load(file, fileSize) <= rm::kHelpStoreSize, "within the store");
  CheckTable(direct);

  rm::FakeClock clock;
  rm::FakeDisplay display;
  rm::FakeKeyboard keyboard{clock};
  rm::FakeShell shell;
  rm::FakePrinter printer;
  OneFileDisk disk(file, fileSize);
  rm::Platform platform{&display, &keyboard, &clock, &disk, &shell, &printer};
  keyboard.ThrowWhenStarved();
  rm::Program p(platform, rm::Options{});
  p.help.ObtainStore();
  std::snprintf(p.HelpPath, sizeof p.HelpPath, "%s", "/help");
  std::snprintf(p.HelpFileName, sizeof p.HelpFileName, "%s", "VRT58M.HLP");
  p.keys.ScreenContext = place.context;
  p.keys.HelpTopic = place.topic;
  for (size_t i = 0; i < script; ++i) {
    const uint8_t k = keys[i];
    if (k >= 0xF0) {  // Alt pressed and released alone
      keyboard.Push(rm::KeyEvent{rm::KeyEvent::Kind::Modifiers, 0, 0, rm::kAltFlag});
      keyboard.Push(rm::KeyEvent{rm::KeyEvent::Kind::Modifiers, 0, 0, 0});
      continue;
    }
    // There are 14 keys, so byte 20 picks entry 6, Enter.
    const auto& key = kKeys[k % (sizeof kKeys / sizeof kKeys[0])];
    keyboard.Push(rm::KeyEvent{rm::KeyEvent::Kind::Key, key[0], key[1], 0});
  }
  // Enough Esc to leave any window the script ends in.
  for (int i = 0; i < 4; ++i) keyboard.Push(rm::KeyEvent{rm::KeyEvent::Kind::Key, 27, 1, 0});

  bool starved = false;
  try {
    // F1 is dispatched directly, so the queue holds just the keys meant for help itself.
    p.keys.PendingKey = rm::KEY_F1;
    p.keys.HotKeyDispatch();
  } catch (const rm::FakeTeardown&) {
    starved = true;
  }
  // A teardown leaves help midway, before it has put anything back, so these checks need a normal
  // return.
  if (!starved) {
    Check(p.keys.ScreenContext == place.context && p.keys.HelpTopic == place.topic, "both help numbers put back");
    for (int page = 80; page <= 87; ++page) Check(!p.screen.PageInUse(page), "no help page held");
  }
  if (!p.help.HelpNotLoaded) CheckTable(p.help.text());
  return 0;
}
