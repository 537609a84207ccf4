// Many radios at once, one per port: one data file written into each (and read back with
// --verify), or each read into a directory. Every port runs the exchange of a single read
// or write on a thread of its own, at the line's own pace; the threads share only the
// clock, the disk (each save claims its own name) and the request to stop. Progress goes
// to standard error, one line per port; the table of results to standard output.
#pragma once

#include <string>

#include "cli/commands.h"
#include "config/options.h"

namespace rm {

// Whether the command serves ports as a fleet: more than one --port, --ports-from, or a
// read whose -o names a directory.
bool IsFleet(const Options& options, Disk& disk);

// read or write over every port given; the exit status.
int RunFleet(const Options& options, CommandContext& context);

// The part of a port's device path its files are named after: the last name, with every
// character other than a letter, digit, '.', '-' or '_' made '_' ("ttyUSB0").
std::string PortFileName(const std::string& port);

}  // namespace rm
