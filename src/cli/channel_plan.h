// Channel plans: the groups of a data file as a spreadsheet (CSV, one row per group of
// every system in use, the columns as the system editors head them), and back into a
// data file. Values are the screens' texts; a cell is typed into its field as the editor
// would take it, and refused the way import refuses a value.
//
//   System,Format,Group,Receive,Transmit,Dec,Enc,EncID,DecID,Grp-Name,Pwr,Call,...
//   3,Conventional,1,460.50000,465.50000,67.0,,,,BASE,Hi,No,No,No,...
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

// file: the kDataFileSize bytes of a data file.
std::string ExportChannelPlan(std::span<const uint8_t> file);

// Fills the groups of the systems the plan names into a copy of `into` (a data file).
// The header row names the columns; a column the plan lacks keeps what `into` holds; an
// empty cell is a blank field. On failure returns false with error naming the row and
// column and the reason (one line); out is then left empty.
bool ImportChannelPlan(std::string_view csv, std::span<const uint8_t> into, std::vector<uint8_t>& out,
                       std::string& error);

}  // namespace rm
