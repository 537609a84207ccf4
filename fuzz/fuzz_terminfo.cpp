// Compiled terminfo entries come from the file system, where anything may be planted.
#include <cstddef>
#include <cstdint>

#include "platform/terminfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rm::TerminfoFlags flags;
  rm::ParseTerminfo(data, size, flags);
  return 0;
}
