// The words for a serial port that cannot be used: which device, and why.
#pragma once

#include <string>

#include "protocol/radio_link.h"

namespace rm {

// A sentence of at most 38 characters saying why ("It does not exist.").
std::string PortProblemCause(const PortProblem& problem);
// The device path in at most width characters: its tail, after "...", when longer.
std::string ShortDevicePath(const std::string& path, size_t width);

}  // namespace rm
