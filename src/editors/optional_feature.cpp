/*
 * Runs the Optional Feature screen as one form of 22 items in two columns of 11. Small factory
 * lambdas turn an item number and a pair of accessors into a form field, so that reading, changing
 * and showing a value all go straight to the radio model, with no copy held by the screen. The
 * last three items hold no value and open the DTMF and Mode pop-ups instead. A key hook refreshes
 * the key-derived data while the cursor is on a selection item, and Run returns when the form
 * ends.
 */
#include "editors/optional_feature.h"

#include <functional>
#include <string>
#include <vector>

#include "model/small_values.h"
#include "screen/cp437_literal.h"
#include "screen/form.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"
#include "ui/screen_services.h"
#include "values/radio_field_text.h"

namespace rm {

namespace {

// The fields write their values between these brackets, so the gaps must agree with the field
// widths, such as 3 places for the times and 10 for Knob Select. The row order must agree with the
// item numbers.
const char* const kRows[] = {
    "╔══════════════════════════════════════════════════════════════════════════╗"_cp,
    "║                             Optional Feature                             ║"_cp,
    "╟─────────────────────────────────────┬────────────────────────────────────╢"_cp,
    "║ T.O.T.(Dispatch)    : [   ] s       │ Knob Select        : [          ]  ║"_cp,
    "║ T.O.T.(Telephone)   : [   ] s       │ Revert Sys Type    : [           ] ║"_cp,
    "║ Drop Out Delay Time : [   ] s       │ Free Sys Ring Back : [   ]         ║"_cp,
    "║ Dwell Time          : [   ] s       │ Clear to Talk      : [   ]         ║"_cp,
    "║ Transpnd Delay Time : [   ] s       │ System Search      : [      ]      ║"_cp,
    "║ TX Inhibit Time     : [   ] s       │ Display Character  : [         ]   ║"_cp,
    "║ S Switch            : [           ] │ Sys Number Display : [   ]         ║"_cp,
    "║ A Switch            : [           ] │ Selective Call LED : [   ]         ║"_cp,
    "║ B Switch            : [           ] │ DTMF Decode...                     ║"_cp,
    "║ C Switch            : [           ] │ DTMF Encode...                     ║"_cp,
    "║ Monitor Switch      : [           ] │ Mode...                            ║"_cp,
    "╚═════════════════════════════════════╧════════════════════════════════════╝"_cp,
};
// With the box at column 2, row 5, the first item row is 8, the left labels start at column 4 and
// the right ones at 42. The column and row numbers used below depend on this position.
const BoxShape kBox{.col = 2, .row = 5, .rows = kRows, .rowCount = 15, .shadow = false};

constexpr int kItemCount = 22;
// Items this far apart share a row: item 3 is on row 8 + 3 = 11, and item 14 on row 14 - 3 = 11.
constexpr int kColumnItems = 11;    // Left/Right: item +/- 11
constexpr int kFirstSelection = 6;  // items 6-21 recompute the key-derived bytes
constexpr int kLeftValueCol = 27;
constexpr int kRightValueCol = 64;
constexpr uint16_t kFirstNumberTopic = 12;  // + item, items 0-5
constexpr uint16_t kSwitchTopic = 18;       // items 6-10
// The help topics run on without a gap: 12 to 17 for the times, 18 for the five switches together,
// then 19 to 26 for items 11 to 18.
constexpr uint16_t kOptionTopicOffset = 8;  // + item, items 11-18

constexpr StatusText kNumberStatus{"Arrows:Move  Enter:Input  Space,F2:Up  Alt:Abort  Esc:Main", "Space,F2:Down"};
constexpr StatusText kSelectStatus{"Arrows:Move  Space,F2:Select  Alt:Abort  Esc:Main", "Space,F2:Select"};
// For Sys Number Display while it does not apply: the cursor may rest there, but no key for
// changing it is offered.
constexpr StatusText kFixedStatus{"Arrows:Move  Alt:Abort  Esc:Main", ""};
constexpr StatusText kOpenStatus{"Arrows:Move  Enter:Open  Alt:Abort  Esc:Main", ""};

}  // namespace

void OptionalFeatureScreen::Run() {
  RadioModel& m = ui_.model;
  // Fetches the view anew on each use, so no callback keeps one from before a change.
  auto general = [&m] { return m.General(); };

  // Items 0-5: the times. T.O.T. in steps of 15 s, the delays in seconds, TX Inhibit Time
  // in tenths on screen (whole half seconds stored).
  auto time = [&](int item, FeatureTime which, FieldType type, int min, int max, int step, int decimals,
                  std::function<int()> get, std::function<void(int)> set) {
    // get and set are parameters that end when this lambda returns, so the field's callbacks
    // capture them by value. The number being edited comes from get, while the text on show comes
    // from FeatureTimeText; the two must agree on the unit.
    return FormField{.kind = FieldKind::Number,
                     .col = kLeftValueCol,
                     .row = 8 + item,
                     .width = 3,
                     .labelCol = 4,
                     .labelWidth = 19,
                     .topic = static_cast<uint16_t>(kFirstNumberTopic + item),
                     .status = kNumberStatus,
                     .edit = type,
                     .commit = Commit::Always,
                     .min = min,
                     .max = max,
                     .step = step,
                     .decimals = decimals,
                     .get = [get](int) { return get(); },
                     .set = [set](int, int v) { set(v); },
                     .show = [&m, which](int) { return FeatureTimeText(m, which); }};
  };
  auto sw = [&](int item, SwitchKey key) {
    // All five switches share this shape and one help topic; only the row and the key differ.
    return FormField{.kind = FieldKind::Choice,
                     .col = kLeftValueCol,
                     .row = 8 + item,
                     .width = kKeyFunctionTextWidth,
                     .labelCol = 4,
                     .labelWidth = 19,
                     .topic = kSwitchTopic,
                     .status = kSelectStatus,
                     .get = [=](int) { return static_cast<int>(general().KeyFunction(key)); },
                     .set = [=](int, int v) { general().SetKeyFunction(key, static_cast<uint8_t>(v)); },
                     .stepChoice =
                         [](int, int v, int direction) {
                           const uint8_t code = static_cast<uint8_t>(v);
                           // The step functions decide which function code follows which, so no
                           // option count is given here. Any direction that is not positive steps
                           // down.
                           return static_cast<int>(direction > 0 ? KeyFunctionStepUp(code) : KeyFunctionStepDown(code));
                         },
                     .show = [&m, key](int) { return SwitchFunctionText(m, key); }};
  };
  auto option = [&](int item, FieldKind kind, int width, std::function<int()> get, std::function<void(int)> set,
                    std::string (*show)(RadioModel&)) {
    // Right column: item 11 lands on row 8 and item 18 on row 15. A YesNo item exchanges 0 and 1
    // with the form, and its show function supplies the wording, which need not be Yes or No.
    return FormField{.kind = kind,
                     .col = kRightValueCol,
                     .row = item - 3,
                     .width = width,
                     .labelCol = 42,
                     .labelWidth = 18,
                     .topic = static_cast<uint16_t>(item + kOptionTopicOffset),
                     .status = kSelectStatus,
                     .get = [get](int) { return get(); },
                     .set = [set](int, int v) { set(v); },
                     .show = [&m, show](int) { return show(m); }};
  };
  auto opener = [&](int item, uint16_t context, std::function<void()> open) {
    // No value column and no get or set: the row is only its label and an action. The context is
    // passed in because each pop-up has its own, unlike the value items.
    return FormField{.kind = FieldKind::Action,
                     .row = item - 3,
                     .labelCol = 42,
                     .labelWidth = 18,
                     .context = context,
                     .topic = topic::kIndex,
                     .status = kOpenStatus,
                     .open = [open](int) { open(); }};
  };

  // Built ahead of the array, like the next two, because it needs members that option() does not
  // set.
  FormField sysNumber = option(
      17, FieldKind::YesNo, 3, [=] { return general().SysNumberDisplay() ? 1 : 0; },
      [=](int v) { general().SetSysNumberDisplay(v != 0); }, SysNumberDisplayText);
  // A callback rather than a fixed flag, so the answer follows the model when other items on this
  // screen change it.
  sysNumber.enabled = [&m](int) { return SysNumberDisplayApplies(m); };
  sysNumber.disabledText = kNotApplicableText;
  sysNumber.disabledStatus = kFixedStatus;

  // None, Auto, Manual: Space/F2 forward, the Shift forms back.
  FormField search = option(
      15, FieldKind::Choice, 6, [=] { return static_cast<int>(general().GetSystemSearch()); },
      [=](int v) { general().SetSystemSearch(static_cast<SystemSearch>(v)); }, SystemSearchText);
  // The values run from 0 to 2 and are cast straight to SystemSearch, so this count must match
  // that type. With no stepChoice set, the count is what bounds the choice.
  search.optionCount = 3;

  FormField knob = option(
      11, FieldKind::Choice, 10, [=] { return static_cast<int>(general().KnobSelect()); },
      [=](int v) { general().SetKnobSelect(static_cast<uint8_t>(v)); }, KnobSelectText);
  // A two-way toggle that ignores direction. Any stored value other than 0 goes to 0 first, so an
  // odd value such as 5 becomes 0 and then 1.
  knob.stepChoice = [](int, int v, int) { return v != 0 ? 0 : 1; };

  // A field's place here must equal the item number given to its factory, since row and help topic
  // come from that number while the form's cursor goes by position. T.O.T. passes through
  // TimeOutSeconds and TimeOutStored because its stored form is not seconds. The delays stop at
  // 254, which fits the byte they are cast to. For TX Inhibit Time, setting 37 tenths stores 37 /
  // 5 = 7, which reads back as 35.
  const FormField fields[kItemCount] = {
      time(
          0, FeatureTime::TotDispatch, FieldType::SmallNumber, 15, 600, 15, 0,
          [=] { return TimeOutSeconds(general().TotDispatch()); },
          [=](int v) { general().SetTotDispatch(TimeOutStored(v)); }),
      time(
          1, FeatureTime::TotTelephone, FieldType::SmallNumber, 15, 600, 15, 0,
          [=] { return TimeOutSeconds(general().TotTelephone()); },
          [=](int v) { general().SetTotTelephone(TimeOutStored(v)); }),
      time(
          2, FeatureTime::DropOutDelay, FieldType::SmallNumber, 0, 254, 1, 0,
          [=] { return static_cast<int>(general().DropOutDelayTime()); },
          [=](int v) { general().SetDropOutDelayTime(static_cast<uint8_t>(v)); }),
      time(
          3, FeatureTime::Dwell, FieldType::SmallNumber, 0, 254, 1, 0,
          [=] { return static_cast<int>(general().DwellTime()); },
          [=](int v) { general().SetDwellTime(static_cast<uint8_t>(v)); }),
      time(
          4, FeatureTime::TranspondDelay, FieldType::SmallNumber, 0, 254, 1, 0,
          [=] { return static_cast<int>(general().TranspondDelayTime()); },
          [=](int v) { general().SetTranspondDelayTime(static_cast<uint8_t>(v)); }),
      // Tenths of a second: 5 tenths a stored unit; the fraction of a half second is dropped.
      time(
          5, FeatureTime::TxInhibit, FieldType::Digits, 5, 80, 5, 1, [=] { return general().TxInhibitTime() * 5; },
          [=](int v) { general().SetTxInhibitTime(static_cast<uint8_t>(v / 5)); }),
      sw(6, SwitchKey::S),
      sw(7, SwitchKey::A),
      sw(8, SwitchKey::B),
      sw(9, SwitchKey::C),
      sw(10, SwitchKey::Monitor),
      knob,
      option(
          12, FieldKind::YesNo, 11, [=] { return general().RevertLastCalled() ? 1 : 0; },
          [=](int v) { general().SetRevertLastCalled(v != 0); }, RevertSysTypeText),
      option(
          13, FieldKind::YesNo, 3, [=] { return general().FreeSysRingBack() ? 1 : 0; },
          [=](int v) { general().SetFreeSysRingBack(v != 0); }, FreeSysRingBackText),
      option(
          14, FieldKind::YesNo, 3, [=] { return general().ClearToTalk() ? 1 : 0; },
          [=](int v) { general().SetClearToTalk(v != 0); }, ClearToTalkText),
      search,
      option(
          16, FieldKind::YesNo, 9, [=] { return general().DisplaySysGrpNumber() ? 1 : 0; },
          [=](int v) { general().SetDisplaySysGrpNumber(v != 0); }, DisplayCharacterText),
      sysNumber,
      option(
          18, FieldKind::YesNo, 3, [=] { return general().SelectiveCallLed() ? 1 : 0; },
          [=](int v) { general().SetSelectiveCallLed(v != 0); }, SelectiveCallLedText),
      opener(19, context::kDtmfDecode, [this] { popups.Decode(); }),
      opener(20, context::kDtmfEncode, [this] { popups.Encode(); }),
      opener(21, context::kDtmfMode, [this] { popups.Mode(); }),
  };

  // Every key on a selection item may have changed a switch: the key markers and the
  // program's key flags follow at once (the menu bar's F10 hint reads them).
  auto onKey = [&m](FormCursor& c) {
    // The times in items 0 to 5 are left out. The pop-up rows count as selection items here, so
    // they refresh too.
    if (c.item >= kFirstSelection) m.UpdateKeyDerived();
    // The hook only refreshes; passing the key on leaves moving, changing and leaving to the form.
    return FormKey::Pass;
  };
  // The description points at fields and kBox instead of holding them, so the array must outlive
  // the form. Both live in this function until Run returns.
  const FormSpec desc{.page = page::kFeatureDraw,
                      .underPage = page::kFeatureUnder,
                      .box = &kBox,
                      .fields = fields,
                      .count = kItemCount,
                      .columnStride = kColumnItems,
                      .context = context::kOptionalFeature,
                      .onKey = onKey};
  Form form(ui_.screen, ui_.keys, ui_.messages, desc);
  form.Run();
}

}  // namespace rm
