/*
 * Draws the title screen and the menu bar with its pull-downs, and runs the commands chosen there.
 * Two constant tables describe everything: kMenuRows holds the lines and their runners, kPullDowns
 * the places on the screen. Run opens one pull-down after another; RunPullDown picks the lines to
 * show and hands List a set of callbacks over them. Control travels back through keys.PendingKey:
 * a runner that leaves KEY_ESC closes the menus, any other key redraws the pull-down, and the left
 * and right arrows make Run step to the neighbour. The dialogs for leaving and for changing the
 * model follow the same convention.
 */
#include "app/menu_bar.h"

#include <cstring>
#include <string>

#include "app/program.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "screen/list.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"
#include "ui/pages.h"

namespace rm {

namespace {

constexpr const char* kReleaseDate = "12/22/2026";

// The pull-downs, in menu bar order (MenuBar::index).
enum class Menu : uint8_t { File, Model, Edit, Program, Setup, Help };
// Must equal the number of Menu values: it sizes kPullDowns and the line counts in RowsFit, and
// Run wraps around on it. The selection array in the class has its own 6, to be changed along with
// it.
constexpr int kMenuCount = 6;

// One line of a pull-down, in the order drawn: a command (its label, whose letter at
// label[hot] chooses it, the ScreenContext and HelpTopic while it is selected, and what
// it runs), a caption (a label and no hot letter), or a rule across the box (no label).
struct MenuRow {
  // Selects the pull-down. LinesOf filters the table on it, so the rows of one menu need not be
  // adjacent, but their order among themselves is the order drawn.
  Menu menu;
  const char* label = nullptr;
  int hot = -1;
  Command command{};
  uint16_t context = 0;
  uint16_t topic = 0;
  void (*run)(Program&) = nullptr;
  bool accessCodeOnly = false;  // shown when the access code argument opened the memory map
};

using namespace context;
using namespace topic;

// Both Help entries open the help as F1 does.
void ShowHelp(Program& p) {
  // The two rows share this runner and differ in their topic field, which the list's topic
  // callback returns for the selected row.
  p.keys.PendingKey = KEY_F1;
  p.keys.HotKeyDispatch();
}

// Hot letters must differ within one menu, since FindLetter stops at the first match. That is why
// "save As" uses index 5, the A, beside the S of "Save", and "system Info." uses index 7, the I,
// beside "System merge".
constexpr MenuRow kMenuRows[] = {
    {.menu = Menu::File,
     .label = "New",
     .hot = 0,
     .command = Command::New,
     .context = kFileMenu,
     .topic = kFileNew,
     .run = [](Program& p) { p.files.New(); }},
    {.menu = Menu::File,
     .label = "Load",
     .hot = 0,
     .command = Command::Load,
     .context = kFileMenu,
     .topic = kFileLoad,
     .run = [](Program& p) { p.files.Load(); }},
    {.menu = Menu::File,
     .label = "Save (=F4)",
     .hot = 0,
     .command = Command::Save,
     .context = kFileMenu,
     .topic = kFileSave,
     .run = [](Program& p) { p.files.Save(); }},
    {.menu = Menu::File,
     .label = "save As",
     .hot = 5,
     .command = Command::SaveAs,
     .context = kFileMenu,
     .topic = kFileSaveAs,
     .run = [](Program& p) { p.files.SaveAs(); }},
    {.menu = Menu::File,
     .label = "Delete",
     .hot = 0,
     .command = Command::Delete,
     .context = kFileMenu,
     .topic = kFileDelete,
     .run = [](Program& p) { p.files.Delete(); }},
    {.menu = Menu::File},
    {.menu = Menu::File,
     .label = "Print(=F5)",
     .hot = 0,
     .command = Command::PrintData,
     .context = kFileMenu,
     .topic = kFilePrint,
     .run = [](Program& p) { p.PrintData(); }},
    {.menu = Menu::File},
    {.menu = Menu::File,
     .label = "Go to dos",
     .hot = 0,
     .command = Command::GoToDos,
     .context = kFileMenu,
     .topic = kGoToDos,
     .run =
         [](Program& p) {
           p.menus.DosShell();
           // Closes the pull-down once the shell has ended; see the Enter case in RunPullDown.
           p.keys.PendingKey = KEY_ESC;
         }},
    {.menu = Menu::File,
     .label = "Exit (=F3)",
     .hot = 0,
     .command = Command::Exit,
     .context = kFileMenu,
     .topic = kExit,
     .run = [](Program& p) { p.menus.ExitConfirm(); }},

    {.menu = Menu::Model, .label = " RM-640 [400MHz]"},
    {.menu = Menu::Model},
    {.menu = Menu::Model,
     .label = "F1 : 450 - 470 MHz",
     .hot = 1,
     .command = Command::ModelF1,
     .context = kModelMenu,
     .topic = kModel,
     .run = [](Program& p) { p.menus.SelectModel(kVariantF1); }},
    {.menu = Menu::Model,
     .label = "F2 : 470 - 490 MHz",
     .hot = 1,
     .command = Command::ModelF2,
     .context = kModelMenu,
     .topic = kModel,
     .run = [](Program& p) { p.menus.SelectModel(kVariantF2); }},
    {.menu = Menu::Model,
     .label = "F3 : 490 - 520 MHz",
     .hot = 1,
     .command = Command::ModelF3,
     .context = kModelMenu,
     .topic = kModel,
     .run = [](Program& p) { p.menus.SelectModel(kVariantF3); }},
    {.menu = Menu::Model,
     .label = "F4 : 400 - 430 MHz",
     .hot = 1,
     .command = Command::ModelF4,
     .context = kModelMenu,
     .topic = kModel,
     .run = [](Program& p) { p.menus.SelectModel(kVariantF4); }},
    {.menu = Menu::Model,
     .label = "Sp : Sp Tune",
     .hot = 0,
     .command = Command::ModelSp,
     .context = kModelMenu,
     .topic = kModel,
     .run = [](Program& p) { p.menus.SelectModel(kVariantSp); }},

    {.menu = Menu::Edit,
     .label = "Test frequency",
     .hot = 0,
     .command = Command::TestFrequency,
     .context = kEditMenu,
     .topic = kTestFrequency,
     .run = [](Program& p) { p.testFrequencies.Run(); }},
    {.menu = Menu::Edit,
     .label = "Optional feature",
     .hot = 0,
     .command = Command::OptionalFeature,
     .context = context::kOptionalFeature,
     .topic = kIndex,
     .run = [](Program& p) { p.features.Run(); }},
    {.menu = Menu::Edit,
     .label = "System merge",
     .hot = 0,
     .command = Command::SystemMerge,
     .context = kEditMenu,
     .topic = kSystemMerge,
     .run =
         [](Program& p) {
           // Opens nothing itself: the mode is recorded and the menus close, leaving the caller of
           // Run to act on it.
           p.MergeMode = 1;
           p.keys.PendingKey = KEY_ESC;
         }},
    {.menu = Menu::Edit,
     .label = "system Info.",
     .hot = 7,
     .command = Command::SystemInfo,
     .context = context::kSystemList,
     .topic = topic::kSystemList,
     .run =
         [](Program& p) {
           // Clears the mode that System merge may have left set.
           p.MergeMode = 0;
           p.keys.PendingKey = KEY_ESC;
         }},
    {.menu = Menu::Edit,
     .label = "Embedded message",
     .hot = 0,
     .command = Command::EmbeddedMessage,
     .context = kEditMenu,
     .topic = kEmbeddedMessage,
     .run = [](Program& p) { p.message.Run(); }},

    {.menu = Menu::Program,
     .label = "Read from radio",
     .hot = 0,
     .command = Command::ReadRadio,
     .context = kProgramMenu,
     .topic = kReadRadio,
     .run = [](Program& p) { p.transfer.Run(TransferDirection::Read); }},
    {.menu = Menu::Program,
     .label = "Write to radio",
     .hot = 0,
     .command = Command::WriteRadio,
     .context = kProgramMenu,
     .topic = kWriteRadio,
     .run = [](Program& p) { p.transfer.Run(TransferDirection::Write); }},
    {.menu = Menu::Program,
     .label = "Test mode",
     .hot = 0,
     .command = Command::TestMode,
     .context = context::kTestMode,
     .topic = kIndex,
     .run = [](Program& p) { p.testMode.Run(); }},
    {.menu = Menu::Program,
     .label = "Memory map",
     .hot = 0,
     .command = Command::MemoryMap,
     .context = kProgramMenu,
     .topic = kIndex,
     .run =
         [](Program& p) {
           // Tested again although the row is hidden without the access code, because RunCommand
           // reaches runners without looking at accessCodeOnly.
           if (p.MemoryMapEnabled) p.memoryMap.Run();
         },
     .accessCodeOnly = true},

    {.menu = Menu::Setup,
     .label = "Communication port",
     .hot = 0,
     .command = Command::ComPort,
     .context = kSetupMenu,
     .topic = kComPort,
     .run = [](Program& p) { p.setup.ComPortDialog(); }},
    {.menu = Menu::Setup,
     .label = "Display color",
     .hot = 0,
     .command = Command::DisplayColor,
     .context = context::kColorEditor,
     .topic = kIndex,
     .run =
         [](Program& p) {
           p.setup.ColorModeDialog();
           // Puts back this row's own topic after the dialog.
           p.keys.HelpTopic = topic::kIndex;
         }},
    {.menu = Menu::Setup,
     .label = "Help path",
     .hot = 0,
     .command = Command::HelpPath,
     .context = kSetupMenu,
     .topic = kHelpPath,
     .run = [](Program& p) { p.setup.HelpPathDialog(); }},

    {.menu = Menu::Help,
     .label = "General help",
     .hot = 0,
     .command = Command::GeneralHelp,
     .context = kHelpMenu,
     .topic = kGeneralHelp,
     .run = [](Program& p) { ShowHelp(p); }},
    {.menu = Menu::Help,
     .label = "Keyboard help",
     .hot = 0,
     .command = Command::KeyboardHelp,
     .context = kHelpMenu,
     .topic = kKeyboardHelp,
     .run = [](Program& p) { ShowHelp(p); }},
};

// Where each pull-down is drawn: its title on the menu bar, its box below.
struct PullDown {
  // The title's words lie two columns to the right of this, over the same words in
  // DrawMenuBarLine: Model stands at column 8 there and its title starts at 6.
  int titleCol;
  const char* title;
  // The box normally starts under its title. Help's is shifted left to 62, because 17 columns from
  // 68 would run off an 80-column screen; both then end at column 78.
  int boxCol, boxWidth;
  int commandPage = page::kPullDown;  // where the chosen command starts
  bool followsVariant = false;        // opens on the model in use
};

// Indexed by the value of Menu, so the entries must stay in the order of that enum.
constexpr PullDown kPullDowns[kMenuCount] = {
    {.titleCol = 0, .title = "│ File │"_cp, .boxCol = 0, .boxWidth = 14},
    {.titleCol = 6, .title = "│ Model │"_cp, .boxCol = 6, .boxWidth = 22, .followsVariant = true},
    {.titleCol = 13, .title = "│ Edit │"_cp, .boxCol = 13, .boxWidth = 20, .commandPage = page::kEditCommand},
    {.titleCol = 19, .title = "│ Program │"_cp, .boxCol = 19, .boxWidth = 19},
    {.titleCol = 28, .title = "│ Setup │"_cp, .boxCol = 28, .boxWidth = 22},
    {.titleCol = 68, .title = "│ F1=Help │"_cp, .boxCol = 62, .boxWidth = 17},
};

// Bounds the arrays in ShownLines. The longest menu, File, has 10 lines; a full 12 would put the
// bottom edge on row 14.
constexpr int kMaxLines = 12;

// char_traits is used because the checks below run at compile time, where strlen is not guaranteed
// to work. It counts bytes, which equal columns as code page 437 has one byte per character.
constexpr int Length(const char* text) { return static_cast<int>(std::char_traits<char>::length(text)); }

// Holds the rules the drawing code relies on without checking. A label may take boxWidth - 4
// columns, for two sides and a blank next to each: File is 14 wide, so 10 are free and "Save
// (=F4)" fills them exactly.
constexpr bool RowsFit() {
  int lines[kMenuCount] = {};
  for (const MenuRow& row : kMenuRows) {
    if (++lines[static_cast<int>(row.menu)] > kMaxLines) return false;
    if (row.label && Length(row.label) > kPullDowns[static_cast<int>(row.menu)].boxWidth - 4) return false;
    // After this a row with hot >= 0 is known to have a label and a runner, so the other code
    // tests hot alone.
    if (row.hot >= 0 && (!row.label || row.hot >= Length(row.label) || !row.run)) return false;
  }
  return true;
}
static_assert(RowsFit(), "every label fits its box and every command has its hot letter and its runner");

// Makes RunCommand unambiguous: each command below Count leads to one runner. A new Command value
// without a menu row fails to compile.
constexpr bool EachCommandOnce() {
  int seen[static_cast<int>(Command::Count)] = {};
  // Captions and rules are skipped because their command is the zero default and would be counted
  // as the command with value 0.
  for (const MenuRow& row : kMenuRows)
    if (row.hot >= 0) ++seen[static_cast<int>(row.command)];
  for (int n : seen)
    if (n != 1) return false;
  return true;
}
static_assert(EachCommandOnce(), "every command is on exactly one menu line");

// The lines a pull-down shows now, and which of them are commands.
struct ShownLines {
  // Points into kMenuRows, which lives as long as the program, so a ShownLines can be returned and
  // copied freely.
  const MenuRow* line[kMaxLines] = {};
  int lineCount = 0;
  int command[kMaxLines] = {};  // the line of each command
  int commandCount = 0;
};

// Positions are counted over the lines kept, so a hidden row leaves no gap. The arrays cannot
// overflow: RowsFit limits each menu with its access code rows included.
ShownLines LinesOf(int menu, bool accessCode) {
  ShownLines shown;
  for (const MenuRow& row : kMenuRows) {
    if (static_cast<int>(row.menu) != menu || (row.accessCodeOnly && !accessCode)) continue;
    // Must precede the next statement, which moves lineCount past this row.
    if (row.hot >= 0) shown.command[shown.commandCount++] = shown.lineCount;
    shown.line[shown.lineCount++] = &row;
  }
  return shown;
}

// The _cp literal is code page 437 text, so its first byte is the whole box character; in UTF-8 it
// would be a fragment.
constexpr char kLine = "─"_cp[0];
constexpr char kSide = "│"_cp[0];

// A line of the box, zero-terminated: left, the middle filled, right.
void BoxLine(char* out, int width, char left, char fill, char right) {
  // The buffer needs width + 1 bytes; the callers pass 81, enough for a full screen row.
  out[0] = left;
  for (int i = 1; i < width - 1; ++i) out[i] = fill;
  out[width - 1] = right;
  out[width] = 0;
}

// The top of the box joins the title's sides; where a side meets the box's own corner
// the corner becomes a tee.
void TopLine(char* out, const PullDown& d) {
  // Columns relative to the box. File gives left 0 and right 7 in a box ending at 13: a tee at 0,
  // a joint at 7, a plain corner at 13. Help gives 6 and 16 in a box ending at 16: a plain corner,
  // a joint at 6 and a tee at 16.
  const int titleLeft = d.titleCol - d.boxCol;
  const int titleRight = titleLeft + Length(d.title) - 1;
  const int right = d.boxWidth - 1;
  BoxLine(out, d.boxWidth, titleLeft == 0 ? "├"_cp[0] : "┌"_cp[0], kLine, titleRight == right ? "┤"_cp[0] : "┐"_cp[0]);
  if (titleLeft > 0) out[titleLeft] = "┴"_cp[0];
  if (titleRight < right) out[titleRight] = "┴"_cp[0];
}

void RowLine(char* out, const PullDown& d, const MenuRow& row) {
  if (!row.label) return BoxLine(out, d.boxWidth, "├"_cp[0], kLine, "┤"_cp[0]);
  BoxLine(out, d.boxWidth, kSide, ' ', kSide);
  // Copies the label without its terminating zero, so the right side and the end of the line stay.
  // Offset 2 must match the column used for hot letters and highlight.
  std::memcpy(out + 2, row.label, static_cast<size_t>(Length(row.label)));
}

// Draw a pull-down into an open page that holds the screen under it.
void DrawPullDown(Screen& s, int page, const PullDown& d, const ShownLines& shown, int sel) {
  // Order matters: each row is written with the plain menu colour, so the hot letters have to
  // follow the rows, and the highlight comes after both. Here sel counts commands, not lines.
  const uint8_t menu = s.roles.MenuColor;
  char text[81];
  s.PutTextAttr(page, d.titleCol, 0, menu, d.title);
  TopLine(text, d);
  s.PutTextAttr(page, d.boxCol, 1, menu, text);
  for (int i = 0; i < shown.lineCount; ++i) {
    RowLine(text, d, *shown.line[i]);
    s.PutTextAttr(page, d.boxCol, 2 + i, menu, text);
  }
  BoxLine(text, d.boxWidth, "└"_cp[0], kLine, "┘"_cp[0]);
  s.PutTextAttr(page, d.boxCol, 2 + shown.lineCount, menu, text);
  for (int c = 0; c < shown.commandCount; ++c) {
    const MenuRow& row = *shown.line[shown.command[c]];
    s.PutHotLetter(page, d.boxCol + 2 + row.hot, 2 + shown.command[c], menu, row.label[row.hot]);
  }
  // Starts two columns in and is four narrower than the box, leaving the sides and the blanks
  // beside them in the menu colour.
  s.SetAttrs(page, d.boxCol + 2, 2 + shown.command[sel], s.roles.HighlightColor, d.boxWidth - 4);
  // The height is the lines plus the top and bottom edges: 12 for the 10 lines of File.
  s.DrawShadow(page, d.boxCol, 1, d.boxWidth, shown.lineCount + 2);
  s.StatusLine(page, kPullDownStatus);
}

// Returns a command number, or -1 for no match. The comparison is exact, so a letter must arrive
// in the case the label shows, such as 'A' for "save As".
int FindLetter(const ShownLines& shown, uint16_t ch) {
  for (int c = 0; c < shown.commandCount; ++c) {
    const MenuRow& row = *shown.line[shown.command[c]];
    if (static_cast<uint16_t>(row.label[row.hot]) == ch) return c;
  }
  return -1;
}

}  // namespace

// Draws and returns at once; waiting for the key that the text asks for is up to the caller.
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

void MenuBar::DrawMenuBarLine(int page) {
  // The F10 hint appears when the fixed call key is enabled and one of the two editors is the
  // current screen.
  const bool editor =
      p_.keys.ScreenContext == context::kTrunkingEditor || p_.keys.ScreenContext == context::kConventionalEditor;
  const char* text = (p_.model.FixedCallKeyFlag && editor)
                         ? "  File  Model  Edit  Program  Setup                     F10=Fix Call  F1=Help   "
                         : "  File  Model  Edit  Program  Setup                                   F1=Help   ";
  p_.screen.PutTextAttr(page, 0, 0, p_.screen.roles.BorderInfoColor, text);
}

void MenuBar::Run() {
  for (;;) {
    // An index outside the table opens Help, so kPullDowns and selection are not read out of
    // bounds.
    RunPullDown(index >= 0 && index < kMenuCount ? index : static_cast<int>(Menu::Help));
    const KeyCode k = p_.keys.PendingKey;
    // PendingKey is left as it is, so the caller can tell Esc from Alt.
    if (k == KEY_ESC || k == KEY_ALT) return;
    // Adding kMenuCount - 1 steps back without going negative: from File, (0 + 5) % 6 gives 5,
    // Help. After any key not named here the same pull-down opens again.
    if (k == KEY_LEFT)
      index = (index + kMenuCount - 1) % kMenuCount;
    else if (k == KEY_RIGHT)
      index = (index + 1) % kMenuCount;
  }
}

// Returns when the menu bar must act on PendingKey.
void MenuBar::RunPullDown(int menu) {
  Keys& keys = p_.keys;
  Screen& s = p_.screen;
  const PullDown& d = kPullDowns[menu];
  const ShownLines shown = LinesOf(menu, p_.MemoryMapEnabled != 0);
  // A reference into the class's array, so the corrections below are stored as well.
  int& sel = selection[menu];
  // Uses the variant's number as a command number, so ModelVariant must count in the order of the
  // Model rows. An entry merely highlighted earlier is forgotten.
  if (d.followsVariant) sel = static_cast<int>(p_.model.Variant());
  // The command count depends on the access code: Program has four commands with it and three
  // without, so a stored 3 may have no line.
  if (sel >= shown.commandCount) sel = 0;
  auto row = [&](int c) -> const MenuRow& { return *shown.line[shown.command[c]]; };
  const ListSpec desc{.page = page::kPullDown,
                      .underPage = page::kMain,
                      .col = d.boxCol + 2,
                      .width = d.boxWidth - 4,
                      .rows = shown.commandCount,
                      .keys = {.wrap = true, .homeEnd = false},
                      .rowAttr = &ColorRoles::MenuColor,
                      .count = shown.commandCount,
                      .drawFrame = [&](int page, const ListCursor& c) { DrawPullDown(s, page, d, shown, c.item); },
                      .drawRow =
                          [&](int page, int c, int y) {
                            char text[81];
                            RowLine(text, d, row(c));
                            s.PutTextAttr(page, d.boxCol, y, s.roles.MenuColor, text);
                            s.PutHotLetter(page, d.boxCol + 2 + row(c).hot, y, s.roles.MenuColor,
                                           row(c).label[row(c).hot]);
                          },
                      .rowOf = [&](int c) { return 2 + shown.command[c]; },
                      .status = [](const ListCursor&) { return kPullDownStatus; },
                      .topic = [&](int c) { return row(c).topic; },
                      .contextOf = [&](int c) { return row(c).context; },
                      .letter = [&](uint16_t ch) { return FindLetter(shown, ch); },
                      .onKey =
                          [&](ListCursor& c) {
                            switch (keys.PendingKey) {
                              case KEY_ENTER:
                                // The command's windows open over the pull-down as it stands.
                                s.OpenPage(d.commandPage);
                                // DrawPullDown expects the page to hold the screen under the menu
                                // already, so the copy has to come first.
                                s.CopyPage(d.commandPage, page::kMain);
                                DrawPullDown(s, d.commandPage, d, shown, c.item);
                                s.ShowPage(d.commandPage);
                                row(c.item).run(p_);
                                // The runner's verdict: KEY_ESC closes this pull-down and then
                                // ends Run, while anything else, such as the KEY_NONE of a
                                // cancelled model warning, returns to the list.
                                return keys.PendingKey == KEY_ESC ? ListKey::Close : ListKey::Redraw;
                              case KEY_LEFT:
                              case KEY_RIGHT:
                                // The arrow stays in PendingKey, where Run reads it to pick the
                                // next pull-down.
                                return ListKey::Close;
                              default:
                                return ListKey::Pass;
                            }
                          }};
  // Starts at 0 each time, as all the commands fit in the box and there is nothing to scroll.
  int top = 0;
  List(s, keys, desc, sel, top).Run();
}

void MenuBar::RunCommand(Command command) {
  // Runs the command without opening a pull-down, and what the runner leaves in PendingKey is for
  // the caller. The hot test passes over captions and rules, whose command is just a default.
  for (const MenuRow& row : kMenuRows)
    if (row.hot >= 0 && row.command == command) return row.run(p_);
}

void MenuBar::DrawSetupPullDown(int page, int sel) {
  // The selection counts commands, so it runs from 0 to 2 for the three Setup entries.
  const int setup = static_cast<int>(Menu::Setup);
  DrawPullDown(p_.screen, page, kPullDowns[setup], LinesOf(setup, p_.MemoryMapEnabled != 0), sel);
}

void MenuBar::SelectModel(ModelVariant variant) {
  // Choosing the variant already in use keeps the data and closes the menu without a question.
  if (variant == p_.model.Variant()) {
    p_.keys.PendingKey = KEY_ESC;
    return;
  }
  if (variant != kVariantSp &&
      !p_.messages.ChoiceBox(page::kModelWarning, p_.screen.roles.WarningColor, "Warning !!", " ",
                             "All data will be cleared.", "", ChoiceKind::OkCancel, true, false)) {
    // Esc in the warning too stays in the pull-down.
    p_.keys.PendingKey = KEY_NONE;
    return;
  }
  // The variant is set first so that NewModel runs with the new one in place.
  p_.model.SetVariant(variant);
  p_.model.NewModel(false);
  p_.keys.PendingKey = KEY_ESC;
}

void MenuBar::ExitConfirm() {
  static const char* const kRows[] = {
      "╔═════════════════════════════╗"_cp, "║                             ║"_cp, "║       Return to DOS !       ║"_cp,
      "║                             ║"_cp, "║    [ Ok ]    [ Cancel ]     ║"_cp, "║                             ║"_cp,
      "╚═════════════════════════════╝"_cp,
  };
  // Screen positions, not offsets in the box: the O of Ok is 7 columns into row 4 of the box,
  // hence 23 + 7 = 30 and 8 + 4 = 12. Moving the box means changing these and kButtons too.
  static constexpr HotLetter kHot[] = {{'O', 30, 12}, {'C', 40, 12}};
  static const BoxShape kBox{.col = 23,
                             .row = 8,
                             .rows = kRows,
                             .rowCount = 7,
                             .hot = kHot,
                             .hotCount = 2,
                             .status = {"<-,->,Space,F2:Move  Alt:Abort  Esc:Main", kShiftMove}};
  static constexpr ChoiceOption kButtons[] = {{'O', 30, 12, 2}, {'C', 40, 12, 6}};
  static const ChoiceSpec kSpec{kButtons, 2};
  Screen& s = p_.screen;
  Keys& keys = p_.keys;
  // Brings back the screen under the dialog when the function returns, unless Leave was called;
  // Abort is the one way out that skips Leave.
  PageGuard under(s, page::kExitUnder);
  // Cleared before asking, so an earlier answer cannot outlive an aborted dialog.
  p_.ExitRequested = 0;
  auto draw = [&](int page, int sel) {
    // Set on every drawing, so that the context and the help topic are the dialog's own and not
    // those of the menu row behind it.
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
      // Drops the pending character so that the key which answered the dialog is not read again as
      // input.
      keys.PendingChar = 0;
      // Button 0 is Ok. This records the request and nothing more; the program ends elsewhere,
      // where the flag is read.
      p_.ExitRequested = selection == 0 ? 1 : 0;
      // Drawn once more so that the button finally chosen is the one seen highlighted.
      s.OpenPage(page::kExitDraw);
      draw(page::kExitDraw, selection);
      s.ShowPage(page::kExitDraw);
      // KEY_ESC closes the pull-down the dialog was opened from; with hot key 3 active,
      // KEY_HANDLED is left instead.
      keys.PendingKey = keys.ActiveHotKey == 3 ? KEY_HANDLED : KEY_ESC;
      under.Leave();
      return;
    // PendingKey stays as RunChoice left it, and ExitRequested is still 0.
    default:
      under.Leave();
      return;
  }
}

void MenuBar::DosShell() {
  static const char* const kRows[] = {
      "╔══════════════════════════════════════╗"_cp, "║                                      ║"_cp,
      "║      Type EXIT to return to MXT      ║"_cp, "║                                      ║"_cp,
      "╚══════════════════════════════════════╝"_cp,
  };
  Screen& s = p_.screen;
  s.OpenPage(page::kDosShell);
  s.FillPageChars(page::kDosShell, 0);
  // 0x07 is the usual light grey on black of a text screen.
  s.FillPageAttrs(page::kDosShell, 0x07);
  for (int i = 0; i < 5; ++i) s.PutText(page::kDosShell, 20, i, kRows[i]);
  s.ShowPage(page::kDosShell);
  // Row 5 is the first one below the five rows of the box, so the shell's output starts under the
  // notice.
  s.SetCursor(0, 5);
  s.CursorNormal();
  // The notice has to reach the terminal before the shell starts writing to it.
  s.Sync();
  p_.platform.shell->RunInteractiveShell("Type EXIT to return to MXT");
  s.CursorHidden();
}

}  // namespace rm
