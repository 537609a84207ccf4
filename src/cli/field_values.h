// A field's value outside the program: as JSON (numbers, true/false, text, null for a
// blank field) and as the UTF-8 text of get, set and the channel plans. The screens'
// characters are code page 437; outside they are UTF-8.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fields/field_table.h"

namespace rm {

using Json = nlohmann::ordered_json;

// shown: the field's text without padding ("" blank), code page 437.
Json ValueToJson(const FieldDescriptor& field, const std::string& shown);
// The text to type for a JSON value; false with the reason for a value of the wrong type.
bool JsonToTyped(const FieldDescriptor& field, const Json& value, std::string& typed, std::string& error);
// The text to type for a value given as text (set, CSV): Yes/No also as true/false.
bool TextToTyped(const FieldDescriptor& field, std::string_view value, std::string& typed, std::string& error);

std::string Cp437ToUtf8(std::string_view text);
// Text from outside (a key, a cell, a value) fit for a one-line message: control
// characters as \xNN.
std::string Printable(std::string_view text);
// False when the text is not UTF-8 or has a character code page 437 lacks.
bool Utf8ToCp437(std::string_view text, std::string& out);

}  // namespace rm
