/*
 * Converts a radio data file to a CSV table with one row for each group of each system in use, and
 * applies such a table to an existing data file. Both directions decode the file into a local
 * RadioModel and go through a FieldSession, so cells hold what the editors show and imports pass
 * the editors' own entry checks. Import parses the whole text, then checks the header, then
 * applies the rows in order. The first problem stops it with a message giving the place, and
 * output is produced only when every row has passed.
 */
#include "cli/channel_plan.h"

#include <cstring>

#include "cli/field_values.h"
#include "datafile/data_file.h"
#include "fields/field_session.h"

namespace rm {

namespace {

constexpr const char* kSystemColumn = "System";
constexpr const char* kFormatColumn = "Format";
constexpr const char* kGroupColumn = "Group";

// The group columns of both editors, conventional first, each label once.
std::vector<const char*> GroupColumns() {
  std::vector<const char*> columns;
  for (FieldScope scope : {FieldScope::ConventionalGroup, FieldScope::TrunkingGroup})
    for (const FieldDescriptor& d : FieldTable()) {
      if (d.scope != scope) continue;
      // A label found in both scopes yields one column, and GroupField later picks the descriptor
      // that fits the row's format.
      bool seen = false;
      for (const char* c : columns) seen = seen || std::strcmp(c, d.label) == 0;
      if (!seen) columns.push_back(d.label);
    }
  return columns;
}

// Returns null when this kind of system has no field with that label; both export and import rely
// on that to tell foreign columns apart.
const FieldDescriptor* GroupField(FieldScope scope, std::string_view label) {
  for (const FieldDescriptor& d : FieldTable())
    if (d.scope == scope && label == d.label) return &d;
  return nullptr;
}

// Quotes only when needed, and doubles the quotes inside: a"b becomes "a""b".
std::string Cell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// RFC 4180 rows: quoted cells may hold commas, quotes ("") and line ends.
bool ParseCsv(std::string_view text, std::vector<std::vector<std::string>>& rows, std::string& error) {
  std::vector<std::string> row;
  std::string cell;
  // The any flag tells a blank line from a row whose last cell is empty. In "1," the comma sets
  // it, so the line end still adds the second, empty cell; a blank line leaves it false and adds
  // no row.
  bool quoted = false, any = false;
  size_t line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        cell += c;
      }
      continue;
    }
    // A quote opens a quoted cell only while the cell is empty; further in, it is kept as an
    // ordinary character.
    if (c == '"' && cell.empty()) {
      quoted = any = true;
    } else if (c == ',') {
      row.push_back(cell);
      cell.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      // CR LF counts as one line end, and a lone CR or LF ends a row too.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !cell.empty()) row.push_back(cell);
      if (!row.empty()) rows.push_back(row);
      row.clear();
      cell.clear();
      any = false;
      ++line;
    } else {
      cell += c;
      any = true;
    }
  }
  if (quoted) {
    error = "line " + std::to_string(line) + ": a quoted cell is not closed";
    return false;
  }
  // The last row may lack a line end, so it is stored here.
  if (any || !cell.empty()) row.push_back(cell);
  if (!row.empty()) rows.push_back(row);
  return true;
}

// Accepts one or two digits from 1 to max, so "07" gives 7, while "0", "+1" and "100" give -1.
// Callers subtract 1 for a zero-based index, and a rejected value becomes -2, which their test for
// negatives still catches.
int Number(const std::string& s, int max) {
  if (s.empty() || s.size() > 2) return -1;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= max ? n : -1;
}

}  // namespace

std::string ExportChannelPlan(std::span<const uint8_t> file) {
  RadioModel m;
  ApplyDataFile(m, file, [] { return true; });
  FieldSession session(m);
  const std::vector<const char*> columns = GroupColumns();
  std::string csv = std::string(kSystemColumn) + "," + kFormatColumn + "," + kGroupColumn;
  for (const char* c : columns) {
    csv += ',';
    csv += Cell(c);
  }
  csv += "\r\n";
  for (int s = 0; s < kSystemCount; ++s) {
    const int format = m.SystemFormat(s);
    if (format == kFormatNotUsed) continue;
    const FieldScope scope = format == kFormatTrunking ? FieldScope::TrunkingGroup : FieldScope::ConventionalGroup;
    for (int g = 0; g < kGroupCount; ++g) {
      csv += std::to_string(s + 1) + "," + FormatName(format) + "," + std::to_string(g + 1);
      for (const char* c : columns) {
        // The comma is written even when the field is missing or does not apply, so that each row
        // has as many cells as the header, as import demands.
        csv += ",";
        const FieldDescriptor* d = GroupField(scope, c);
        const FieldInstance f{d, {s, g}};
        // The null test must come first, since the instance was built with whatever GroupField
        // returned.
        if (d && session.Applies(f)) csv += Cell(Cp437ToUtf8(session.Shown(f)));
      }
      csv += "\r\n";
    }
  }
  return csv;
}

bool ImportChannelPlan(std::string_view text, std::span<const uint8_t> into, std::vector<uint8_t>& out,
                       std::string& error) {
  // Cleared at the start so that a failed import never leaves an earlier result behind.
  out.clear();
  std::vector<std::vector<std::string>> rows;
  if (!ParseCsv(text, rows, error)) return false;
  if (rows.empty()) {
    error = "row 1: no header row";
    return false;
  }
  const std::vector<std::string>& header = rows[0];
  const std::vector<const char*> known = GroupColumns();
  int systemAt = -1, formatAt = -1, groupAt = -1;
  for (size_t c = 0; c < header.size(); ++c) {
    const std::string& name = header[c];
    const std::string where = "row 1, column " + std::to_string(c + 1) + " (" + Printable(name) + ")";
    // A repeated name is refused because two cells could then give different values for one field.
    for (size_t k = 0; k < c; ++k)
      if (header[k] == name) {
        error = where + ": the column is named twice";
        return false;
      }
    if (name == kSystemColumn)
      systemAt = static_cast<int>(c);
    else if (name == kFormatColumn)
      formatAt = static_cast<int>(c);
    else if (name == kGroupColumn)
      groupAt = static_cast<int>(c);
    else {
      bool found = false;
      for (const char* k : known) found = found || name == k;
      if (!found) {
        error = where + ": not a column of the system editors";
        return false;
      }
    }
  }
  // Format may be left out; without it, each system named must already be in use.
  if (systemAt < 0 || groupAt < 0) {
    error = "row 1: the header row needs the columns System and Group";
    return false;
  }
  RadioModel m;
  ApplyDataFile(m, into, [] { return true; });
  FieldSession session(m);
  for (size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    auto where = [&](size_t c) {
      return "row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + " (" +
             (c < header.size() ? Printable(header[c]) : std::string("?")) + ")";
    };
    // Checked before any cell is read, because the column positions found in the header index
    // straight into the row.
    if (row.size() != header.size()) {
      error = "row " + std::to_string(r + 1) + ": " + std::to_string(row.size()) + " cells, the header has " +
              std::to_string(header.size());
      return false;
    }
    const int s = Number(row[static_cast<size_t>(systemAt)], kSystemCount) - 1;
    const int g = Number(row[static_cast<size_t>(groupAt)], kGroupCount) - 1;
    if (s < 0) {
      error = where(static_cast<size_t>(systemAt)) + ": not a system number 1 to 16";
      return false;
    }
    if (g < 0) {
      error = where(static_cast<size_t>(groupAt)) + ": not a group number 1 to 10";
      return false;
    }
    if (formatAt >= 0 && !row[static_cast<size_t>(formatAt)].empty()) {
      // A plan may give a system not in use its format; it does not change one in use.
      const std::string& want = row[static_cast<size_t>(formatAt)];
      const int format = m.SystemFormat(s);
      // Later rows of the same system match here once the first has set the format, so repeating
      // it on each row is accepted.
      if (want != FormatName(format)) {
        const FieldDescriptor* d = nullptr;
        for (const FieldDescriptor& f : FieldTable())
          if (f.scope == FieldScope::System) d = &f;
        // Three cases: a system in use with another format is an error, "not used" for an unused
        // system is no change, and otherwise the format is entered as a system field, with -1 for
        // the group.
        std::string problem = format != kFormatNotUsed
                                  ? std::string("System ") + std::to_string(s + 1) + " is " + FormatName(format)
                              : want == FormatName(kFormatNotUsed) ? ""
                                                                   : session.Enter({d, {s, -1}}, want);
        if (!problem.empty()) {
          error = where(static_cast<size_t>(formatAt)) + ": " + Printable(problem);
          return false;
        }
      }
    }
    // Read again, because the Format cell may just have changed it.
    const int format = m.SystemFormat(s);
    if (format == kFormatNotUsed) {
      error = "row " + std::to_string(r + 1) + ": System " + std::to_string(s + 1) + " is not used";
      return false;
    }
    const FieldScope scope = format == kFormatTrunking ? FieldScope::TrunkingGroup : FieldScope::ConventionalGroup;
    // The cells in the order of the editor's columns, so a receive frequency or an ID comes
    // before what needs it.
    for (const FieldDescriptor& d : FieldTable()) {
      if (d.scope != scope) continue;
      for (size_t c = 0; c < header.size(); ++c) {
        if (header[c] != d.label) continue;
        const FieldInstance f{&d, {s, g}};
        std::string typed, problem;
        if (!TextToTyped(d, row[c], typed, problem)) {
          error = where(c) + ": " + problem;
          return false;
        }
        // Tested at each cell rather than once a row, since an earlier entry can decide whether
        // this field applies. An empty cell is fine here, as export writes one for such a field.
        if (!session.Applies(f)) {
          if (typed.empty()) continue;
          error = where(c) + ": does not apply here (the editor shows nothing there)";
          return false;
        }
        // A cell that already matches what is shown is not entered again.
        if (session.Shown(f) == typed) continue;
        problem = session.Enter(f, typed);
        if (!problem.empty()) {
          error = where(c) + ": \"" + Printable(row[c]) + "\" " + problem;
          return false;
        }
      }
    }
    // A cell of the other editor's columns must be empty.
    for (size_t c = 0; c < header.size(); ++c) {
      // Skips the key columns, empty cells and this format's own fields, which the loop above has
      // handled. What remains is a filled cell for the other kind of system.
      if (static_cast<int>(c) == systemAt || static_cast<int>(c) == formatAt || static_cast<int>(c) == groupAt ||
          row[c].empty() || GroupField(scope, header[c]))
        continue;
      error = where(c) + ": not a field of a " + FormatName(format) + " system";
      return false;
    }
  }
  // The session is finished before encoding. Errors return earlier, so edits from the rows before
  // a bad one vanish with the local model.
  session.Finish();
  out = EncodeDataFile(m);
  return true;
}

}  // namespace rm
