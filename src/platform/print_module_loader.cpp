/*
 * Turns a bare file name into an ordered list of candidate paths, which the module loader and the
 * helper lookup both walk until one passes an access check. The module is opened once, its table
 * is checked against the ABI number, and the outcome, table or error, is kept for later calls. The
 * helper path is searched for afresh on each call.
 */
#include "platform/print_module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "platform/executable_path.h"

namespace rm {

namespace {

struct Loaded {
  const void* table = nullptr;
  std::string error;
};

std::vector<std::string> Places(const std::string& file) {
  std::vector<std::string> places;
  const std::string exe = ExecutablePath();
  const size_t slash = exe.rfind('/');
  // For /opt/x/bin/prog, bin is /opt/x/bin and the second place starts from /opt/x; without a
  // slash only the built-in directory remains.
  if (slash != std::string::npos) {
    const std::string bin = exe.substr(0, slash);
    places.push_back(bin + "/" + file);
    const size_t up = bin.rfind('/');
    if (up != std::string::npos) places.push_back(bin.substr(0, up) + "/" RM640_MODULE_SUBDIR "/" + file);
  }
  places.push_back(RM640_MODULE_DIR "/" + file);
  return places;
}

Loaded Load(const std::string& file, const char* symbol, const int* (*abiOf)(const void*)) {
  Loaded result;
  for (const std::string& path : Places(file)) {
    // Only an unreadable place is passed over: the first readable file settles the result, even
    // when it fails to load.
    if (access(path.c_str(), R_OK) != 0) continue;
    // Local: the libraries a module brings stay out of the program's own name space.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      result.error = why ? why : path + " cannot be loaded";
      return result;
    }
    using TableFunction = const void* (*)();
    auto get = reinterpret_cast<TableFunction>(dlsym(handle, symbol));
    const void* table = get ? get() : nullptr;
    // The null test must come first, since abiOf reads through the table.
    if (!table || *abiOf(table) != RM640_PRINT_MODULES_ABI) {
      dlclose(handle);
      result.error = path + " is not the printing module of this program";
      return result;
    }
    // Never unloaded: its libraries keep state (fonts, connections) for the next print.
    result.table = table;
    return result;
  }
  result.error = "the printing module " + file + " is not installed";
  return result;
}

const int* CupsAbi(const void* t) { return &static_cast<const rm640_cups_module*>(t)->abi; }

}  // namespace

const rm640_cups_module* CupsModule(std::string& error) {
  static Loaded loaded;
  static std::once_flag once;
  std::call_once(once, [] { loaded = Load("rm640-cups.so", "rm640_cups_module_table", CupsAbi); });
  // Set on every call, so a success clears the caller's old text.
  error = loaded.error;
  return static_cast<const rm640_cups_module*>(loaded.table);
}

std::string PdfHelperPath(std::string& error) {
  for (const std::string& path : Places("rm640-pdf"))
    if (access(path.c_str(), X_OK) == 0) return path;
  // Reached only when no place has an executable file; on success error keeps what it held.
  error = "the PDF drawing program rm640-pdf is not installed";
  return "";
}

}  // namespace rm
