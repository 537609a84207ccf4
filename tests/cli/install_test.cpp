// cmake --install puts everything where an installed program finds it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/installed_files.h"
#include "cli/data_images.h"
#include "cli/run_program.h"
#include "platform/posix_disk.h"
#include "support/harness.h"
#include "support/pdf_text.h"

namespace rm::test {
namespace {

TEST(Install, ProgramsManualPageAndHelpFile) {
  TempDir dir;
  const std::string prefix = dir.File("prefix");
  ProgramRun r = RunProgram(dir.path(), {"--install", RM640_BUILD_DIR, "--prefix", prefix}, "/usr/bin/cmake");
  ASSERT_EQ(r.status, 0) << r.err;
  namespace fs = std::filesystem;
  EXPECT_TRUE(fs::exists(prefix + "/bin/rm640"));
  EXPECT_TRUE(fs::exists(prefix + "/share/man/man1/rm640.1"));
  // The help file where the installed program looks first, from wherever it was put.
  PosixDisk disk;
  EXPECT_EQ(InstalledDataDir(disk, prefix + "/bin/rm640"), prefix + "/share/rm640");
  EXPECT_TRUE(fs::exists(prefix + "/share/rm640/VRT58M.HLP"));
  EXPECT_EQ(InstalledDataDir(disk, RM640_BINARY), "") << "the build tree has its own places";
#ifdef RM640_RADIOSIM
  EXPECT_TRUE(fs::exists(prefix + "/bin/rm640-radiosim"));
#endif
  r = RunProgram(dir.path(), {"--version"}, (prefix + "/bin/rm640").c_str());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.compare(0, 6, "rm640 "), 0);
  // The printing module and the PDF drawing program in the program's own folder of the
  // library directory, where the installed program finds them from its bin directory.
  std::vector<std::string> modules;
  for (const auto& e : fs::recursive_directory_iterator(prefix))
    if (e.path().extension() == ".so") modules.push_back(fs::relative(e.path(), prefix).string());
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(fs::path(modules[0]).filename(), "rm640-cups.so");
  EXPECT_EQ(modules[0].compare(0, 4, "lib/"), 0) << modules[0];
  EXPECT_EQ(fs::path(modules[0]).parent_path().filename(), "rm640");
  const fs::path drawer = fs::path(prefix) / fs::path(modules[0]).parent_path() / "rm640-pdf";
  EXPECT_EQ(access(drawer.c_str(), X_OK), 0) << drawer;
  WriteBytes(dir.File("A.420"), NewDataFile(kVariantF1));
  r = RunProgram(dir.path(), {"report", "A.420", "--pdf", "A.pdf"}, (prefix + "/bin/rm640").c_str());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadPdfInfo(dir.File("A.pdf")).pages, 3);
  // The page is well-formed: groff has no warning about it.
  r = RunProgram(dir.path(), {"-man", "-ww", "-z", "-Tutf8", prefix + "/share/man/man1/rm640.1"}, "/usr/bin/groff");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace rm::test
