/*
 * Checks centred text, message boxes and two-button dialogs by reading back characters, colours,
 * bell counts and results. Keys are queued before a box opens because it reads them itself before
 * returning; the Wait kind reads none. A box can be inspected after the call as long as the
 * display beneath it has not been restored.
 */
#include "screen/message_box.h"

#include <gtest/gtest.h>

#include "screen/cp437_literal.h"
#include "support/kit.h"

namespace rm::test {
namespace {

TEST(CenterText, PadsByHalfTheRestAndRefusesLongTexts) {
  char buf[11];
  // Seven spare columns halve to 3 on the left, and nothing is added on the right. A text longer
  // than the width leaves an empty string.
  CenterText("abc", buf, 10);
  EXPECT_STREQ(buf, "   abc");
  CenterText("abcdefghijk", buf, 10);
  EXPECT_STREQ(buf, "");
}

TEST(MessageBox, ErrorBoxLayout) {
  Kit k;
  k.Key(' ', 57);
  k.messages.MessageBox("Write protect. Press any key.", "", "", "", MessageKind::Error);
  const uint8_t err = k.screen.roles.ErrorColor;
  EXPECT_EQ(k.display.Bells(), 2);
  EXPECT_EQ(k.Text(20, 8, 39), std::string("╔═════════════════════════════════════╗"_cp));
  EXPECT_EQ(k.Text(20, 14, 39), std::string("╚═════════════════════════════════════╝"_cp));
  EXPECT_EQ(k.Text(21, 10, 37), std::string("               Error !!              "));
  // The inside is 37 columns wide, so 29 characters get a left margin of 4 and start at column 25.
  EXPECT_EQ(k.Text(25, 12, 29), "Write protect. Press any key.");
  EXPECT_EQ(k.Attr(20, 8), err);
  EXPECT_EQ(k.Attr(21, 15), k.screen.roles.ShadowColor);
  EXPECT_EQ(k.Attr(59, 9), k.screen.roles.ShadowColor);
  EXPECT_EQ(k.Attr(0, 24), k.screen.roles.BorderInfoColor);
  // The zero is added as a single char because a literal converted as a C string would end at it.
  EXPECT_EQ(k.Text(0, 24, 3), std::string("  ") + '\0');
  EXPECT_EQ(k.keyboard.Pending(), 0u) << "it waited for the key";
}

TEST(MessageBox, PathErrorInfoAndWaitLayouts) {
  Kit k;
  k.Key(' ', 57);
  k.messages.MessageBox("Drive or path not found.", "Press any key.", "/no/such", "", MessageKind::PathError);
  EXPECT_EQ(k.Text(24, 14, 32), std::string("[ /no/such") + std::string(21, ' ') + "]");

  Kit i;
  i.Key(' ', 57);
  i.messages.MessageBox("Done.", "Second line", "", "", MessageKind::Info);
  EXPECT_EQ(i.Text(33, 13, 14), "Press any key.");
  EXPECT_EQ(i.display.Bells(), 0);

  Kit w;
  w.messages.MessageBox("Now reading.", "", "", "", MessageKind::Wait);  // no key queued: must not wait
  // Wait sets the top attribute bit, which text mode uses for blinking.
  EXPECT_EQ(w.Attr(21, 10), static_cast<uint8_t>(w.screen.roles.WindowColor | 0x80));
  EXPECT_EQ(w.Text(20, 12, 1), std::string("╚"_cp));

  Kit l;
  l.Key(' ', 57);
  l.messages.MessageBox("123456789012345678901234567890123456789", "", "", "", MessageKind::Error);
  EXPECT_EQ(l.Text(21, 12, 37), std::string(37, ' ')) << "a 39-character line is not shown";
}

TEST(ChoiceBox, OkCancelKeysAndResults) {
  // The display beneath comes back for result 1 and stays covered for result 0. Space moves from
  // Cancel to OK before Enter, and Esc gives 0 even with OK selected.
  struct Case {
    std::vector<std::pair<uint8_t, uint8_t>> keys;
    bool initialOk;
    int result;
    KeyCode pending;
    bool restored;  // display under the dialog back
  } cases[] = {
      {{{13, 28}}, false, 0, KEY_NONE, false},           {{{'o', 24}}, false, 1, KEY_NONE, true},
      {{{' ', 57}, {13, 28}}, false, 1, KEY_NONE, true}, {{{27, 1}}, true, 0, KEY_ESC, false},
      {{{0, 77}, {'c', 46}}, true, 0, KEY_NONE, false},
  };
  for (const Case& c : cases) {
    Kit k;
    k.screen.OpenPage(0);
    k.screen.PutText(0, 30, 10, "under");
    k.screen.ShowPage(0);
    for (auto [ch, sc] : c.keys) k.Key(ch, sc);
    int r = k.messages.ChoiceBox(28, k.screen.roles.WarningColor, "Warning !!", " ", "All data will be cleared.", "",
                                 ChoiceKind::OkCancel, true, c.initialOk);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(k.keys.PendingKey, c.pending);
    EXPECT_EQ(k.Text(30, 10, 5) == "under", c.restored);
    // Neither the page passed in nor the next one may stay in use, whatever the answer.
    EXPECT_FALSE(k.screen.PageInUse(28));
    EXPECT_FALSE(k.screen.PageInUse(29));
  }
}

TEST(ChoiceBox, DrawsButtonsAndSelection) {
  Kit k;
  k.screen.OpenPage(0);
  k.screen.ShowPage(0);
  k.Key(27, 1);
  k.messages.ChoiceBox(28, k.screen.roles.WarningColor, "Warning !!", " ", "All data will be cleared.", "",
                       ChoiceKind::YesNo, false, false);
  // Three lines: buttons on row 14.
  EXPECT_EQ(k.Text(31, 14, 20), "[ Yes ]       [ No ]");
  // The last argument is false, so the bar starts on No. The row's text begins at column 31, which
  // puts the N at 47.
  EXPECT_EQ(k.Attr(47, 14), k.screen.roles.HighlightColor);
  EXPECT_EQ(k.Attr(33, 14), 0x42) << "hot letter, moved off the warning's own yellow";
  EXPECT_EQ(k.Text(20, 16, 1), std::string("╚"_cp));
  EXPECT_EQ(k.Text(2, 24, 19), "<-,->,Space,F2:Move");
}

}  // namespace
}  // namespace rm::test
