// One running instance of the programming tool: the screen kit, the radio data, the
// program-wide settings and flags, and the screens. Tests create as many as they like.
#pragma once

#include <cstdint>

#include "app/menu_bar.h"
#include "app/settings.h"
#include "app/setup_dialogs.h"
#include "config/options.h"
#include "editors/conventional_editor.h"
#include "editors/optional_feature.h"
#include "editors/system_list.h"
#include "editors/test_frequency.h"
#include "editors/trunking_editor.h"
#include "files/file_commands.h"
#include "files/merge_screen.h"
#include "help/help_viewer.h"
#include "link/memory_map.h"
#include "link/test_mode.h"
#include "link/transfer_screens.h"
#include "model/radio_model.h"
#include "platform/platform.h"
#include "print/print_job.h"
#include "protocol/radio_link.h"
#include "protocol/radio_transfer.h"
#include "screen/disk_error.h"
#include "screen/keys.h"
#include "screen/message_box.h"
#include "screen/screen.h"
#include "ui/command.h"
#include "ui/screen_services.h"

namespace rm {

constexpr const char* kHelpFileName = "VRT58M.HLP";

class Program : public HotKeys, public ProgramState, public Navigation {
 public:
  Program(Platform& platform, const Options& options);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up, the main loop until Exit is confirmed, shutdown.
  int Run();

  // The commands behind the menu entries.
  void RunCommand(Command command) override;
  // Runs the editor of a system's format (1 trunking, 2 conventional); 0 back to the
  // list, or t + 1 to open system t in the other editor.
  int EditSystem(int format, int system) override;
  void DrawMenuBarLine(int page) override { menus.DrawMenuBarLine(page); }
  void RunMergeScreen();
  // The programming data report as a print job (File menu "Print(=F5)" and F5).
  void PrintData();
  // Device path of the port ComPortIndex selects.
  std::string ComPortPath() const;

  // HotKeys
  void Help() override;
  void ExitConfirm() override { menus.ExitConfirm(); }
  void SaveCurrent() override;
  void Print(bool tuningData) override;
  bool IsExitRequested() const override { return ExitRequested != 0; }

  // The 18.2 Hz tick counter the radio link times out with; the link resets it.
  uint16_t TimeoutTicks() const;
  void ResetTimeoutTicks();

  // Path of a file in the working directory (settings, rm640.conf).
  std::string WorkFile(const char* name) const;

  Platform& platform;
  Options options;
  Screen screen;
  Keys keys;
  Messages messages;
  DiskErrors disk;
  RadioModel model;
  Printing printing;

  // The program-wide state (ExitRequested, DataPath, ...) is the ProgramState base.
  // What a screen may use; new screens take this rather than the Program.
  ScreenServices ui;

  // Screens.
  MenuBar menus;
  Settings settings;
  SetupDialogs setup;
  SystemList systemList;
  FileCommands files;
  MergeScreen merge;
  OptionalFeatureScreen features;
  TestFrequencyScreen testFrequencies;
  EmbeddedMessageScreen message;
  HelpViewer help;
  TrunkingEditor trunking;
  ConventionalEditor conventional;

  // The radio link: the byte layer on the selected port, and the read/write exchange.
  RadioLink link;
  TransferScreens transferScreens;
  RadioTransfer transfer;
  MemoryMapEditor memoryMap;
  TestModeScreen testMode;

 private:
  void StartUp();
  void MainLoop();
  void ShutDown();

  uint64_t tickBaseMs_ = 0;
};

}  // namespace rm
