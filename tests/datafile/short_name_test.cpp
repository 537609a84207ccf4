/*
 * Checks the numbered 8.3 aliases made for data files with longer names, and the way back from an
 * alias to the real file name. An alias depends on the other names in the directory, so both
 * functions take the whole list. The table cases compare "alias=name" texts and run again with the
 * list reversed.
 */
#include "datafile/short_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rm::test {
namespace {

std::vector<std::string> Aliases(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const ShortName& s : ShortNames(names)) out.push_back(s.alias + "=" + s.name);
  return out;
}

TEST(ShortNames, LongNamesGetNumberedDosNames) {
  // The expected aliases stand in byte order of the real names, and a name that needs no alias has
  // no entry. Where FLEET-~1.420 is itself a file in the list, number 1 is taken, so fleet-north
  // gets ~2 and fleet-south ~3.
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> aliases;
  } cases[] = {
      {"8.3 names and other files have none", {"RM640.420", "abc.42s", "notes-long.txt", ".420", "X.4200"}, {}},
      {"a long name", {"fleet-north-2027.420"}, {"FLEET-~1.420=fleet-north-2027.420"}},
      {"blanks and dots are left out", {"a b.420", "x.y.42s"}, {"AB~1.420=a b.420", "XY~1.42S=x.y.42s"}},
      {"characters DOS refuses become _",
       {"r+d; 1.420", "d\xc3\xa9p\xc3\xb4t.420"},
       {"D_P_T~1.420=d\xc3\xa9p\xc3\xb4t.420", "R_D_1~1.420=r+d; 1.420"}},
      {"names alike count up in byte order",
       {"fleet-south.420", "fleet-north.420", "FLEET-~1.420"},
       {"FLEET-~2.420=fleet-north.420", "FLEET-~3.420=fleet-south.420"}},
      {"the other extension is another name",
       {"fleet-north.420", "fleet-north.42S"},
       {"FLEET-~1.420=fleet-north.420", "FLEET-~1.42S=fleet-north.42S"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Aliases(c.names), c.aliases);
    std::vector<std::string> reversed(c.names.rbegin(), c.names.rend());
    EXPECT_EQ(Aliases(reversed), c.aliases) << "the directory's order does not matter";
  }
}

TEST(ShortNames, TenAndMoreShortenTheBase) {
  std::vector<std::string> names;
  for (int i = 0; i < 10; ++i) names.push_back("fleet-number-" + std::to_string(i) + ".420");
  const std::vector<ShortName> aliases = ShortNames(names);
  ASSERT_EQ(aliases.size(), 10u);
  // The base and its number share eight characters: "~9" leaves six for the base, "~10" only five.
  EXPECT_EQ(aliases[8].alias, "FLEET-~9.420");
  EXPECT_EQ(aliases[9].alias, "FLEET~10.420");
}

TEST(ShortNames, RealFileNameResolvesOnlyShortNames) {
  const std::vector<std::string> names = {"fleet-north-2027.420", "FLEET.420"};
  EXPECT_EQ(RealFileName(names, "FLEET-~1.420"), "fleet-north-2027.420");
  EXPECT_EQ(RealFileName(names, "fleet-~1.420"), "fleet-north-2027.420") << "names match without case";
  EXPECT_EQ(RealFileName(names, "FLEET.420"), "FLEET.420");
  EXPECT_EQ(RealFileName(names, "NEW.420"), "NEW.420");
  // Only one long name is in the list, so ~2 stands for no file and comes back as typed.
  EXPECT_EQ(RealFileName(names, "FLEET-~2.420"), "FLEET-~2.420");
}

}  // namespace
}  // namespace rm::test
