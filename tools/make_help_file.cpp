// Writes the help file from its UTF-8 sources: make_help_file OUT SOURCE...
// Run by the build target help_file; the result is kept in data/ beside its sources.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "help/help_source.h"
#include "platform/platform.h"
#include "platform/posix_disk.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT SOURCE...\n", argv[0]);
    return 2;
  }
  std::vector<rm::HelpSource> sources;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read\n", argv[i]);
      return 1;
    }
    sources.push_back({argv[i], std::string(std::istreambuf_iterator<char>(in), {})});
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!rm::BuildHelpFile(sources, bytes, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  rm::PosixDisk disk;
  rm::DiskResult r = disk.WriteFileAtomic(argv[1], bytes.data(), bytes.size());
  if (!r.ok) {
    std::fprintf(stderr, "%s: cannot write (errno %d)\n", argv[1], r.err);
    return 1;
  }
  std::printf("%s: %zu bytes\n", argv[1], bytes.size());
  return 0;
}
