// DOS-style short names (FLEET-~1.420) for the data and merge source files of a
// directory whose names do not fit 8.3: the file dialogs list, load, save and delete such
// a file under its short name. A short name depends only on the names in the directory,
// so it stays the same while the directory does not change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rm {

struct ShortName {
  std::string alias;  // an 8.3 name, upper case
  std::string name;   // the file's own name
};

// The short names of the directory's ".420" and ".42S" files (any case) that are no 8.3
// names, by their own names in byte order. None of them is the name of a file there.
std::vector<ShortName> ShortNames(const std::vector<std::string>& names);

// The file a name typed or picked in a dialog stands for: a short name of the directory
// gives its file's own name; any other name is itself.
std::string RealFileName(const std::vector<std::string>& names, std::string_view name);

}  // namespace rm
