// A program at its main screen with systems prepared in the model, and the keys that
// open them: the starting point of every system editor test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/cp437_literal.h"
#include "support/harness.h"

namespace rm::test {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { h.StartAtMainScreen(); }
  RadioModel& model() { return h.program().model; }
  const ColorRoles& roles() { return h.program().screen.roles; }
  // Gives system s (0..15) a format, as the format window would.
  void Make(int s, int format) { model().InitSystem(s, format); }
  // Moves the list to system s and opens it with Enter.
  void Open(int s) {
    h.Home();
    for (int i = 0; i < s; ++i) h.Down();
    h.Enter();
  }
  uint8_t Block(int s, int offset) {
    return model().systemBlocks[256 * static_cast<size_t>(s) + static_cast<size_t>(offset)];
  }
  std::vector<uint8_t> Bytes(int s, int offset, int count) {
    auto& b = model().systemBlocks;
    const size_t at = 256 * static_cast<size_t>(s) + static_cast<size_t>(offset);
    return {b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + count};
  }
  void ExpectRows(int col, int row, const std::vector<std::string>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(h.Text(col, row + static_cast<int>(i), static_cast<int>(rows[i].size())), rows[i])
          << "row " << row + static_cast<int>(i);
  }
  // The help line, as drawn: the text, then NUL cells to the end of the line.
  std::string StatusText() { return h.Text(2, 24, 78); }
  static std::string Padded(const std::string& text) { return text + std::string(78 - text.size(), '\0'); }
  uint16_t Context() { return h.program().keys.ScreenContext; }
  uint16_t Topic() { return h.program().keys.HelpTopic; }
  bool AtList() { return Context() == 123; }

  Harness h;
};

}  // namespace rm::test
