// The worked examples of docs/ARCHITECTURE.md live in test files, where they are compiled
// and run; the document quotes each one between markers, and these read both sides.
#pragma once

#include <string>

#include "cli/run_program.h"

namespace rm::test {

// The text between from and to, or a note that a marker is missing.
inline std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t a = text.find(from);
  const size_t b = text.find(to, a == std::string::npos ? 0 : a);
  if (a == std::string::npos || b == std::string::npos) return "(markers missing)";
  return text.substr(a + from.size(), b - a - from.size());
}

struct QuotedExample {
  std::string code;  // as the test file holds it
  std::string doc;   // as the architecture notes quote it
};

// The example called tag ("list example") in the test file `file` (the caller's __FILE__)
// and in the notes of the same source tree.
inline QuotedExample ReadQuotedExample(const std::string& file, const std::string& tag) {
  const std::string root = file.substr(0, file.rfind("/tests/"));
  return {Between(ReadWhole(file), "// [" + tag + "]\n", "// [" + tag + " end]\n"),
          Between(ReadWhole(root + "/docs/ARCHITECTURE.md"), "<!-- " + tag + " -->\n```cpp\n", "```\n")};
}

}  // namespace rm::test
