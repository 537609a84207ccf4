#include "app/program.h"

#include <cstdio>
#include <cstring>

#include "datafile/data_file.h"
#include "datafile/radio_backup.h"
#include "help/help_location.h"
#include "print/report.h"
#include "protocol/port_problem_text.h"
#include "ui/hot_key_numbers.h"
#include "ui/pages.h"
#include "ui/results.h"

namespace rm {

namespace {
constexpr const char* kDefaultDataPath = ".";

// A system editor keeps its table edits in the edit buffer until it leaves the system.
// Around a hot key the table is carried into its block, so that a save writes what the
// screen shows, and taken back afterwards, so that a report which loaded other systems'
// tables into the buffer leaves nothing of them for the editor to write back.
class CarryEditedTable {
 public:
  // Takes a reference to the model, which must outlive this object. With kNoEditedSystem no editor
  // is open, and both ends do nothing.
  CarryEditedTable(RadioModel& model, int system) : model_(model), system_(system) {
    if (system_ != kNoEditedSystem) model_.CloseSystemTable(system_);
  }
  // Runs on every way out of the scope, so the editor finds its table in the buffer again whatever
  // happened in between.
  ~CarryEditedTable() {
    if (system_ != kNoEditedSystem) model_.OpenSystemTable(system_);
  }
  CarryEditedTable(const CarryEditedTable&) = delete;
  CarryEditedTable& operator=(const CarryEditedTable&) = delete;

 private:
  RadioModel& model_;
  int system_;
};
}  // namespace

// The link gets a function instead of a path, so the COM port is looked up when the link asks for
// it. A port chosen later in the Setup menu is then picked up without building the link again.
Program::Program(Platform& platform_, const Options& options_)
    : platform(platform_),
      options(options_),
      screen(platform_),
      keys(platform_, screen),
      messages(screen, keys),
      disk(platform_, messages),
      printing(platform_, screen, keys, messages),
      ui{platform_, screen, keys, messages, disk, model, *this, *this},
      menus(*this),
      settings(*this),
      setup(*this),
      systemList(ui),
      files(ui),
      merge(ui),
      features(ui),
      testFrequencies(ui),
      message(ui),
      help(ui, printing, options.dataDir),
      trunking(ui),
      conventional(ui),
      link(platform_.serial, *platform_.clock, [this] { return ComPortPath(); }),
      transferScreens(screen, keys, messages, PercentTexts),
      transfer(model, link, transferScreens),
      memoryMap(ui),
      testMode(ui, link, transfer, transferScreens, printing) {
  // The keys are constructed with the screen, so the screen can be told about them only
  // afterwards.
  screen.AttachKeys(&keys);
  keys.AttachHotKeys(this);
  keys.SetHotKeyNumbers(kProgramHotKeys);
  // A radio's contents are kept before anyone can change them; the "Done" box says where.
  transfer.onReadComplete = [this](const RadioImage&) {
    // Saves the model as it stands after the read and not the image passed in. DataPath and the
    // clock are read at that moment too.
    const BackupResult r = SaveRadioBackup(*platform.disk, DataPath, platform.clock->Now(), EncodeDataFile(model));
    // A failed backup does not undo the read: the note changes and gives the system's error text
    // in place of the path.
    transferScreens.doneNote[0] = r.ok ? "Backup saved as" : "Backup NOT saved:";
    transferScreens.doneNote[1] = r.ok ? ShortDevicePath(r.path, 36) : std::strerror(r.disk.err);
  };
}

// Index 1 is COM2; any other value falls back to COM1.
std::string Program::ComPortPath() const { return ComPortIndex == 1 ? options.com2 : options.com1; }

std::string Program::WorkFile(const char* name) const { return WorkDirFile(options.workDir, name); }

uint16_t Program::TimeoutTicks() const {
  // 1193182 / 65536 ticks a second, as the PC timer gives them.
  uint64_t ms = platform.clock->MonotonicMs() - tickBaseMs_;
  // Multiplying before dividing keeps the fraction of a tick until the end: 1000 ms gives 18. The
  // cast wraps after 65536 ticks, about an hour, so ResetTimeoutTicks has to be called before a
  // wait is timed.
  return static_cast<uint16_t>(ms * 1193182ULL / 65536000ULL);
}

void Program::ResetTimeoutTicks() { tickBaseMs_ = platform.clock->MonotonicMs(); }

int Program::Run() {
  StartUp();
  MainLoop();
  ShutDown();
  return 0;
}

// The order matters: defaults first, then the saved settings over them, then the first screen.
void Program::StartUp() {
  // Blink attributes and the cursor shape are the terminal's; the disk error "hook" is
  // the DiskErrors object every file operation reports to.
  screen.DetectMonoAdapter();
  std::memset(DataPath, 0, sizeof DataPath);
  std::memset(HelpPath, 0, sizeof HelpPath);
  std::memset(HelpFileName, 0, sizeof HelpFileName);
  std::snprintf(DataPath, sizeof DataPath, "%s", kDefaultDataPath);
  std::snprintf(HelpPath, sizeof HelpPath, "%s", kDefaultHelpPath);
  std::snprintf(HelpFileName, sizeof HelpFileName, "%s", kHelpFileName);
  ComPortIndex = 0;
  ExitRequested = 0;
  model.SetVariant(kVariantF1);
  DisplayColorMode = 1;
  screen.ColorDefaults();
  screen.MonoColors();
  ResetTimeoutTicks();
  screen.CursorHidden();
  // Right-aligned in three places, "  7" or "100", so the figure keeps its width as it counts up.
  // The transfer screens were handed this table in the constructor and need it filled before a
  // transfer.
  for (int k = 0; k <= 100; ++k) std::snprintf(PercentTexts[k], sizeof PercentTexts[k], "%3d", k);
  model.NewModel(true);
  help.ObtainStore();
  // Needs both an argument and a match. The menu uses the flag to show the entry and RunCommand to
  // run it.
  MemoryMapEnabled = options.hasAccessArgument && AccessCodeMatches(options.accessArgument, options.accessCode);
  // Must come after the defaults above, which would otherwise overwrite what it loads.
  settings.LoadSettings();
  menus.TitleScreen();
  keys.WaitAnyKeyQuiet();
  systemList.DrawMainFrame();
}

void Program::MainLoop() {
  bool menu = false;
  for (;;) {
    if (!menu) {
      if (MergeMode)
        RunMergeScreen();
      else
        systemList.ShowSystemList();
    } else {
      screen.OpenPage(page::kMain);
      menus.Run();
      screen.UpdateClock(2);
      screen.ShowPage(page::kMain);
    }
    if (ExitRequested) break;
    menu = !menu;
  }
}

void Program::ShutDown() {
  help.ReleaseStore();
  screen.ReleaseAllPages();
  settings.SaveSettings();
  // All pages were released above, so this one is opened again to leave a blank screen with a
  // visible cursor in the top left corner.
  screen.OpenPage(page::kMain);
  screen.FillPageChars(page::kMain, 0);
  screen.FillPageAttrs(page::kMain, 0x07);
  screen.ShowPage(page::kMain);
  screen.CursorNormal();
  screen.SetCursor(0, 0);
  screen.Sync();
}

void Program::RunMergeScreen() { merge.Run(); }

int Program::EditSystem(int format, int system) {
  if (format == kFormatTrunking) return trunking.Edit(system);
  if (format == kFormatConventional) return conventional.Edit(system);
  return kBackToList;
}

void Program::RunCommand(Command command) { menus.RunCommand(command); }

void Program::Help() { help.ShowHelp(); }

void Program::SaveCurrent() {
  // Lives until the function returns, so the table is taken back into the edit buffer after the
  // save has finished.
  CarryEditedTable carry(model, EditedSystem);
  files.SaveCurrent();
}

void Program::Print(bool tuningData) {
  if (tuningData)
    testMode.Print();
  else
    PrintData();
}

void Program::PrintData() {
  // The report opens each system's table in the edit buffer in turn.
  CarryEditedTable carry(model, EditedSystem);
  printing.PrintJob(page::kPrintUnder, PrintJobKind::EditData, [&](Printout& out) { PrintReport(out, model); });
}

}  // namespace rm
