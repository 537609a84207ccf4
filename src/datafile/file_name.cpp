/*
 * Edits a file dialog's name buffer in place, taking an extension off or putting one on within its
 * 13 bytes.
 */
#include "datafile/file_name.h"

#include <cstring>

namespace rm {

namespace {
constexpr size_t kNameMax = kNameBufferSize - 1;
}

void BaseName(std::string_view fileName, char* name) {
  std::memset(name, 0, kNameBufferSize);
  for (size_t i = 0; i < fileName.size() && i < kNameMax && fileName[i] != '.' && fileName[i] != 0; ++i)
    name[i] = fileName[i];
}

void StripExtension(char* name) {
  for (size_t i = 0; i < 9 && name[i] != 0; ++i) {
    if (name[i] == '.') {
      // Clears up to index 11; index 12 is left alone and must already hold the terminating zero.
      std::memset(name + i, 0, kNameMax - i);
      return;
    }
  }
}

void AddExtension(char* name, const char* extension) {
  size_t length = strnlen(name, kNameMax);
  for (size_t i = 0; extension[i] != 0 && length < kNameMax; ++i) name[length++] = extension[i];
  name[length] = 0;
}

}  // namespace rm
