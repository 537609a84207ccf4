// HelpTopic values: the text the help viewer opens at. Each named once; each screen
// family has its section. kIndex opens the help index.
#pragma once

#include <cstdint>

namespace rm::topic {

constexpr uint16_t kIndex = 1000;

// ---- main screen and menus -------------------------------------------------------------
constexpr uint16_t kFileNew = 2;
constexpr uint16_t kFileLoad = 3;
constexpr uint16_t kFileSave = 4;  // also the F4 save
constexpr uint16_t kFileSaveAs = 5;
constexpr uint16_t kFileDelete = 6;
constexpr uint16_t kFilePrint = 7;  // also the F5 print
constexpr uint16_t kGoToDos = 8;
constexpr uint16_t kExit = 9;  // also the F3 exit
constexpr uint16_t kModel = 10;
constexpr uint16_t kTestFrequency = 11;
constexpr uint16_t kSystemMerge = 47;
constexpr uint16_t kSystemList = 48;
constexpr uint16_t kEmbeddedMessage = 87;
constexpr uint16_t kReadRadio = 89;
constexpr uint16_t kWriteRadio = 90;
constexpr uint16_t kGeneralHelp = 116;
constexpr uint16_t kKeyboardHelp = 117;

// ---- setup dialogs ---------------------------------------------------------------------
constexpr uint16_t kComPort = 105;
constexpr uint16_t kDisplayColor = 106;
constexpr uint16_t kFirstColorItem = 107;  // 107..114: the colour editor's eight lines
constexpr uint16_t kHelpPath = 115;

// ---- system editors --------------------------------------------------------------------
constexpr uint16_t kFixedRevertCall = 49;
constexpr uint16_t kGroupCopy = 50;
constexpr uint16_t kFirstTrunkingColumn = 51;  // + column
constexpr uint16_t kFirstSystemDataRow = 60;   // + row
constexpr uint16_t kAreaCode = 71;
constexpr uint16_t kHomeRepeater = 72;
constexpr uint16_t kRepeaterReceive = 73;
constexpr uint16_t kRepeaterTransmit = 74;
constexpr uint16_t kRepeaterTel = 75;
constexpr uint16_t kFirstConventionalColumn = 76;         // + column
constexpr uint16_t kFirstConventionalSystemDataRow = 85;  // + row

// ---- radio-wide screens ----------------------------------------------------------------

// ---- radio link ------------------------------------------------------------------------
constexpr uint16_t kPassword = 88;
constexpr uint16_t kTestChannel = 91;
constexpr uint16_t kTestSignalling = 92;
constexpr uint16_t kTuningMenuBase = 93;  // + the selected line of the tuning menu
constexpr uint16_t kTuningPrint = 104;    // F5 in test mode

// ---- printing --------------------------------------------------------------------------

// ---- help viewer -----------------------------------------------------------------------
// With ScreenContext kHelpMenu, kGeneralHelp and kKeyboardHelp stand for the two topics
// shown full-screen, topics 0 and 1.
constexpr uint16_t kFullScreenTopicBase = kGeneralHelp;

}  // namespace rm::topic
