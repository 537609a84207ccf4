/*
 * Edits ten pairs of receive and transmit frequencies and two message lines by giving a Form a
 * table of fields whose callbacks read and write the radio model directly. On the frequency screen
 * each field hands its text to Leave, which decides from the text and the key in PendingKey
 * whether to clear, offset, refuse or store. PendingKey carries information both ways: Leave
 * replaces it after an entry refused with a message, and the screen's own key handler reads it to
 * move the cursor. The message screen has no such checks and writes each line straight back to the
 * model.
 */
#include "editors/test_frequency.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/stored_text.h"
#include "screen/cp437_literal.h"
#include "screen/form.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"
#include "ui/screen_services.h"
#include "values/radio_field_entry.h"
#include "values/radio_field_text.h"

namespace rm {

namespace {

// ---- Test Frequency ------------------------------------------------------------------

const char* const kTestRows[] = {
    "╔═══════════════════════════════════════════════════════╗"_cp,
    "║                    Test Frequency                     ║"_cp,
    "║                                                       ║"_cp,
    "╟───────────────────────────────────────────────────────╢"_cp,
    "║           Frequency                  Frequency        ║"_cp,
    "║  No.  Receive   Transmit    No.  Receive   Transmit   ║"_cp,
    "║   1                          6                        ║"_cp,
    "║   2                          7                        ║"_cp,
    "║   3                          8                        ║"_cp,
    "║   4                          9                        ║"_cp,
    "║   5                         10                        ║"_cp,
    "╚═══════════════════════════════════════════════════════╝"_cp,
};
// Channel 1 stands on entry 6 of the rows, so it falls on screen row 6 + 6 = 12; the two Receive
// headings begin at columns 11 + 8 = 19 and 11 + 35 = 46. Run places its fields at these numbers,
// so moving the box means changing them too.
const BoxShape kTestBox{.col = 11, .row = 6, .rows = kTestRows, .rowCount = 12};
// The band text goes on the empty line under the title, entry 2 of the rows: 6 + 2 = 8.
constexpr int kBandCol = 29;
constexpr int kBandRow = 8;

constexpr StatusText kReceiveStatus{"Arrows:Move  Enter:Input  Alt:Abort  Esc:Main", ""};
constexpr StatusText kTransmitStatus{"Arrows:Move  Enter:Input  F6:Rx+5MHz  Alt:Abort  Esc:Main", "F6:Rx+3MHz"};
constexpr StatusText kNoReceiveStatus{"Arrows:Move  Alt:Abort  Esc:Main", ""};

// Item 2p + t: channel p, t 0 receive, 1 transmit. The cursor's column q follows.
int ItemOf(TestCursor c) { return 2 * c.p + c.q % 2; }
// Channels 0 to 4 use columns 0 and 1, channels 5 to 9 columns 2 and 3. Item 13 gives p = 6 and q
// = 2 + 1 = 3, which ItemOf turns back into 12 + 1 = 13.
TestCursor CursorOf(int item) {
  const int p = item / 2;
  return {p, (p <= 4 ? 0 : 2) + item % 2};
}

// True for a text of exactly the field's width made up of spaces. An empty text fails the length
// test, so Leave checks for that case separately.
bool AllBlank(const char* text) {
  if (std::strlen(text) != static_cast<size_t>(kFrequencyTextWidth)) return false;
  return std::strspn(text, " ") == static_cast<size_t>(kFrequencyTextWidth);
}

// ---- Embedded Message ------------------------------------------------------------------

const char* const kMessageRows[] = {
    "╔══════════════════════════════════════╗"_cp, "║          Embedded Message            ║"_cp,
    "╟──────────────────────────────────────╢"_cp, "║  [                                ]  ║"_cp,
    "║  [                                ]  ║"_cp, "╚══════════════════════════════════════╝"_cp,
};
const BoxShape kMessageBox{.col = 18, .row = 7, .rows = kMessageRows, .rowCount = 6};
constexpr StatusText kMessageStatus{"\x18\x19:Move  Enter:Input  Alt:Abort  Esc:Main", ""};

}  // namespace

// Storing, the last step, needs both an edited text and Enter in PendingKey. The steps before it
// stop it by setting edited to false or by replacing Enter, so an edited frequency left with an
// arrow key is not stored. Clearing a channel does not need Enter.
void TestFrequencyScreen::Leave(int item, char* text, bool edited) {
  RadioModel& m = ui_.model;
  Keys& keys = ui_.keys;
  Screen& screen = ui_.screen;
  const int c = item / 2;
  const bool receive = item % 2 == 0;
  TestChannel channel = m.TestChannelAt(c);
  const bool emptied = edited && text[0] == 0;

  if (receive) {
    // Passing over a blank channel clears it as well: both words 0xFFFF.
    if (AllBlank(text) || emptied) {
      channel.Clear();
      // Clearing is the whole action here; with edited false the blank text is not taken for a
      // frequency further down.
      edited = false;
    }
  } else if (edited && (AllBlank(text) || emptied)) {
    // Blanking the transmit field clears the receive frequency too, since Clear works on the whole
    // channel. Here the text must have been edited, so merely passing over a blank transmit field
    // changes nothing.
    channel.Clear();
    edited = false;
  } else if ((keys.PendingKey == KEY_F6 || keys.PendingKey == KEY_SHIFT_F6) && !channel.Blank()) {
    // Reached from a transmit field only, and with or without an edit: the offset key takes the
    // place of typing. Text typed before F6 is not stored, because PendingKey is not Enter.
    TxOffsetResult r =
        m.AddTxOffset(RecordKind::TestChannel, c, keys.PendingKey == KEY_F6 ? TxOffset::Plus5MHz : TxOffset::Plus3MHz);
    if (r.clamped) screen.Beep(2);
    if (r.stored == kFrequencyRasterRefused) screen.Beep(2);
  } else if (channel.Blank() && edited && keys.PendingKey == KEY_ENTER) {
    // A transmit frequency is accepted only once the channel has a receive frequency. Replacing
    // Enter afterwards also keeps the two checks below from acting on the same text.
    ui_.messages.MessageBox("First input Rx frequency data.", " ", "Press any key.", "", MessageKind::Error);
    keys.PendingKey = KEY_DROPPED;
  }

  // Blank texts were dealt with above, so a space found here is a gap in a partly filled number.
  if (edited && keys.PendingKey == KEY_ENTER && std::strchr(text, ' ') != nullptr) {
    ui_.messages.MessageBox("Invalid data. Press any key.", "", "", "", MessageKind::Error);
    keys.PendingKey = KEY_DROPPED;
  }
  if (!edited || keys.PendingKey != KEY_ENTER) return;

  // From here on the text is edited, not empty, free of spaces and ended with Enter.
  std::string value = text;
  if (!value.empty() && m.ClampToBand(value)) screen.Beep(2);
  const FrequencyWhich which = receive ? FrequencyWhich::Receive : FrequencyWhich::Transmit;
  const int stored = m.StoreFrequency(RecordKind::TestChannel, c, which, value);
  if (stored == kFrequencyRasterRefused) {
    screen.Beep(2);  // 10 kHz only: nothing stored, the cursor moves on all the same
    return;
  }
  // The first receive frequency of a channel also fills its empty transmit side, using the 5 MHz
  // offset. A transmit frequency that is already there is kept, so changing receive alone also
  // changes the distance between the two.
  if (stored == kFrequencyStored && receive && m.TestChannelAt(c).Transmit().channel == kBlankChannel) {
    TxOffsetResult r = m.AddTxOffset(RecordKind::TestChannel, c, TxOffset::Plus5MHz);
    if (r.clamped) screen.Beep(2);
  }
}

void TestFrequencyScreen::Run() {
  RadioModel& m = ui_.model;
  std::vector<FormField> fields;
  for (int item = 0; item < 2 * kTestChannelCount; ++item) {
    const int p = item / 2;
    const bool receive = item % 2 == 0;
    const int col = (p <= 4 ? 19 : 46) + (receive ? 0 : 10);
    // Both halves of the window start on row 12: channel 0 at 12 + 0, channel 5 at 7 + 5. Item 13,
    // the transmit side of channel 6, lands at column 46 + 10 = 56, row 13.
    const int row = p <= 4 ? 12 + p : 7 + p;
    FormField f{.kind = FieldKind::Text,
                .col = col,
                .row = row,
                .width = kFrequencyTextWidth,
                .topic = topic::kTestFrequency,
                .status = receive ? kReceiveStatus : kTransmitStatus,
                .edit = FieldType::Frequency};
    // The channel and side are captured by value because they are locals of this loop pass. The
    // text is fetched from the model at each call, so a transmit frequency filled in by Leave
    // needs no copying into the form.
    f.getText = [&m, p, receive](int, char* text) {
      const std::string t = receive ? TestReceiveText(m, p) : TestTransmitText(m, p);
      std::snprintf(text, kFrequencyTextWidth + 1, "%s", t.c_str());
    };
    f.show = [&m, p, receive](int) { return receive ? TestReceiveText(m, p) : TestTransmitText(m, p); };
    f.typed = [this, item](int, char* text, bool edited) { Leave(item, text, edited); };
    fields.push_back(f);
  }
  auto status = [&m](const FormCursor& c) {
    // On the transmit side of a blank channel the help line must not offer input or F6, since
    // Leave accepts neither there.
    if (c.item % 2 == 1 && m.TestChannelAt(c.item / 2).Blank()) return kNoReceiveStatus;
    return StatusText{nullptr, nullptr};
  };
  auto drawExtra = [this](int page, const FormCursor&) {
    ui_.screen.PutText(page, kBandCol, kBandRow, TestBandText(ui_.model).c_str());
  };
  // The screen's own moves: Left and Right round a screen line, Up and Down through the
  // channels, Enter from receive to transmit to the next channel.
  auto onKey = [this](FormCursor& c) {
    const KeyCode key = ui_.keys.PendingKey;
    // Esc and Alt are passed on to the form, as they end the screen. Every other key counts as
    // taken, whether or not it moves the cursor.
    if (key == KEY_ESC || key == KEY_ALT) return FormKey::Pass;
    c.item = ItemOf(MoveTestCursor(CursorOf(c.item), key));
    return FormKey::Taken;
  };
  // The Edit menu's entry has set ScreenContext and HelpTopic; the screen keeps them.
  const FormSpec desc{.page = page::kTestFrequencyDraw,
                      .underPage = page::kTestFrequencyUnder,
                      .box = &kTestBox,
                      .fields = fields.data(),
                      .count = static_cast<int>(fields.size()),
                      .context = context::kEditMenu,
                      .drawExtra = drawExtra,
                      .onKey = onKey,
                      .status = status};
  // The spec points into the vector, so all fields must be added before data() is taken, and the
  // vector must outlive the run.
  Form form(ui_.screen, ui_.keys, ui_.messages, desc);
  form.Run();
}

void EmbeddedMessageScreen::Run() {
  RadioModel& m = ui_.model;
  std::vector<FormField> fields;
  for (int line = 0; line < kMessageLineCount; ++line) {
    FormField f{.kind = FieldKind::Text,
                .col = 22,
                .row = 10 + line,
                .width = static_cast<int>(kMessageLineSize),
                .topic = topic::kEmbeddedMessage,
                .status = kMessageStatus,
                .edit = FieldType::Printable};
    // Copies the full stored length and adds no closing zero; the typed callback below likewise
    // takes a fixed length, so neither depends on one.
    f.getText = [&m, line](int, char* text) {
      std::memcpy(text, m.General().MessageLine(line).data(), kMessageLineSize);
    };
    f.show = [&m, line](int) { return StoredText(m.General().MessageLine(line)); };
    // Stored again whether edited or not, so a line this editor wrote keeps its bytes.
    f.typed = [&m, line](int, char* text, bool) {
      StoreMessageLine(m.General().MessageLine(line), std::string_view(text, kMessageLineSize));
    };
    fields.push_back(f);
  }
  const FormSpec desc{.page = page::kMessageDraw,
                      .underPage = page::kMessageUnder,
                      .box = &kMessageBox,
                      .fields = fields.data(),
                      .count = kMessageLineCount,
                      .context = context::kEditMenu};
  Form form(ui_.screen, ui_.keys, ui_.messages, desc);
  form.Run();
}

}  // namespace rm
