// ScreenContext codes: which screen is in use, for the help viewer and for the few keys
// that act differently by screen. Each named once; each screen family has its section.
#pragma once

#include <cstdint>

namespace rm::context {

// ---- main screen and menus -------------------------------------------------------------
constexpr uint16_t kFileMenu = 10;  // also every global hot key's dialog
constexpr uint16_t kModelMenu = 11;
constexpr uint16_t kEditMenu = 12;
constexpr uint16_t kProgramMenu = 13;
constexpr uint16_t kSetupMenu = 14;
constexpr uint16_t kHelpMenu = 15;
constexpr uint16_t kSystemList = 123;
constexpr uint16_t kHotKey = kFileMenu;

// ---- setup dialogs ---------------------------------------------------------------------
constexpr uint16_t kColorEditor = 141;

// ---- system editors --------------------------------------------------------------------
constexpr uint16_t kSystemData = 12310;  // the trunking editor's
constexpr uint16_t kTrunkingEditor = 12311;
constexpr uint16_t kRepeaters = 12312;
constexpr uint16_t kConventionalSystemData = 12320;
constexpr uint16_t kConventionalEditor = 12321;

// ---- radio-wide screens ----------------------------------------------------------------
constexpr uint16_t kOptionalFeature = 121;
constexpr uint16_t kDtmfDecode = 1210;
constexpr uint16_t kDtmfEncode = 1211;
constexpr uint16_t kDtmfMode = 1212;
constexpr uint16_t kMergeScreen = kEditMenu;  // as its Edit entry leaves it

// ---- radio link ------------------------------------------------------------------------
constexpr uint16_t kTestMode = 133;

// ---- printing --------------------------------------------------------------------------

// ---- help viewer -----------------------------------------------------------------------
// The codes of the help indexes are ScreenContext values too (help/help_index.cpp);
// this one is the top of their tree.
constexpr uint16_t kGeneralIndex = 1;

}  // namespace rm::context

namespace rm {
// The name the key reader's users have long used for test mode.
constexpr uint16_t kTestModeContext = context::kTestMode;
}  // namespace rm
