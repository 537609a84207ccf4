#include "datafile/short_name.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "datafile/data_file.h"

namespace rm {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

// The characters a DOS file name may hold besides letters and digits.
bool DosNameChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c != 0 && std::strchr("!#$%&'()-@^_{}~`", c) != nullptr);
}

// The extension of a name the browser lists, or null.
const char* ListedExtension(const std::string& name) {
  for (const char* extension : {kDataExtension, kSourceExtension}) {
    const size_t n = std::strlen(extension);
    if (name.size() > n && UpperCase(std::string_view(name).substr(name.size() - n)) == extension) return extension;
  }
  return nullptr;
}

bool IsShortBase(std::string_view base) {
  if (base.empty() || base.size() > 8) return false;
  for (char c : base) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || u == '.') return false;
  }
  return true;
}

// The base as DOS would shorten it: blanks and dots left out, other characters it does not
// allow (one for each character of UTF-8) written as '_'.
std::string CleanBase(std::string_view base) {
  std::string out;
  for (size_t i = 0; i < base.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(Upper(base[i]));
    if (c == ' ' || c == '.') continue;
    if ((c & 0xC0) == 0x80) continue;  // the rest of a UTF-8 character
    out += DosNameChar(c) ? static_cast<char>(c) : '_';
  }
  return out;
}

}  // namespace

std::vector<ShortName> ShortNames(const std::vector<std::string>& names) {
  std::set<std::string> taken;
  for (const std::string& n : names) taken.insert(UpperCase(n));
  std::vector<std::string> longNames;
  for (const std::string& n : names) {
    const char* extension = ListedExtension(n);
    if (extension != nullptr && !IsShortBase(std::string_view(n).substr(0, n.size() - std::strlen(extension))))
      longNames.push_back(n);
  }
  std::sort(longNames.begin(), longNames.end());
  std::vector<ShortName> result;
  for (const std::string& n : longNames) {
    const char* extension = ListedExtension(n);
    const std::string base = CleanBase(std::string_view(n).substr(0, n.size() - std::strlen(extension)));
    if (base.empty()) continue;  // ".420": nothing to name it by
    for (int number = 1; number < 1000000; ++number) {
      const std::string tail = "~" + std::to_string(number);
      const std::string alias = base.substr(0, 8 - tail.size()) + tail + extension;
      if (taken.insert(alias).second) {
        result.push_back({alias, n});
        break;
      }
    }
  }
  return result;
}

std::string RealFileName(const std::vector<std::string>& names, std::string_view name) {
  const std::string wanted = UpperCase(name);
  for (const std::string& n : names)
    if (UpperCase(n) == wanted) return std::string(name);  // a file of that name wins
  for (const ShortName& s : ShortNames(names))
    if (s.alias == wanted) return s.name;
  return std::string(name);
}

}  // namespace rm
