/*
 * Works on one field at a time through its descriptor's text, applies and enter functions, and
 * tracks which system's table sits in the model's single edit buffer. Text, Applies and Enter
 * first go through Use, which may write back the table of the system being left. Enter opens the
 * table and marks it changed, and Finish stores it, so changes to records reach the system's block
 * only after Finish or a move to another system. Find and FieldPathOf convert between paths and
 * instances, counting from 1 in paths and from 0 inside.
 */
#include "fields/field_session.h"

#include <cstdlib>

namespace rm {

namespace {

constexpr const char* kTestSection = "Test Frequency";

// A screen shows NUL and 0xFF cells blank, as it does spaces.
std::string Trimmed(const std::string& s) {
  // Built as an array with its size given, because a view made from a plain literal would end at
  // the NUL.
  static const char kBlank[] = {' ', '\0', '\xFF'};
  const std::string_view blank(kBlank, sizeof kBlank);
  const size_t a = s.find_first_not_of(blank);
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(blank) - a + 1);
}

// "Group 3." at the front of rest: the record number 0.. and rest after it; -1 if not.
int TakeNumbered(std::string_view& rest, std::string_view name, int count) {
  // Needs the name, a space and at least one more character. On a mismatch rest is left as it was,
  // so a caller can try another name on the same view.
  if (rest.substr(0, name.size()) != name || rest.size() <= name.size() + 1 || rest[name.size()] != ' ') return -1;
  std::string_view digits = rest.substr(name.size() + 1);
  const size_t dot = digits.find('.');
  // One or two digits are taken before the dot. "System 12.Group 3.Receive" gives 11 and leaves
  // "Group 3.Receive".
  if (dot == std::string_view::npos || dot == 0 || dot > 2) return -1;
  int n = 0;
  for (char c : digits.substr(0, dot)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > count) return -1;
  rest = digits.substr(dot + 1);
  return n - 1;
}

}  // namespace

void FieldSession::Use(const FieldInstance& f, bool entering) {
  const FieldScope scope = f.field->scope;
  // Fields of a system's block are read there; only entering a record needs its table
  // loaded (the texts read a table that is not open from the block).
  if (!IsRecordScope(scope) || scope == FieldScope::TestChannel) {
    // This holds for reading the Format field too, so merely showing it writes back a pending
    // table.
    if (scope == FieldScope::System) Finish();  // a new format rewrites the whole block
    return;
  }
  // While the same system stays open, reads and entries share the edit buffer, so a text shows
  // what was just entered.
  if (open_ == f.at.system) return;
  Finish();
  // A read of another system closes the old table but opens none, which leaves open_ at -1.
  if (!entering) return;
  model_.OpenSystemTable(f.at.system);
  open_ = f.at.system;
}

void FieldSession::Finish() {
  // An unchanged table is just forgotten. Clearing both members makes a second call, such as the
  // destructor's, do nothing.
  if (open_ >= 0 && changed_) model_.CloseSystemTable(open_);
  open_ = -1;
  changed_ = false;
}

std::string FieldSession::Text(const FieldInstance& f) {
  Use(f, false);
  return f.field->text(model_, *f.field, f.at);
}

std::string FieldSession::Shown(const FieldInstance& f) { return Trimmed(Text(f)); }

bool FieldSession::Applies(const FieldInstance& f) {
  // Checked before Use, so a field of the wrong format neither disturbs the open table nor lets
  // applies look at a table of the other kind.
  if (IsSystemScope(f.field->scope) && !ScopeFitsFormat(f.field->scope, model_.SystemFormat(f.at.system))) return false;
  Use(f, false);
  return !f.field->applies || f.field->applies(model_, *f.field, f.at);
}

std::string FieldSession::Enter(const FieldInstance& f, std::string_view value) {
  if (!Applies(f)) return "does not apply here";
  Use(f, true);
  // A system's own fields are read and written in its block; the table, if loaded, must
  // not be written back over them later.
  if (IsRecordScope(f.field->scope) && f.field->scope != FieldScope::TestChannel) changed_ = true;
  // The table already counts as changed here, even if enter refuses, since a refused entry may
  // have altered part of it.
  std::string problem = f.field->enter(model_, *f.field, f.at, value);
  if (f.field->scope == FieldScope::System) Finish();
  return problem;
}

// Visiting the first system's Format field finishes any open table, so a pending change is in its
// block before the records are listed.
std::vector<FieldInstance> FieldSession::Shown() {
  std::vector<FieldInstance> out;
  const auto table = FieldTable();
  auto add = [&](const FieldDescriptor& d, FieldAt at) {
    FieldInstance f{&d, at};
    if (Applies(f)) out.push_back(f);
  };
  for (const FieldDescriptor& d : table)
    if (d.scope == FieldScope::General || d.scope == FieldScope::Dtmf) add(d, {});
  for (int c = 0; c < kTestChannelCount; ++c)
    for (const FieldDescriptor& d : table)
      if (d.scope == FieldScope::TestChannel) add(d, {-1, c});
  for (int s = 0; s < kSystemCount; ++s) {
    for (const FieldDescriptor& d : table)
      if (IsSystemScope(d.scope) && !IsRecordScope(d.scope)) add(d, {s, -1});
    for (FieldScope scope : {FieldScope::Repeater, FieldScope::TrunkingGroup, FieldScope::ConventionalGroup}) {
      if (!ScopeFitsFormat(scope, model_.SystemFormat(s))) continue;
      for (int r = 0; r < RecordCount(scope); ++r)
        for (const FieldDescriptor& d : table)
          if (d.scope == scope) add(d, {s, r});
    }
  }
  return out;
}

std::string FieldPathOf(const FieldInstance& f) {
  const FieldDescriptor& d = *f.field;
  std::string path;
  if (d.scope == FieldScope::TestChannel) {
    // Record and system numbers gain 1 here: system 2, record 0, label "Receive" becomes "System
    // 3.Group 1.Receive".
    path = std::string(kTestSection) + ".Channel " + std::to_string(f.at.record + 1) + ".";
  } else if (IsSystemScope(d.scope)) {
    path = "System " + std::to_string(f.at.system + 1) + ".";
    if (IsRecordScope(d.scope)) path += std::string(RecordName(d.scope)) + " " + std::to_string(f.at.record + 1) + ".";
  } else if (d.section) {
    path = std::string(d.section) + ".";
  }
  return path + d.label;
}

// Sets out only on success and error only on failure. It doesn't ask whether the field applies,
// which is left to Enter or Applies.
bool FieldSession::Find(std::string_view path, FieldInstance& out, std::string& error) {
  std::string_view rest = path;
  const auto table = FieldTable();
  const int system = TakeNumbered(rest, "System", kSystemCount);
  if (system >= 0) {
    const int format = model_.SystemFormat(system);
    FieldAt at{system, -1};
    // "Repeater N." or "Group N." (the groups of the system's own format), or neither.
    bool repeater = false, group = false;
    std::string_view r = rest;
    // A failed try stores -1 in at.record, so when neither name matches the value is already right
    // for a system's own field.
    if ((at.record = TakeNumbered(r, "Repeater", kRepeaterCount)) >= 0)
      repeater = true;
    else if ((at.record = TakeNumbered(r, "Group", kGroupCount)) >= 0)
      group = true;
    if (repeater || group) rest = r;
    auto level = [&](const FieldDescriptor& d) {
      if (repeater) return d.scope == FieldScope::Repeater;
      if (group) return d.scope == FieldScope::TrunkingGroup || d.scope == FieldScope::ConventionalGroup;
      return !IsRecordScope(d.scope);
    };
    bool otherFormat = false;
    for (const FieldDescriptor& d : table) {
      if (!IsSystemScope(d.scope) || !level(d) || d.label != rest) continue;
      // Labels such as "Pwr" stand in both kinds of group, so a match of the wrong format is only
      // noted and the search goes on.
      if (ScopeFitsFormat(d.scope, format)) {
        out = {&d, at};
        return true;
      }
      otherFormat = true;
    }
    error = std::string(path) + (otherFormat ? std::string(": not a field of a ") + FormatName(format) + " system"
                                             : std::string(": unknown field"));
    return false;
  }
  const std::string test = std::string(kTestSection) + ".";
  if (rest.substr(0, test.size()) == test) {
    rest.remove_prefix(test.size());
    const int c = TakeNumbered(rest, "Channel", kTestChannelCount);
    for (const FieldDescriptor& d : table)
      if (c >= 0 && d.scope == FieldScope::TestChannel && d.label == rest) {
        out = {&d, {-1, c}};
        return true;
      }
    error = std::string(path) + ": unknown field";
    return false;
  }
  for (const FieldDescriptor& d : table) {
    if (d.scope != FieldScope::General && d.scope != FieldScope::Dtmf) continue;
    // "section.label", compared in place.
    std::string_view label = path;
    // The path can't be split at its first dot, since labels such as "D.B.D.Code" contain dots;
    // the known section name is matched instead.
    if (d.section) {
      const std::string_view section = d.section;
      if (path.size() <= section.size() || path[section.size()] != '.' || path.substr(0, section.size()) != section)
        continue;
      label.remove_prefix(section.size() + 1);
    }
    if (label == d.label) {
      out = {&d, {}};
      return true;
    }
  }
  error = std::string(path) + ": unknown field";
  return false;
}

}  // namespace rm
