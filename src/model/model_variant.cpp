/*
 * Keeps one constant row per radio variant and finds it by variant number or by band character.
 * The variant number is the row's index, so the rows must stay in the order of the kVariant
 * constants.
 */
#include "model/model_variant.h"

namespace rm {

namespace {

// Sp has no band of its own for the test channels and uses the F1 defaults.
constexpr ModelVariantInfo kVariants[kVariantCount] = {
    {"F1 : 450 - 470 MHz",
     "RM-640[400MHz F1]",
     '1',
     0,
     450.0,
     470.0,
     "450-470 MHz",
     "( 450-470 MHz Radio )",
     {0x3208, 0x2EE8, 0x351E, 0x3200, 0x3210, 0x3220},
     {0x3200, 0x2EE0, 0x351F, 0x3200, 0x3210, 0x3220}},
    {"F2 : 470 - 490 MHz",
     "RM-640[400MHz F2]",
     '2',
     1,
     470.0,
     490.0,
     "470-490 MHz",
     "( 470-490 MHz Radio )",
     {0x3848, 0x3528, 0x3B5E, 0x3840, 0x3850, 0x3860},
     {0x3840, 0x3520, 0x3B5F, 0x3840, 0x3850, 0x3860}},
    {"F3 : 490 - 520 MHz",
     "RM-640[400MHz F3]",
     '3',
     2,
     490.0,
     520.0,
     "490-520 MHz",
     "( 490-520 MHz Radio )",
     {0x3E88, 0x3B68, 0x423E, 0x3E80, 0x3E90, 0x3EA0},
     {0x3E80, 0x3B60, 0x423F, 0x3E80, 0x3E90, 0x3EA0}},
    {"F4 : 400 - 430 MHz",
     "RM-640[400MHz F4]",
     '4',
     3,
     400.0,
     430.0,
     "400-430 MHz",
     "( 400-430 MHz Radio )",
     {0x24E8, 0x2128, 0x289E, 0x24E0, 0x24F0, 0x2500},
     {0x24E0, 0x2120, 0x289F, 0x24E0, 0x24F0, 0x2500}},
    {"Sp : Sp Tune",
     "RM-640[400MHz Sp]",
     'S',
     0,
     327.0,
     550.0,
     "327-550 MHz",
     "( 327-550 MHz Radio )",
     {0x3208, 0x2EE8, 0x351E, 0x3200, 0x3210, 0x3220},
     {0x3200, 0x2EE0, 0x351F, 0x3200, 0x3210, 0x3220}},
};

}  // namespace

bool IsValidVariant(int variant) { return variant >= 0 && variant < kVariantCount; }

// An out-of-range number falls back to F1, so the reference is always valid; a caller that must
// notice a bad number has to ask IsValidVariant first.
const ModelVariantInfo& VariantInfo(ModelVariant variant) {
  return kVariants[IsValidVariant(variant) ? variant : kVariantF1];
}

// Searches by character because the band index cannot tell F1 from Sp: both hold 0. '3' gives 2.
// Check for -1 before calling VariantInfo, which would turn it into F1.
int VariantForBandChar(uint8_t c) {
  for (int v = 0; v < kVariantCount; ++v)
    if (static_cast<uint8_t>(kVariants[v].bandChar) == c) return v;
  return -1;
}

}  // namespace rm
