/*
 * Runs three popup forms over the radio model: DTMF Decode, DTMF Encode and Mode. Each method
 * builds an array of field descriptions whose callbacks read and write the model directly, wraps
 * it in a form specification and runs the form until the user leaves it. Whether a field can be
 * used is asked through callbacks too, so a change in one field can open or close others. Typed
 * codes share one exit path, LeaveCodeField, while switches and numbers are stored by their set
 * callbacks.
 */
#include "editors/dtmf_popups.h"

#include <cstring>
#include <string>
#include <vector>

#include "screen/cp437_literal.h"
#include "screen/form.h"
#include "ui/contexts.h"
#include "ui/pages.h"
#include "ui/screen_services.h"
#include "values/radio_field_entry.h"
#include "values/radio_field_text.h"

namespace rm {

namespace {

constexpr const char* kInvalidData = "Invalid data. Press any key.";

// ---- DTMF Decode -------------------------------------------------------------------

const char* const kDecodeRows[] = {
    "╔════════════════════════════════════╗"_cp, "║             DTMF Decode            ║"_cp,
    "╟────────────────────────────────────╢"_cp, "║ Primary Code     : [       ]       ║"_cp,
    "║ Secondary Code   : [       ]       ║"_cp, "║ D.B.D.Code       : [       ]       ║"_cp,
    "║ Pri.Dec.Response : [         ]     ║"_cp, "║ Sec.Dec.Response : [         ]     ║"_cp,
    "║ D.B.D.Response   : [             ] ║"_cp, "║ Auto Reset       : [       ]       ║"_cp,
    "║ Auto Reset Timer : [   ] s         ║"_cp, "╚════════════════════════════════════╝"_cp,
};
// With the box at column 21, labels start at column 23 and the text inside the brackets at column
// 43. Three lines come before the first field, so item 0 is on row 12.
const BoxShape kDecodeBox{.col = 21, .row = 9, .rows = kDecodeRows, .rowCount = 12, .shadow = false};
constexpr int kDecodeValueCol = 43;
// The topics of the three popups follow one another: 27 to 34 for the eight Decode items, 35 to 42
// for the left Encode column, 43 for the memories and 44 to 46 for Mode. An extra item in one
// popup would run into the numbers of the next.
constexpr uint16_t kFirstDecodeTopic = 27;  // + item

// Bytes 0x18 and 0x19 are the up and down arrows of code page 437, written as escapes because this
// string does not go through _cp.
constexpr StatusText kDecodeInput{"\x18\x19:Move  Enter:Input  Alt:Abort  Esc:Main", ""};
constexpr StatusText kDecodeSelect{"\x18\x19:Move  Space,F2:Select  Alt:Abort  Esc:Main", "Space,F2:Select"};
constexpr StatusText kDecodeTimer{"\x18\x19:Move  Enter:Input  Space,F2:Up  Alt:Abort  Esc:Main", "Space,F2:Down"};
// Stands in for the other status lines while a field is disabled, so it names no key that would
// change the value.
constexpr StatusText kDecodeFixed{"\x18\x19:Move  Alt:Abort  Esc:Main", ""};

// ---- DTMF Encode -------------------------------------------------------------------

const char* const kEncodeRows[] = {
    "╔═════════════════════════════════════════════════════════════════════╗"_cp,
    "║                            DTMF Encode                              ║"_cp,
    "╟────────────────────────────┬────────────────────────────────────────╢"_cp,
    "║ 12Key/16Key    : [     ]   │ Autodial Memory 1 : [                ] ║"_cp,
    "║ Sidetone       : [       ] │ Autodial Memory 2 : [                ] ║"_cp,
    "║ Manual Dial    : [       ] │ Autodial Memory 3 : [                ] ║"_cp,
    "║ Autodial       : [       ] │ Autodial Memory 4 : [                ] ║"_cp,
    "║ Memory Write   : [       ] │ Autodial Memory 5 : [                ] ║"_cp,
    "║ Digit Time     : [  ] dps  │ Autodial Memory 6 : [                ] ║"_cp,
    "║ First Digit    : [    ] ms │ Autodial Memory 7 : [                ] ║"_cp,
    "║ * and # Digit  : [    ] ms │ Autodial Memory 8 : [                ] ║"_cp,
    "║                            │ Autodial Memory 9 : [                ] ║"_cp,
    "╚════════════════════════════╧════════════════════════════════════════╝"_cp,
};
const BoxShape kEncodeBox{.col = 4, .row = 9, .rows = kEncodeRows, .rowCount = 13, .shadow = false};
// Eight items in the left column and nine autodial memories. The number is also built into the
// Left and Right handling, so the three must change together.
constexpr int kEncodeCount = 17;
constexpr uint16_t kFirstEncodeTopic = 35;  // + item for items 0-7
// Shared by all the memories, unlike the left column, where each item has its own topic.
constexpr uint16_t kAutodialMemoryTopic = 43;

constexpr StatusText kEncodeSelect{"Arrows:Move  Space,F2:Select  Alt:Abort  Esc:Main", "Space,F2:Select"};
constexpr StatusText kEncodeStep{"Arrows:Move  Space,F2:Up  Alt:Abort  Esc:Main", "Space,F2:Down"};
constexpr StatusText kEncodeInput{"Arrows:Move  Enter:Input  Alt:Abort  Esc:Main", ""};
constexpr StatusText kEncodeFixed{"Arrows:Move  Alt:Abort  Esc:Main", ""};

// ---- Mode ----------------------------------------------------------------------------

const char* const kModeRows[] = {
    "╔═══════════════════════╗"_cp, "║         Mode          ║"_cp, "╟───────────────────────╢"_cp,
    "║ Test      : [       ] ║"_cp, "║ Main prog : [       ] ║"_cp, "║ Clone     : [       ] ║"_cp,
    "╚═══════════════════════╝"_cp,
};
const BoxShape kModeBox{.col = 25, .row = 9, .rows = kModeRows, .rowCount = 7, .shadow = false};
constexpr uint16_t kFirstModeTopic = 44;  // + item

// A code or memory field was left: store it only when Enter closed it.
template <typename Store>
void LeaveCodeField(ScreenServices& ui, const char* text, bool edited, Store store) {
  // A field that was only passed through must not be judged or written back.
  if (!edited) return;
  // The key that closed the field is part of the decision, so this has to run before anything
  // replaces PendingKey.
  CodeEntry entry = ResolveCodeEntry(text, ui.keys.PendingKey);
  if (entry.invalid) {
    ui.messages.MessageBox(kInvalidData, "", "", "", MessageKind::Error);
    // Nothing is stored after an invalid entry, and the key is overwritten so that what reads
    // PendingKey next does not act on an old one.
    ui.keys.PendingKey = KEY_DROPPED;
    return;
  }
  // Clearing and storing are separate answers: an entry can beep as cleared and still be stored by
  // the next line. When store is false the model keeps its old code.
  if (entry.cleared) ui.screen.Beep(1);
  if (entry.store) store(entry.text);
}

// The specification only points to its box and fields, which live in the calling method. That
// works because Run is finished before the caller's locals go away.
void RunForm(ScreenServices& ui, const FormSpec& desc) {
  Form form(ui.screen, ui.keys, ui.messages, desc);
  form.Run();
}

}  // namespace

// Builds eight fields in screen order: three codes, their three responses, then Auto Reset and its
// timer. The item number passed to each helper sets both row and help topic, so it has to match
// the field's place in the list. The responses and the reset fields depend on the codes, and each
// enabled callback asks the model anew, so deleting a code closes what relied on it.
void DtmfPopups::Decode() {
  RadioModel& m = ui_.model;
  auto codesExist = [&m](int) { return m.Dtmf().CodesExist(); };
  // Makes one code field. The callbacks stored in it take which by value, because the parameter
  // ends with this call while the field lives on until the form closes.
  auto code = [&](int item, DecodeCode which) {
    FormField f{.kind = FieldKind::Text,
                .col = kDecodeValueCol,
                .row = 12 + item,
                .width = kDecodeCodeDigits,
                .labelCol = 23,
                .labelWidth = 16,
                .topic = static_cast<uint16_t>(kFirstDecodeTopic + item),
                .status = kDecodeInput,
                .edit = FieldType::DtmfDigits,
                .disabledStatus = kDecodeFixed};
    f.getText = [&m, which](int, char* text) {
      // The size leaves room for the terminating zero, so a longer text would be cut at
      // kDecodeCodeDigits characters. The buffer passed in must hold one character more than the
      // field's width.
      std::snprintf(text, kDecodeCodeDigits + 1, "%s", m.Dtmf().CodeText(which).c_str());
    };
    f.show = [&m, which](int) { return DecodeCodeText(m, which); };
    f.typed = [this, which](int, char* text, bool edited) {
      // Takes the text from LeaveCodeField, not from the buffer, so what is stored is the resolved
      // entry.
      LeaveCodeField(ui_, text, edited, [&](const std::string& t) { ui_.model.Dtmf().SetCodeText(which, t); });
    };
    // Only this code depends on others being present; the Primary and Secondary fields carry no
    // condition and can be filled in first.
    if (which == DecodeCode::Dbd) {
      f.enabled = codesExist;
      f.disabledText = "*******";
    }
    return f;
  };
  // Fits a bool property to a form field, which deals in integers: true is handed over as 1, and
  // any value other than 0 is stored as true. The functions are copied into the callbacks since
  // these parameters end when the helper returns.
  auto toggle = [&](int item, int width, const char* placeholder, std::function<bool(int)> enabled,
                    std::function<bool()> get, std::function<void(bool)> set, std::function<std::string()> show) {
    return FormField{.kind = FieldKind::YesNo,
                     .col = kDecodeValueCol,
                     .row = 12 + item,
                     .width = width,
                     .labelCol = 23,
                     .labelWidth = 16,
                     .topic = static_cast<uint16_t>(kFirstDecodeTopic + item),
                     .status = kDecodeSelect,
                     .disabledText = placeholder,
                     .disabledStatus = kDecodeFixed,
                     .get = [get](int) { return get() ? 1 : 0; },
                     .set = [set](int, int v) { set(v != 0); },
                     .enabled = enabled,
                     .show = [show](int) { return show(); }};
  };
  // Fetches the DTMF block from the model at each call, so no callback keeps one from before a
  // change.
  auto dtmf = [&m] { return m.Dtmf(); };
  // Each placeholder of stars is as long as its field: 9 for the first two responses, 13 for the
  // third, 7 for Auto Reset and 3 for the timer. The timer is written out by hand because it is
  // the only number here; its range of 0 to 254 fits the byte it is cast to, and 255 cannot be
  // entered.
  std::vector<FormField> fields = {
      code(0, DecodeCode::Primary),
      code(1, DecodeCode::Secondary),
      code(2, DecodeCode::Dbd),
      toggle(
          3, 9, "*********", [&m](int) { return DecodeResponseApplies(m, DecodeCode::Primary); },
          [=] { return dtmf().PrimaryResponseAlert(); }, [=](bool v) { dtmf().SetPrimaryResponseAlert(v); },
          [&m] { return DecodeResponseText(m, DecodeCode::Primary); }),
      toggle(
          4, 9, "*********", [&m](int) { return DecodeResponseApplies(m, DecodeCode::Secondary); },
          [=] { return dtmf().SecondaryResponseAlert(); }, [=](bool v) { dtmf().SetSecondaryResponseAlert(v); },
          [&m] { return DecodeResponseText(m, DecodeCode::Secondary); }),
      toggle(
          5, 13, "*************", [&m](int) { return DecodeResponseApplies(m, DecodeCode::Dbd); },
          [=] { return dtmf().DbdResponseTxInhibitOnly(); }, [=](bool v) { dtmf().SetDbdResponseTxInhibitOnly(v); },
          [&m] { return DecodeResponseText(m, DecodeCode::Dbd); }),
      toggle(
          6, 7, "*******", codesExist, [=] { return dtmf().AutoReset(); }, [=](bool v) { dtmf().SetAutoReset(v); },
          [&m] { return AutoResetText(m); }),
      FormField{.kind = FieldKind::Number,
                .col = kDecodeValueCol,
                .row = 19,
                .width = 3,
                .labelCol = 23,
                .labelWidth = 16,
                .topic = kFirstDecodeTopic + 7,
                .status = kDecodeTimer,
                .edit = FieldType::SmallNumber,
                .commit = Commit::Always,
                .min = 0,
                .max = 254,
                .step = 1,
                .refuseBeeps = 1,
                .disabledText = "***",
                .disabledStatus = kDecodeFixed,
                .get = [=](int) { return static_cast<int>(dtmf().AutoResetTimer()); },
                .set = [=](int, int v) { dtmf().SetAutoResetTimer(static_cast<uint8_t>(v)); },
                .enabled = [&m](int) { return AutoResetTimerApplies(m); },
                .show = [&m](int) { return AutoResetTimerText(m); }},
  };
  const FormSpec desc{.page = page::kDecodeDraw,
                      .underPage = page::kDecodeUnder,
                      .box = &kDecodeBox,
                      .fields = fields.data(),
                      .count = static_cast<int>(fields.size()),
                      .context = context::kDtmfDecode};
  RunForm(ui_, desc);
}

// Lays out two columns: items 0 to 7 on the left and the autodial memories from item 8 on the
// right. The fields form a chain of conditions: Manual Dial and Autodial need the 12-key setting,
// while Memory Write, the timing fields and the memories need AutodialOn(). Left and Right are
// handled by this method's own key callback, which relies on that numbering.
void DtmfPopups::Encode() {
  RadioModel& m = ui_.model;
  auto dtmf = [&m] { return m.Dtmf(); };
  auto key12 = [=](int) { return dtmf().Key12(); };
  auto autodialOn = [=](int) { return dtmf().AutodialOn(); };
  // The part common to the whole left column. Fields start as YesNo, and the digits helper changes
  // the kind to Choice.
  auto left = [&](int item, int width, StatusText status) {
    return FormField{.kind = FieldKind::YesNo,
                     .col = 24,
                     .row = 12 + item,
                     .width = width,
                     .labelCol = 6,
                     .labelWidth = 14,
                     .topic = static_cast<uint16_t>(kFirstEncodeTopic + item),
                     .status = status,
                     .disabledStatus = kEncodeFixed};
  };
  // The first two items pass nullptr as enabled, which makes an empty std::function, the same as a
  // field whose condition was never set.
  auto toggle = [&](int item, int width, std::function<bool(int)> enabled, std::function<bool()> get,
                    std::function<void(bool)> set, std::string (*show)(RadioModel&)) {
    FormField f = left(item, width, kEncodeSelect);
    // Seven stars fit every toggle that can be disabled; the keypad field is only 5 wide but has
    // no condition, so it does not need them.
    f.disabledText = "*******";
    f.get = [get](int) { return get() ? 1 : 0; };
    f.set = [set](int, int v) { set(v != 0); };
    f.enabled = enabled;
    f.show = [&m, show](int) { return show(m); };
    return f;
  };
  // Digit Time and the two digit delays step through their four codes.
  auto digits = [&](int item, int width, const char* placeholder, std::function<uint8_t()> get,
                    std::function<void(uint8_t)> set, uint8_t (*step)(uint8_t, bool),
                    std::string (*show)(RadioModel&)) {
    FormField f = left(item, width, kEncodeStep);
    f.kind = FieldKind::Choice;
    f.disabledText = placeholder;
    f.get = [get](int) { return static_cast<int>(get()); };
    f.set = [set](int, int v) { set(static_cast<uint8_t>(v)); };
    // The form's direction is reduced to up or not up: a positive one steps up, anything else
    // steps down. The step function works on the stored code, so which code comes next is its
    // decision, not a matter of adding 1.
    f.stepChoice = [step](int, int v, int direction) {
      return static_cast<int>(step(static_cast<uint8_t>(v), direction > 0));
    };
    f.enabled = autodialOn;
    f.show = [&m, show](int) { return show(m); };
    return f;
  };
  // The order gives the item numbers 0 to 7 that the Left and Right handling counts on, so a field
  // added here would shift the memories away from item 8.
  std::vector<FormField> fields = {
      toggle(
          0, 5, nullptr, [=] { return dtmf().Key12(); }, [=](bool v) { dtmf().SetKey12(v); }, KeypadText),
      toggle(
          1, 7, nullptr, [=] { return dtmf().Sidetone(); }, [=](bool v) { dtmf().SetSidetone(v); }, SidetoneText),
      toggle(
          2, 7, key12, [=] { return dtmf().ManualDial(); }, [=](bool v) { dtmf().SetManualDial(v); }, ManualDialText),
      toggle(
          3, 7, key12, [=] { return dtmf().Autodial(); }, [=](bool v) { dtmf().SetAutodial(v); }, AutodialSwitchText),
      toggle(
          4, 7, autodialOn, [=] { return dtmf().MemoryWrite(); }, [=](bool v) { dtmf().SetMemoryWrite(v); },
          MemoryWriteText),
      digits(
          5, 2, "**", [=] { return dtmf().DigitTime(); }, [=](uint8_t v) { dtmf().SetDigitTime(v); }, StepDigitTimeCode,
          DigitTimeText),
      digits(
          6, 4, "****", [=] { return dtmf().FirstDigit(); }, [=](uint8_t v) { dtmf().SetFirstDigit(v); },
          StepDigitDelayCode, FirstDigitText),
      digits(
          7, 4, "****", [=] { return dtmf().StarHashDigit(); }, [=](uint8_t v) { dtmf().SetStarHashDigit(v); },
          StepDigitDelayCode, StarHashDigitText),
  };
  // Memory k becomes item 8 + k on row 12 + k, level with left item k as long as there is one. The
  // ninth, item 16, is alone on row 20.
  for (int k = 0; k < kAutodialMemoryCount; ++k) {
    FormField f{.kind = FieldKind::Text,
                .col = 56,
                .row = 12 + k,
                .width = kAutodialDigits,
                .labelCol = 35,
                .labelWidth = 17,
                .topic = kAutodialMemoryTopic,
                .status = kEncodeInput,
                .edit = FieldType::DtmfDigits,
                .disabledText = "****************",
                .disabledStatus = kEncodeFixed};
    // Captures by value because k changes with the loop and f is copied into the list; a reference
    // to k would be dead by the time the form runs.
    f.getText = [=](int, char* text) {
      std::snprintf(text, kAutodialDigits + 1, "%s", dtmf().AutodialText(k).c_str());
    };
    f.enabled = autodialOn;
    f.show = [&m, k](int) { return AutodialMemoryText(m, k); };
    // A memory is stored under the same rules as a decode code: only an edited entry is resolved,
    // and an invalid one leaves the old digits in place.
    f.typed = [this, k](int, char* text, bool edited) {
      LeaveCodeField(ui_, text, edited, [&](const std::string& t) { ui_.model.Dtmf().SetAutodialText(k, t); });
    };
    fields.push_back(f);
  }
  // Left and Right cross between the two columns; the last memory has nothing beside it.
  auto onKey = [this](FormCursor& c) {
    const KeyCode key = ui_.keys.PendingKey;
    if (key != KEY_LEFT && key != KEY_RIGHT) return FormKey::Pass;
    // Both keys do the same: item 2 goes to 10 and item 10 back to 2. From item 16 the cursor goes
    // to 7, one row up, and from there the next press leads to 15, not back to 16.
    c.item = c.item < 8 ? c.item + 8 : c.item < 16 ? c.item - 8 : 7;
    // Taken keeps the form from handling the key a second time after the cursor has been moved.
    return FormKey::Taken;
  };
  // The address of the fields is taken only now, after the last push_back, because a growing
  // vector may move its elements.
  const FormSpec desc{.page = page::kEncodeDraw,
                      .underPage = page::kEncodeUnder,
                      .box = &kEncodeBox,
                      .fields = fields.data(),
                      .count = kEncodeCount,
                      .context = context::kDtmfEncode,
                      .onKey = onKey};
  RunForm(ui_, desc);
}

// Builds three switches of the general block from one helper that is given the getter and setter
// as member function pointers. None of the fields has a condition, so all three can be changed at
// any time.
void DtmfPopups::Mode() {
  RadioModel& m = ui_.model;
  constexpr StatusText kModeStatus{"\x18\x19:Move  Space,F2:Select  Alt:Abort  Esc:Main", "Space,F2:Select"};
  auto mode = [&](int item, RadioMode which, bool (GeneralBlockView::*get)() const,
                  void (GeneralBlockView::*set)(bool)) {
    // The general block is fetched from the model for each read and write, and the member pointers
    // are copied into the callbacks. The mode in which only selects the text to show.
    return FormField{.kind = FieldKind::YesNo,
                     .col = 40,
                     .row = 12 + item,
                     .width = 7,
                     .labelCol = 27,
                     .labelWidth = 9,
                     .topic = static_cast<uint16_t>(kFirstModeTopic + item),
                     .status = kModeStatus,
                     .get = [&m, get](int) { return (m.General().*get)() ? 1 : 0; },
                     .set = [&m, set](int, int v) { (m.General().*set)(v != 0); },
                     .show = [&m, which](int) { return ModeText(m, which); }};
  };
  // Each row names its mode and its accessors separately, and nothing checks that they belong
  // together: a mixed-up pair would show one mode and switch another.
  const FormField fields[] = {
      mode(0, RadioMode::Test, &GeneralBlockView::TestMode, &GeneralBlockView::SetTestMode),
      mode(1, RadioMode::MainProg, &GeneralBlockView::MainProgMode, &GeneralBlockView::SetMainProgMode),
      mode(2, RadioMode::Clone, &GeneralBlockView::CloneMode, &GeneralBlockView::SetCloneMode),
  };
  const FormSpec desc{.page = page::kModeDraw,
                      .underPage = page::kModeUnder,
                      .box = &kModeBox,
                      .fields = fields,
                      .count = 3,
                      .context = context::kDtmfMode};
  RunForm(ui_, desc);
}

}  // namespace rm
