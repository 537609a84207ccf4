/*
 * Runs a radio's test mode from entry to exit: it checks that radio and model agree, lets the user
 * pick a channel and a signalling and key the transmitter, and adjusts the tuning items. Run calls
 * Entry and then ChannelScreen, which opens TuningMenu, which opens TuningAdjust. Once entry has
 * succeeded, commands go through Exchange; when the user gives up there, TestAbort is set and each
 * level closes in turn. TransmitFlag mirrors the transmitter state, and PendingKey carries the
 * leaving key outward, so its value matters on each return.
 */
#include "link/test_mode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "link/tuning_print.h"
#include "protocol/test_command.h"
#include "screen/cp437_literal.h"
#include "screen/form.h"
#include "screen/list.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"
#include "values/radio_field_text.h"

namespace rm {

namespace {

constexpr int kScreenPage = page::kTestModeScreen;
constexpr int kUnderPage = page::kTestModeUnder;
constexpr int kRetryPage = page::kTestModeRetry;
constexpr int kMenuLines = 12;
// The last menu line is no tuning item; for the lines above it, the line number is itself the item
// number passed to TuningAdjust.
constexpr int kPrintLine = 11;
constexpr StatusText kMenuStatus{"\x18\x19:Move  Enter:Select  Alt:Abort  Esc:Main", ""};
constexpr int kFieldRow = 6;
constexpr int kChannelCol = 25;
constexpr int kSignallingCol = 45;

// A long entry is split in two. Its 29-character first part covers the closing bracket at column
// 62, and its 30-character second part, drawn from column 33 one row lower, ends with that
// bracket. A null second part makes DrawChannelScreen blank the lower row.
struct SignallingText {
  const char* first;
  const char* second;
};
constexpr SignallingText kSignallings[kTestSignallingCount] = {
    {"None", nullptr},
    {"Square Wave (100Hz)", nullptr},
    {"LTR Format (Area=0, Goto=12, ", "     Home=12, ID=47, Free=25)]"},
    {"SG (67.0Hz)", nullptr},
    {"SG (151.4Hz)", nullptr},
    {"SG (210.7Hz)", nullptr},
    {"DSG (D023N)", nullptr},
    {"DSG (D754N)", nullptr},
    {"DTMF Decoder (Code=159D,     ", "     Alert=Yes, Transpond=No)]"},
    {"DTMF Single Tone (1633Hz)", nullptr},
    {"DTMF Encode Code (7)", nullptr},
};

constexpr const char* kChannelRows[9] = {
    "╔══════════════════════════════════════════════════════╗"_cp,
    "║           Test Mode  Channel & Signalling            ║"_cp,
    "╟──────────────────────────────────────────────────────╢"_cp,
    "║     Channel [  ]     Signalling [  ]                 ║"_cp,
    "║     Frequency        Tone                            ║"_cp,
    "║  RX [             ]  [                            ]  ║"_cp,
    "║  TX [             ]                                  ║"_cp,
    "║  F10:Tuning Mode  F5:Print                           ║"_cp,
    "╚══════════════════════════════════════════════════════╝"_cp,
};

constexpr const char* kMenuRows[16] = {
    "╔═══════════════════════════╗"_cp, "║        Tuning Mode        ║"_cp, "╟───────────────────────────╢"_cp,
    "║  Squelch                  ║"_cp, "║  RF Power High            ║"_cp, "║  RF Power Medium          ║"_cp,
    "║  RF Power Low             ║"_cp, "║  Maximum Deviation        ║"_cp, "║  DSG Balance              ║"_cp,
    "║  SG Fine Deviation        ║"_cp, "║  DSG Fine Deviation       ║"_cp, "║  LTR Code Fine Deviation  ║"_cp,
    "║  DTMF Fine Deviation      ║"_cp, "║  Battery Warning Level    ║"_cp, "║  Print Tuning Data (=F5)  ║"_cp,
    "╚═══════════════════════════╝"_cp,
};

constexpr const char* kAdjustRows[10] = {
    "╔═════════════════════════════════════╗"_cp, "║                                     ║"_cp,
    "╟─────────────────────────────────────╢"_cp, "║  1                             256  ║"_cp,
    "║  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░   ║"_cp, "║                                     ║"_cp,
    "║               ░░░░░░░               ║"_cp, "║                                     ║"_cp,
    "║                                     ║"_cp, "╚═════════════════════════════════════╝"_cp,
};

bool IsTransmitKey(KeyCode k) { return k == KEY_F2 || k == KEY_SHIFT_F2; }

}  // namespace

TestModeScreen::TestModeScreen(ScreenServices& ui, RadioLink& link, RadioTransfer& transfer, TransferDialogs& dialogs,
                               Printing& printing)
    : ui_(ui), radio_(link, ui.model), transfer_(transfer), dialogs_(dialogs), printing_(printing) {
  // Lets the transfer code take the radio out of test mode itself, as Entry relies on after an
  // identity mismatch. The callback captures this, so it must not be called once the screen is
  // gone.
  transfer_.leaveTestMode = [this] { radio_.Leave(); };
}

// A port problem waiting in the link is taken and shown first, then the retry question follows.
// True means Retry.
bool TestModeScreen::AskRetry() {
  if (std::optional<PortProblem> problem = radio_.link().TakeProblem()) dialogs_.PortFailed(*problem);
  return ui_.messages.ChoiceBox(kRetryPage, ui_.screen.roles.ErrorColor, "Error !!", " ",
                                "Check connection. Retry or Cancel ?", "", ChoiceKind::RetryCancel, true, true) == 1;
}

// Repeats a command until it returns 0 or the user cancels. A false result therefore implies that
// TestAbort is set, and callers just unwind. The callable runs afresh on each try, so what it
// captures by reference is read again.
bool TestModeScreen::Exchange(const std::function<int()>& exchange) {
  for (;;) {
    if (exchange() == 0) return true;
    if (!AskRetry()) {
      TestAbort = true;
      return false;
    }
  }
}

// Looks for a channel the radio does not report as blank, starting at the given one and wrapping
// from the last to 0. Returns 0 when one is selected, 1 when the link failed and 2 when a full
// round found only blanks. With withRetry false a failure returns at once, because Entry asks its
// own retry question.
int TestModeScreen::SelectChannel(int channel, bool asked, bool withRetry) {
  RadioModel& m = ui_.model;
  int c = channel;
  for (int tries = 0; tries < kTestChannelCount; ++tries) {
    ChannelReport report;
    if (withRetry) {
      if (!Exchange([&] { return radio_.ReportChannel(c, report); })) return 1;
    } else if (radio_.ReportChannel(c, report) != 0) {
      return 1;
    }
    lastReport_ = report;
    if (!report.blank) {
      // The model's current channel changes only here, after a report that is not blank, so a
      // failed search leaves the old choice in place.
      m.tuningBlock[kCurrentChannelOffset] = static_cast<uint8_t>(c);
      return 0;
    }
    c = (c + 1) % kTestChannelCount;
    if (asked) {
      // On the user's request each skipped channel is signalled and the next candidate drawn
      // through pending_. Entry passes asked as false, since its screen is not up yet.
      ui_.screen.Beep(2);
      pending_ = c;
      Draw();
    }
  }
  return 2;
}

// One pass enters test mode, checks identity, reads the tuning data, compares the test frequencies
// and selects channel and signalling. A link failure at any step leads to one retry question, and
// Retry starts the pass again. A wrong model or differing frequencies end the entry without that
// question.
bool TestModeScreen::Entry() {
  RadioModel& m = ui_.model;
  Keys& keys = ui_.keys;
  // Lives outside the loop, so a retry does not send the enter command again, and giving up sends
  // the leave command only if entering had worked.
  bool entered = false;
  for (;;) {
    keys.ScreenContext = context::kTestMode;
    keys.HelpTopic = topic::kIndex;
    TestAbort = false;
    ui_.messages.MessageBox("Please wait for reading tuning data.", "", "", "", MessageKind::Wait);
    bool failed = false;
    if (!entered) {
      if (radio_.Enter() == 0)
        entered = true;
      else
        failed = true;
    }
    if (!failed) {
      const int r = transfer_.IdentityCheck(IdentityPurpose::TestMode, false);
      if (r == kIdentityWrongModel) {
        radio_.Refuse();
        ui_.messages.MessageBox("Model name mismatch.", "Execute read data from radio.", " ", "Press any key.",
                                MessageKind::Error);
        radio_.Leave();
        return false;
      }
      if (r == kIdentityMismatch) return false;  // the message is shown and test mode left
      failed = r != kIdentityOk;
    }
    // The order of the operands is the order of the exchange: after a failure nothing further is
    // sent, and the tuning data is read only once the identity is acknowledged.
    failed = failed || radio_.AcknowledgeIdentity() != 0 || radio_.ReadTuning() != 0;
    if (!failed) {
      // Has to come before the loop below, which compares the model's frequency words with those
      // the radio reports.
      if (m.TestChannelsUnset()) m.ApplyTestFrequencyDefaults();
      bool mismatch = false;
      for (int c = 0; c < kTestChannelCount && !failed && !mismatch; ++c) {
        ChannelReport report;
        if (radio_.ReportChannel(c, report) != 0)
          failed = true;
        else
          mismatch = report.receive != m.TestChannelAt(c).ReceiveWord() ||
                     report.transmit != m.TestChannelAt(c).TransmitWord();
      }
      // The radio is refused before the message waits for a key, and leaves test mode after it.
      if (!failed && mismatch) {
        radio_.Refuse();
        ui_.messages.MessageBox("Test frequency mismatch.      ", "Execute read data from radio,",
                                "           or write to radio.", "Press any key.", MessageKind::Error);
        radio_.Leave();
        return false;
      }
    }
    // A radio that reports every test channel blank is treated as a link failure: the
    // user can retry or give up, instead of the entry starting over for ever.
    if (!failed) failed = SelectChannel(CurrentTestChannel(m), false, false) != 0;
    if (!failed) {
      const int s = CurrentTestSignalling(m);
      failed = radio_.SelectSignalling(s) != 0;
      if (!failed) m.tuningBlock[kCurrentSignallingOffset] = static_cast<uint8_t>(s);
    }
    if (!failed) return true;
    if (AskRetry()) continue;
    if (entered) radio_.Leave();
    return false;
  }
}

void TestModeScreen::Run() {
  Screen& s = ui_.screen;
  TransmitFlag = false;
  DeviationPoint = 0;
  field_ = 0;
  pending_ = -1;
  menuOpen_ = false;
  adjustOpen_ = false;
  batteryKnown_ = false;
  lastReport_ = {};
  // Releases the link on both ways out of Run, the early return after a failed entry included.
  struct Release {
    RadioLink& link;
    ~Release() { link.Release(); }
  } release{radio_.link()};
  s.OpenPage(kUnderPage);
  if (!Entry()) {
    s.ShowPage(kUnderPage);
    ui_.keys.PendingKey = KEY_ESC;
    return;
  }
  ChannelScreen();
  s.ShowPage(kUnderPage);
}

// Sends transmitter off before the command that ends test mode.
void TestModeScreen::Leave() {
  // The transmitter is never left on, and the radio never left in test mode. After the
  // user gave up on the link, once without asking again.
  if (TransmitFlag) radio_.Transmit(false);
  TransmitFlag = false;
  if (TestAbort)
    radio_.Leave();
  else
    Exchange([&] { return radio_.Leave(); });
}

void TestModeScreen::ChannelScreen() {
  RadioModel& m = ui_.model;
  Keys& keys = ui_.keys;
  Screen& scr = ui_.screen;
  // Leaving test mode, by the user or after the link was given up: the transmitter off
  // and the radio out of test mode first.
  auto leave = [&](KeyCode key) {
    Leave();
    // Set after Leave, so that a retry question asked there cannot replace the key handed to the
    // caller.
    keys.PendingKey = key;
    return FormKey::Close;
  };
  // Keeps Alt as the leaving key and turns any other pending key into Esc, so the caller sees one
  // of the two.
  auto aborted = [&] { return leave(keys.PendingKey == KEY_ALT ? KEY_ALT : KEY_ESC); };
  if (TestAbort) {
    aborted();
    return;
  }
  // A number chosen but not yet sent to the radio sits in pending_ and belongs to the active
  // field; -1 means there is none and the model's current value counts.
  auto shown = [&](int field) {
    return field_ == field && pending_ >= 0 ? pending_
                                            : (field == 0 ? CurrentTestChannel(m) : CurrentTestSignalling(m));
  };
  auto highest = [&](int field) { return field == 0 ? kTestChannelCount - 1 : kTestSignallingCount - 1; };
  auto number = [&](int field) {
    char text[12];
    std::snprintf(text, sizeof text, "%2d", shown(field) + 1);
    return std::string(text);
  };
  // While the radio transmits, no field is typed in: the keys only switch it off or open
  // the tuning menu.
  auto typed = [&](int field) {
    return [&, field](int, char* text, bool edited) {
      if (!edited || keys.PendingKey != KEY_ENTER) return;
      // Users see numbers from 1, the code counts from 0. A typed 0 becomes -1 and is raised to 0;
      // a number above the last is lowered to it with a beep. The result waits in pending_ for the
      // Enter case of onKey.
      int v = std::atoi(text) - 1;
      if (v > highest(field)) {
        scr.Beep(2);
        v = highest(field);
      }
      pending_ = v < 0 ? 0 : v;
    };
  };
  const FormField fields[] = {
      {.kind = FieldKind::Text,
       .col = kChannelCol,
       .row = kFieldRow,
       .width = 2,
       .labelCol = 16,
       .labelWidth = 7,
       .topic = topic::kTestChannel,
       .edit = FieldType::SmallNumber,
       .getText = [&](int, char* text) { std::snprintf(text, 3, "%s", number(0).c_str()); },
       .enabled = [&](int) { return !TransmitFlag; },
       .typed = typed(0),
       .show = [&](int) { return number(0); }},
      {.kind = FieldKind::Text,
       .col = kSignallingCol,
       .row = kFieldRow,
       .width = 2,
       .labelCol = 33,
       .labelWidth = 10,
       .topic = topic::kTestSignalling,
       .edit = FieldType::SmallNumber,
       .getText = [&](int, char* text) { std::snprintf(text, 3, "%s", number(1).c_str()); },
       .enabled = [&](int) { return !TransmitFlag; },
       .typed = typed(1),
       .show = [&](int) { return number(1); }},
  };
  auto tuningMenu = [&] {
    TuningMenu();
    // Esc in the menu ends test mode as a whole; otherwise the channel screen continues, unless
    // the link was given up.
    if (keys.PendingKey == KEY_ESC && !TestAbort) return leave(KEY_ESC);
    return TestAbort ? aborted() : FormKey::Taken;
  };
  const FormSpec desc{.page = kScreenPage,
                      .underPage = kUnderPage,
                      .fields = fields,
                      .count = 2,
                      .context = context::kTestMode,
                      .drawExtra = [&](int page, const FormCursor&) { DrawChannelScreen(page); },
                      .onKey =
                          [&](FormCursor& c) {
                            const KeyCode key = keys.PendingKey;
                            if (key == KEY_ESC || key == KEY_ALT) return leave(key);
                            // While transmitting, the transmit keys switch off and F10 switches
                            // off before opening the menu. Other keys are taken without effect, so
                            // channel and signalling stay put. A cancelled retry closes the form
                            // through aborted.
                            if (TransmitFlag) {
                              if (IsTransmitKey(key)) {
                                if (Exchange([&] { return radio_.Transmit(false); })) TransmitFlag = false;
                              } else if (key == KEY_F10 && Exchange([&] { return radio_.Transmit(false); })) {
                                TransmitFlag = false;
                                return tuningMenu();
                              }
                              return TestAbort ? aborted() : FormKey::Taken;
                            }
                            const int now = shown(field_);
                            const int top = highest(field_);
                            // Up and Down change the proposed number only; the radio hears of it
                            // on Enter. Both wrap: with top 10, Up from 10 gives 11 % 11 = 0, and
                            // Down from 0 gives 10 % 11 = 10.
                            switch (key) {
                              case KEY_UP:
                                pending_ = (now + 1) % (top + 1);
                                break;
                              case KEY_DOWN:
                                pending_ = (now + top) % (top + 1);
                                break;
                              case KEY_ENTER:
                                if (field_ == 0) {
                                  // A channel selected successfully puts the model's signalling
                                  // back to entry 0, None.
                                  if (SelectChannel(now, true, true) == 0) m.tuningBlock[kCurrentSignallingOffset] = 0;
                                } else if (Exchange([&] { return radio_.SelectSignalling(now); })) {
                                  m.tuningBlock[kCurrentSignallingOffset] = static_cast<uint8_t>(now);
                                }
                                pending_ = -1;
                                break;
                              case KEY_LEFT:
                              case KEY_RIGHT:
                                field_ = 1 - field_;
                                // The form's cursor has to follow field_, which decides what
                                // pending_ refers to and which label is highlighted.
                                c.item = field_;
                                pending_ = -1;
                                break;
                              case KEY_F2:
                              case KEY_SHIFT_F2:
                                pending_ = -1;
                                if (Exchange([&] { return radio_.Transmit(true); }))
                                  TransmitFlag = true;
                                else
                                  keys.PendingKey = KEY_ALT;
                                break;
                              case KEY_F10:
                                pending_ = -1;
                                return tuningMenu();
                              default:
                                break;
                            }
                            return TestAbort ? aborted() : FormKey::Taken;
                          },
                      .status = [&](const FormCursor&) { return ChannelStatus(); }};
  // Stepped, not run: Run would keep the page under test mode, which test mode keeps.
  Form screen(scr, keys, ui_.messages, desc);
  while (screen.Step()) {
  }
}

void TestModeScreen::TuningMenu() {
  Screen& s = ui_.screen;
  Keys& keys = ui_.keys;
  // The menu starts on its first line each time. DrawMenu reads menuLine_ for the highlight when
  // Draw repaints the menu under the adjustment window.
  menuLine_ = 0;
  if (TestAbort) return;
  menuOpen_ = true;
  int top = 0;
  const ListSpec desc{
      .page = kScreenPage,
      .underPage = kUnderPage,
      .col = 44,
      .row = 7,
      .width = 23,
      .rows = kMenuLines,
      .keys = {.wrap = true, .homeEnd = false},
      .count = kMenuLines,
      .drawFrame =
          [&](int page, const ListCursor&) {
            DrawChannelScreen(page);
            DrawMenu(page);
          },
      .drawRow = [&](int page, int line,
                     int row) { s.PutTextAttr(page, 41, row, s.roles.WindowColor, kMenuRows[3 + line]); },
      .status = [](const ListCursor&) { return kMenuStatus; },
      .topic = [](int line) { return static_cast<uint16_t>(topic::kTuningMenuBase + line); },
      .onKey =
          [&](ListCursor& c) {
            switch (keys.PendingKey) {
              case KEY_ENTER:
                if (c.item == kPrintLine) {
                  Print();
                } else {
                  DeviationPoint = 0;
                  TuningAdjust(c.item);
                  // Esc is left pending: it closes the menu here, and the caller then takes it as
                  // the wish to end test mode.
                  if (keys.PendingKey == KEY_ESC) return ListKey::Close;
                  keys.PendingKey = KEY_NONE;  // Alt or a store: back in the menu
                }
                return TestAbort ? ListKey::Close : ListKey::Redraw;
              case KEY_F5:  // the tuning data printed over the screen
                return ListKey::Redraw;
              default:
                return ListKey::Pass;
            }
          }};
  List(s, keys, desc, menuLine_, top).Run();
  menuOpen_ = false;
}

// Returns with the key in PendingKey, or with KEY_NONE when the time ran out, which TuningAdjust
// takes as the sign to poll again.
void TestModeScreen::WaitForBatteryKey() {
  // Up to 9 ticks between polls, asleep until a key comes or the time is up.
  Keyboard& kb = *ui_.platform.keyboard;
  Clock& clock = *ui_.platform.clock;
  const uint64_t until = SystemTickStartUs(SystemTicksAt(clock.MonotonicUs()) + 9);
  ui_.keys.PendingKey = KEY_NONE;
  for (;;) {
    const uint64_t now = clock.MonotonicUs();
    if (now >= until) return;
    ui_.screen.Sync();
    // Rounded up to whole milliseconds: 1500 µs left gives a wait of 2 ms. Rounding down would
    // make the last fraction a wait of 0 and keep the loop spinning.
    kb.WaitInput(static_cast<int>((until - now + 999) / 1000));
    // Waking before the deadline is taken as a key having arrived; otherwise the loop ends at the
    // time check.
    if (clock.MonotonicUs() < until) {
      ui_.keys.ReadKey();
      return;
    }
  }
}

// Adjusts one tuning item. Steps go to the radio one at a time and adjustValue_ follows each
// accepted step, while the model is not written until Enter. Shown values run from 1 to 256 and
// are stored as a byte one lower, so 256 becomes 255. An exchange that is given up closes the
// window with TestAbort set.
void TestModeScreen::TuningAdjust(int item) {
  RadioModel& m = ui_.model;
  Keys& keys = ui_.keys;
  const bool battery = item == kBatteryItem;
  int reading = 0;
  // Sent before the window counts as open, so giving up here leaves nothing to close.
  if (!Exchange([&] { return radio_.ItemCommand(item, DeviationPoint, kParamOn, &reading); })) return;
  adjustOpen_ = true;
  adjustItem_ = item;
  adjustValue_ = TuningShownValue(m, item, DeviationPoint);
  batteryKnown_ = false;
  auto close = [&] { adjustOpen_ = false; };
  auto transmitOff = [&] {
    if (!TransmitFlag) return true;
    if (!Exchange([&] { return radio_.Transmit(false); })) return false;
    TransmitFlag = false;
    return true;
  };
  // Keys read by hand: every key is a radio command, and while the battery item
  // transmits the radio is polled between keys (WaitForBatteryKey).
  for (;;) {
    if (TestAbort) return close();
    Draw();
    if (battery && TransmitFlag) {
      if (!Exchange([&] { return radio_.PollBattery(Battery); })) return close();
      adjustValue_ = Battery;
      batteryKnown_ = true;
      Draw();
      WaitForBatteryKey();
      const KeyCode k = keys.PendingKey;
      // Keys without a meaning here, and KEY_NONE after a timeout, go straight back to the next
      // battery poll.
      if (k != KEY_ESC && k != KEY_ALT && !IsTransmitKey(k) && k != KEY_ENTER) continue;
    } else {
      keys.ReadKey();
    }
    const KeyCode key = keys.PendingKey;
    const TuningValue value = TuningValueOf(item, DeviationPoint);
    if (key == KEY_RIGHT && !battery && adjustValue_ < 256) {
      if (!Exchange([&] { return radio_.ItemCommand(item, DeviationPoint, kParamUp); })) return close();
      // Counted only after the radio took the step, so the number shown stays in line with the
      // radio across retries.
      ++adjustValue_;
    } else if (key == KEY_LEFT && !battery && adjustValue_ > 1) {
      if (!Exchange([&] { return radio_.ItemCommand(item, DeviationPoint, kParamDown); })) return close();
      --adjustValue_;
    } else if (IsTransmitKey(key) && item != kSquelchItem) {
      const bool on = !TransmitFlag;
      if (!Exchange([&] { return radio_.Transmit(on); })) return close();
      TransmitFlag = on;
    } else if (key == KEY_TAB && item == kDeviationItem) {
      // Tab goes round the deviation points. The transmitter is switched off before the new point
      // is opened, and the value shown is reloaded from the model, so steps not stored with Enter
      // drop out of the display.
      DeviationPoint = (DeviationPoint + 1) % kDeviationPointCount;
      if (!transmitOff()) return close();
      if (!Exchange([&] { return radio_.ItemCommand(item, DeviationPoint, kParamOn); })) return close();
      adjustValue_ = TuningShownValue(m, item, DeviationPoint);
    } else if (key == KEY_ENTER) {
      // The offset was worked out from the point in use when the key came, before DeviationPoint
      // can change below.
      m.tuningBlock[value.offset] = static_cast<uint8_t>(adjustValue_ - 1);
      if (!transmitOff()) return close();
      if (!Exchange([&] { return radio_.ItemCommand(item, DeviationPoint, kParamOff); })) return close();
      ui_.screen.Beep(1);
      if (item == kDeviationItem && !Exchange([&] { return radio_.DeviationStored(); })) return close();
      // Enter on a later deviation point returns to point 0 and keeps the window open; Enter on
      // point 0 closes it, as for the other items.
      if (item == kDeviationItem && DeviationPoint > 0) {
        DeviationPoint = 0;
        adjustValue_ = TuningShownValue(m, item, DeviationPoint);
        continue;
      }
      keys.PendingKey = KEY_ENTER;
      return close();
    } else if (key == KEY_ESC || key == KEY_ALT) {
      // Remembered first, because transmitOff clears the flag that the next condition needs.
      const bool wasOn = TransmitFlag;
      if (!transmitOff()) return close();
      // What the radio holds again, so that an adjustment not stored does not stay.
      if (!(key == KEY_ESC && !wasOn)) {
        if (!Exchange([&] { return radio_.ReadTuning(); })) return close();
        // Channel and signalling are looked up after the rereading, so the radio is set to what
        // the fresh data names as current.
        const int c = CurrentTestChannel(m);
        ChannelReport report;
        if (!Exchange([&] { return radio_.ReportChannel(c, report); })) return close();
        lastReport_ = report;
        const int s = CurrentTestSignalling(m);
        if (!Exchange([&] { return radio_.SelectSignalling(s); })) return close();
      }
      // Puts the leaving key back in case a retry question in between read keys; the menu
      // distinguishes Esc from Alt by it.
      keys.PendingKey = key;
      return close();
    }
  }
}

void TestModeScreen::Print() {
  printing_.PrintJob(page::kPrintUnder, PrintJobKind::TuningData, [&](Printout& out) { TuningPrint(out, ui_.model); });
}

// ---- Drawing ----------------------------------------------------------------------------

void TestModeScreen::Draw() {
  Screen& s = ui_.screen;
  s.OpenPage(kScreenPage);
  // Each repaint starts from the page under test mode, so a closed window leaves no trace. The
  // windows then go on from the outermost to the innermost, each covering the one before.
  s.CopyPage(kScreenPage, kUnderPage);
  DrawChannelScreen(kScreenPage);
  if (menuOpen_) DrawMenu(kScreenPage);
  if (adjustOpen_) DrawAdjust(kScreenPage);
  StatusLine(kScreenPage);
  s.ShowPage(kScreenPage);
}

void TestModeScreen::DrawChannelScreen(int p) {
  Screen& s = ui_.screen;
  RadioModel& m = ui_.model;
  const uint8_t attr = s.roles.WindowColor;
  for (int i = 0; i < 9; ++i) s.PutTextAttr(p, 10, 3 + i, attr, kChannelRows[i]);
  const int channel = field_ == 0 && pending_ >= 0 ? pending_ : CurrentTestChannel(m);
  const int signalling = field_ == 1 && pending_ >= 0 ? pending_ : CurrentTestSignalling(m);
  char text[32];
  std::snprintf(text, sizeof text, "%2d", channel + 1);
  s.PutText(p, kChannelCol, kFieldRow, text);
  std::snprintf(text, sizeof text, "%2d", signalling + 1);
  s.PutText(p, kSignallingCol, kFieldRow, text);
  // The word 0xFFFF in the last report means no frequency in that direction, and the field is left
  // empty. The text itself comes from the model.
  if (lastReport_.receive != 0xFFFF) {
    s.PutText(p, 17, 8, TestReceiveText(m, channel).c_str());
    s.PutText(p, 27, 8, "MHz");
  }
  // During an adjustment the transmit row shows the frequency of the deviation point; items other
  // than deviation use point 0.
  if (adjustOpen_) {
    const std::string tx = DeviationPointFrequency(m, adjustItem_ == kDeviationItem ? DeviationPoint : 0) + " MHz";
    s.PutText(p, 17, 9, tx.c_str());
  } else if (lastReport_.transmit != 0xFFFF) {
    s.PutText(p, 17, 9, TestTransmitText(m, channel).c_str());
    s.PutText(p, 27, 9, "MHz");
  }
  s.PutText(p, 34, 8, kSignallings[signalling].first);
  s.PutText(p, 33, 9,
            kSignallings[signalling].second ? kSignallings[signalling].second : "                              ");
  if (field_ == 0)
    s.SetAttrs(p, 16, kFieldRow, s.roles.HighlightColor, 7);
  else
    s.SetAttrs(p, 33, kFieldRow, s.roles.HighlightColor, 10);
  // Marks the label of the direction in use: TX on row 9 while transmitting, otherwise RX on row
  // 8.
  s.SetAttrs(p, 13, TransmitFlag ? 9 : 8, s.roles.BorderInfoColor, 2);
}

void TestModeScreen::DrawMenu(int p) {
  Screen& s = ui_.screen;
  const uint8_t attr = s.roles.WindowColor;
  // The menu box starts at column 41 and covers only part of the channel window. These blanks
  // clear the signalling remains to its left and the key hint on row 10, which does not apply
  // while the menu is open.
  for (int row = 6; row <= 9; ++row) s.PutText(p, 33, row, "        ");
  s.PutText(p, 13, 10, "                         ");
  for (int i = 0; i < 16; ++i) s.PutTextAttr(p, 41, 4 + i, attr, kMenuRows[i]);
  s.SetAttrs(p, 44, 7 + menuLine_, s.roles.HighlightColor, 23);
}

void TestModeScreen::DrawAdjust(int p) {
  Screen& s = ui_.screen;
  const uint8_t attr = s.roles.WindowColor;
  for (int i = 0; i < 10; ++i) s.PutTextAttr(p, 20, 11 + i, attr, kAdjustRows[i]);
  char title[38];
  CenterText(TuningTitle(adjustItem_, DeviationPoint), title, 37);
  s.PutText(p, 21, 12, title);
  if (adjustItem_ == kDeviationItem) s.PutText(p, 13, 10, "Tab:Change");
  const bool battery = adjustItem_ == kBatteryItem;
  // The battery value is a live reading, so it counts only while transmitting and after a first
  // poll. Until then the bars stay empty and the number shows as asterisks.
  const bool showValue = !battery || (TransmitFlag && batteryKnown_);
  if (showValue) {
    // v div 8 full cells on the long bar, v mod 8 on the short one.
    s.DrawRun(p, 23, 15, adjustValue_ / 8, "\xDB\xDB\xDB");
    s.DrawRun(p, 36, 17, adjustValue_ % 8, "\xDB\xDB\xDB");
  }
  if (TransmitFlag) s.PutText(p, 26, 18, " TX ");
  s.PutText(p, 35, 19, "Data : ");
  char value[8];
  if (showValue)
    std::snprintf(value, sizeof value, "%3d", adjustValue_);
  else
    std::snprintf(value, sizeof value, "***");
  s.PutText(p, 42, 19, value);
}

void TestModeScreen::StatusLine(int p) {
  Screen& s = ui_.screen;
  // The innermost open window decides the keys shown: adjustment before menu before channel
  // screen. Squelch offers no transmit key and the battery item no arrows, matching what
  // TuningAdjust accepts.
  if (adjustOpen_) {
    if (adjustItem_ == kSquelchItem)
      s.StatusLine(p, "->:Up  <-:Down  Enter:Input  F5:Print  Alt:Abort  Esc:Main", "");
    else if (adjustItem_ != kBatteryItem)
      s.StatusLine(p, "->:Up  <-:Down  Enter:Input  Space,F2:TX On/Off  F5:Print  Alt:Abort  Esc:Main",
                   "Space,F2:Tx On/Off");
    else if (!TransmitFlag)
      s.StatusLine(p, "Enter:Input  Space,F2:TX On/Off  F5:Print  Alt:Abort  Esc:Main", "Space,F2:Tx On/Off");
    else
      s.StatusLine(p, "Enter:Input  Space,F2:TX On/Off  F5:Print  Esc:Main", "Space,F2:Tx On/Off");
    return;
  }
  if (menuOpen_) {
    s.StatusLine(p, kMenuStatus);
    return;
  }
  s.StatusLine(p, ChannelStatus());
}

// Serves both the form's status callback and StatusLine, so the two ways of repainting show the
// same text.
StatusText TestModeScreen::ChannelStatus() const {
  if (TransmitFlag) return {"Space,F2:TX On/Off  Alt:Abort  Esc:Main", "Space,F2:TX On/Off"};
  return {"<-,->:Move  \x18:Up  \x19:Down  Enter:Input  Space,F2:TX On/Off  Alt:Abort  Esc:Main", "Space,F2:TX On/Off"};
}

}  // namespace rm
