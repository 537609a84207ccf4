#include "values/repeater_entry.h"

#include <cstdio>

#include "model/number_text.h"
#include "model/small_values.h"

namespace rm {

namespace {

constexpr size_t kFrequencyWidth = 9;

EntryOutcome Message(EntryMessage message) {
  EntryOutcome out;
  out.message = message;
  out.dropKey = true;
  return out;
}

}  // namespace

std::string HomeRepeaterFieldText(RadioModel& m, int s) {
  int home = m.System(s).HomeRepeater();
  if (home == 0 || home == 31) return "  ";
  char text[4];
  std::snprintf(text, sizeof text, "%-2d", home);
  return text;
}

EntryOutcome EnterAreaCode(RadioModel& m, int s, const TypedField& f) {
  EntryOutcome out;
  if (!f.EditedWithEnter()) return out;
  long v = ParseIntegerPrefix(f.text);
  if (v > 1) {
    out.beeps = 2;
    v = 1;
  }
  m.System(s).SetAreaCode(v < 0 ? 0 : static_cast<int>(v));
  return out;
}

EntryOutcome EnterHomeRepeater(RadioModel& m, int s, const TypedField& f) {
  EntryOutcome out;
  if (!f.EditedWithEnter()) return out;
  long v = ParseIntegerPrefix(f.text);
  if (v < kMinHomeRepeater) {
    out.beeps = 2;
    v = kMinHomeRepeater;
  } else if (v > kMaxHomeRepeater) {
    out.beeps = 2;
    v = kMaxHomeRepeater;
  }
  m.System(s).SetHomeRepeater(static_cast<int>(v));
  return out;
}

void ToggleAreaCode(RadioModel& m, int s) {
  SystemBlockView system = m.System(s);
  system.SetAreaCode(system.AreaCode() ? 0 : 1);
}

void StepHomeRepeater(RadioModel& m, int s, bool up) {
  SystemBlockView system = m.System(s);
  // Loaded data may hold 21..31; the cycle runs over 1..20 from wherever it is.
  int home = system.HomeRepeater() % (kMaxHomeRepeater + 1);
  home = up ? (home + 1) % (kMaxHomeRepeater + 1) : (home + kMaxHomeRepeater) % (kMaxHomeRepeater + 1);
  if (home == 0) home = up ? kMinHomeRepeater : kMaxHomeRepeater;
  system.SetHomeRepeater(home);
}

EntryOutcome EnterRepeaterFrequency(RadioModel& m, int r, FrequencyWhich which, const TypedField& f) {
  EntryOutcome out;
  TrunkingRepeater repeater = m.TrunkingEdit().Repeater(r);
  const bool blankText = f.Blank(kFrequencyWidth);
  KeyCode key = f.key;
  if (which == FrequencyWhich::Transmit) {
    if (f.edited && blankText) {
      repeater.SetTransmit(FrequencyCode{kBlankChannel, repeater.Transmit().step12k5});
    } else if (repeater.Blank() && f.EditedWithEnter()) {
      out = Message(EntryMessage::FirstInputRx);
      key = KEY_DROPPED;
    }
  }
  if ((key == KEY_F6 || key == KEY_SHIFT_F6) && !repeater.Blank()) {
    TxOffsetResult t = m.AddTxOffset(RecordKind::Repeater, r, key == KEY_F6 ? TxOffset::Plus5MHz : TxOffset::Plus3MHz);
    if (t.clamped) out.beeps += 2;
  }
  if (f.edited && blankText && (!repeater.Blank() || !repeater.TransmitBlank())) {
    repeater.Clear();
  } else if (f.edited && key == KEY_ENTER && f.SpaceInside()) {
    out = Message(EntryMessage::InvalidData);
  } else if (f.edited && key == KEY_ENTER) {
    std::string text(f.text);
    if (!text.empty() && m.ClampToBand(text)) out.beeps += 2;
    m.StoreFrequency(RecordKind::Repeater, r, which, text);
    if (which == FrequencyWhich::Receive && !repeater.Blank() && repeater.TransmitBlank()) {
      TxOffsetResult t = m.AddTxOffset(RecordKind::Repeater, r, TxOffset::Plus5MHz);
      if (t.clamped) out.beeps += 2;
    }
  }
  return out;
}

bool ToggleRepeaterTel(RadioModel& m, int r) {
  TrunkingRepeater repeater = m.TrunkingEdit().Repeater(r);
  if (repeater.Blank()) return false;
  repeater.SetTel(!repeater.Tel());
  return true;
}

}  // namespace rm
