/*
 * Drives whole forms with queued keys and checks the stored values, the cursor, the beeps and the
 * screen. The form reaches its data through the get and set hooks of its fields, so the tests
 * compare plain variables afterwards. Each step draws first and then handles one key or one field
 * entry. The key that ends a form stays in PendingKey for the caller. Queued keys must lead to an
 * end, by Esc, Alt, an opener or a hook, whenever Run is used.
 */
#include "screen/form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "screen/cp437_literal.h"
#include "support/kit.h"

namespace rm::test {
namespace {

// A made-up settings window: a timer in steps of 15, a delay in tenths, a name, a mode,
// a yes/no switch and an opener.
struct Values {
  // The delay is held as a whole number of tenths, so 20 is shown as 2.0 and no floating point is
  // needed.
  int timer = 90;
  int delay = 20;  // tenths
  char name[5] = "AB";
  int mode = 0;
  int beep = 1;
  int opened = 0;
  // The key the opener leaves pending. It decides whether the form goes on (Alt) or ends as well
  // (Esc).
  KeyCode openerLeaves = KEY_ALT;
};

const char* const kRows[] = {
    "╔══════════════════════════════╗"_cp, "║ Timer  :                     ║"_cp, "║ Delay  :                     ║"_cp,
    "║ Name   :                     ║"_cp, "║ Mode   :                     ║"_cp, "║ Beep   :                     ║"_cp,
    "║ More...                      ║"_cp, "╚══════════════════════════════╝"_cp,
};
// Eight rows from row 4 put the six fields on rows 5 to 10. The box is 32 columns wide, columns 10
// to 41, so its shadow falls in column 42.
const BoxShape kBox{.col = 10, .row = 4, .rows = kRows, .rowCount = 8};
// The names are padded to the field width of 4, so a shorter one fully covers a longer one.
const char* const kModes[] = {"Off ", "Low ", "High"};
constexpr StatusText kNumberStatus{"Arrows:Move  Enter:Input  Space,F2:Up", "Space,F2:Down"};
constexpr StatusText kSelectStatus{"Arrows:Move  Space,F2:Select", "Space,F2:Select"};

// The hooks capture this, and desc points into the fields vector. A test may change a field or
// desc before running, but must not copy or move the fixture or resize the vector, or those
// pointers would lead to the old object.
struct Fixture {
  Kit k;
  Values v;
  std::vector<FormField> fields;
  FormSpec desc;

  explicit Fixture(const char* invalidMessage = nullptr) {
    fields = {
        {.kind = FieldKind::Number,
         .col = 21,
         .row = 5,
         .width = 3,
         .labelCol = 12,
         .labelWidth = 6,
         .topic = 31,
         .status = kNumberStatus,
         .edit = FieldType::SmallNumber,
         .commit = Commit::Always,
         .min = 15,
         .max = 600,
         .step = 15,
         .invalidMessage = invalidMessage,
         .get = [this](int) { return v.timer; },
         .set = [this](int, int x) { v.timer = x; }},
        {.kind = FieldKind::Number,
         .col = 21,
         .row = 6,
         .width = 3,
         .labelCol = 12,
         .labelWidth = 6,
         .topic = 32,
         .status = kNumberStatus,
         .edit = FieldType::Frequency,
         .commit = Commit::Always,
         .min = 5,
         .max = 80,
         .step = 5,
         .decimals = 1,
         .get = [this](int) { return v.delay; },
         .set = [this](int, int x) { v.delay = x; }},
        {.kind = FieldKind::Text,
         .col = 21,
         .row = 7,
         .width = 4,
         .topic = 33,
         .edit = FieldType::Text,
         .getText = [this](int, char* t) { std::memcpy(t, v.name, 5); },
         .setText = [this](int, const char* t) { std::snprintf(v.name, sizeof v.name, "%s", t); }},
        {.kind = FieldKind::Choice,
         .col = 21,
         .row = 8,
         .width = 4,
         .labelCol = 12,
         .labelWidth = 6,
         .topic = 34,
         .status = kSelectStatus,
         .options = kModes,
         .optionCount = 3,
         .get = [this](int) { return v.mode; },
         .set = [this](int, int x) { v.mode = x; }},
        {.kind = FieldKind::YesNo,
         .col = 21,
         .row = 9,
         .width = 3,
         .topic = 35,
         .status = kSelectStatus,
         .get = [this](int) { return v.beep; },
         .set = [this](int, int x) { v.beep = x; }},
        {.kind = FieldKind::Action,
         .col = 12,
         .row = 10,
         .width = 7,
         .context = 77,
         .topic = 36,
         .open =
             [this](int) {
               // Counts the calls, then leaves a pending key the way a window opened from here
               // would on closing.
               ++v.opened;
               k.keys.PendingKey = v.openerLeaves;
             }},
    };
    desc = FormSpec{.page = 20,
                    .underPage = 21,
                    .box = &kBox,
                    .fields = fields.data(),
                    .count = static_cast<int>(fields.size()),
                    .context = 55};
  }
  void Keys(std::initializer_list<std::pair<uint8_t, uint8_t>> keys) {
    for (auto [ch, sc] : keys) k.Key(ch, sc);
  }
  // Runs the form from item `item` until it ends; the key list must end it.
  Form Run(int item = 0) {
    // The form is returned so that a test can read where the cursor ended.
    Form form(k.screen, k.keys, k.messages, desc);
    form.cursor.item = item;
    form.Run();
    return form;
  }
};

// Pairs of character and scan code. Keys without a character have 0 first and are told apart by
// the scan code alone.
constexpr std::pair<uint8_t, uint8_t> kEnter{13, 28}, kEsc{27, 1}, kUp{0, 72}, kDown{0, 80}, kLeft{0, 75},
    kRight{0, 77}, kHome{0, 71}, kEnd{0, 79}, kSpace{' ', 57}, kShiftF2{0, 85}, kF9{0, 67};

// A single Step is enough: the fields are drawn before the queued Esc is handled. With the cursor
// on Mode, its label from column 12 and its value in columns 21 to 24 are highlighted, and column
// 25 is already plain window colour.
TEST(Form, DrawsValuesHighlightsAndHelpOfTheCurrentField) {
  Fixture f;
  f.v.mode = 2;
  f.k.Key(27, 1);
  Form form(f.k.screen, f.k.keys, f.k.messages, f.desc);
  form.cursor.item = 3;
  form.Step();  // draws, reads Esc
  Kit& k = f.k;
  EXPECT_EQ(k.Text(21, 5, 3), " 90");
  EXPECT_EQ(k.Text(21, 6, 3), "2.0");
  EXPECT_EQ(k.Text(21, 7, 4), "AB  ");
  EXPECT_EQ(k.Text(21, 8, 4), "High");
  EXPECT_EQ(k.Text(21, 9, 3), "Yes");
  EXPECT_EQ(k.Text(12, 10, 7), "More...");
  const uint8_t hi = k.screen.roles.HighlightColor, win = k.screen.roles.WindowColor;
  EXPECT_EQ(k.Attr(12, 8), hi) << "label of the current field";
  EXPECT_EQ(k.Attr(24, 8), hi) << "a choice's value too";
  EXPECT_EQ(k.Attr(25, 8), win);
  EXPECT_EQ(k.Attr(12, 5), win);
  EXPECT_EQ(k.Text(2, 24, 28), "Arrows:Move  Space,F2:Select");
  EXPECT_EQ(k.keys.HelpTopic, 34);
  EXPECT_EQ(k.keys.ScreenContext, 55);
  EXPECT_EQ(k.Attr(42, 5), k.screen.roles.ShadowColor) << "the box's shadow";
}

// The timer runs from 15 to 600 in steps of 15, the delay from 5 to 80 tenths in steps of 5. Typed
// values outside the range are moved to the nearest limit with two beeps: 9 becomes 15, 700
// becomes 600, and 9 in the delay field means 90 tenths and becomes 80. Stepping past a limit
// wraps silently to the other one.
TEST(Form, NumberFieldsClampStepAndStore) {
  struct Case {
    const char* what;
    int item;
    int stored;  // timer, or delay for item 1
    std::vector<std::pair<uint8_t, uint8_t>> keys;
    int expect;
    int bells;
    FieldType edit = FieldType::SmallNumber;
  } cases[] = {
      {"typed in range", 0, 90, {{'1', 2}, {'0', 11}, {'5', 6}, kEnter}, 105, 0},
      {"below the range: nearest limit, two beeps", 0, 90, {{'9', 10}, kEnter}, 15, 2},
      {"above the range", 0, 90, {{'7', 8}, {'0', 11}, {'0', 11}, kEnter}, 600, 2},
      {"Space steps up", 0, 90, {kSpace}, 105, 0},
      {"Space on the top wraps to the bottom", 0, 600, {kSpace}, 15, 0},
      {"Shift+F2 on the bottom wraps to the top", 0, 15, {kShiftF2}, 600, 0},
      {"a stored value out of range is corrected when passed", 0, 3825, {kDown}, 600, 2},
      {"embedded space with Enter: two beeps, nothing stored",
       0,
       90,
       {{'1', 2}, kSpace, {'5', 6}, kEnter},
       90,
       2,
       FieldType::IdDigits},
      {"decimal field in tenths", 1, 20, {{'7', 8}, {'.', 52}, {'5', 6}, kEnter}, 75, 0},
      {"decimal field above the range", 1, 20, {{'9', 10}, kEnter}, 80, 2},
      {"decimal step wraps", 1, 5, {kShiftF2}, 80, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    (c.item == 0 ? f.v.timer : f.v.delay) = c.stored;
    // The embedded-space case needs IdDigits, where a Space after a digit is typed into the text.
    // "1 5" is then no number, and the 90 stays.
    if (c.item == 0) f.fields[0].edit = c.edit;
    for (auto key : c.keys) f.k.Key(key.first, key.second);
    // This Esc ends every case. Enter and Down have moved to the next field by then, so it does
    // not interrupt the entry being tested.
    f.k.Key(27, 1);
    f.Run(c.item);
    EXPECT_EQ(c.item == 0 ? f.v.timer : f.v.delay, c.expect) << c.what;
    EXPECT_EQ(f.k.display.Bells(), c.bells) << c.what;
  }
}

// With a message set, a bad entry waits for a key to close the box. The Enter that ended the entry
// is then discarded; otherwise it would have moved the cursor to field 1.
TEST(Form, InvalidMessageDropsTheKeyThatEndedTheField) {
  Fixture f("Invalid data. Press any key.");
  f.fields[0].edit = FieldType::IdDigits;
  f.Keys({{'1', 2}, kSpace, {'5', 6}, kEnter, kSpace /* closes the message */, kEsc});
  Form form = f.Run(0);
  EXPECT_EQ(f.v.timer, 90);
  EXPECT_EQ(form.cursor.item, 0) << "Enter was dropped, the cursor stayed";
  EXPECT_EQ(f.k.display.Bells(), 2);
}

TEST(Form, TextChoiceAndYesNoFields) {
  Fixture f;
  // The first typed letter replaces the old "AB", and lower case is stored as capitals, so x and y
  // give "XY".
  f.Keys({{'x', 45},
          {'y', 21},
          kEnter,  // name: stored on Enter, cursor to Mode
          kSpace,
          kSpace,
          kSpace,    // Off -> Low -> High -> Off
          kShiftF2,  // back to High
          kDown,
          kShiftF2,
          kSpace,
          kSpace,  // yes -> no -> yes -> no
          kEsc});
  f.Run(2);
  EXPECT_STREQ(f.v.name, "XY");
  EXPECT_EQ(f.v.mode, 2);
  EXPECT_EQ(f.v.beep, 0);

  // The same entry ended by Esc instead of Enter keeps the old name.
  Fixture esc;
  esc.Keys({{'x', 45}, kEsc});
  esc.Run(2);
  EXPECT_STREQ(esc.v.name, "AB") << "a text closed with Esc is not stored";
}

// Alt left by the opener returns to the form on the same field, so the second Enter opens it
// again. The third key then ends the form.
TEST(Form, OpenerStaysAfterAltAndEndsTheFormAfterEsc) {
  Fixture f;
  f.Keys({kEnter, kEnter, kEsc});
  Form form = f.Run(5);
  EXPECT_EQ(f.v.opened, 2);
  EXPECT_EQ(form.cursor.item, 5);
  EXPECT_EQ(f.k.keys.ScreenContext, 77) << "the field's own context";

  Fixture e;
  e.v.openerLeaves = KEY_ESC;
  // No Esc is queued here: the one left pending by the opener must end the form by itself.
  e.Keys({kEnter});
  e.Run(5);
  EXPECT_EQ(e.v.opened, 1);
  EXPECT_EQ(e.k.keys.PendingKey, KEY_ESC);
}

// Up and Down wrap around the six fields, and Enter moves like Down. Left and Right jump by the
// column stride, also wrapping: from 4 with stride 3, Right gives 7, which is field 1. With stride
// 0 they do nothing.
TEST(Form, ListCursorMovement) {
  struct Case {
    int start;
    std::pair<uint8_t, uint8_t> key;
    int stride;
    int expect;
  } cases[] = {
      {3, kDown, 0, 4},  {5, kDown, 0, 0}, {0, kUp, 0, 5},    {3, kEnter, 0, 4},
      {1, kRight, 3, 4}, {4, kLeft, 3, 1}, {4, kRight, 3, 1}, {1, kRight, 0, 1},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.desc.columnStride = c.stride;
    f.Keys({c.key, kEsc});
    EXPECT_EQ(f.Run(c.start).cursor.item, c.expect) << c.start << " stride " << c.stride;
  }
}

TEST(Form, EndingKeysRestoreWhatTheFormCovered) {
  for (bool alt : {false, true}) {
    Fixture f;
    f.k.screen.OpenPage(0);
    // Column 12, row 6 lies under the Delay label, so the text can only reappear if the covered
    // screen is put back.
    f.k.screen.PutText(0, 12, 6, "under");
    f.k.screen.ShowPage(0);
    if (alt) {
      f.k.Modifiers(kAltFlag);
      f.k.Modifiers(0);
    } else {
      f.k.Key(27, 1);
    }
    f.Run(3);
    // The caller can tell from the pending key whether Esc or Alt closed the form.
    EXPECT_EQ(f.k.keys.PendingKey, alt ? KEY_ALT : KEY_ESC);
    EXPECT_EQ(f.k.Text(12, 6, 5), "under");
    EXPECT_FALSE(f.k.screen.PageInUse(20));
    EXPECT_FALSE(f.k.screen.PageInUse(21));
  }
}

// The replacement text is padded to the field width and the field's own help line is swapped for
// the disabled one. Space leaves the mode at 0, and Step returns true because the form is still
// running.
TEST(Form, DisabledFieldShowsItsTextAndIgnoresSteps) {
  Fixture f;
  f.fields[3].enabled = [](int) { return false; };
  f.fields[3].disabledText = "***";
  f.fields[3].disabledStatus = {"Arrows:Move", ""};
  f.Keys({kSpace});
  Form form(f.k.screen, f.k.keys, f.k.messages, f.desc);
  form.cursor.item = 3;
  EXPECT_TRUE(form.Step());
  EXPECT_EQ(f.v.mode, 0);
  EXPECT_EQ(f.k.Text(21, 8, 4), "*** ");
  EXPECT_EQ(f.k.Attr(21, 8), f.k.screen.roles.WindowColor) << "no value highlight";
  EXPECT_EQ(f.k.Text(2, 24, 11), "Arrows:Move");
}

TEST(Form, OnKeyTakesTheScreensOwnKeys) {
  Fixture f;
  int f9 = 0;
  // The hook may move the cursor itself. The first F9 is taken and the form goes on from field 4;
  // the second closes it, so no Esc is needed. Other keys are passed on to the form.
  f.desc.onKey = [&](FormCursor& c) {
    if (f.k.keys.PendingKey != KEY_F9) return FormKey::Pass;
    ++f9;
    c.item = 4;
    return f9 == 2 ? FormKey::Close : FormKey::Taken;
  };
  f.Keys({kF9, kF9});
  Form form = f.Run(0);
  EXPECT_EQ(f9, 2);
  EXPECT_EQ(form.cursor.item, 4);
}

// A table: three rows of an ID column and an on/off column, the hooks get the row.
TEST(Form, GridTableRowsAndColumns) {
  Kit k;
  int ids[3] = {1, 2, 3};
  int on[3] = {0, 0, 0};
  const FormField cols[] = {
      {.kind = FieldKind::Number,
       .col = 5,
       .row = 2,
       .width = 3,
       .edit = FieldType::IdDigits,
       .min = 1,
       .max = 250,
       .get = [&](int r) { return ids[r]; },
       .set = [&](int r, int x) { ids[r] = x; }},
      {.kind = FieldKind::YesNo,
       .col = 10,
       .row = 2,
       .width = 3,
       .get = [&](int r) { return on[r]; },
       .set = [&](int r, int x) { on[r] = x; }},
  };
  // Both columns are described once for row 0, and table row r is drawn at screen row 2 + 2r. Row
  // 1 is therefore on screen row 4 and the marker of row 2 on screen row 6.
  FormSpec desc{.page = 20,
                .fields = cols,
                .count = 2,
                .tableRows = 3,
                .rowStep = 2,
                .move = FormMove::Grid,
                .rowMarkerCol = 1,
                .rowMarkerWidth = 2};
  // The cursor goes from row 0 to row 1, through both columns to row 2, and wraps to row 0. Home
  // leaves the column alone, so the final Up wraps to row 2 still in column 1.
  for (auto [ch, sc] : std::initializer_list<std::pair<uint8_t, uint8_t>>{
           kDown,
           {'4', 5},
           {'2', 3},
           kEnter,  // row 1 id 42, Enter moves right
           kSpace,
           kEnter,  // row 1 on; Enter on the last column: next row, first column
           kRight,
           kSpace,  // row 2 on
           kDown,
           kSpace,  // wraps to row 0
           kEnd,
           kHome,
           kUp,  // row 2 again
           kEsc})
    k.Key(ch, sc);
  Form form(k.screen, k.keys, k.messages, desc);
  form.Run();
  EXPECT_EQ(ids[1], 42);
  EXPECT_EQ(on[0], 1);
  EXPECT_EQ(on[1], 1);
  EXPECT_EQ(on[2], 1);
  EXPECT_EQ(form.cursor.row, 2);
  EXPECT_EQ(form.cursor.item, 1);
  EXPECT_EQ(k.Text(5, 4, 3), " 42") << "row 1 two screen rows below row 0";
  EXPECT_EQ(k.Attr(1, 6), k.screen.roles.HighlightColor) << "row marker on the current row";
}

// The second argument is the number of decimals. With one decimal the result is in tenths, so "8"
// without a point gives 80 and ".5" gives 5. Leading spaces are skipped and empty text counts as
// 0.
TEST(ParseNumber, WholeAndTenths) {
  EXPECT_EQ(ParseNumber(" 42", 0), 42);
  EXPECT_EQ(ParseNumber("", 0), 0);
  EXPECT_EQ(ParseNumber("7.5", 1), 75);
  EXPECT_EQ(ParseNumber(".5", 1), 5);
  EXPECT_EQ(ParseNumber("8", 1), 80);
}

}  // namespace
}  // namespace rm::test
