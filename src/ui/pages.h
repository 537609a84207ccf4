// The numbered screen pages (save-under and drawing buffers, see screen/screen.h), each
// named once. A dialog usually takes a pair: what it covers, then its drawing. Each
// screen family has its own section; add a page in its family's section and to kAllPages
// at the end, where a test sees that no two pages take the same number by mistake.
#pragma once

#include <cstdint>

#include "screen/message_box.h"
#include "screen/screen.h"

namespace rm::page {

// ---- screen kit (fixed by the kit itself) ----------------------------------------------
constexpr int kMessage = kMessagePage;      // 5: every MessageBox
constexpr int kEditField = kEditFieldPage;  // 6: the field editor's working page
constexpr int kHotKeyFrame = kHotKeyPage;   // 7: what a global hot key's dialog covers

// ---- main screen and menus -------------------------------------------------------------
constexpr int kMain = 0;         // the screen under the menu bar
constexpr int kPullDown = 1;     // a pull-down and the command it runs
constexpr int kSystemList = 2;   // the system information list
constexpr int kFormatUnder = 8;  // system format window
constexpr int kFormatDraw = 9;
constexpr int kEditCommand = 11;    // the Edit pull-down's command page
constexpr int kFormatWarning = 12;  // 12, 13: "System %d data will be cleared."
constexpr int kModelWarning = 28;   // 28, 29: the Model pull-down's warning
constexpr int kDosShell = 70;
constexpr int kExitDraw = 71;
constexpr int kExitUnder = 72;

// ---- setup dialogs ---------------------------------------------------------------------
constexpr int kColorMonoUnder = 60;
constexpr int kColorModeDraw = 61;
constexpr int kComUnder = 62;  // also the colour editor's drawing
constexpr int kColorEditorDraw = 62;
constexpr int kComDraw = 63;
constexpr int kHelpPathUnder = 67;
constexpr int kHelpPathDraw = 68;

// ---- file commands (30..45) ------------------------------------------------------------
constexpr int kPathUnder = 30;
constexpr int kPathDraw = 31;
constexpr int kBrowserUnder = 32;
constexpr int kBrowserDraw = 33;
constexpr int kNameUnder = 34;
constexpr int kNameDraw = 35;
constexpr int kTypeUnder = 36;
constexpr int kTypeDraw = 37;
constexpr int kConfirm = 38;        // 38, 39
constexpr int kHotKeyConfirm = 40;  // 40, 41: the F4 save, over any dialog
constexpr int kNewWarning = 42;     // 42, 43
constexpr int kBandWarning = 44;    // 44, 45

// ---- system editors (trunking, conventional, repeaters, group copy, fixed call) --------
constexpr int kEditorUnder = 14;     // the list under a system editor
constexpr int kEditorDraw = 15;      // the trunking or conventional editor
constexpr int kSystemDataDraw = 16;  // its System Data window over it
constexpr int kRepeaterUnder = 17;
constexpr int kRepeaterDraw = 18;
constexpr int kFixedCallUnder = 19;
constexpr int kFixedCallDraw = 20;
constexpr int kGroupCopyUnder = 21;
constexpr int kGroupCopyDraw = 22;
constexpr int kToneListUnder = 23;
constexpr int kToneListDraw = 24;
constexpr int kHomeWarning = 25;      // 25, 26: "Home repeater number is not correct."
constexpr int kSystemDataUnder = 27;  // the editor under its System Data window

// ---- radio-wide screens (optional features, DTMF, test frequencies, message, merge) ----
constexpr int kMergeScreen = 46;   // the merge screen's drawing
constexpr int kMergeConfirm = 47;  // 47, 48: "Copy merge system." / "Copy data system."
constexpr int kFeatureUnder = 49;  // the Optional Feature screen
constexpr int kFeatureDraw = 50;
constexpr int kDecodeUnder = 51;  // its pop-ups: DTMF Decode, DTMF Encode, Mode
constexpr int kDecodeDraw = 52;
constexpr int kEncodeUnder = 53;
constexpr int kEncodeDraw = 54;
constexpr int kModeUnder = 55;
constexpr int kModeDraw = 56;
constexpr int kTestFrequencyUnder = 57;
constexpr int kTestFrequencyDraw = 58;
constexpr int kMessageUnder = 59;  // the embedded message window
constexpr int kMessageDraw = 64;

// ---- radio link (read, write, test mode, tuning, memory map) ---------------------------
constexpr int kTransferConfirm = 46;   // 46, 47: "Read data from the radio." ...
constexpr int kTransferRetry = 48;     // 48, 49: the two Retry or Cancel questions
constexpr int kOverwrite = 50;         // 50, 51: "Model type is wrong. Overwrite ?"
constexpr int kPasswordQuestion = 52;  // 52, 53: "Do you need a password ?"
constexpr int kPasswordBox = 54;
constexpr int kProgress = 55;
constexpr int kMemoryMap = 57;
constexpr int kTestModeScreen = 110;  // the channel & signalling screen
constexpr int kTestModeUnder = 111;   // what test mode covers
constexpr int kTestModeRetry = 112;   // 112, 113
constexpr int kTuningMenu = 114;
constexpr int kTuningAdjust = 115;
constexpr int kPortProblemUnder = 116;  // what the port problem box covers

// ---- printing --------------------------------------------------------------------------
constexpr int kPrintUnder = 93;
constexpr int kPrintDraw = 94;

// ---- help viewer -----------------------------------------------------------------------
constexpr int kHelpFullScreenUnder = 80;  // what the full-screen viewer covers
constexpr int kHelpFullScreenDraw = 81;
constexpr int kHelpPrint = 82;  // 82, 83: the topic print's boxes
constexpr int kHelpUnder = 84;  // the screen under the help windows
constexpr int kHelpIndexDraw = 85;
constexpr int kHelpTopicDraw = 86;
constexpr int kHelpLoading = 87;  // what the loading notice covers

// ---- every page above -----------------------------------------------------------------
enum class Family : uint8_t { Kit, Menus, Setup, Files, Editors, RadioWide, Link, Printing, Help };

struct PageUse {
  const char* name;
  int number;
  int count;  // numbers taken from number on: a ChoiceBox takes two
  Family family;
  const char* sameAs = nullptr;  // the same page under another name, on purpose
};

inline constexpr PageUse kAllPages[] = {
    {"kMessage", kMessage, 1, Family::Kit},
    {"kEditField", kEditField, 1, Family::Kit},
    {"kHotKeyFrame", kHotKeyFrame, 1, Family::Kit},

    {"kMain", kMain, 1, Family::Menus},
    {"kPullDown", kPullDown, 1, Family::Menus},
    {"kSystemList", kSystemList, 1, Family::Menus},
    {"kFormatUnder", kFormatUnder, 1, Family::Menus},
    {"kFormatDraw", kFormatDraw, 1, Family::Menus},
    {"kEditCommand", kEditCommand, 1, Family::Menus},
    {"kFormatWarning", kFormatWarning, 2, Family::Menus},
    {"kModelWarning", kModelWarning, 2, Family::Menus},
    {"kDosShell", kDosShell, 1, Family::Menus},
    {"kExitDraw", kExitDraw, 1, Family::Menus},
    {"kExitUnder", kExitUnder, 1, Family::Menus},

    {"kColorMonoUnder", kColorMonoUnder, 1, Family::Setup},
    {"kColorModeDraw", kColorModeDraw, 1, Family::Setup},
    {"kComUnder", kComUnder, 1, Family::Setup},
    {"kColorEditorDraw", kColorEditorDraw, 1, Family::Setup, "kComUnder"},
    {"kComDraw", kComDraw, 1, Family::Setup},
    {"kHelpPathUnder", kHelpPathUnder, 1, Family::Setup},
    {"kHelpPathDraw", kHelpPathDraw, 1, Family::Setup},

    {"kPathUnder", kPathUnder, 1, Family::Files},
    {"kPathDraw", kPathDraw, 1, Family::Files},
    {"kBrowserUnder", kBrowserUnder, 1, Family::Files},
    {"kBrowserDraw", kBrowserDraw, 1, Family::Files},
    {"kNameUnder", kNameUnder, 1, Family::Files},
    {"kNameDraw", kNameDraw, 1, Family::Files},
    {"kTypeUnder", kTypeUnder, 1, Family::Files},
    {"kTypeDraw", kTypeDraw, 1, Family::Files},
    {"kConfirm", kConfirm, 2, Family::Files},
    {"kHotKeyConfirm", kHotKeyConfirm, 2, Family::Files},
    {"kNewWarning", kNewWarning, 2, Family::Files},
    {"kBandWarning", kBandWarning, 2, Family::Files},

    {"kEditorUnder", kEditorUnder, 1, Family::Editors},
    {"kEditorDraw", kEditorDraw, 1, Family::Editors},
    {"kSystemDataDraw", kSystemDataDraw, 1, Family::Editors},
    {"kRepeaterUnder", kRepeaterUnder, 1, Family::Editors},
    {"kRepeaterDraw", kRepeaterDraw, 1, Family::Editors},
    {"kFixedCallUnder", kFixedCallUnder, 1, Family::Editors},
    {"kFixedCallDraw", kFixedCallDraw, 1, Family::Editors},
    {"kGroupCopyUnder", kGroupCopyUnder, 1, Family::Editors},
    {"kGroupCopyDraw", kGroupCopyDraw, 1, Family::Editors},
    {"kToneListUnder", kToneListUnder, 1, Family::Editors},
    {"kToneListDraw", kToneListDraw, 1, Family::Editors},
    {"kHomeWarning", kHomeWarning, 2, Family::Editors},
    {"kSystemDataUnder", kSystemDataUnder, 1, Family::Editors},

    {"kMergeScreen", kMergeScreen, 1, Family::RadioWide},
    {"kMergeConfirm", kMergeConfirm, 2, Family::RadioWide},
    {"kFeatureUnder", kFeatureUnder, 1, Family::RadioWide},
    {"kFeatureDraw", kFeatureDraw, 1, Family::RadioWide},
    {"kDecodeUnder", kDecodeUnder, 1, Family::RadioWide},
    {"kDecodeDraw", kDecodeDraw, 1, Family::RadioWide},
    {"kEncodeUnder", kEncodeUnder, 1, Family::RadioWide},
    {"kEncodeDraw", kEncodeDraw, 1, Family::RadioWide},
    {"kModeUnder", kModeUnder, 1, Family::RadioWide},
    {"kModeDraw", kModeDraw, 1, Family::RadioWide},
    {"kTestFrequencyUnder", kTestFrequencyUnder, 1, Family::RadioWide},
    {"kTestFrequencyDraw", kTestFrequencyDraw, 1, Family::RadioWide},
    {"kMessageUnder", kMessageUnder, 1, Family::RadioWide},
    {"kMessageDraw", kMessageDraw, 1, Family::RadioWide},

    {"kTransferConfirm", kTransferConfirm, 2, Family::Link},
    {"kTransferRetry", kTransferRetry, 2, Family::Link},
    {"kOverwrite", kOverwrite, 2, Family::Link},
    {"kPasswordQuestion", kPasswordQuestion, 2, Family::Link},
    {"kPasswordBox", kPasswordBox, 1, Family::Link},
    {"kProgress", kProgress, 1, Family::Link},
    {"kMemoryMap", kMemoryMap, 1, Family::Link},
    {"kTestModeScreen", kTestModeScreen, 1, Family::Link},
    {"kTestModeUnder", kTestModeUnder, 1, Family::Link},
    {"kTestModeRetry", kTestModeRetry, 2, Family::Link},
    {"kTuningMenu", kTuningMenu, 1, Family::Link},
    {"kTuningAdjust", kTuningAdjust, 1, Family::Link},
    {"kPortProblemUnder", kPortProblemUnder, 1, Family::Link},

    {"kPrintUnder", kPrintUnder, 1, Family::Printing},
    {"kPrintDraw", kPrintDraw, 1, Family::Printing},

    {"kHelpFullScreenUnder", kHelpFullScreenUnder, 1, Family::Help},
    {"kHelpFullScreenDraw", kHelpFullScreenDraw, 1, Family::Help},
    {"kHelpPrint", kHelpPrint, 2, Family::Help},
    {"kHelpUnder", kHelpUnder, 1, Family::Help},
    {"kHelpIndexDraw", kHelpIndexDraw, 1, Family::Help},
    {"kHelpTopicDraw", kHelpTopicDraw, 1, Family::Help},
    {"kHelpLoading", kHelpLoading, 1, Family::Help},
};

// Families that never have pages open at the same time, and so may share numbers: the
// radio link runs from the menu bar, with the radio-wide screens closed.
inline constexpr Family kNeverOpenTogether[][2] = {{Family::RadioWide, Family::Link}};

}  // namespace rm::page
