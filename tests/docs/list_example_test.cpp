// The list screen of docs/ARCHITECTURE.md, compiled and run; the document quotes the
// block between the markers, and the last test sees that the two agree.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screen/box.h"
#include "screen/list.h"
#include "support/kit.h"

namespace rm {
namespace {

constexpr int kPickDrawPage = 40, kPickUnderPage = 41;
constexpr uint16_t kPickTopic = 77;

// The architecture notes quote this block as it stands.
// clang-format off
// [list example]
// A window of names, ten shown; Enter picks one, Esc and Alt pick none.
int PickName(Screen& screen, Keys& keys, const std::vector<std::string>& names) {
  const BoxShape box{.col = 30, .row = 5, .width = 16, .height = 12, .status = kListChoiceStatus};
  const int count = static_cast<int>(names.size());
  int picked = -1;
  const ListSpec desc{
      .page = kPickDrawPage, .underPage = kPickUnderPage, .col = 32, .row = 6, .width = 12, .rows = 10,
      .keys = {.down = {KEY_DOWN, KEY_F2, KEY_NONE}, .up = {KEY_UP, KEY_SHIFT_F2, KEY_NONE}, .pages = true},
      .markCol = 44,
      .build = [&] { return count; },
      .drawFrame = [&](int page, const ListCursor&) { DrawBox(screen, page, box); },
      .drawRow = [&](int page, int item, int row) {
        screen.PutFieldText(page, 32, row, 12, item < count ? names[static_cast<size_t>(item)].c_str() : "");
      },
      .status = [](const ListCursor&) { return kListChoiceStatus; },
      .topic = [](int) { return kPickTopic; },
      .onKey = [&](ListCursor& cursor) {
        if (keys.PendingKey != KEY_ENTER) return ListKey::Pass;
        picked = cursor.item;
        return ListKey::Close;
      }};
  PageGuard under(screen, kPickUnderPage);  // the screen comes back on every way out
  List(screen, keys, desc).Run();
  return picked;
}
// [list example end]
// clang-format on

TEST(ListExample, PicksTheNameUnderTheBar) {
  test::Kit k;
  const std::string before = k.Text(32, 6, 12);
  std::vector<std::string> names;
  for (int i = 0; i < 14; ++i) names.push_back("NAME" + std::to_string(i));
  k.Key(0, 81);   // PgDn: names 4 to 13, the bar on 4
  k.Key(0, 80);   // Down
  k.Key(13, 28);  // Enter
  EXPECT_EQ(PickName(k.screen, k.keys, names), 5);
  EXPECT_EQ(k.keys.HelpTopic, kPickTopic);

  k.Key(27, 1);
  EXPECT_EQ(PickName(k.screen, k.keys, names), -1);
  EXPECT_EQ(k.Text(32, 6, 12), before) << "the window is gone";
}

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t a = text.find(from);
  const size_t b = text.find(to, a == std::string::npos ? 0 : a);
  if (a == std::string::npos || b == std::string::npos) return "(markers missing)";
  return text.substr(a + from.size(), b - a - from.size());
}

TEST(ListExample, TheArchitectureNotesQuoteThisFile) {
  std::string root = __FILE__;
  root = root.substr(0, root.rfind("/tests/"));
  const std::string code = Between(Read(__FILE__), "// [list example]\n", "// [list example end]\n");
  const std::string doc = Between(Read(root + "/docs/ARCHITECTURE.md"), "<!-- list example -->\n```cpp\n", "```\n");
  EXPECT_EQ(doc, code);
}

}  // namespace
}  // namespace rm
