/*
 * Feeds raw key events to Keys through a Kit and checks what comes out. The first tests cover
 * decoding, where a character and scan code pair or a modifier change goes in and ReadKey sets the
 * pending key. Hot keys are then dispatched to a recorder, and the last tests run EditField over
 * whole key sequences. Both calls take their input from the Kit's queue, so a test queues the
 * events before making the call.
 */
#include "screen/keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/kit.h"

namespace rm::test {
namespace {

struct Decoded {
  uint8_t ch, scan;
  KeyCode key;
  uint16_t pendingChar;
};

TEST(ReadKey, ScanCodeTable) {
  // Neither half of the pair is enough to name a key. Scan 72 is KEY_UP with character 0 but
  // KEY_DIGIT with '8', and scan 15 is KEY_TAB or KEY_BACKTAB depending on the character. Letters
  // reach PendingChar in upper case, and space decodes as KEY_F2 while PendingChar still holds the
  // space.
  const Decoded cases[] = {
      {27, 1, KEY_ESC, 27},     {9, 15, KEY_TAB, 9},       {0, 15, KEY_BACKTAB, 0},   {'y', 21, KEY_Y, 'Y'},
      {'n', 49, KEY_N, 'N'},    {'o', 24, KEY_O, 'O'},     {'D', 32, KEY_D, 'D'},     {'q', 16, KEY_LETTER, 'Q'},
      {13, 28, KEY_ENTER, 13},  {'.', 52, KEY_POINT, '.'}, {' ', 57, KEY_F2, ' '},    {0, 60, KEY_F2, 0},
      {0, 68, KEY_F10, 0},      {0, 84, KEY_SHIFT_F1, 0},  {0, 103, KEY_CTRL_F10, 0}, {0, 104, KEY_ALT_F1, 0},
      {0, 113, KEY_ALT_F10, 0}, {0, 72, KEY_UP, 0},        {'8', 72, KEY_DIGIT, '8'}, {'7', 71, KEY_DIGIT, '7'},
      {0, 71, KEY_HOME, 0},     {0, 83, KEY_DEL, 0},       {'.', 83, KEY_POINT, '.'}, {0, 82, KEY_INS, 0},
      {8, 14, KEY_OTHER, 8},    {'#', 4, KEY_OTHER, '#'},  {'5', 6, KEY_DIGIT, '5'},  {0, 73, KEY_PGUP, 0},
      {0, 81, KEY_PGDN, 0},     {0, 79, KEY_END, 0},
  };
  for (const Decoded& c : cases) {
    Kit k;
    k.Key(c.ch, c.scan);
    k.keys.ReadKey();
    EXPECT_EQ(k.keys.PendingKey, c.key) << "scan " << int(c.scan) << " char " << int(c.ch);
    EXPECT_EQ(k.keys.PendingChar, c.pendingChar) << "scan " << int(c.scan);
  }
}

TEST(ReadKey, AltAndShiftTransitions) {
  Kit k;
  k.Modifiers(kAltFlag);
  k.Modifiers(0);
  k.keys.ReadKey();
  EXPECT_EQ(k.keys.PendingKey, KEY_ALT);

  // Alt+F1 decodes normally and the release still gives KEY_ALT.
  k.Modifiers(kAltFlag);
  k.Key(0, 104);
  // Alt going down reports nothing by itself: the first read returns the F1 and only the second
  // returns the release.
  k.Modifiers(0);
  k.keys.ReadKey();
  EXPECT_EQ(k.keys.PendingKey, KEY_ALT_F1);
  k.keys.ReadKey();
  EXPECT_EQ(k.keys.PendingKey, KEY_ALT);

  // Shift down, space while held, Shift up.
  k.Modifiers(kShiftLeft);
  k.Key(' ', 57);
  // Unlike Alt, Shift is reported on both edges. Three events need three reads: the press with
  // ModifierState kShiftHeld, the space as KEY_SHIFT_F2, and the release with ModifierState back
  // at kIdle.
  k.Modifiers(0);
  k.keys.ReadKey();
  EXPECT_EQ(k.keys.PendingKey, KEY_SHIFT);
  EXPECT_EQ(k.keys.ModifierState, kShiftHeld);
  k.keys.ReadKey();
  EXPECT_EQ(k.keys.PendingKey, KEY_SHIFT_F2);
  k.keys.ReadKey();
  EXPECT_EQ(k.keys.PendingKey, KEY_SHIFT);
  EXPECT_EQ(k.keys.ModifierState, kIdle);
}

// Records which hot key ran; F3's dialog reads one key, as the real one would.
struct RecordingHotKeys : HotKeys {
  explicit RecordingHotKeys(Keys& k) : keys(k) {}
  void Help() override { log.push_back("help"); }
  void ExitConfirm() override {
    log.push_back("exit");
    // This nested read takes the next event from the same queue as the ReadKey call that is still
    // running, which lets the test see which hot keys work inside the dialog.
    keys.ReadKey();
  }
  void SaveCurrent() override { log.push_back("save"); }
  void Print(bool tuning) override { log.push_back(tuning ? "print-tuning" : "print-data"); }
  bool IsExitRequested() const override { return exitRequested; }
  Keys& keys;
  std::vector<std::string> log;
  bool exitRequested = false;
};

TEST(HotKeys, DispatchFramesAndResults) {
  Kit k;
  RecordingHotKeys hot(k.keys);
  k.keys.AttachHotKeys(&hot);
  k.screen.OpenPage(0);
  k.screen.ShowPage(0);
  k.keys.ScreenContext = 123;
  k.keys.HelpTopic = 48;

  k.Key(0, 62);  // F4
  k.keys.ReadKey();
  // The hot key has already done its work, so the caller gets KEY_HANDLED in place of F4 and must
  // find its context and help topic unchanged.
  EXPECT_EQ(k.keys.PendingKey, KEY_HANDLED);
  EXPECT_EQ(k.keys.ScreenContext, 123);
  EXPECT_EQ(k.keys.HelpTopic, 48);

  // Inside the F3 dialog F4 is not global; F1 is.
  k.Key(0, 61);
  k.Key(0, 62);
  k.keys.ReadKey();
  k.Key(0, 61);
  k.Key(0, 59);
  k.keys.ReadKey();
  // The first F3 logs "exit" and its inner read swallows F4 without a second "save"; the second F3
  // logs "exit" and then "help" for F1.
  EXPECT_EQ(hot.log, (std::vector<std::string>{"save", "exit", "exit", "help"}));

  // F5 in test mode prints the tuning data and stays KEY_F5.
  hot.log.clear();
  k.keys.ScreenContext = kTestModeContext;
  k.Key(0, 63);
  k.keys.ReadKey();
  EXPECT_EQ(k.keys.PendingKey, KEY_F5);
  EXPECT_EQ(hot.log, std::vector<std::string>{"print-tuning"});

  // Exit confirmed: every hot key ends as KEY_ESC.
  hot.exitRequested = true;
  k.keys.ScreenContext = 123;
  k.Key(0, 59);
  k.keys.ReadKey();
  EXPECT_EQ(k.keys.PendingKey, KEY_ESC);
}

struct EditRun {
  FieldType type;
  int maxLength;
  const char* initial;
  std::vector<std::pair<uint8_t, uint8_t>> keys;  // char, scan
  const char* expected;
  // Length of the text left in the field; 255 is the separate answer for a first key that edits
  // nothing.
  int result;
};

std::vector<std::pair<uint8_t, uint8_t>> Chars(const char* s) {
  std::vector<std::pair<uint8_t, uint8_t>> v;
  for (; *s; ++s) v.push_back({static_cast<uint8_t>(*s), ScanCodeForChar(static_cast<uint8_t>(*s))});
  return v;
}

// Joins key sequences so that a row reads in typing order. The left operand is a copy, so
// constants such as kEnter stay unchanged.
std::vector<std::pair<uint8_t, uint8_t>> operator+(std::vector<std::pair<uint8_t, uint8_t>> a,
                                                   const std::vector<std::pair<uint8_t, uint8_t>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<std::pair<uint8_t, uint8_t>> kEnter{{13, 28}};
const std::vector<std::pair<uint8_t, uint8_t>> kLeft{{0, 75}};
const std::vector<std::pair<uint8_t, uint8_t>> kRight{{0, 77}};
const std::vector<std::pair<uint8_t, uint8_t>> kIns{{0, 82}};
const std::vector<std::pair<uint8_t, uint8_t>> kDel{{0, 83}};
const std::vector<std::pair<uint8_t, uint8_t>> kBack{{8, 14}};
const std::vector<std::pair<uint8_t, uint8_t>> kCtrlF10{{0, 103}};

TEST(EditField, Cases) {
  // Typing starts at the first position and overwrites, so "XYZ" over "AB" leaves "XYZ" and
  // backspace makes it "XY". In the point row, seven digits put the cursor at 7, four Left keys
  // bring it to 3, and the point there cuts the text to "462.". Ins on a full field makes no room,
  // so Z replaces the A. Ctrl+F10 brings back the initial text, while scan 67 keeps the edited one
  // as Enter does.
  const EditRun runs[] = {
      {FieldType::Frequency, 10, "", Chars("462.5") + kEnter, "462.5", 5},
      {FieldType::Frequency, 10, "", Chars("462.5.1") + kEnter, "462.51", 6},
      // No '.' yet: at position 3 it is stored and clears the rest.
      {FieldType::Frequency, 10, "", Chars("4625000") + kLeft + kLeft + kLeft + kLeft + Chars(".") + kEnter, "462.", 4},
      {FieldType::Frequency, 10, "", Chars("4A6") + kEnter, "46", 2},
      {FieldType::Text, 8, "ABCDEFGH", kIns + Chars("Z") + kEnter, "ZBCDEFGH", 8},
      {FieldType::Text, 8, "ABCD", kIns + kRight + kIns + Chars("XY") + kEnter, "AXYBCD", 6},
      {FieldType::Text, 8, "ABCD", kDel + kDel + kEnter, "CD", 2},
      {FieldType::Text, 8, "AB", Chars("XYZ") + kBack + kEnter, "XY", 2},
      {FieldType::Text, 8, "OLD", Chars("NEW") + kCtrlF10, "OLD", 3},
      {FieldType::Text, 8, "", Chars("a.b") + kEnter, "AB", 2},
      {FieldType::ToneCode, 5, "", Chars("D023N") + kEnter, "D023N", 5},
      {FieldType::ToneCode, 5, "", Chars("D8") + kEnter, "D", 1},
      {FieldType::ToneCode, 5, "", Chars("67.0") + kEnter, "67.0", 4},
      {FieldType::IdDigits, 3, "", Chars("12.7") + kEnter, "7", 1},
      {FieldType::DtmfDigits, 8, "", Chars("1a#*e") + kEnter, "1A#*", 4},
      {FieldType::DtmfDigits, 8, "", Chars(" 1 2") + kEnter, " 1 2", 4},
      {FieldType::SmallNumber, 3, "", Chars(".5.") + kEnter, ".5", 2},
      {FieldType::Path, 28, "/tmp", kRight + kRight + kRight + kRight + Chars("/x.y") + kEnter, "/tmp/xy", 7},
      {FieldType::Text, 8, "", Chars("ab") + kEnter, "AB", 2},
      {FieldType::FileName, 12, "", Chars("a.b") + std::vector<std::pair<uint8_t, uint8_t>>{{0, 67}}, "AB", 2},
  };
  for (const EditRun& r : runs) {
    Kit k;
    for (auto [c, s] : r.keys) k.Key(c, s);
    // EditField works in place, so the buffer must hold the largest maxLength here, 28, plus the
    // terminator.
    char text[41] = {};
    std::strcpy(text, r.initial);
    int result = k.keys.EditField(10, 10, 0x70, r.maxLength, r.type, text);
    EXPECT_STREQ(text, r.expected) << "type " << int(r.type) << " expecting " << r.expected;
    EXPECT_EQ(result, r.result) << r.expected;
  }
}

TEST(EditField, FirstKeyNotAnEditingKeyLeavesTheText) {
  Kit k;
  k.Key(0, 72);
  char text[9] = "KEEP";
  EXPECT_EQ(k.keys.EditField(0, 5, 0x70, 8, FieldType::Text, text), 255);
  EXPECT_EQ(k.keys.PendingKey, KEY_UP);
  EXPECT_STREQ(text, "KEEP");
}

TEST(EditField, InsertIntoAFullFieldBeepsTwice) {
  Kit k;
  k.Key(0, 82);
  k.Key(13, 28);
  char text[9] = "ABCDEFGH";
  int bells = k.display.Bells();
  k.keys.EditField(0, 5, 0x70, 8, FieldType::Text, text);
  EXPECT_EQ(k.display.Bells() - bells, 2);
}

TEST(EditField, ShowsTheFieldInTheWaitingAndInputColours) {
  Kit k;
  k.screen.roles.HighlightColor = 0x5F;
  k.screen.roles.InputColor = 0x6F;
  k.Type("AB");
  k.Key(13, 28);
  char text[9] = "";
  k.keys.EditField(4, 6, 0x7F, 8, FieldType::Text, text);
  EXPECT_EQ(k.Text(4, 6, 3), "AB ");
  EXPECT_EQ(k.Attr(4, 6), 0x6F);
  // Column 7 is the fourth cell of the field, past the typed "AB". Its 7 comes from the 0x7F
  // passed in and its 5 from the highlight 0x5F.
  EXPECT_EQ(k.Attr(7, 6), 0x75) << "waiting attribute: background 7, foreground from the highlight's background";
}

}  // namespace
}  // namespace rm::test
