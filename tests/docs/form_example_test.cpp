// The form screen of docs/ARCHITECTURE.md, compiled and run; the document quotes the
// block between the markers, and the last test sees that the two agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "docs/quoted_example.h"
#include "model/radio_model.h"
#include "screen/cp437_literal.h"
#include "screen/form.h"
#include "support/kit.h"
#include "ui/screen_services.h"

namespace rm {
namespace {

// Numbers no screen of the program takes (a real screen names them in ui/pages.h and
// ui/contexts.h); the topics are the Optional Feature screen's texts of the two fields.
constexpr int kDwellUnderPage = 96, kDwellDrawPage = 97;
constexpr uint16_t kDwellContext = 125;
constexpr uint16_t kDwellTimeTopic = 15, kClearToTalkTopic = 22;

// The architecture notes quote this block as it stands.
// clang-format off
// [form example]
// A window with the general block's Dwell Time (0 to 254 s) and Clear to Talk.
class DwellScreen {
 public:
  explicit DwellScreen(ScreenServices& ui) : ui_(ui) {}
  void Run();

 private:
  ScreenServices& ui_;
};

const char* const kRows[] = {"╔═════════════════════════╗"_cp, "║ Dwell Time    : [   ] s ║"_cp,
                             "║ Clear to Talk : [   ]   ║"_cp, "╚═════════════════════════╝"_cp};
const BoxShape kBox{.col = 30, .row = 8, .rows = kRows, .rowCount = 4};
constexpr StatusText kNumberStatus{"Arrows:Move  Enter:Input  Space,F2:Up  Alt:Abort  Esc:Main", "Space,F2:Down"};
constexpr StatusText kSelectStatus{"Arrows:Move  Space,F2:Select  Alt:Abort  Esc:Main", kShiftSelect};

void DwellScreen::Run() {
  GeneralBlockView g = ui_.model.General();
  const FormField fields[] = {
      {.kind = FieldKind::Number, .col = 49, .row = 9, .width = 3, .labelCol = 32, .labelWidth = 13,
       .topic = kDwellTimeTopic, .status = kNumberStatus, .edit = FieldType::SmallNumber,
       .commit = Commit::Always, .min = 0, .max = 254, .step = 1,
       .get = [&](int) { return int{g.DwellTime()}; },
       .set = [&](int, int v) { g.SetDwellTime(static_cast<uint8_t>(v)); }},
      {.kind = FieldKind::YesNo, .col = 49, .row = 10, .width = 3, .labelCol = 32, .labelWidth = 13,
       .topic = kClearToTalkTopic, .status = kSelectStatus,
       .get = [&](int) { return g.ClearToTalk() ? 1 : 0; },
       .set = [&](int, int v) { g.SetClearToTalk(v != 0); }},
  };
  const FormSpec desc{.page = kDwellDrawPage, .underPage = kDwellUnderPage, .box = &kBox,
                      .fields = fields, .count = 2, .context = kDwellContext};
  Form(ui_.screen, ui_.keys, ui_.messages, desc).Run();  // until Esc or Alt
}
// [form example end]
// clang-format on

// The screen asks nothing of the program around it.
class NoNavigation : public Navigation {
 public:
  int EditSystem(int, int) override { return 0; }
  void DrawMenuBarLine(int) override {}
  void RunCommand(Command) override {}
};

struct DwellKit : test::Kit {
  RadioModel model;
  ProgramState state;
  NoNavigation nav;
  ScreenServices ui{platform, screen, keys, messages, diskErrors, model, state, nav};

  DwellKit() {
    keyboard.FlushBeforeWaits(&display);
    screen.OpenPage(0);
    for (int row = 7; row <= 12; ++row) screen.PutText(0, 28, row, "..............................");
    screen.ShowPage(0);
  }
  // The cells the display last showed, as the terminal got them.
  std::string Shown(int col, int row, int len) const {
    const Frame frame = display.Flushed();
    std::string s;
    for (int i = 0; i < len; ++i) s += static_cast<char>(frame.cells[row * 80 + col + i].ch);
    return s;
  }
};

TEST(FormExample, StoresTheTypedDwellTimeAndTheToggledSwitch) {
  DwellKit k;
  k.model.General().SetDwellTime(3);
  k.model.General().SetClearToTalk(false);
  const std::string before = k.Text(28, 9, 30);

  k.Type("12");
  k.Key(13, 28);   // Enter: stored, on to Clear to Talk
  k.Key(' ', 57);  // Space: No to Yes
  // With no key left the call ends where it waits for the next one.
  EXPECT_THROW(DwellScreen(k.ui).Run(), FakeTeardown);
  EXPECT_EQ(k.model.General().DwellTime(), 12);
  EXPECT_TRUE(k.model.General().ClearToTalk());
  EXPECT_EQ(k.Shown(30, 9, 27), std::string("║ Dwell Time    : [ 12] s ║"_cp));
  EXPECT_EQ(k.Shown(30, 10, 27), std::string("║ Clear to Talk : [Yes]   ║"_cp));
  EXPECT_EQ(k.keys.HelpTopic, kClearToTalkTopic);
  EXPECT_EQ(k.keys.ScreenContext, kDwellContext);

  // Again, from the first field.
  k.Key(' ', 57);  // Space: one up
  k.Key(0, 80);    // Down
  k.Key(' ', 57);  // Space: Yes to No
  k.Key(27, 1);    // Esc: the window closes
  DwellScreen(k.ui).Run();
  EXPECT_EQ(k.model.General().DwellTime(), 13);
  EXPECT_FALSE(k.model.General().ClearToTalk());
  EXPECT_EQ(k.keys.PendingKey, KEY_ESC);
  EXPECT_EQ(k.Text(28, 9, 30), before) << "the screen under the window is back";
}

TEST(FormExample, ADwellTimeOverTheTopIsTheTop) {
  DwellKit k;
  k.Type("300");
  k.Key(13, 28);
  k.Key(27, 1);
  DwellScreen(k.ui).Run();
  EXPECT_EQ(k.model.General().DwellTime(), 254);
  EXPECT_EQ(k.display.Bells(), 2);
}

TEST(FormExample, TheArchitectureNotesQuoteThisFile) {
  const test::QuotedExample example = test::ReadQuotedExample(__FILE__, "form example");
  EXPECT_EQ(example.doc, example.code);
}

}  // namespace
}  // namespace rm
