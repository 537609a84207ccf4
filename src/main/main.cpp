// rm640: programming tool for RM-640 series UHF portable radios.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <sys/ioctl.h>
#include <unistd.h>

#include "app/installed_files.h"
#include "app/program.h"
#include "cli/commands.h"
#include "config/options.h"
#include "platform/cups_printer.h"
#include "platform/executable_path.h"
#include "platform/file_printer.h"
#include "platform/held_signals.h"
#include "platform/linux_clock.h"
#include "platform/linux_serial.h"
#include "platform/linux_terminal.h"
#include "platform/login_shell.h"
#include "platform/posix_disk.h"
#include "protocol/line_trace.h"

int main(int argc, char** argv) {
  rm::PosixDisk disk;
  rm::Options options;
  std::string warnings;
  rm::LoadConfigFile(disk, "rm640.conf", options, warnings);
  std::string message;
  switch (rm::ParseCommandLine(argc, argv, options, message)) {
    case rm::ParseResult::Help:
    case rm::ParseResult::Version:
      std::fputs(message.c_str(), stdout);
      return 0;
    case rm::ParseResult::Error:
      std::fputs(message.c_str(), stderr);
      return 2;
    case rm::ParseResult::Run:
      break;
  }
  if (!warnings.empty()) std::fputs(warnings.c_str(), stderr);
  if (options.dataDir.empty()) options.dataDir = rm::InstalledDataDir(disk, rm::ExecutablePath());

  if (options.command.which != rm::Subcommand::None) {
    // No terminal needed: a script or a pipe may run these.
    rm::LinuxClock clock;
    rm::LinuxSerial serial;
    rm::CommandContext context{disk, clock, &serial};
    context.errIsTerminal = isatty(STDERR_FILENO) == 1;
    winsize size{};
    if (context.errIsTerminal && ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
      context.errColumns = size.ws_col;
    context.openSerial = [] { return std::make_unique<rm::LinuxSerial>(); };
    return rm::RunSubcommand(options, context);
  }

  // The trace is opened before the screens take the terminal, so that a path that cannot
  // be written is said plainly.
  rm::LineTrace trace;
  int traceErr = 0;
  if (!options.trace.empty() && !trace.Open(options.trace, &traceErr)) {
    std::fprintf(stderr, "rm640: %s: the trace cannot be written: %s\n", options.trace.c_str(),
                 std::strerror(traceErr));
    return 1;
  }

  rm::LinuxTerminal terminal;
  if (!terminal.Start()) {
    std::fprintf(stderr, "rm640: %s\n", terminal.error().c_str());
    return 1;
  }
  disk.SetDisplay(&terminal);
  rm::LinuxClock clock(&terminal);
  rm::LoginShell shell(terminal);
  std::unique_ptr<rm::Printer> printer;
  if (!options.printTo.empty())
    printer = std::make_unique<rm::FilePrinter>(options.printTo, &terminal);
  else
    printer = std::make_unique<rm::CupsPrinter>(options.printer, &terminal);
  rm::LinuxSerial serial(&terminal);
  rm::Platform platform{&terminal, &terminal, &clock, &disk, &shell, printer.get(), &serial};
  int status;
  {
    rm::Program program(platform, options);
    if (!options.trace.empty()) program.link.SetObserver(&trace);
    // With the terminal gone nobody can answer a message box: write the settings as the
    // exit would, but quietly.
    terminal.SetHangUpAction([&program, &disk] {
      disk.SetDisplay(nullptr);  // nothing to draw on any more
      uint8_t record[rm::kSettingsSize];
      program.settings.BuildRecord(record);
      rm::HeldSignals held;  // the kernel's own SIGHUP must not cut the write short
      disk.WriteFileAtomic(program.WorkFile(rm::kSettingsFileName), record, sizeof record);
    });
    status = program.Run();
    terminal.SetHangUpAction(nullptr);
  }
  terminal.Shutdown();
  if (trace.Dropped() > 0) std::fprintf(stderr, "rm640: %s\n", trace.DroppedNote(options.trace).c_str());
  return status;
}
