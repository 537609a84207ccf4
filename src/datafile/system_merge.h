// The system merge without its screen: the row texts of both system lists, the
// assignment column's entry rule and the copy of whole 256-byte system blocks between
// the data and the merge source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/radio_model.h"

namespace rm {

// 0 "<-Source Sys.": source systems are copied into data systems; 1 "Data Sys.  ->":
// data systems into source systems.
enum class MergeDirection : uint8_t { SourceToData = 0, DataToSource = 1 };

// "%2d : ", the format ("Not Used     ", "Trunking     ", "Conventional "), then the
// 8 name bytes (blanks for a Not Used system; NUL and 0xFF shown as blanks).
std::string DataRowText(RadioModel& model, int i);    // data system i = 0..15
std::string SourceRowText(RadioModel& model, int k);  // source record k = 0..19
// "  " for 0, else "%2d".
std::string AssignmentText(int n);

// What an assignment typed into the middle column (and closed with Enter) stores.
struct AssignmentEntry {
  uint8_t value = 0;     // 0 none, else a system number
  bool clamped = false;  // held to the range: beep twice
};
// A blank (or emptied) field clears the assignment; anything else is read as a decimal
// number and held to 1..20 (a source system) in direction 0 or to 1..16 (a data
// system) in direction 1.
AssignmentEntry ParseAssignment(std::string_view text, MergeDirection direction);

// The copy the user confirmed: every system of the direction's assignment table that
// names a system gets a copy of that whole block. Copies into the data then recompute
// the first system in use, and a fixed revert call into a replaced system is cleared,
// as choosing a system's format does. Returns how many blocks were copied.
int CopySystems(RadioModel& model, MergeDirection direction);

}  // namespace rm
