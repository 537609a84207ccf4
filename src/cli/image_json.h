// A data file as JSON, every field by name, and back. The fields are those of the image's
// field list (model/image_fields.h): numbers for values of several bits, true/false for
// one-bit Yes/No values (true is Yes), hex strings for runs of bytes. The file header and
// the bytes no field names travel too, so export then import gives the file back byte
// for byte.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

// file: the kDataFileSize bytes of a data file.
std::string ExportJson(std::span<const uint8_t> file);

// Builds the data file's bytes. On failure returns false with error naming the field and
// the problem (one line, no newline); file is then left empty.
bool ImportJson(std::string_view text, std::vector<uint8_t>& file, std::string& error);

// "System 3 Group 2 DecID", "DTMF Autodial 1 digits": a field's place and name, for
// messages.
struct ImageField;
std::string FieldPath(const ImageField& field);

}  // namespace rm
