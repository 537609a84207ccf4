// The numbered screen pages (save-under and drawing buffers, see screen/screen.h), each
// named once. A dialog usually takes a pair: what it covers, then its drawing. Each
// screen family has its own section; add a family's pages in its section and keep the
// numbers free of each other (the table at the end of each section says what is taken).
#pragma once

#include "screen/message_box.h"
#include "screen/screen.h"

namespace rm::page {

// ---- screen kit (fixed by the kit itself) ----------------------------------------------
constexpr int kMessage = kMessagePage;  // 5: every MessageBox
constexpr int kEditField = kEditFieldPage;  // 6: the field editor's working page
constexpr int kHotKeyFrame = kHotKeyPage;   // 7: what a global hot key's dialog covers

// ---- main screen and menus -------------------------------------------------------------
constexpr int kMain = 0;           // the screen under the menu bar
constexpr int kPullDown = 1;       // a pull-down and the command it runs
constexpr int kSystemList = 2;     // the system information list
constexpr int kFormatUnder = 8;    // system format window
constexpr int kFormatDraw = 9;
constexpr int kEditCommand = 11;   // the Edit pull-down's command page
constexpr int kFormatWarning = 12; // 12, 13: "System %d data will be cleared."
constexpr int kModelWarning = 28;  // 28, 29: the Model pull-down's warning
constexpr int kDosShell = 70;
constexpr int kExitDraw = 71;
constexpr int kExitUnder = 72;

// ---- setup dialogs ---------------------------------------------------------------------
constexpr int kColorMonoUnder = 60;
constexpr int kColorModeDraw = 61;
constexpr int kComUnder = 62;      // also the colour editor's drawing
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
constexpr int kConfirm = 38;           // 38, 39
constexpr int kHotKeyConfirm = 40;     // 40, 41: the F4 save, over any dialog
constexpr int kNewWarning = 42;        // 42, 43
constexpr int kBandWarning = 44;       // 44, 45

// ---- system editors (trunking, conventional, repeaters, group copy, fixed call) --------
constexpr int kEditorUnder = 14;      // the list under a system editor
constexpr int kEditorDraw = 15;       // the trunking or conventional editor
constexpr int kSystemDataDraw = 16;   // its System Data window over it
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
constexpr int kMergeScreen = 46;       // the merge screen's drawing
constexpr int kMergeConfirm = 47;      // 47, 48: "Copy merge system." / "Copy data system."
constexpr int kFeatureUnder = 49;      // the Optional Feature screen
constexpr int kFeatureDraw = 50;
constexpr int kDecodeUnder = 51;       // its pop-ups: DTMF Decode, DTMF Encode, Mode
constexpr int kDecodeDraw = 52;
constexpr int kEncodeUnder = 53;
constexpr int kEncodeDraw = 54;
constexpr int kModeUnder = 55;
constexpr int kModeDraw = 56;
constexpr int kTestFrequencyUnder = 57;
constexpr int kTestFrequencyDraw = 58;
constexpr int kMessageUnder = 59;      // the embedded message window
constexpr int kMessageDraw = 64;

// ---- radio link (read, write, test mode, tuning, memory map) ---------------------------
constexpr int kTransferConfirm = 46;   // 46, 47: "Read data from the radio." ...
constexpr int kTransferRetry = 48;     // 48, 49: the two Retry or Cancel questions
constexpr int kOverwrite = 50;         // 50, 51: "Model type is wrong. Overwrite ?"
constexpr int kPasswordQuestion = 52;  // 52, 53: "Do you need a password ?"
constexpr int kPasswordBox = 54;
constexpr int kProgress = 55;
constexpr int kMemoryMap = 57;
constexpr int kTestModeScreen = 110;   // the channel & signalling screen
constexpr int kTestModeUnder = 111;    // what test mode covers
constexpr int kTestModeRetry = 112;    // 112, 113
constexpr int kTuningMenu = 114;
constexpr int kTuningAdjust = 115;
constexpr int kPortProblemUnder = 116;  // what the port problem box covers

// ---- printing --------------------------------------------------------------------------
constexpr int kPrintUnder = 93;
constexpr int kPrintDraw = 94;

// ---- help viewer -----------------------------------------------------------------------
constexpr int kHelpFullScreenUnder = 80;  // what the full-screen viewer covers
constexpr int kHelpFullScreenDraw = 81;
constexpr int kHelpPrint = 82;            // 82, 83: the topic print's boxes
constexpr int kHelpUnder = 84;            // the screen under the help windows
constexpr int kHelpIndexDraw = 85;
constexpr int kHelpTopicDraw = 86;
constexpr int kHelpLoading = 87;          // what the loading notice covers

}  // namespace rm::page
