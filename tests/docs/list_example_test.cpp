// The list screen of docs/ARCHITECTURE.md, compiled and run; the document quotes the
// block between the markers, and the last test sees that the two agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docs/quoted_example.h"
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

TEST(ListExample, TheArchitectureNotesQuoteThisFile) {
  const test::QuotedExample example = test::ReadQuotedExample(__FILE__, "list example");
  EXPECT_EQ(example.doc, example.code);
}

}  // namespace
}  // namespace rm
