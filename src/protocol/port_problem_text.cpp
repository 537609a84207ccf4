/*
 * Maps a port's status to a fixed sentence, with the system's error text as fallback, and cuts
 * device paths from the front.
 */
#include "protocol/port_problem_text.h"

#include <cstring>

namespace rm {

std::string PortProblemCause(const PortProblem& problem) {
  switch (problem.status) {
    case SerialStatus::NotFound:
      return "It does not exist.";
    case SerialStatus::Busy:
      return "It is in use by another program.";
    case SerialStatus::NoPermission:
      return "Not permitted: join group dialout.";
    case SerialStatus::NotSerial:
      return "It is not a serial port.";
    case SerialStatus::Gone:
      return "The device has gone away.";
    case SerialStatus::Timeout:
      return "It does not answer.";
    case SerialStatus::Ok:
      return "";
    case SerialStatus::Failed:
      break;
  }
  // Only Failed gets here; strerror(0) would describe success, hence the separate words.
  std::string why = problem.err ? std::strerror(problem.err) : "Unknown error";
  // Leaves room for the full stop: 37 + 1 = 38.
  if (why.size() > 37) why.resize(37);
  return why + ".";
}

std::string ShortDevicePath(const std::string& path, size_t width) {
  if (path.size() <= width) return path;
  if (width <= 3) return path.substr(path.size() - width);
  // Width 10 keeps the last 7 characters after the dots.
  return "..." + path.substr(path.size() - (width - 3));
}

}  // namespace rm
