/*
 * Turns a power value into its text and steps it through the three levels in either direction;
 * higher bits are masked off, so 0xFF reads as "Hi ".
 */
#include "model/small_values.h"

namespace rm {

const char* PowerText(uint8_t power) {
  switch (power & 3) {
    case kPowerHi:
      return "Hi ";
    case kPowerMed:
      return "Med";
    default:
      return "Low";
  }
}

uint8_t PowerStepDown(uint8_t power) {
  switch (power & 3) {
    case kPowerHi:
      return kPowerMed;
    case kPowerMed:
      return kPowerLow;
    default:
      return kPowerHi;
  }
}

uint8_t PowerStepUp(uint8_t power) {
  switch (power & 3) {
    case kPowerHi:
      return kPowerLow;
    case kPowerMed:
      return kPowerHi;
    default:
      return kPowerMed;
  }
}

}  // namespace rm
