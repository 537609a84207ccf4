// Every window over a system editor puts back exactly the cells it covered: the editor
// after the window is closed looks as it did before the window was opened.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "tests/editors/editor_fixture.h"

namespace rm::test {
namespace {

struct PopupCase {
  const char* name;
  int format;
  std::function<void(Harness&)> openAndClose;
  uint16_t context;  // where the window left us: the editor again
};

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

class PopupRestoreTest : public EditorTest, public ::testing::WithParamInterface<PopupCase> {
 protected:
  // Group 1 in use and a Fixed Call key, so that group copy and fixed revert call open.
  void Prepare(int format) {
    model().generalBlock[0x25] = 4;
    model().RefreshKeyFlags();
    Make(0, format);
    Open(0);
    h.Type(format == kFormatTrunking ? "12" : "455");
    h.Enter();
    h.Left();  // back on the first column of group 1
  }
  // Cells that differ between two frames, as "col,row" texts.
  static std::string Differences(const Frame& a, const Frame& b) {
    std::string out;
    int n = 0;
    for (int i = 0; i < kScreenCells; ++i) {
      if (a.cells[i].ch == b.cells[i].ch && a.cells[i].attr == b.cells[i].attr) continue;
      if (n++ < 8) out += std::to_string(i % 80) + "," + std::to_string(i / 80) + " ";
    }
    return n ? std::to_string(n) + " cells: " + out : "";
  }
};

TEST_P(PopupRestoreTest, LeavesNothingBehind) {
  const PopupCase& c = GetParam();
  Prepare(c.format);
  const Frame before = h.Screen();
  c.openAndClose(h);
  EXPECT_EQ(Context(), c.context);
  EXPECT_EQ(Differences(before, h.Screen()), "");
}

const PopupCase kCases[] = {
    {"trunking System Data, Alt", kFormatTrunking,
     [](Harness& h) {
       h.F(9);
       h.AltTap();
     },
     12311},
    {"trunking System Data, down to Decode, Alt", kFormatTrunking,
     [](Harness& h) {
       h.F(9);
       h.Up();
       h.AltTap();
     },
     12311},
    {"repeaters, Alt confirmed", kFormatTrunking,
     [](Harness& h) {
       h.F(6);
       h.AltTap();
       h.Type("O");
     },
     12311},
    {"trunking group copy, Alt", kFormatTrunking,
     [](Harness& h) {
       h.ShiftF(3);
       h.AltTap();
     },
     12311},
    {"trunking fixed revert call, Alt", kFormatTrunking,
     [](Harness& h) {
       h.F(10);
       h.AltTap();
     },
     12311},
    {"trunking message box", kFormatTrunking,
     [](Harness& h) {
       h.Type("1 2");
       h.Enter();
       h.Enter();
     },
     12311},
    {"conventional System Data, Alt", kFormatConventional,
     [](Harness& h) {
       h.F(9);
       h.AltTap();
     },
     12321},
    {"conventional tone list, Alt", kFormatConventional,
     [](Harness& h) {
       h.Right();
       h.Right();
       h.F(2);
       h.AltTap();
       h.Left();
       h.Left();
     },
     12321},
    {"conventional group copy, Alt", kFormatConventional,
     [](Harness& h) {
       h.ShiftF(3);
       h.AltTap();
     },
     12321},
    {"conventional fixed revert call, Alt", kFormatConventional,
     [](Harness& h) {
       h.F(10);
       h.AltTap();
     },
     12321},
};

INSTANTIATE_TEST_SUITE_P(WindowsOverEditors, PopupRestoreTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PopupCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
}  // namespace rm::test
