/*
 * Checks the table of screen pages for clashing numbers. One test compares the entries pairwise
 * and accepts an overlap only for a declared second name or for families that are never open
 * together; the other makes sure that such a second name leads to a listed page.
 */
#include "ui/pages.h"

#include <string>

#include <gtest/gtest.h>

namespace rm::page {
namespace {

bool NeverOpenTogether(Family a, Family b) {
  for (const auto& pair : kNeverOpenTogether)
    if ((pair[0] == a && pair[1] == b) || (pair[0] == b && pair[1] == a)) return true;
  return false;
}

bool SamePageOnPurpose(const PageUse& a, const PageUse& b) {
  const bool named = (a.sameAs && a.sameAs == std::string(b.name)) || (b.sameAs && b.sameAs == std::string(a.name));
  // Either entry may name the other, but the two ranges must match exactly.
  return named && a.number == b.number && a.count == b.count;
}

std::string Describe(const PageUse& p) {
  std::string text = std::string(p.name) + " (" + std::to_string(p.number);
  if (p.count > 1) text += ".." + std::to_string(p.number + p.count - 1);
  return text + ")";
}

TEST(Pages, NoTwoPagesTakeANumberByMistake) {
  for (const PageUse& p : kAllPages) {
    EXPECT_GE(p.number, 0) << p.name;
    EXPECT_GE(p.count, 1) << p.name;
    EXPECT_LE(p.number + p.count, kPageSlots) << p.name << " is past the screen's page slots";
  }
  for (const PageUse& a : kAllPages) {
    for (const PageUse& b : kAllPages) {
      // Addresses within one array are ordered, so each pair is compared once and no entry with
      // itself.
      if (&a >= &b) continue;
      EXPECT_STRNE(a.name, b.name) << "listed twice";
      // The ends are exclusive: number 10 with count 3 covers 10 to 12 and leaves 13 free.
      const bool overlap = a.number < b.number + b.count && b.number < a.number + a.count;
      if (!overlap || SamePageOnPurpose(a, b)) continue;
      EXPECT_TRUE(NeverOpenTogether(a.family, b.family)) << Describe(a) << " collides with " << Describe(b);
    }
  }
}

TEST(Pages, ASecondNameNamesAPageOfItsFamily) {
  for (const PageUse& p : kAllPages) {
    if (!p.sameAs) continue;
    const PageUse* other = nullptr;
    for (const PageUse& q : kAllPages)
      if (std::string(q.name) == p.sameAs) other = &q;
    ASSERT_NE(other, nullptr) << p.name << " is the same page as " << p.sameAs << ", which is not listed";
    EXPECT_EQ(other->family, p.family) << p.name;
    EXPECT_EQ(other->number, p.number) << p.name << " and " << p.sameAs << " are no longer the same page";
  }
}

}  // namespace
}  // namespace rm::page
