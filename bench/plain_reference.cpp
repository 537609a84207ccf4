// The reference for start-up times: a plain C++ program that prints a line, as
// `rm640 --version` does, and nothing more.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const std::string line = std::string(argc > 0 ? argv[0] : "plain") + " 1.0.0\n";
  std::fputs(line.c_str(), stdout);
  return 0;
}
