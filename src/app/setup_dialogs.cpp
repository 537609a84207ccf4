/*
 * Runs the setup dialogs by drawing character boxes on off-screen pages and letting shared choice,
 * list and path routines handle the keys. The dialogs write straight into the program's live
 * settings as the user moves, so there is no separate copy to commit at the end. The colour dialog
 * is the layered one: its mode choice leads to a colour editor, which rebuilds the main page, the
 * menu and mode window, and then the colour window, each copied from the one before. A dialog that
 * has finished its work leaves Esc in PendingKey, so that the caller closes as well.
 */
#include "app/setup_dialogs.h"

#include <cstring>

#include "app/program.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "screen/list.h"
#include "screen/path_dialog.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"

namespace rm {

namespace {

const char* const kComRows[] = {
    "╔══════════════════════════════════╗"_cp, "║                                  ║"_cp,
    "║     Setup Communication Port     ║"_cp, "║                                  ║"_cp,
    "║       [ COM1 ]    [ COM2 ]       ║"_cp, "║                                  ║"_cp,
    "╚══════════════════════════════════╝"_cp,
};

const char* const kModeRows[] = {
    "╔══════════════════════════════════╗"_cp, "║                                  ║"_cp,
    "║        Display Color Mode        ║"_cp, "║                                  ║"_cp,
    "║   [ Color ]   [ Black & White ]  ║"_cp, "║                                  ║"_cp,
    "╚══════════════════════════════════╝"_cp,
};

const char* const kColorRows[] = {
    "╔════════════════════════════════════════╗"_cp, "║          Setup Display Color           ║"_cp,
    "╟────────────────────────────────────────╢"_cp, "║  display back color        :           ║"_cp,
    "║  input data color          :           ║"_cp, "║  feature highlight color   :           ║"_cp,
    "║  screen border info. color :           ║"_cp, "║  windows menu color        :           ║"_cp,
    "║  general message color     :           ║"_cp, "║  windows color             :           ║"_cp,
    "║  help window color         :           ║"_cp, "╚════════════════════════════════════════╝"_cp,
};

// Indexed by the three background bits of an attribute. The names are padded to nine characters so
// that a shorter name fully covers a longer one.
const char* const kColorNames[] = {"Black    ", "Blue     ", "Green    ", "Cyan     ",
                                   "Red      ", "Magenta  ", "Brown    ", "lightgray"};

// Columns and rows here are screen positions, not offsets in the box. The 1 of COM1 is character
// 13 of a box at column 30, hence 43, and text row 4 of a box at row 4 gives 8. Moving the box
// means moving these too.
constexpr HotLetter kComHot[] = {{'1', 43, 8}, {'2', 55, 8}};
const BoxShape kComBox{
    .col = 30, .row = 4, .rows = kComRows, .rowCount = 7, .hot = kComHot, .hotCount = 2, .status = kChoiceStatus};
// Each button gives its key, the screen position of its label and the label's length: COM1 starts
// at column 40 and is 4 wide.
constexpr ChoiceOption kComButtons[] = {{'1', 40, 8, 4}, {'2', 52, 8, 4}};
const ChoiceSpec kComSpec{kComButtons, 2};

// Selection 0 is Color (DisplayColorMode 0), 1 Black & White.
constexpr HotLetter kModeHot[] = {{'C', 26, 8}, {'B', 38, 8}};
const BoxShape kModeBox{
    .col = 20, .row = 4, .rows = kModeRows, .rowCount = 7, .hot = kModeHot, .hotCount = 2, .status = kChoiceStatus};
constexpr ChoiceOption kModeButtons[] = {{'C', 26, 8, 5}, {'B', 38, 8, 13}};
const ChoiceSpec kModeSpec{kModeButtons, 2};

// The order matches the text rows and the first eight UserColors entries, since one item number
// indexes all of them. The menu colour takes M, at column 35, because W already selects the
// windows colour.
constexpr HotLetter kColorHot[] = {{'D', 27, 7},  {'I', 27, 8},  {'F', 27, 9},  {'S', 27, 10},
                                   {'M', 35, 11}, {'G', 27, 12}, {'W', 27, 13}, {'H', 27, 14}};
const BoxShape kColorBox{.col = 24,
                         .row = 4,
                         .rows = kColorRows,
                         .rowCount = 12,
                         .hot = kColorHot,
                         .hotCount = 8,
                         .status = {"\x18\x19:Move  Space,F2:Select  F10:Default  Alt:Abort  Esc:Main", kShiftSelect}};

}  // namespace

// Without a COM2 path there is nothing to choose, so port 0 is set and the user is told. Otherwise
// the selection starts at the current port.
void SetupDialogs::ComPortDialog() {
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  if (!p_.settings.HasCom2()) {
    p_.ComPortIndex = 0;
    p_.messages.MessageBox("There is no COM2 port.    ", "   COM1 port now selected.", "", "",
                           MessageKind::ErrorTwoLine);
    return;
  }
  PageGuard under(s, page::kComUnder);
  int selection = p_.ComPortIndex;
  const ChoiceEnd end = RunChoice(s, keys, page::kComDraw, kComSpec, selection, [&](int page, int sel) {
    p_.ComPortIndex = static_cast<uint8_t>(sel);  // current while a hot key runs over the dialog
    DrawBox(s, page, kComBox);
    HighlightOption(s, page, kComSpec, sel);
  });
  // Stored once more after the choice ends, so that the setting agrees with the final selection
  // even if the draw callback did not see it last.
  p_.ComPortIndex = static_cast<uint8_t>(selection);
  if (end == ChoiceEnd::Chosen) keys.PendingKey = KEY_ESC;
  under.Leave();  // every way out leaves the display to the menu, which redraws it
}

// Also sets the help topic to suit the highlighted mode, so it must be called again whenever the
// mode changes.
void SetupDialogs::DrawModeWindow(int page) {
  Screen& s = p_.screen;
  DrawBox(s, page, kModeBox);
  HighlightOption(s, page, kModeSpec, p_.DisplayColorMode == 0 ? 0 : 1);
  p_.keys.HelpTopic = p_.DisplayColorMode == 0 ? topic::kIndex : topic::kDisplayColor;
}

// Choosing Color opens the colour editor, and leaving that without Esc pending comes back to the
// mode choice. Choosing Black & White applies it and finishes. On a monochrome adapter the dialog
// only shows a message and forces mode 1.
void SetupDialogs::ColorModeDialog() {
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  if (s.MonoAdapter) {
    PageGuard under(s, page::kColorMonoUnder);
    p_.messages.MessageBox("Can not setup color.", "This display is monochrome CRT.", " ", "Press any key.",
                           MessageKind::Error);
    under.Restore();
    keys.PendingKey = KEY_ESC;
    p_.DisplayColorMode = 1;
    return;
  }
  for (;;) {
    int selection = p_.DisplayColorMode == 0 ? 0 : 1;
    const ChoiceEnd end = RunChoice(s, keys, page::kColorModeDraw, kModeSpec, selection, [&](int page, int sel) {
      p_.DisplayColorMode = static_cast<uint8_t>(sel);
      DrawModeWindow(page);
    });
    p_.DisplayColorMode = static_cast<uint8_t>(selection);
    // Leaving without a choice keeps the mode highlighted last, as the line above has already
    // stored it.
    if (end != ChoiceEnd::Chosen) return;
    if (p_.DisplayColorMode != 0) {
      s.MonoColors();
      ColorPreview(0);
      keys.PendingKey = KEY_ESC;
      return;
    }
    // The editor draws on its own page, and this one is shown again afterwards because the loop
    // may return to the mode choice.
    s.OpenPage(page::kColorModeDraw);
    ColorEditor();
    s.ShowPage(page::kColorModeDraw);
    if (keys.PendingKey == KEY_ESC) return;
  }
}

// Edits the background colours in place: each change returns Redraw, which runs the frame callback
// and so repaints everything behind the window too. There is no undo copy, so leaving the editor
// keeps the changes made.
void SetupDialogs::ColorEditor() {
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  const ListSpec desc{.page = page::kColorEditorDraw,
                      .col = 27,
                      .row = 7,
                      .width = 25,
                      .rows = 8,
                      .keys = {.down = {KEY_DOWN, KEY_ENTER, KEY_NONE}, .wrap = true, .homeEnd = false},
                      .context = context::kColorEditor,
                      .count = 8,
                      .drawFrame =
                          [&](int page, const ListCursor& c) {
                            // The user colours must become the active roles first, because the
                            // background and the window are both painted from those roles.
                            s.ApplyUserColors();
                            ColorBackground();  // the editor runs in colour mode only
                            DrawColorWindow(page, c.item);
                          },
                      .drawRow =
                          [&](int page, int item, int) {
                            s.PutHotLetter(page, kColorHot[item].col, kColorHot[item].row, s.roles.*kColorBox.attr,
                                           kColorHot[item].letter);
                          },
                      .topic = [](int item) { return static_cast<uint16_t>(topic::kFirstColorItem + item); },
                      .onKey =
                          [&](ListCursor& c) {
                            // Letters are compared exactly with the capitals in kColorHot, and a
                            // match moves the cursor without changing a colour.
                            for (int i = 0; i < 8; ++i)
                              if (keys.PendingChar == static_cast<uint16_t>(kColorHot[i].letter)) {
                                c.item = i;
                                keys.PendingKey = KEY_NONE;  // a letter only selects
                                return ListKey::Redraw;
                              }
                            // Every colour change shows the whole screen in the new colours.
                            switch (keys.PendingKey) {
                              case KEY_F2:
                                // Adding 0x10 steps the background and leaves the foreground in
                                // the low four bits alone. The mask drops the top bit, so the step
                                // wraps: 0x70 + 0x10 = 0x80 becomes 0x00, from lightgray to Black.
                                s.UserColors[c.item] = static_cast<uint8_t>((s.UserColors[c.item] + 0x10) & 0x7F);
                                return ListKey::Redraw;
                              case KEY_SHIFT_F2:
                                // The same step backwards; 0x07 - 0x10 masked with 0x7F gives
                                // 0x77, so Black wraps to lightgray.
                                s.UserColors[c.item] = static_cast<uint8_t>((s.UserColors[c.item] - 0x10) & 0x7F);
                                return ListKey::Redraw;
                              case KEY_F10:
                                s.ColorDefaults();
                                return ListKey::Redraw;
                              default:
                                return ListKey::Pass;
                            }
                          }};
  List(s, keys, desc).Run();
}

// In black and white this only recolours the main page, because ColorBackground then returns false
// and no colour window is drawn.
void SetupDialogs::ColorPreview(int item) {
  Screen& s = p_.screen;
  if (!ColorBackground()) return;
  s.OpenPage(page::kColorEditorDraw);
  DrawColorWindow(page::kColorEditorDraw, item);
  s.ShowPage(page::kColorEditorDraw);
}

bool SetupDialogs::ColorBackground() {
  Screen& s = p_.screen;
  // Only attributes change here, so the text on the main page stays. The top and bottom lines are
  // coloured after the fill, which would otherwise cover them.
  s.FillPageAttrs(page::kMain, s.roles.BackColor);
  s.SetAttrs(page::kMain, 0, 0, s.roles.BorderInfoColor, 80);
  s.SetAttrs(page::kMain, 0, 24, s.roles.BorderInfoColor, 80);
  if (p_.DisplayColorMode != 0) return false;
  // The copy must follow the recolouring, and the menu and mode window go on top of it;
  // DrawColorWindow later starts from this finished page.
  s.CopyPage(page::kColorModeDraw, page::kMain);
  p_.menus.DrawSetupPullDown(page::kColorModeDraw, 1);
  DrawModeWindow(page::kColorModeDraw);
  return true;
}

void SetupDialogs::DrawColorWindow(int page, int item) {
  Screen& s = p_.screen;
  s.CopyPage(page, page::kColorModeDraw);
  DrawBox(s, page, kColorBox);
  // Item 0 sits on screen row 7. The bar is 25 wide from column 27, so it ends at column 51,
  // before the colon and the colour name.
  s.SetAttrs(page, 27, item + 7, s.roles.HighlightColor, 25);
  // Each name is written in the very attribute it describes, so it doubles as a sample of the
  // colour.
  for (int i = 0; i < 8; ++i) s.PutTextAttr(page, 55, i + 7, s.UserColors[i], kColorNames[(s.UserColors[i] >> 4) & 7]);
}

void SetupDialogs::HelpPathDialog() {
  static const char* const kRows[] = {
      "╔═════════════════════════════════════════════════════╗"_cp,
      "║                                                     ║"_cp,
      "║     Drive & Path :                                  ║"_cp,
      "║                                                     ║"_cp,
      "╚═════════════════════════════════════════════════════╝"_cp,
  };
  static const BoxShape kBox{.col = 12, .row = 7, .rows = kRows, .rowCount = 5, .status = kInputStatus};
  Screen& s = p_.screen;
  PageGuard under(s, page::kHelpPathUnder);
  const PathDialogSpec desc{.page = page::kHelpPathDraw,
                            .underPage = page::kHelpPathUnder,
                            .box = &kBox,
                            .col = 33,
                            .row = 9,
                            .path = p_.HelpPath,
                            .pathSize = sizeof p_.HelpPath,
                            .fileName = p_.HelpFileName,
                            .missingMessage = "File not found. Press any key.",
                            .taken = [&] {
                              p_.keys.PendingKey = KEY_ESC;  // the new path is set: back to the main screen
                              return true;
                            }};
  // On Abort the guard is left to end by itself; on other results it is told to leave the display
  // to the caller.
  if (RunPathDialog(s, p_.keys, p_.messages, p_.disk, desc) != PathEnd::Abort) under.Leave();
}

}  // namespace rm
