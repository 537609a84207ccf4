// Everything a key changes reaches the display as one frame, written when the program
// next waits; a key that changes nothing writes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "support/harness.h"

namespace rm::test {
namespace {

TEST(FramePerWait, EachChangeIsOneFrameAndNoChangeIsNone) {
  Harness h;
  h.Start();
  EXPECT_EQ(h.display.Frames(), 1) << "title screen";
  struct Step {
    const char* what;
    std::function<void()> press;
    int frames;
  };
  const Step steps[] = {
      {"title to main screen", [&] { h.Enter(); }, 1},
      {"bar down", [&] { h.Down(); }, 1},
      {"bar up", [&] { h.Up(); }, 1},
      {"a key with no use here", [&] { h.Key('z', 44); }, 0},
      {"clock tick", [&] { h.Advance(1000); }, 1},
      {"menu bar opens", [&] { h.AltTap(); }, 1},
      {"pull-down opens", [&] { h.Enter(); }, 1},
      {"pull-down closes", [&] { h.Esc(); }, 1},
  };
  for (const Step& step : steps) {
    const int before = h.display.Frames();
    step.press();
    EXPECT_EQ(h.display.Frames() - before, step.frames) << step.what;
  }
}

}  // namespace
}  // namespace rm::test
