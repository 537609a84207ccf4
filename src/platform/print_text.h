// The form a print job takes outside the program: UTF-8 text with plain line feeds and
// the form feeds kept, as a printer queue, a file or a terminal expects it.
#pragma once

#include <string>

namespace rm {

// From the job's code page 437 bytes: LF CR line ends become LF, LF, FF and TAB stay
// control characters, every other byte becomes the glyph the PC shows for it.
std::string PrintJobAsUtf8(const std::string& job);

}  // namespace rm
