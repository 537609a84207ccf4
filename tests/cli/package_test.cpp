// The Debian package, made from this build with cpack, unpacked into a scratch root and
// run from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/data_images.h"
#include "cli/run_program.h"
#include "support/harness.h"

namespace rm::test {
namespace {

namespace fs = std::filesystem;

TEST(Package, DebInstallsEverythingAndRunsFromItsRoot) {
  // GTEST_SKIP returns from the test, so a machine without these tools reports a skip, not a
  // failure. The test does not run dpkg-shlibdeps itself; cpack can use it to work out the shared
  // library dependencies.
  for (const char* tool : {"/usr/bin/cpack", "/usr/bin/dpkg-deb", "/usr/bin/dpkg-shlibdeps"})
    if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed (dpkg-dev and cmake make the package)";
  TempDir dir;
  const std::string out = dir.File("out");
  ProgramRun r =
      RunProgram(dir.path(), {"--config", std::string(RM640_BUILD_DIR) + "/CPackConfig.cmake", "-G", "DEB", "-B", out},
                 "/usr/bin/cpack");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // Stays empty when cpack succeeds without leaving a package at the top level of the output
  // folder, which the assertion below catches. The folder is new for this run, so no package from
  // an earlier build can be picked up.
  std::string deb;
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".deb") deb = e.path().string();
  ASSERT_FALSE(deb.empty()) << r.out;

  // Depends: the run-time libraries, nothing the build or the tests need.
  r = RunProgram(dir.path(), {"-f", deb, "Depends"}, "/usr/bin/dpkg-deb");
  ASSERT_EQ(r.status, 0) << r.err;
  // Copied because r is overwritten by the next program run.
  const std::string depends = r.out;
  EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
  // A substring search, so a package name with a suffix, such as libcups2t64, also counts.
  for (const char* wanted : {"libcups2", "fonts-dejavu-core"})
    EXPECT_NE(depends.find(wanted), std::string::npos) << wanted << " not in " << depends;
  // cairo and libpaper are run-time libraries only of a PDF drawer linked to them.
  for (const char* drawing : {"libcairo2", "libpaper1"})
    EXPECT_EQ(depends.find(drawing) != std::string::npos, !RM640_PDF_STATIC) << drawing << ", " << depends;
  for (const char* notWanted : {"-dev", "cups-daemon", "gtest", "vterm", "cmake"})
    EXPECT_EQ(depends.find(notWanted), std::string::npos) << notWanted << " in " << depends;

  const std::string root = dir.File("root");
  // Option -x only unpacks the files: it runs no maintainer scripts and leaves the system's
  // package database alone.
  r = RunProgram(dir.path(), {"-x", deb, root}, "/usr/bin/dpkg-deb");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* path :
       {"/usr/bin/rm640", "/usr/bin/rm640-radiosim", "/usr/share/rm640/VRT58M.HLP", "/usr/share/man/man1/rm640.1",
        "/usr/share/man/man1/rm640-radiosim.1", "/usr/share/bash-completion/completions/rm640",
        "/usr/share/bash-completion/completions/rm640-radiosim", "/usr/share/doc/rm640/copyright"})
    EXPECT_TRUE(fs::exists(root + path)) << path;
  EXPECT_NE(ReadWhole(root + "/usr/share/doc/rm640/copyright").find("MIT License"), std::string::npos);
  // Finding the version here shows that the installed page carries the number of this build.
  EXPECT_NE(ReadWhole(root + "/usr/share/man/man1/rm640-radiosim.1").find(std::string("rm640 ") + RM640_VERSION),
            std::string::npos);
  // An ELF file with a symbol table holds the section name .symtab as plain text, and stripping
  // removes it, so searching the raw bytes is enough.
  for (const char* program : {"/usr/bin/rm640", "/usr/bin/rm640-radiosim"})
    EXPECT_EQ(ReadWhole(root + program).find(".symtab"), std::string::npos) << program << " is not stripped";

  r = RunProgram(dir.path(), {"--version"}, (root + "/usr/bin/rm640").c_str());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("rm640 ") + RM640_VERSION + "\n");
  r = RunProgram(dir.path(), {"--version"}, (root + "/usr/bin/rm640-radiosim").c_str());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("rm640-radiosim ") + RM640_VERSION + "\n");
  // Written to the scratch folder the programs run in, so the commands can use the bare name
  // A.420.
  WriteBytes(dir.File("A.420"), RichDataFile());
  r = RunProgram(dir.path(), {"report", "A.420"}, (root + "/usr/bin/rm640").c_str());
  EXPECT_EQ(r.status, 0) << r.err;
  // DISPATCH is a system name in the rich data, so its presence shows the report was made from
  // that file.
  EXPECT_NE(r.out.find("DISPATCH"), std::string::npos);
  // The printing modules come with the package and are found from where it installed them.
  r = RunProgram(dir.path(), {"report", "A.420", "--pdf", "A.pdf"}, (root + "/usr/bin/rm640").c_str());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadWhole(dir.File("A.pdf")).rfind("%PDF-", 0), 0u);
}

}  // namespace
}  // namespace rm::test
