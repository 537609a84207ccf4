// Runs the real rm640 binary with arguments in a directory, without a terminal, and
// collects what it wrote and how it ended.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A test hands over a working directory and arguments; the child's output goes to two hidden files
// there, which are read back and deleted once the child has ended. The byte helpers carry whole
// files between disk and memory for the same tests, and share the whole-file reader. A file that
// cannot be opened reads as empty, so callers check sizes or contents themselves.
extern char** environ;

namespace rm::test {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out, err;
};

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline ProgramRun RunProgram(const std::string& dir, std::vector<std::string> args, const char* binary = RM640_BINARY) {
  const std::string outPath = dir + "/.stdout", errPath = dir + "/.stderr";
  args.insert(args.begin(), binary);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change from here until the
  // spawn. The null added next ends the list, as exec requires.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order they were added. The outputs are opened first because a relative
  // dir is already part of their paths and would be applied twice after the change of directory.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  ProgramRun run;
  pid_t pid;
  if (posix_spawn(&pid, binary, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // A wait cut short by a signal returns -1 and is repeated, so the outputs are not read while
    // the child still writes.
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadWhole(outPath);
  run.err = ReadWhole(errPath);
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return run;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  const std::string s = ReadWhole(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

}  // namespace rm::test
