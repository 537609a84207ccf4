/*
 * Checks how the bytes of a help file turn into topics, text lines and display lines, and how a
 * topic is printed. The fixtures are built in memory: a NUL starts each topic, the title is its
 * first line and numbered text lines follow, so a wrong line shows by its number. A text line
 * index counts only lines of the file, while a display line index also counts the page separators
 * that some topics have. The print test takes the same loaded text to a Printout and cuts the
 * output back into pages and lines.
 */
#include "help/help_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/topic_print.h"
#include "print/printout.h"

namespace rm::test {
namespace {

// Obtain comes before Load, which fills the store. kept is the byte count Load returns, taken
// after each CR LF has become one byte.
struct Loaded {
  HelpText help;
  size_t kept = 0;
  explicit Loaded(const std::string& bytes) {
    help.Obtain();
    kept = help.Load(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
};

std::string Topic(const std::string& title, int lines, const char* eol = "\r\n") {
  std::string s = std::string(1, '\0') + title + eol;
  for (int i = 0; i < lines; ++i) s += "line " + std::to_string(i) + eol;
  return s;
}

std::string Line(const HelpText& h, int t, int k) {
  const char* p = h.TextLine(t, k);
  if (!p) return "<none>";
  std::string s;
  while (*p && *p != '\n') s += *p++;
  return s;
}

TEST(HelpFileLoad, TopicTableFromSmallFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    int topics;
    int lastTitleLength;  // of the last topic found
  };
  std::string many;
  // The titles run from T0 to T117, so the last topic still found is T116, with 4 characters.
  for (int t = 0; t < 118; ++t) many += Topic("T" + std::to_string(t), 1);
  const std::string longTitle(45, 'x');
  const Case cases[] = {
      {"no NUL at all", "just text\r\nmore\r\n", 0, 0},
      {"one topic", "preamble\r\n" + Topic("Only", 3), 1, 4},
      {"118 topics: the 118th NUL ends the reading", many, 117, 4},
      {"a title over 40 characters is cut", Topic(longTitle, 1), 1, 40},
  };
  for (const Case& c : cases) {
    Loaded l(c.bytes);
    EXPECT_EQ(l.help.TopicsFound(), c.topics) << c.what;
    if (c.topics > 0) {
      EXPECT_EQ(std::string(l.help.Topic(c.topics - 1).title).size(), static_cast<size_t>(c.lastTitleLength)) << c.what;
    }
    // c.topics is the index just past the last topic found; for the file with 118 NULs that is
    // 117.
    EXPECT_EQ(l.help.Topic(c.topics).title[0], 0) << c.what << ": a topic not in the file is empty";
    EXPECT_EQ(l.help.Topic(c.topics).lineCount, 0) << c.what;
  }
  Loaded l(many);
  EXPECT_STREQ(l.help.Topic(116).title, "T116");
  EXPECT_EQ(l.help.TextLineCount(116), 1);
  EXPECT_EQ(Line(l.help, 116, 0), "line 0");
}

TEST(HelpFileLoad, TextModeReading) {
  // CR LF becomes one line feed; a lone CR stays a character; Ctrl-Z ends the data.
  Loaded l(Topic("A", 2) + std::string("\0B\r\nx\ry\r\n", 9) + "\x1A" + Topic("C", 5));
  EXPECT_EQ(l.help.TopicsFound(), 2) << "nothing after Ctrl-Z is read";
  EXPECT_EQ(l.help.TextLineCount(0), 2);
  EXPECT_EQ(Line(l.help, 0, 1), "line 1");
  EXPECT_EQ(Line(l.help, 1, 0), "x\ry");
  EXPECT_EQ(Line(l.help, 1, 1), "<none>");

  Loaded lf(Topic("A", 2, "\n"));
  EXPECT_EQ(lf.help.TextLineCount(0), 2) << "plain line feeds work too";
  Loaded ctrlZ("\x1A" + Topic("A", 2));
  EXPECT_EQ(ctrlZ.kept, 0u) << "Ctrl-Z first: nothing was read";
  // The explicit length keeps the NUL in the string: 4 bytes for the title line, 5 for "one" and 3
  // for "two" make 12.
  Loaded unterminated(std::string("\0A\r\none\r\ntwo", 12));
  EXPECT_EQ(unterminated.help.TextLineCount(0), 1) << "a last line without its line end is not counted";
  Loaded before(std::string("x\r\ny\r\n\0A\r\nz\r\n", 13));
  EXPECT_EQ(before.help.TextLineCount(0), 1) << "line feeds before the first NUL count nowhere";
}

TEST(HelpFileLoad, StoreLimitOf52000Bytes) {
  // Topic 0 holds 51994 bytes of text lines; topic 1 starts at byte 51999 or later.
  std::string body = std::string(1, '\0') + "A\n";
  while (body.size() < kHelpStoreSize - 6) body += "abcdefghi\n";
  // The loop ends at 3 + 5200 * 10 = 52003 bytes, so this cuts 9 and leaves an "a"; with the "q"
  // added next, the last line is "aq".
  body.resize(kHelpStoreSize - 6, 'z');
  body += "q\n";
  ASSERT_EQ(body.size(), kHelpStoreSize - 4);
  const std::string topic1 = std::string(1, '\0') + "B\n";  // 3 bytes
  {
    std::string exact = body + topic1 + "c";
    ASSERT_EQ(exact.size(), kHelpStoreSize);
    Loaded l(exact);
    EXPECT_EQ(l.kept, kHelpStoreSize);
    EXPECT_EQ(l.help.TopicsFound(), 2) << "exactly 52000 bytes are all read";
    EXPECT_STREQ(l.help.Topic(1).title, "B");
  }
  {
    // 51996 + 2 + 3 = 52001 bytes go in, and the 52000 kept still hold all of topic 1.
    Loaded l(body + "\r\n" + topic1);
    EXPECT_EQ(l.kept, kHelpStoreSize);
    EXPECT_EQ(l.help.Topic(1).title[0], 'B') << "CR LF counts as one byte of the limit";
  }
  {
    // The NUL of topic 1 is at offset 52001 here, while the last offset kept is 51999.
    Loaded l(body + "xxxxx" + topic1);
    EXPECT_EQ(l.kept, kHelpStoreSize);
    EXPECT_EQ(l.help.TopicsFound(), 1) << "a topic beyond the first 52000 bytes does not exist";
  }
}

TEST(HelpFileLoad, SeparatorLinesOfTheLongTopics) {
  Loaded l(Topic("General", 45) + Topic("Keys", 20) + Topic("Other", 45));
  const HelpText& h = l.help;
  EXPECT_EQ(h.Topic(0).lineCount, 47) << "45 text lines and separators at 20 and 41";
  EXPECT_EQ(h.Topic(1).lineCount, 20) << "a separator is only reserved before a further line";
  EXPECT_EQ(h.Topic(2).lineCount, 45) << "other topics have no separators";
  EXPECT_EQ(h.TextLineCount(0), 45);
  // Display lines run in groups of 21, 20 of text and then a separator, so the text line is d - d
  // / 21: 42 gives 42 - 2 = 40. Whether a line is a separator depends only on its place in the
  // group: 62 = 2 * 21 + 20 is one, although the topic has just 47 display lines.
  struct {
    int d;
    bool separator;
    const char* text;
  } cases[] = {
      {0, false, "line 0"},   {19, false, "line 19"}, {20, true, nullptr},    {21, false, "line 20"},
      {40, false, "line 39"}, {41, true, nullptr},    {42, false, "line 40"}, {46, false, "line 44"},
      {47, false, nullptr},   {62, true, nullptr},
  };
  for (const auto& c : cases) {
    const char* line = nullptr;
    EXPECT_EQ(h.DisplayLine(0, c.d, &line), c.separator) << "display line " << c.d;
    std::string got = line ? std::string(line, std::string(line).find('\n')) : "<none>";
    EXPECT_EQ(got, c.text ? c.text : "<none>") << "display line " << c.d;
  }
  const char* line = nullptr;
  EXPECT_FALSE(h.DisplayLine(2, 20, &line));
  EXPECT_STREQ(std::string(line, 7).c_str(), "line 20");
}

// Lines are found from an index made at load: every line of every topic, also after the
// same store is loaded again with another file (no index of the first file left over).
TEST(HelpFileLoad, EveryLineOfALongTopicAfterAReload) {
  HelpText h;
  ASSERT_TRUE(h.Obtain());
  const std::string first = Topic("Short", 3) + Topic("Other", 2);
  h.Load(reinterpret_cast<const uint8_t*>(first.data()), first.size());
  const std::string second = "preamble\n" + Topic("General", 1150, "\n") + Topic("Keys", 4, "\r\n") + Topic("Empty", 0);
  h.Load(reinterpret_cast<const uint8_t*>(second.data()), second.size());
  ASSERT_EQ(h.TextLineCount(0), 1150);
  for (int k : {0, 1, 19, 20, 575, 1148, 1149}) EXPECT_EQ(Line(h, 0, k), "line " + std::to_string(k)) << k;
  EXPECT_EQ(Line(h, 0, 1150), "<none>");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Line(h, 1, k), "line " + std::to_string(k)) << "topic 1 line " << k;
  EXPECT_EQ(Line(h, 1, 4), "<none>");
  EXPECT_EQ(Line(h, 2, 0), "<none>");
  const char* line = nullptr;
  // 1150 / 20 = 57 full groups, so the index is 57 * 21 + 9 = 1206, and 1206 - 57 = 1149.
  EXPECT_FALSE(h.DisplayLine(0, 1150 / 20 * 21 + 9, &line));
  EXPECT_EQ(std::string(line, std::string(line).find('\n')), "line 1149") << "the last display line";
}

// The printed pages: split at form feeds, each into its lines (ended by LF CR).
std::vector<std::vector<std::string>> Pages(const std::string& out) {
  std::vector<std::vector<std::string>> pages;
  size_t start = 0;
  for (size_t ff; (ff = out.find('\f', start)) != std::string::npos; start = ff + 1) {
    std::vector<std::string> lines;
    const std::string page = out.substr(start, ff - start);
    // Only text ended by LF CR becomes a line, and an empty line counts too.
    for (size_t p = 0, e; (e = page.find("\n\r", p)) != std::string::npos; p = e + 2)
      lines.push_back(page.substr(p, e - p));
    pages.push_back(lines);
  }
  EXPECT_EQ(start, out.size()) << "the print ends with a form feed";
  return pages;
}

TEST(TopicPrint, PagesOf54LinesWithoutSeparators) {
  Loaded l(Topic("General", 45) + Topic("Keys", 1) + Topic("Sixty", 60) + Topic("Empty", 0));
  struct Case {
    int topic;
    std::vector<int> pageLines;
  } cases[] = {{0, {45}}, {2, {54, 6}}, {3, {0}}};
  for (const Case& c : cases) {
    Printout out(LocalTime{2026, 5, 1, 0, 30, 0});
    PrintTopic(out, l.help, c.topic);
    const auto pages = Pages(out.Text());
    ASSERT_EQ(pages.size(), c.pageLines.size()) << "topic " << c.topic;
    int next = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      const auto& lines = pages[p];
      ASSERT_EQ(lines.size(), 5u + static_cast<size_t>(c.pageLines[p])) << "header, title, blank, text lines";
      EXPECT_EQ(lines[0], "     << HALVERN RM-640 Radio Programming Information >>");
      EXPECT_EQ(lines[1], std::string(65, ' ') + "Page : " + std::to_string(p + 1));
      EXPECT_EQ(lines[2], std::string(49, ' ') + "May  1 2026     0:30 AM");
      EXPECT_EQ(lines[3], "        " + std::string(l.help.Topic(c.topic).title));
      EXPECT_EQ(lines[4], "");
      for (int k = 0; k < c.pageLines[p]; ++k) EXPECT_EQ(lines[5 + k], "line " + std::to_string(next++));
    }
    EXPECT_EQ(next, l.help.TextLineCount(c.topic)) << "every text line once; no separator lines";
  }
}

}  // namespace
}  // namespace rm::test
