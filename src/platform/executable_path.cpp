/*
 * Finds the running executable through Linux's /proc/self/exe link.
 */
#include "platform/executable_path.h"

#include <limits.h>
#include <unistd.h>

namespace rm {

std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  // readlink adds no NUL, so n sets the length.
  return std::string(path, static_cast<size_t>(n));
}

}  // namespace rm
