/*
 * Runs the six pull-downs of the menu bar and draws the title screen, the exit dialog and the
 * shell screen. Run picks a pull-down by index, and each one hands its entry table, a drawing
 * callback and a command callback to the shared loop RunPullDown. Control comes back through
 * PendingKey: Esc or Alt leaves the menu, and left or right moves to the neighbouring pull-down.
 * Each pull-down is drawn over a copy of page kMain, so that page must already hold the screen
 * underneath when Run starts.
 */
#include "app/menu_bar.h"

#include "app/program.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"

namespace rm {

namespace {

constexpr const char* kReleaseDate = "12/22/2026";
// A pull-down entry: its hot letter where it is drawn, and the command it runs.
struct Entry {
  char letter;
  // Page coordinates, not offsets into the box. The A of "save As" is the eighth character of a
  // body starting at column 0, on the fifth body line, which gives column 7 and row 5.
  int hotCol, hotRow;
  Command command;
};

// A pull-down's fixed drawing.
struct PullDownShape {
  // The title goes on row 0 over the menu bar text and the body starts on row 1, so only columns
  // are kept here.
  int titleCol;
  const char* title;
  int bodyCol;
  const char* const* body;
  int bodyLines;
  // The bar starts two cells inside the body and is four cells narrower than the box, which leaves
  // the frame and one blank cell on either side uncoloured. For File that is column 2, width 10,
  // in a box of 14.
  int barCol, barWidth;
  int shadowCol, shadowWidth, shadowHeight;
};

// The first line joins the body to its title: the ┴ must stand under the title's right border. "│
// File │" ends in column 7, and so does the joint.
const char* const kFileBody[] = {
    "├──────┴─────┐"_cp, "│ New        │"_cp, "│ Load       │"_cp, "│ Save (=F4) │"_cp,
    "│ save As    │"_cp, "│ Delete     │"_cp, "├────────────┤"_cp, "│ Print(=F5) │"_cp,
    "├────────────┤"_cp, "│ Go to dos  │"_cp, "│ Exit (=F3) │"_cp, "└────────────┘"_cp,
};
const Entry kFileEntries[] = {
    {'N', 2, 2, Command::New},       {'L', 2, 3, Command::Load},      {'S', 2, 4, Command::Save},
    {'A', 7, 5, Command::SaveAs},    {'D', 2, 6, Command::Delete},    {'P', 2, 8, Command::PrintData},
    {'G', 2, 10, Command::GoToDos},  {'E', 2, 11, Command::Exit},
};
// The separators on rows 7 and 9 hold no entry, so the bar row cannot be worked out as sel + 2.
// Entry 5, Print, is on row 8 and entry 6, Go to dos, on row 10. A change to kFileBody has to be
// matched here and in kFileEntries.
const int kFileBarRows[] = {2, 3, 4, 5, 6, 8, 10, 11};
const PullDownShape kFile{0, "│ File │"_cp, 0, kFileBody, 12, 2, 10, 0, 14, 12};

const char* const kModelBody[] = {
    "├───────┴────────────┐"_cp, "│  RM-640 [400MHz]   │"_cp, "├────────────────────┤"_cp,
    "│ F1 : 450 - 470 MHz │"_cp, "│ F2 : 470 - 490 MHz │"_cp, "│ F3 : 490 - 520 MHz │"_cp,
    "│ F4 : 400 - 430 MHz │"_cp, "│ Sp : Sp Tune       │"_cp, "└────────────────────┘"_cp,
};
// The order must follow ModelVariant, because RunModel uses the variant's number as the index of
// the highlighted entry. The frame, the heading and a rule take rows 1 to 3, so the entries start
// on row 4.
const Entry kModelEntries[] = {
    {'1', 9, 4, Command::ModelF1}, {'2', 9, 5, Command::ModelF2}, {'3', 9, 6, Command::ModelF3},
    {'4', 9, 7, Command::ModelF4}, {'S', 8, 8, Command::ModelSp},
};
const PullDownShape kModel{6, "│ Model │"_cp, 6, kModelBody, 9, 8, 18, 6, 22, 9};

const char* const kEditBody[] = {
    "├──────┴───────────┐"_cp, "│ Test frequency   │"_cp, "│ Optional feature │"_cp, "│ System merge     │"_cp,
    "│ system Info.     │"_cp, "│ Embedded message │"_cp, "└──────────────────┘"_cp,
};
const Entry kEditEntries[] = {
    {'T', 15, 2, Command::TestFrequency}, {'O', 15, 3, Command::OptionalFeature}, {'S', 15, 4, Command::SystemMerge},
    {'I', 22, 5, Command::SystemInfo},    {'E', 15, 6, Command::EmbeddedMessage},
};
const PullDownShape kEdit{13, "│ Edit │"_cp, 13, kEditBody, 7, 15, 16, 13, 20, 7};

const char* const kProgramBody[] = {
    "├─────────┴───────┐"_cp, "│ Read from radio │"_cp, "│ Write to radio  │"_cp, "│ Test mode       │"_cp,
    "│ Memory map      │"_cp,
};
// Kept apart from the body because the Memory map line above it is optional; RunProgram puts the
// two together.
const char* const kProgramBottom = "└─────────────────┘"_cp;
const Entry kProgramEntries[] = {
    {'R', 21, 2, Command::ReadRadio}, {'W', 21, 3, Command::WriteRadio}, {'T', 21, 4, Command::TestMode},
    {'M', 21, 5, Command::MemoryMap},
};

const char* const kSetupBody[] = {
    "├───────┴────────────┐"_cp, "│ Communication port │"_cp, "│ Display color      │"_cp,
    "│ Help path          │"_cp, "└────────────────────┘"_cp,
};
const Entry kSetupEntries[] = {
    {'C', 30, 2, Command::ComPort}, {'D', 30, 3, Command::DisplayColor}, {'H', 30, 4, Command::HelpPath}};
const PullDownShape kSetup{28, "│ Setup │"_cp, 28, kSetupBody, 5, 30, 18, 28, 22, 5};

// This box opens to the left of its title: the body starts in column 62, the title in 68, and both
// end in column 78.
const char* const kHelpBody[] = {
    "┌─────┴─────────┤"_cp, "│ General help  │"_cp, "│ Keyboard help │"_cp, "└───────────────┘"_cp,
};
const Entry kHelpEntries[] = {{'G', 64, 2, Command::GeneralHelp}, {'K', 64, 3, Command::KeyboardHelp}};
const PullDownShape kHelp{68, "│ F1=Help │"_cp, 62, kHelpBody, 4, 64, 13, 62, 17, 4};

// Draw a pull-down into an open page that holds the screen under it.
void DrawShape(Screen& s, int page, const PullDownShape& shape, const char* const* body, int lines,
               const Entry* entries, int count, int barRow, int shadowHeight) {
  // The order matters: the text goes down first, then the hot letters over it, then the bar, whose
  // colour has to win on the selected row.
  const uint8_t menu = s.roles.MenuColor;
  s.PutTextAttr(page, shape.titleCol, 0, menu, shape.title);
  for (int i = 0; i < lines; ++i) s.PutTextAttr(page, shape.bodyCol, 1 + i, menu, body[i]);
  for (int i = 0; i < count; ++i) s.PutHotLetter(page, entries[i].hotCol, entries[i].hotRow, menu, entries[i].letter);
  s.SetAttrs(page, shape.barCol, barRow, s.roles.HighlightColor, shape.barWidth);
  s.DrawShadow(page, shape.shadowCol, 1, shape.shadowWidth, shadowHeight);
  s.StatusLine(page, kPullDownStatus);
}

// Gives the index of the first entry with this letter, or -1. The comparison is exact, so upper
// and lower case count as different here.
int FindLetter(const Entry* entries, int count, uint16_t ch) {
  for (int i = 0; i < count; ++i)
    if (static_cast<uint16_t>(entries[i].letter) == ch) return i;
  return -1;
}

}  // namespace

// Draws and shows the page but does not wait; StartUp waits for the key afterwards.
void MenuBar::TitleScreen() {
  Screen& s = p_.screen;
  s.OpenPage(page::kMain);
  s.FillPageAttrs(page::kMain, s.roles.BackColor);
  s.DrawFullFrame(page::kMain, 0, 24);
  s.PutText(page::kMain, 22, 5, "VRT-58M RADIO PROGRAMMING SOFTWARE");
  s.PutText(page::kMain, 22, 7, "     FOR RM-640 SERIES RADIO");
  s.PutText(page::kMain, 22, 11, "       VERSION    1.00");
  char release[40];
  std::snprintf(release, sizeof release, "       RELEASE    %s", kReleaseDate);
  s.PutText(page::kMain, 22, 12, release);
  s.PutText(page::kMain, 22, 20, "      Press any key to start.");
  s.ShowPage(page::kMain);
}

// The F10 hint needs both the model's flag and one of the two editor contexts, so ScreenContext
// must be up to date before this is called.
void MenuBar::DrawMenuBarLine(int page) {
  const bool editor =
      p_.keys.ScreenContext == context::kTrunkingEditor || p_.keys.ScreenContext == context::kConventionalEditor;
  const char* text = (p_.model.FixedCallKeyFlag && editor)
      ? "  File  Model  Edit  Program  Setup                     F10=Fix Call  F1=Help   "
      : "  File  Model  Edit  Program  Setup                                   F1=Help   ";
  p_.screen.PutTextAttr(page, 0, 0, p_.screen.roles.BorderInfoColor, text);
}

// The index outlives the call, so the menu reopens at the pull-down used last. RunPullDown returns
// with Esc, Alt, left or right pending, and the first two end this loop.
void MenuBar::Run() {
  for (;;) {
    switch (index) {
      case 0: RunFile(); break;
      case 1: RunModel(); break;
      case 2: RunEdit(); break;
      case 3: RunProgram(); break;
      case 4: RunSetup(); break;
      default: RunHelp(); break;
    }
    const KeyCode k = p_.keys.PendingKey;
    if (k == KEY_ESC || k == KEY_ALT) return;
    // Adding 5 is a step back modulo 6 without going negative: from File, (0 + 5) % 6 gives 5,
    // Help. Going right from Help, (5 + 1) % 6 gives 0.
    if (k == KEY_LEFT) index = (index + 5) % 6;
    else if (k == KEY_RIGHT) index = (index + 1) % 6;
  }
}

// The common loop of the pull-downs. draw(page, sel) draws into an open page; run(sel)
// carries out an entry. Returns when the menu bar must act on PendingKey.
template <typename Draw, typename Act>
static void RunPullDown(Program& p, int& sel, const Entry* entries, int count, Draw draw, Act act,
                        int commandPage = page::kPullDown) {
  // The selection comes in by reference to the caller's slot in selection[], so each pull-down
  // remembers its highlighted entry after it closes.
  Keys& keys = p.keys;
  Screen& s = p.screen;
  // Copying kMain again on each pass wipes the previous bar and whatever a command left on the
  // page. The page is shown after the drawing is complete.
  auto show = [&](int page) {
    s.OpenPage(page);
    s.CopyPage(page, page::kMain);
    draw(page, sel);
    s.ShowPage(page);
  };
  // Ties the help topic and screen context to the highlighted entry. It has to run again whenever
  // sel changes, before a key is read or a command is run.
  auto context = [&] {
    const CommandInfo& info = CommandInfoOf(entries[sel].command);
    keys.ScreenContext = info.context;
    keys.HelpTopic = info.topic;
  };
  for (;;) {
    show(page::kPullDown);
    context();
    keys.ReadKey();
    // A hot letter both selects and runs its entry: it moves the bar and is then turned into
    // Enter, so both ways share the code below.
    int letter = FindLetter(entries, count, keys.PendingChar);
    if (letter >= 0) {
      sel = letter;
      keys.PendingKey = KEY_ENTER;
      context();
    }
    switch (keys.PendingKey) {
      case KEY_ENTER:
        // Redrawn first, so that the bar stands on the entry being run even when a letter chose
        // it. The Edit pull-down uses a page of its own for this.
        show(commandPage);
        act(sel);
        // A command asks for the pull-down to close by leaving Esc pending. With another key
        // pending the loop draws the pull-down again and reads on.
        if (keys.PendingKey == KEY_ESC) return;
        break;
      // Both directions wrap: with 8 entries, up from 0 gives (0 + 8 - 1) % 8 = 7.
      case KEY_UP: sel = (sel + count - 1) % count; break;
      case KEY_DOWN: sel = (sel + 1) % count; break;
      // The key stays in PendingKey, where Run reads it to decide between leaving and moving
      // sideways.
      case KEY_ESC:
      case KEY_ALT:
      case KEY_LEFT:
      case KEY_RIGHT:
        return;
      default: break;
    }
  }
}

void MenuBar::RunFile() {
  RunPullDown(
      p_, selection[0], kFileEntries, 8,
      [&](int page, int sel) { DrawShape(p_.screen, page, kFile, kFileBody, 12, kFileEntries, 8, kFileBarRows[sel], 12); },
      [&](int sel) { p_.RunCommand(kFileEntries[sel].command); });
}

void MenuBar::RunModel() {
  // Overwrites the remembered entry, so the bar opens on the variant in use.
  selection[1] = static_cast<int>(p_.model.Variant());
  RunPullDown(
      p_, selection[1], kModelEntries, 5,
      [&](int page, int sel) { DrawShape(p_.screen, page, kModel, kModelBody, 9, kModelEntries, 5, sel + 4, 9); },
      [&](int sel) { p_.RunCommand(kModelEntries[sel].command); });
}

void MenuBar::SelectModel(ModelVariant variant) {
  // Choosing the current variant keeps the data and just closes the pull-down.
  if (variant == p_.model.Variant()) {
    p_.keys.PendingKey = KEY_ESC;
    return;
  }
  // Sp is tested first, so for it the warning box is not shown and the change goes straight ahead.
  if (variant != kVariantSp &&
      !p_.messages.ChoiceBox(page::kModelWarning, p_.screen.roles.WarningColor, "Warning !!", " ",
                             "All data will be cleared.", "", ChoiceKind::OkCancel, true, false)) {
    // Esc in the warning too stays in the pull-down.
    p_.keys.PendingKey = KEY_NONE;
    return;
  }
  // The variant is set before NewModel runs, the same order as in StartUp.
  p_.model.SetVariant(variant);
  p_.model.NewModel(false);
  p_.keys.PendingKey = KEY_ESC;
}

void MenuBar::RunEdit() {
  RunPullDown(
      p_, selection[2], kEditEntries, 5,
      [&](int page, int sel) { DrawShape(p_.screen, page, kEdit, kEditBody, 7, kEditEntries, 5, sel + 2, 7); },
      [&](int sel) { p_.RunCommand(kEditEntries[sel].command); }, page::kEditCommand);
}

void MenuBar::RunProgram() {
  // The body is put together at each opening because Memory map appears only when it is enabled.
  // The rows of the other three entries do not move.
  const int count = p_.MemoryMapEnabled ? 4 : 3;
  // Six lines is the largest case: the top line, four entries and the bottom line.
  const char* body[6];
  for (int i = 0; i < count + 1; ++i) body[i] = kProgramBody[i];
  body[count + 1] = kProgramBottom;
  const PullDownShape shape{19, "│ Program │"_cp, 19, body, count + 2, 21, 15, 19, 19, count + 2};
  // A remembered index of 3 with three entries would put the bar on row 5, which is then the
  // bottom border.
  if (selection[3] >= count) selection[3] = 0;
  RunPullDown(
      p_, selection[3], kProgramEntries, count,
      [&](int page, int sel) { DrawShape(p_.screen, page, shape, body, count + 2, kProgramEntries, count, sel + 2, count + 2); },
      [&](int sel) { p_.RunCommand(kProgramEntries[sel].command); });
}

void MenuBar::DrawSetupPullDown(int page, int sel) {
  DrawShape(p_.screen, page, kSetup, kSetupBody, 5, kSetupEntries, 3, sel + 2, 5);
}

void MenuBar::RunSetup() {
  RunPullDown(
      p_, selection[4], kSetupEntries, 3, [&](int page, int sel) { DrawSetupPullDown(page, sel); },
      [&](int sel) { p_.RunCommand(kSetupEntries[sel].command); });
}

void MenuBar::RunHelp() {
  RunPullDown(
      p_, selection[5], kHelpEntries, 2,
      [&](int page, int sel) { DrawShape(p_.screen, page, kHelp, kHelpBody, 4, kHelpEntries, 2, sel + 2, 4); },
      [&](int sel) { p_.RunCommand(kHelpEntries[sel].command); });
}

// Stores the answer in ExitRequested, which MainLoop tests; nothing is shut down here.
void MenuBar::ExitConfirm() {
  static const char* const kRows[] = {
      "╔═════════════════════════════╗"_cp, "║                             ║"_cp, "║       Return to DOS !       ║"_cp,
      "║                             ║"_cp, "║    [ Ok ]    [ Cancel ]     ║"_cp, "║                             ║"_cp,
      "╚═════════════════════════════╝"_cp,
  };
  static constexpr HotLetter kHot[] = {{'O', 30, 12}, {'C', 40, 12}};
  static const BoxShape kBox{.col = 23, .row = 8, .rows = kRows, .rowCount = 7, .hot = kHot, .hotCount = 2,
                             .status = {"<-,->,Space,F2:Move  Alt:Abort  Esc:Main", kShiftMove}};
  // The last number equals the label's length, 2 for Ok and 6 for Cancel. The columns are page
  // positions: box column 23 plus offset 7 gives 30.
  static constexpr ChoiceOption kButtons[] = {{'O', 30, 12, 2}, {'C', 40, 12, 6}};
  static const ChoiceSpec kSpec{kButtons, 2};
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  // Brings back the screen under the dialog when the function returns, unless Leave was called
  // first.
  PageGuard under(s, page::kExitUnder);
  // Cleared before asking, so that an aborted dialog cannot leave an earlier request standing.
  p_.ExitRequested = 0;
  auto draw = [&](int page, int sel) {
    keys.ScreenContext = context::kHotKey;
    keys.HelpTopic = topic::kExit;
    DrawBox(s, page, kBox);
    HighlightOption(s, page, kSpec, sel);
  };
  int selection = 0;
  switch (RunChoice(s, keys, page::kExitDraw, kSpec, selection, draw)) {
    case ChoiceEnd::Abort:
      return;  // the screen under the dialog comes back
    case ChoiceEnd::Chosen:
      keys.PendingChar = 0;
      p_.ExitRequested = selection == 0 ? 1 : 0;
      // Draws the dialog once more with the final choice highlighted.
      s.OpenPage(page::kExitDraw);
      draw(page::kExitDraw, selection);
      s.ShowPage(page::kExitDraw);
      // From the menu, Esc closes the pull-down and then the menu, so MainLoop gets to test
      // ExitRequested. While hot key 3 is active the key is marked as handled instead.
      keys.PendingKey = keys.ActiveHotKey == 3 ? KEY_HANDLED : KEY_ESC;
      under.Leave();
      return;
    default:
      under.Leave();
      return;
  }
}

// Leaves its own page on the screen when the shell ends. The caller puts Esc in PendingKey, which
// closes the menu, and MainLoop then shows kMain again.
void MenuBar::DosShell() {
  static const char* const kRows[] = {
      "╔══════════════════════════════════════╗"_cp, "║                                      ║"_cp,
      "║      Type EXIT to return to MXT      ║"_cp, "║                                      ║"_cp,
      "╚══════════════════════════════════════╝"_cp,
  };
  Screen& s = p_.screen;
  s.OpenPage(page::kDosShell);
  s.FillPageChars(page::kDosShell, 0);
  // Attribute 0x07 is the usual light grey on black of a text terminal.
  s.FillPageAttrs(page::kDosShell, 0x07);
  for (int i = 0; i < 5; ++i) s.PutText(page::kDosShell, 20, i, kRows[i]);
  s.ShowPage(page::kDosShell);
  // Row 5 is the first one below the five-line box, so the shell's output starts under the
  // reminder.
  s.SetCursor(0, 5);
  s.CursorNormal();
  // The page and the cursor must reach the terminal before the shell starts writing to it.
  s.Sync();
  p_.platform.shell->RunInteractiveShell("Type EXIT to return to MXT");
  s.CursorHidden();
}

}  // namespace rm
