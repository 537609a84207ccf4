// The help file the program ships: its layout, its agreement with its sources, and its
// fit with the index tree and the help numbers the screens use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include "help/help_file.h"
#include "help/help_index.h"
#include "help/help_source.h"
#include "ui/contexts.h"

namespace rm::test {
namespace {

const std::filesystem::path kData = RM640_DATA_DIR;

// Binary mode keeps CR, LF and 0x1A bytes as they are on disk. A file that cannot be opened gives
// an empty string and no error, so it shows up as a failed check in the caller.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Drops trailing spaces but keeps leading ones, and lowers the case, so "Scan List  " and "SCAN
// LIST" compare equal.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // The cast is needed because tolower is undefined for negative values, which a plain char above
  // 0x7F can be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(ShippedHelp, IsBuiltFromItsSources) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(kData / "help"))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  // The order in which a directory is listed is unspecified, while the builder wants the topic
  // numbers to rise by one through the sources. Sorting by name fixes that order, so the names of
  // the .txt files decide where their topics come.
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  std::vector<HelpSource> sources;
  // The file name goes along as the source's name, which the builder puts at the start of its
  // error messages, as in "s:3: topic 1 expected".
  for (const auto& f : files) sources.push_back({f.filename().string(), ReadAll(f)});
  std::vector<uint8_t> built;
  std::string error;
  ASSERT_TRUE(BuildHelpFile(sources, built, error)) << error;
  const std::string shipped = ReadAll(kData / "VRT58M.HLP");
  // The form with four iterators compares the lengths as well, so a shipped file that is merely
  // cut short or has extra bytes at its end fails too.
  EXPECT_TRUE(std::equal(built.begin(), built.end(), shipped.begin(), shipped.end()))
      << "data/VRT58M.HLP is out of date: run `ninja -C build help_file`";
}

TEST(ShippedHelp, LayoutAndTopics) {
  const std::string bytes = ReadAll(kData / "VRT58M.HLP");
  ASSERT_LT(bytes.size(), kHelpStoreSize) << "the whole file fits the help store";
  // The builder turns the arrow → into 0x1A, the byte that DOS text programs take for the end of a
  // file. The shipped sources therefore have to do without that arrow.
  EXPECT_EQ(bytes.find('\x1A'), std::string::npos);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // An LF needs a CR right before it; the test for i > 0 keeps an LF at the very start from
    // reading before the string.
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "CR LF line ends, byte " << i;
    }
  }
  HelpText help;
  ASSERT_TRUE(help.Obtain());
  help.Load(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ASSERT_EQ(help.TopicsFound(), kHelpTopicLimit);

  // Every topic an index entry or a screen leads to has a title and text.
  std::set<int> reachable;
  int count = 0;
  const HelpIndex* indexes = HelpIndexes(&count);
  for (int i = 0; i < count; ++i)
    for (int e = 0; e < indexes[i].count; ++e) {
      const HelpIndexEntry& entry = indexes[i].entries[e];
      // The target of such an entry is the code of another index and not a topic number, so it
      // must not be looked up as a topic.
      if (entry.kind == HelpEntryKind::Index) continue;
      reachable.insert(entry.target);
      EXPECT_EQ(Trimmed(help.Topic(entry.target).title), Trimmed(entry.name))
          << "topic " << entry.target << " under " << indexes[i].title;
    }
  // The screens' own numbers: every field topic up to the help path.
  for (int t = 0; t <= 115; ++t) reachable.insert(t);
  // Being a set, it checks a topic once even when both an index entry and the range 0 to 115 lead
  // to it.
  for (int t : reachable) {
    EXPECT_NE(help.Topic(t).title[0], 0) << "topic " << t;
    EXPECT_GE(help.TextLineCount(t), 1) << "topic " << t;
  }
  EXPECT_GE(help.TextLineCount(116), 1) << "the last topic is written too";
  EXPECT_GT(help.TextLineCount(0), 2 * 20) << "General Help spans pages";
}

// A topic's text from the sources, its lines joined by single spaces.
std::string TopicWords(int topic) {
  // The space after the number is part of the match: without it, looking for topic 1 would also
  // take in "@ 11 " and "@ 107 ".
  const std::string head = "@ " + std::to_string(topic) + " ";
  std::string words;
  for (const auto& e : std::filesystem::directory_iterator(kData / "help")) {
    std::istringstream in(ReadAll(e.path()));
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
      // A header line ends the topic before it and opens the next, and is itself left out of the
      // words. Text ahead of a file's first header belongs to no topic.
      if (line.rfind("@ ", 0) == 0) {
        inside = line.rfind(head, 0) == 0;
        continue;
      }
      // Joining with a space lets a phrase be found even where the source wraps it onto a new
      // line. An empty line inside a topic adds a second space, so a phrase does not match across
      // a paragraph break.
      if (inside) words += (words.empty() ? "" : " ") + line;
    }
  }
  return words;
}

// What the fields do that a user would otherwise get wrong; the screens' tests hold the
// fields to the same rules.
TEST(ShippedHelp, TopicsSayWhatTheFieldsDo) {
  // Phrases are matched exactly, including case and double spaces, so rewording a topic means
  // changing its row here. The rule for topics 12 and 13 works out as 6 x 15 = 90 and 7 x 15 =
  // 105, so 100 goes down to 90.
  const std::pair<int, const char*> cases[] = {
      {11, "empty its receive or transmit field and press Enter"},
      {12, "goes down to a 15 s step (100 gives 90)"},
      {13, "goes down to a 15 s step (100 gives 90)"},
      {17, "Type whole seconds (digits only)"},
      {17, "half seconds only by stepping with Space/F2 (up) and Shift+Space (down)"},
      {87, "\".\" is taken only as the first character (A;B.C gives A;BC)"},
      {87, "To clear a line, empty it and press Enter."},
      // A lone space in an ID or frequency field is "Invalid data"; an emptied field clears.
      {51, "An emptied field (Del, or type .) and Enter: no encode ID."},
      {52, "emptying it (Del, or type .) and Enter clears the whole group."},
      {65, "emptying one (Del, or type .) and Enter clears it."},
      {68, "Emptying either (Del, or type .) and Enter clears both."},
      {69, "Emptying either (Del, or type .) and Enter clears both."},
      {70, "Emptying either (Del, or type .) and Enter clears both."},
      {73, "Emptying it (Del) and Enter clears the repeater."},
      {74, "Emptying it (Del) and Enter clears the whole repeater, receive too."},
      {76, "emptying it (Del) and Enter clears the whole group."},
      // The stop of a block ID range is set to 250, whatever it held.
      {68,
       "A stop typed below the start, or a start above the stop, makes the stop 250 with a beep, "
       "whatever it held."},
      {68, "A stop without a start: a beep, nothing stored."},
      {1, "A field starts empty with the first character typed, but a path field keeps its text;"},
      {9, "Enter:confirm  Alt:back Esc:main screen"},
      {107, "Up,Down:Move  Enter:next item"},
  };
  for (const auto& [topic, phrase] : cases)
    EXPECT_NE(TopicWords(topic).find(phrase), std::string::npos) << "topic " << topic << ": " << phrase;
  // The claim would contradict the rule above that topic 87 takes "." as a first character only.
  EXPECT_EQ(TopicWords(87).find("Any printable character;"), std::string::npos);
  // What the topics used to say and the fields do not do.
  const std::pair<int, const char*> gone[] = {
      {51, "spaces"}, {52, "spaces"}, {65, "spaces"}, {68, "Spaces"},  {69, "Spaces"},
      {70, "Spaces"}, {73, "Spaces"}, {76, "spaces"}, {9, "Esc:back"}, {107, "Up,Down,Enter:next item"},
  };
  for (const auto& [topic, phrase] : gone)
    EXPECT_EQ(TopicWords(topic).find(phrase), std::string::npos) << "topic " << topic << ": " << phrase;
}

// A sub-index has the code of its parent times ten plus its position there, so integer division by
// ten climbs back: entry 1 of index 12 is 121, and 121 / 10 is 12. This holds for positions 0 to
// 9; position 10 in index 12 would give 130, which leads to 13.
TEST(HelpIndexTree, CodesClimbByDivision) {
  int count = 0;
  const HelpIndex* indexes = HelpIndexes(&count);
  // The general index is put in by hand, since the loop adds just those indexes that some entry
  // points to.
  std::set<uint16_t> reached{context::kGeneralIndex};
  for (int i = 0; i < count; ++i) {
    const HelpIndex& index = indexes[i];
    EXPECT_LE(index.count, kHelpIndexEntryLimit) << index.title;
    for (int e = 0; e < index.count; ++e) {
      EXPECT_LE(std::string(index.entries[e].name).size(), static_cast<size_t>(kHelpEntryWidth));
      if (index.entries[e].kind != HelpEntryKind::Index) continue;
      const uint16_t code = index.entries[e].target;
      EXPECT_EQ(code, index.code * 10 + e) << index.entries[e].name << " in " << index.title;
      ASSERT_NE(FindHelpIndex(code), nullptr) << code;
      reached.insert(code);
    }
  }
  // The codes added in the loop were all found in the table, so equal sizes mean that no index is
  // left without an entry leading to it.
  EXPECT_EQ(reached.size(), static_cast<size_t>(count)) << "every index hangs in the tree";
  ASSERT_NE(FindHelpIndex(121), nullptr);
  EXPECT_EQ(FindHelpIndex(121)->count, 18);
  EXPECT_EQ(HelpEntryForTopic(*FindHelpIndex(12321), 49), 9);
  EXPECT_EQ(HelpEntryForTopic(*FindHelpIndex(121), 18), 9);
  EXPECT_EQ(HelpEntryForTopic(*FindHelpIndex(15), 1), 1);
  // Dividing a one-digit code by ten gives 0, which must not name an index.
  EXPECT_EQ(FindHelpIndex(0), nullptr);
}

TEST(HelpSourceBuild, RefusesFaultySources) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"topics out of order", "@ 0 A\nx\n@ 2 B\n", "s:3: topic 1 expected"},
      {"a line too wide for the topic window", "@ 0 A\nx\n@ 1 B\ny\n@ 2 C\n" + std::string(39, 'w') + "\n",
       "s:6: line wider than 38 columns"},
      {"a character without a code page 437 form", "@ 0 A\n\xE2\x82\xAC\n", "s:2: a character"},
      {"a title too long for the window", "@ 0 " + std::string(37, 't') + "\n", "s:1: a title"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(BuildHelpFile({{"s", c.text}}, out, error)) << c.what;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
  }
  std::vector<uint8_t> out;
  std::string error;
  ASSERT_TRUE(BuildHelpFile({{"a", "comment\n@ 0 T\n→ x  \n\n\n"}, {"b", "@ 1 U\ny"}}, out, error)) << error;
  // The length is given because the text begins with a NUL, at which a plain C string would end. A
  // topic is written as NUL, title and CR LF, without its number, then its lines: 9 bytes for the
  // first topic and 7 for the second. The final "y" gets a line end although its source has none.
  const std::string expected("\0T\r\n\x1A x\r\n\0U\r\ny\r\n", 16);
  EXPECT_EQ(std::string(out.begin(), out.end()), expected)
      << "comment dropped, arrow mapped, trailing blanks and empty lines dropped";
}

}  // namespace
}  // namespace rm::test
