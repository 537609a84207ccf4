/*
 * Finds a terminal's compiled terminfo entry on disk and takes one boolean from it.
 * TerminfoDirectories turns environment values, passed in by the caller, into an ordered search
 * list; LoadTerminfo walks that list, reads the first file it can and hands the bytes to
 * ParseTerminfo. Nothing is kept between calls, and a false result leaves the caller's flags as
 * they were.
 */
#include "platform/terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace rm {

namespace {

constexpr int kLegacyMagic = 0432;
constexpr int kExtendedNumbersMagic = 01036;
constexpr int kHeaderBytes = 12;
// The place of bce among the standard boolean capabilities.
constexpr int kBackColorEraseIndex = 28;
// ncurses refuses entries larger than this.
constexpr size_t kMaxEntryBytes = 32768;

const char* const kSystemDirectories[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

// Little-endian and signed, whatever the host's byte order: 0x1A 0x01 gives 0x011A, which is 0432,
// while 0xFF 0xFF gives -1, so callers must check sizes for negatives.
int Short(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

bool ReadSmallFile(const std::string& path, std::vector<uint8_t>& bytes) {
  // O_NONBLOCK keeps the open from hanging if the path names a FIFO with no writer.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  // One byte over the limit, so that an oversized file shows up as have > kMaxEntryBytes instead
  // of passing as a truncated entry.
  bytes.resize(kMaxEntryBytes + 1);
  size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    have += static_cast<size_t>(n);
  }
  close(fd);
  bytes.resize(have);
  return have > 0 && have <= kMaxEntryBytes;
}

}  // namespace

bool ParseTerminfo(const uint8_t* data, size_t size, TerminfoFlags& flags) {
  if (size < kHeaderBytes) return false;
  const int magic = Short(data);
  if (magic != kLegacyMagic && magic != kExtendedNumbersMagic) return false;
  const int namesSize = Short(data + 2);
  const int boolCount = Short(data + 4);
  if (namesSize < 0 || boolCount < 0) return false;
  const size_t bools = kHeaderBytes + static_cast<size_t>(namesSize);
  // The booleans follow the header and names, one byte each: with 20 bytes of names they start at
  // 32 and bce is at 60. An entry may store fewer booleans than the standard has; with 28 or
  // fewer, bce counts as false.
  if (bools + static_cast<size_t>(boolCount) > size) return false;
  flags = TerminfoFlags{};
  flags.backColorErase = boolCount > kBackColorEraseIndex && data[bools + kBackColorEraseIndex] == 1;
  return true;
}

std::vector<std::string> TerminfoDirectories(const char* terminfo, const char* home, const char* terminfoDirs) {
  std::vector<std::string> dirs;
  if (terminfo != nullptr && *terminfo != 0) dirs.emplace_back(terminfo);
  if (home != nullptr && *home != 0) dirs.push_back(std::string(home) + "/.terminfo");
  bool system = false;
  if (terminfoDirs != nullptr && *terminfoDirs != 0) {
    std::string list = terminfoDirs;
    size_t start = 0;
    for (;;) {
      const size_t colon = list.find(':', start);
      const std::string dir = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      if (dir.empty()) {
        // The system's directories go in once, at the first empty element: "/a::/b" gives /a, the
        // three system ones, then /b, and nothing is appended at the end.
        if (!system) dirs.insert(dirs.end(), std::begin(kSystemDirectories), std::end(kSystemDirectories));
        system = true;
      } else {
        dirs.push_back(dir);
      }
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  if (!system) dirs.insert(dirs.end(), std::begin(kSystemDirectories), std::end(kSystemDirectories));
  return dirs;
}

bool LoadTerminfo(const std::string& term, const std::vector<std::string>& dirs, TerminfoFlags& flags) {
  if (term.empty() || term.size() > 255 || term[0] == '.' || term.find('/') != std::string::npos) return false;
  char hex[3];
  // The cast keeps a byte above 0x7f from sign-extending past two digits. For "xterm" the
  // subdirectories tried are "x", then "78".
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
  for (const std::string& dir : dirs) {
    // Most systems file an entry under its first letter, some under its code in hex.
    for (const std::string& sub : {std::string(1, term[0]), std::string(hex)}) {
      std::vector<uint8_t> bytes;
      // The first readable file decides: if it does not parse, later directories are not tried.
      if (ReadSmallFile(dir + "/" + sub + "/" + term, bytes)) return ParseTerminfo(bytes.data(), bytes.size(), flags);
    }
  }
  return false;
}

}  // namespace rm
