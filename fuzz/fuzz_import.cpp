// Imports any bytes as exported JSON. A refusal leaves no file and says why in one line;
// anything accepted is a whole data file that exports and imports back to itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/image_json.h"
#include "datafile/data_file.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "import: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file;
  std::string error;
  const bool ok = rm::ImportJson(std::string_view(reinterpret_cast<const char*>(data), size), file, error);
  if (!ok) {
    Check(file.empty(), "a refused import leaves no file");
    Check(!error.empty() && error.find('\n') == std::string::npos, "a refusal says why in one line");
    return 0;
  }
  Check(file.size() == rm::kDataFileSize, "an import is a whole data file");
  std::vector<uint8_t> again;
  Check(rm::ImportJson(rm::ExportJson(file), again, error), "its export imports");
  Check(again == file, "export and import give the same file");
  return 0;
}
