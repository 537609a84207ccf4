#include "values/trunking_entry.h"

#include <cstdio>

#include "model/ltr_id.h"
#include "model/small_values.h"
#include "model/stored_text.h"
#include "values/conventional_entry.h"

namespace rm {

namespace {

constexpr size_t kIdWidth = 3;

TrunkingGroup Group(RadioModel& m, int g) { return m.TrunkingEdit().Group(g); }

// An ID typed and ended with Enter, held to 1..250.
uint8_t TypedId(const TypedField& f, EntryOutcome& out) {
  IdResult id = StoreId(f.text);
  if (id.clamped) out.beeps += 2;
  return id.id;
}

EntryOutcome Invalid() {
  EntryOutcome out;
  out.message = EntryMessage::InvalidData;
  out.dropKey = true;
  return out;
}

}  // namespace

std::string TrunkingNameFieldText(RadioModel& m, int g) {
  TrunkingGroup group = Group(m, g);
  if (group.Blank() || group.Name()[0] == 0xFF) return "    ";
  // The bytes as stored, up to a NUL, as the field editor holds them.
  std::string text;
  for (uint8_t b : group.Name()) {
    if (b == 0) break;
    text += static_cast<char>(b);
  }
  return text;
}

EntryOutcome EnterEncodeId(RadioModel& m, int g, const TypedField& f) {
  EntryOutcome out;
  TrunkingGroup group = Group(m, g);
  if (f.edited && f.Blank(kIdWidth)) {
    group.SetEncodeId(kNoId);
  } else if (f.edited && f.SpaceInFirstThree()) {
    return Invalid();
  } else if (f.EditedWithEnter()) {
    const bool blank = group.Blank();
    group.SetEncodeId(TypedId(f, out));
    // The same text makes the decode ID, held (and beeped) again on its own.
    if (blank) group.SetDecodeId(TypedId(f, out));
  }
  return out;
}

EntryOutcome EnterDecodeId(RadioModel& m, int s, int g, const TypedField& f) {
  EntryOutcome out;
  TrunkingGroup group = Group(m, g);
  if (f.edited && f.Blank(kIdWidth)) {
    group.Clear();
    m.General().ClearFixedCallIf(s, g);
  } else if (f.edited && f.SpaceInFirstThree()) {
    return Invalid();
  } else if (f.EditedWithEnter()) {
    group.SetDecodeId(TypedId(f, out));
  }
  return out;
}

EntryOutcome EnterTrunkingGroupName(RadioModel& m, int g, const TypedField& f) {
  EntryOutcome out;
  TrunkingGroup group = Group(m, g);
  if (!group.Blank() && f.edited) {
    StoreName(group.Name(), f.text);
  } else if (group.Blank() && f.EditedWithEnter()) {
    out.message = EntryMessage::FirstInputId;
    out.dropKey = true;
  }
  NormalizeGroupName(group.Name());
  return out;
}

bool StepTrunkingOption(RadioModel& m, int g, int column, bool down) {
  TrunkingGroup group = Group(m, g);
  if (group.Blank()) return false;
  switch (column) {
    case 3:
      group.SetPower(down ? PowerStepDown(group.Power()) : PowerStepUp(group.Power()));
      return true;
    case 4:
      group.SetCall(!group.Call());
      return true;
    case 5:
      group.SetOptionSignalling(OptionSignallingToggled(group.OptionSignalling()));
      return true;
    case 6:
      group.SetGroupLockout(!group.GroupLockout());
      return true;
    case 7:
      group.SetTranspond(!group.Transpond());
      return true;
    case 8:
      group.SetTalkaround(!group.Talkaround());
      return true;
    default:
      return false;
  }
}

// ---- System Data window ----------------------------------------------------------------

EntryOutcome EnterFixedId(RadioModel& m, int s, FixedIdSlot slot, const TypedField& f) {
  EntryOutcome out;
  SystemBlockView system = m.System(s);
  if (f.EndedWithEnter() && f.Blank(kIdWidth)) {
    system.SetFixedId(slot, kNoId);
  } else if (f.edited && f.SpaceInFirstThree()) {
    out = Invalid();
  } else if (f.EditedWithEnter()) {
    system.SetFixedId(slot, TypedId(f, out));
  }
  if (system.FixedId(slot) == kNoId) system.ClearFixedIdOptions(slot);
  return out;
}

EntryOutcome EnterBlockId(RadioModel& m, int s, BlockIdRange range, bool stop, const TypedField& f) {
  EntryOutcome out;
  SystemBlockView system = m.System(s);
  if (f.EndedWithEnter() && f.Blank(kIdWidth)) {
    system.ClearBlockIds(range);
    return out;
  }
  if (f.edited && f.SpaceInFirstThree()) return Invalid();
  if (!f.EditedWithEnter()) return out;
  if (stop) {
    if (system.BlockIdStart(range) == kNoId) {  // a stop needs its start first
      out.beeps = 1;
      return out;
    }
    uint8_t value = TypedId(f, out);
    if (system.BlockIdStart(range) > value) {
      out.beeps += 1;
      system.SetBlockIdStop(range, kMaxId);
    } else {
      system.SetBlockIdStop(range, value);
    }
    return out;
  }
  if (system.BlockIdStop(range) == kNoId) system.SetBlockIdStop(range, kMaxId);
  uint8_t value = TypedId(f, out);
  if (system.BlockIdStop(range) < value) {
    out.beeps += 1;
    system.SetBlockIdStop(range, kMaxId);
  }
  system.SetBlockIdStart(range, value);
  return out;
}

bool ToggleTrunkingSystemData(RadioModel& m, int s, int row, int sub) {
  SystemBlockView system = m.System(s);
  FixedIdSlot slot = sub == 0 ? FixedIdSlot::First : FixedIdSlot::Second;
  switch (row) {
    case 1:
      return ToggleSystemLockout(m, s);
    case 3:
      system.SetAutoTelSearch(!system.AutoTelSearch());
      return true;
    case 4:
      system.SetTaBusyLockout(!system.TaBusyLockout());
      return true;
    case 6:
      if (system.FixedId(slot) == kNoId) return false;
      system.SetFixedIdCallIndicator(slot, !system.FixedIdCallIndicator(slot));
      return true;
    case 7:
      if (system.FixedId(slot) == kNoId) return false;
      system.SetFixedIdOptionSignalling(slot, !system.FixedIdOptionSignalling(slot));
      return true;
    default:
      return false;
  }
}

}  // namespace rm
