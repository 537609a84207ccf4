// The small operations on the 8.3 name buffer of the file dialogs: a zero-terminated text
// of at most 12 characters in a buffer of kNameBufferSize bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace rm {

constexpr size_t kNameBufferSize = 13;

// The characters of fileName before its first '.', at most 12.
void BaseName(std::string_view fileName, char* name);
// Clears the first '.' among the first nine characters and everything after it; a name
// without one stays as it is.
void StripExtension(char* name);
// Appends the extension, as far as 12 characters allow.
void AddExtension(char* name, const char* extension);

}  // namespace rm
