/*
 * Turns what was typed or pressed in one conventional field into changes of the edit buffer, and
 * hands back what the screen has to show or sound. The Enter routines take a view of the group and
 * test the field in a fixed order, so the first matching case decides. A tone takes two calls:
 * CheckToneEntry only reads and decides, then StoreToneEntry writes the text the caller settled
 * on. A group without a receive frequency counts as unused, and typed tones, names and transmit
 * frequencies are refused there.
 */
#include "values/conventional_entry.h"

#include <algorithm>

#include "model/small_values.h"
#include "model/stored_text.h"

namespace rm {

namespace {

constexpr size_t kFrequencyWidth = 9;
constexpr size_t kToneWidth = 5;

ConventionalGroup Group(RadioModel& m, int g) { return m.ConventionalEdit().Group(g); }

// A refusal drops the ending key, so the cursor does not move on as if the entry had been taken.
EntryOutcome Message(EntryMessage message) {
  EntryOutcome out;
  out.message = message;
  out.dropKey = true;
  return out;
}

// Every key but Shift+F6 gives the 5 MHz offset, so test the key with OffsetKey first.
TxOffset OffsetFor(KeyCode key) { return key == KEY_SHIFT_F6 ? TxOffset::Plus3MHz : TxOffset::Plus5MHz; }
bool OffsetKey(KeyCode key) { return key == KEY_F6 || key == KEY_SHIFT_F6; }

// The typed frequency, held to the band, as receive or transmit.
void StoreTyped(RadioModel& m, int g, FrequencyWhich which, std::string_view typed, EntryOutcome& out) {
  std::string text(typed);
  if (!text.empty() && m.ClampToBand(text)) out.beeps += 2;
  m.StoreFrequency(RecordKind::ConventionalGroup, g, which, text);
}

}  // namespace

std::string ConventionalNameFieldText(RadioModel& m, int g) {
  ConventionalGroup group = Group(m, g);
  // Only the first byte is tested: 0xFF there marks the whole name as unset.
  if (group.Name()[0] == 0xFF) return "    ";
  std::string text;
  for (uint8_t b : group.Name()) {
    if (b == 0) break;
    text += static_cast<char>(b);
  }
  return text;
}

EntryOutcome EnterReceive(RadioModel& m, int s, int g, const TypedField& f) {
  EntryOutcome out;
  ConventionalGroup group = Group(m, g);
  // Blank has to be tested before SpaceInside, which is also true for a field of nothing but
  // spaces. Nine spaces clear the group; three spaces do not fill the width and end as invalid
  // data.
  if (f.edited && f.Blank(kFrequencyWidth)) {
    group.Clear();
    m.General().ClearFixedCallIf(s, g);
  } else if (f.edited && f.SpaceInside()) {
    // A space inside the number would end the conversion early and store another
    // frequency than the one on the screen.
    return Message(EntryMessage::InvalidData);
  } else if (f.EditedWithEnter()) {
    // A new receive frequency takes back the transmit-entered mark; EnterTransmit sets it again
    // for a typed or derived frequency.
    group.SetTransmitEntered(false);
    StoreTyped(m, g, FrequencyWhich::Receive, f.text, out);
  }
  return out;
}

EntryOutcome EnterTransmit(RadioModel& m, int g, const TypedField& f) {
  EntryOutcome out;
  ConventionalGroup group = Group(m, g);
  const bool receiveBlank = group.Blank();
  if (receiveBlank) group.SetTransmitEntered(false);
  // Unlike in EnterReceive, the field need not be edited: passing over a blank transmit field also
  // resets the encode tone.
  if (f.Blank(kFrequencyWidth)) {
    group.SetTransmitEntered(false);
    group.SetEncodeWord(kNoTone);
    m.StoreFrequency(RecordKind::ConventionalGroup, g, FrequencyWhich::Transmit, "");
  } else if (receiveBlank && f.EditedWithEnter()) {
    return Message(EntryMessage::FirstInputRx);
  } else if (f.edited && f.SpaceInside()) {
    return Message(EntryMessage::InvalidData);
  } else if (f.EditedWithEnter()) {
    StoreTyped(m, g, FrequencyWhich::Transmit, f.text, out);
    group.SetTransmitEntered(true);
  }
  // Digits ended with F6 are not stored, since the branch above wants Enter; the offset result
  // takes their place. A refused text has already returned, so the key then derives nothing.
  if (OffsetKey(f.key) && !group.Blank()) {
    TxOffsetResult r = m.AddTxOffset(RecordKind::ConventionalGroup, g, OffsetFor(f.key));
    if (r.clamped) out.beeps += 2;
    group.SetTransmitEntered(true);
  }
  return out;
}

ToneCheck CheckToneEntry(RadioModel& m, int g, ToneWhich which, const TypedField& f) {
  ToneCheck check;
  ConventionalGroup group = Group(m, g);
  bool edited = f.edited;
  if (f.Blank(kToneWidth) && f.EndedWithEnter()) {
    // Dropping the edited state here lets an emptied field pass without a message in an unused
    // group.
    check.cleared = true;
    edited = false;
  }
  if (group.Blank()) {
    if (edited && f.EndedWithEnter()) check.outcome = Message(EntryMessage::FirstInputRx);
    return check;
  }
  // Only a typed tone is refused. Passing over the field with no transmit frequency still goes on.
  if (which == ToneWhich::Encode && group.TransmitBlank() && edited && f.EndedWithEnter()) {
    check.outcome = Message(EntryMessage::FirstInputTx);
    return check;
  }
  check.proceed = true;
  // proceed is already set, so a refused F2 returns both the message and proceed.
  if (f.key == KEY_F2) {
    if (which == ToneWhich::Encode && group.TransmitBlank()) {
      check.outcome = Message(EntryMessage::FirstInputTx);
    } else {
      check.openList = true;
    }
  }
  return check;
}

EntryOutcome StoreToneEntry(RadioModel& m, int g, ToneWhich which, std::string& text, bool edited, KeyCode key) {
  EntryOutcome out;
  ToneResult r = m.StoreTone(g, which, text);
  if (r.clamped) out.beeps += 2;
  // The message is set without dropKey, unlike in Message, so the ending key still acts.
  if (edited && r.status != kToneStored) out.message = EntryMessage::InvalidData;
  ConventionalGroup group = Group(m, g);
  // This runs after StoreTone, so the decode word replaces the encode word just stored.
  if (which == ToneWhich::Encode && OffsetKey(key) && !group.Blank() && !group.TransmitBlank())
    group.SetEncodeWord(group.DecodeWord());
  return out;
}

EntryOutcome EnterConventionalGroupName(RadioModel& m, int g, const TypedField& f) {
  EntryOutcome out;
  ConventionalGroup group = Group(m, g);
  // An edited name is stored whatever key ended the field, while an unused group complains only on
  // Enter.
  if (!group.Blank() && f.edited) {
    StoreName(group.Name(), f.text);
  } else if (group.Blank() && f.EditedWithEnter()) {
    out = Message(EntryMessage::FirstInputRx);
  }
  // Runs on every path, also for an unused group or an untouched field.
  NormalizeGroupName(group.Name());
  return out;
}

void AfterEnterInGroup(RadioModel& m, int g) {
  ConventionalGroup group = Group(m, g);
  if (!group.Blank()) group.UpdateChannelsDiffer();
}

bool StepConventionalOption(RadioModel& m, int g, int column, bool down) {
  ConventionalGroup group = Group(m, g);
  if (group.Blank()) return false;
  // Only power looks at the direction; the other columns toggle, so up and down do the same. False
  // means that nothing changed.
  switch (column) {
    case 5:
      group.SetPower(down ? PowerStepDown(group.Power()) : PowerStepUp(group.Power()));
      return true;
    case 6:
      group.SetCall(!group.Call());
      return true;
    case 7:
      group.SetOptionSignalling(OptionSignallingToggled(group.OptionSignalling()));
      return true;
    case 8:
      group.SetBusyLockout(!group.BusyLockout());
      return true;
    default:
      return false;
  }
}

bool ToggleSystemLockout(RadioModel& m, int s) {
  if (!m.General().SystemLockoutApplies()) return false;
  SystemBlockView system = m.System(s);
  system.SetSystemLockout(!system.SystemLockout());
  return true;
}

void CopyGroupRecord(RadioModel& m, int s, int from, int to) {
  // std::copy must not get a destination that starts inside its source, as it would with equal
  // groups.
  if (from == to) return;
  // System s only selects the table layout. Both records lie in the edit buffer, which must
  // therefore hold that system.
  if (m.System(s).Trunking()) {
    TrunkingTable t = m.TrunkingEdit();
    std::span<uint8_t, kTrunkingGroupSize> src = t.Group(from).Bytes();
    std::copy(src.begin(), src.end(), t.Group(to).Bytes().begin());
  } else {
    ConventionalTable t = m.ConventionalEdit();
    std::span<uint8_t, kConventionalGroupSize> src = t.GroupBytes(from);
    std::copy(src.begin(), src.end(), t.GroupBytes(to).begin());
  }
}

}  // namespace rm
