// The five radio variants: four 400 MHz bands and the special-tune relabelling variant.
#pragma once

#include <cstdint>

namespace rm {

// A small integer 0..4, used as an index everywhere (menus, tables, the settings).
using ModelVariant = int;

constexpr ModelVariant kVariantF1 = 0;  // 450-470 MHz
constexpr ModelVariant kVariantF2 = 1;  // 470-490 MHz
constexpr ModelVariant kVariantF3 = 2;  // 490-520 MHz
constexpr ModelVariant kVariantF4 = 3;  // 400-430 MHz
constexpr ModelVariant kVariantSp = 4;  // 327-550 MHz, special tune
constexpr int kVariantCount = 5;

constexpr int kDefaultTestChannels = 6;  // test channels 1..6 get default codes

struct ModelVariantInfo {
  const char* menuLabel;  // "F1 : 450 - 470 MHz"
  const char* modelName;  // "RM-640[400MHz F1]", printed after "Model Name : "
  char bandChar;          // stored at GeneralBlock 0x04 and in file headers
  uint8_t bandIndex;      // stored at GeneralBlock 0x06
  double lowerMHz;        // frequency limits, both included
  double upperMHz;
  const char* bandText;        // "450-470 MHz"
  const char* reportBandLine;  // "( 450-470 MHz Radio )"
  // Default receive / transmit channel codes of test channels 1..6 (12.5 kHz raster).
  uint16_t testReceive[kDefaultTestChannels];
  uint16_t testTransmit[kDefaultTestChannels];
};

bool IsValidVariant(int variant);

// The table row of a variant; an out-of-range value gives the F1 row.
const ModelVariantInfo& VariantInfo(ModelVariant variant);

// The variant whose band character is c ('1', '2', '3', '4', 'S'), or -1 for any other.
int VariantForBandChar(uint8_t c);

}  // namespace rm
