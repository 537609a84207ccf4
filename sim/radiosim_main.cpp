// rm640-radiosim: a simulated radio on a pseudo-terminal, for training, demonstrations
// and end-to-end tests of rm640 without a radio.
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "platform/posix_disk.h"
#include "sim/pty_radio.h"
#include "sim/radio_sim.h"

namespace {

// The stop request passes from a signal handler to the serving loop, so it is an atomic and not a
// plain bool.
std::atomic<bool> gStop{false};

// Nothing but the store happens here: stdio, allocation and file writing are not allowed in a
// signal handler, so removing the link and saving the memory wait in main until Serve has
// returned.
void OnSignal(int) { gStop.store(true); }

constexpr const char* kUsage =
    "Usage: rm640-radiosim [options]\n"
    "\n"
    "Simulates a radio on a pseudo-terminal and prints the terminal's path; point rm640 at\n"
    "it with --com1 PATH. Runs until interrupted (Ctrl+C, SIGTERM).\n"
    "\n"
    "  --load FILE          start with the memory of a .420 data file\n"
    "  --save FILE          write the memory to FILE (a .420 data file) on exit\n"
    "  --band C             band character 1, 2, 3, 4 or S (default: the memory's, 1)\n"
    "  --password TEXT      the radio holds this password (at most 10 characters)\n"
    "  --model CODE         answer the identity request with another model code\n"
    "  --battery N          battery reading 1-256 (default 180)\n"
    "  --line-rate          pace every byte at the real 4800 baud 8N2 line rate\n"
    "  --link PATH          also make PATH a symbolic link to the terminal\n"
    "faults:\n"
    "  --silent             answer nothing\n"
    "  --delay MS           every reply byte MS milliseconds late\n"
    "  --stop-after N       fall silent after N block frames of an exchange\n"
    "  --hang-up            with --stop-after: the line goes away instead\n"
    "  --wrong-header-at K  block frame K (from 0) is answered wrongly\n"
    "  --missing-ack-at K   read block K is not acknowledged\n"
    "  --garble-write-at K  write frame K is stored with its first byte inverted, unseen\n"
    "  --refuse-password    refuse every password\n"
    "  --stray-at K         one extra byte during block frame K (from 0)\n"
    "  --stray-byte N       that byte (default 6)\n"
    "  --noise PCT          replace PCT % of reply bytes with random ones\n"
    "  --junk PCT           put a random byte before PCT % of replies\n"
    "  --seed N             seed of the random faults\n"
    "  --blank-channels     report every test channel blank\n"
    "  --help               show this text\n"
    "  --version            show the version\n";

// Fills image from the part of the file after its header. The image is written after both checks
// have passed, so a failed load leaves it as it was and puts the reason in error.
bool ReadImage(const std::string& path, rm::RadioImage& image, std::string& error) {
  rm::PosixDisk disk;
  std::vector<uint8_t> bytes;
  rm::DiskResult r = disk.ReadFile(path, bytes, rm::kDataFileSize);
  if (!r.ok) {
    error = path + ": " + std::strerror(r.err);
    return false;
  }
  // A successful read can still be short, and the copy below would then run past the end of bytes.
  if (bytes.size() < rm::kDataFileSize) {
    error = path + ": not a data file (too short)";
    return false;
  }
  std::copy(bytes.begin() + rm::kFileHeaderSize, bytes.begin() + rm::kDataFileSize, image.begin());
  return true;
}

// Writes the same layout ReadImage expects: header, then image. The header is not kept anywhere;
// it is a copy of the kFileHeaderSize bytes found at kGeneralImageOffset in the image, so it
// follows whatever the radio's memory holds at exit.
bool SaveImage(const std::string& path, const rm::RadioImage& image) {
  std::vector<uint8_t> bytes(image.begin() + rm::kGeneralImageOffset,
                             image.begin() + rm::kGeneralImageOffset + rm::kFileHeaderSize);
  bytes.insert(bytes.end(), image.begin(), image.end());
  rm::PosixDisk disk;
  rm::DiskResult r = disk.WriteFileAtomic(path, bytes.data(), bytes.size());
  if (!r.ok) std::fprintf(stderr, "rm640-radiosim: %s: %s\n", path.c_str(), std::strerror(r.err));
  return r.ok;
}

// Takes a whole decimal text within low..high and leaves out untouched otherwise. "12x" fails
// because end stops at the x, and "" fails because end never leaves text. Leading blanks and a
// sign pass, as strtol accepts them.
bool Number(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!end || *end || end == text || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  rm::sim::RadioSim radio;
  std::string savePath, linkPath, error;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Consumes the next argument by advancing the loop's own i, so the loop does not see it as an
    // option. Any text is taken, even one with dashes: "--save --silent" saves to a file named
    // --silent. Call it once per option.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "rm640-radiosim: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    auto number = [&](int low, int high) {
      int v = 0;
      // Kept in a variable because a second value() for the error message would eat another
      // argument.
      const char* text = value();
      if (!Number(text, low, high, v)) {
        std::fprintf(stderr, "rm640-radiosim: %s: %s is not a number from %d to %d\n", a.c_str(), text, low, high);
        std::exit(2);
      }
      return v;
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("rm640-radiosim %s\n", RM640_VERSION);
      return 0;
    } else if (a == "--load") {
      // The image is replaced at this point of the command line, so anything an earlier option put
      // into the memory is overwritten.
      if (!ReadImage(value(), radio.memory, error)) {
        std::fprintf(stderr, "rm640-radiosim: %s\n", error.c_str());
        return 1;
      }
    } else if (a == "--save") {
      savePath = value();
    } else if (a == "--band") {
      std::string band = value();
      // The size test also keeps out an empty value: band[0] would then be the terminating zero,
      // which strchr finds in any string.
      if (band.size() != 1 || !std::strchr("1234S", band[0])) {
        std::fprintf(stderr, "rm640-radiosim: --band takes 1, 2, 3, 4 or S\n");
        return 2;
      }
      radio.SetBand(static_cast<uint8_t>(band[0]));
    } else if (a == "--password") {
      std::string password = value();
      if (password.size() > rm::kPasswordSize) {
        std::fprintf(stderr, "rm640-radiosim: a password has at most 10 characters\n");
        return 2;
      }
      radio.SetPassword(password);
    } else if (a == "--model") {
      radio.modelCode = value();
    } else if (a == "--battery") {
      radio.battery = number(1, 256);
    } else if (a == "--line-rate") {
      radio.paced = true;
    } else if (a == "--link") {
      linkPath = value();
    } else if (a == "--silent") {
      radio.faults.silent = true;
    } else if (a == "--delay") {
      radio.faults.replyDelayMs = number(0, 60000);
    } else if (a == "--stop-after") {
      radio.faults.stopAfterBlocks = number(0, 1000);
    } else if (a == "--hang-up") {
      radio.faults.hangUp = true;
    } else if (a == "--wrong-header-at") {
      radio.faults.wrongHeaderAtBlock = number(0, 1000);
    } else if (a == "--missing-ack-at") {
      radio.faults.missingAckAtBlock = number(0, 1000);
    } else if (a == "--garble-write-at") {
      radio.faults.garbleWriteAtBlock = number(0, 1000);
    } else if (a == "--stray-at") {
      radio.faults.strayAtBlock = number(0, 1000);
    } else if (a == "--stray-byte") {
      radio.faults.strayByte = static_cast<uint8_t>(number(0, 255));
    } else if (a == "--refuse-password") {
      radio.faults.refusePassword = true;
    } else if (a == "--noise") {
      radio.faults.noisePercent = number(0, 100);
    } else if (a == "--junk") {
      radio.faults.junkPercent = number(0, 100);
    } else if (a == "--seed") {
      // The bounds are ints, so the largest seed is the largest 32-bit int; 0 is refused.
      radio.faults.seed = static_cast<uint32_t>(number(1, 2147483647));
    } else if (a == "--blank-channels") {
      radio.faults.blankChannels = true;
    } else {
      std::fprintf(stderr, "rm640-radiosim: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  // Comes after the loop so that every option has been applied.
  radio.Opened();

  rm::sim::PtyRadio pty(radio);
  if (!pty.Open()) {
    std::fprintf(stderr, "rm640-radiosim: %s\n", pty.error().c_str());
    return 1;
  }
  if (!linkPath.empty()) {
    // symlink fails if the path exists, for example when a killed run left its link behind. The
    // result is ignored because a missing path is the normal case and symlink reports what still
    // stands in the way.
    unlink(linkPath.c_str());
    if (symlink(pty.path().c_str(), linkPath.c_str()) != 0) {
      std::fprintf(stderr, "rm640-radiosim: %s: %s\n", linkPath.c_str(), std::strerror(errno));
      return 1;
    }
  }
  // The braces zero the flags, so SA_RESTART is off and a blocking call can return with EINTR on a
  // signal. The handlers are in place before the path is printed: a script may send its signal as
  // soon as it has read the path.
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);

  std::printf("%s\n", pty.path().c_str());
  // Into a pipe stdout is fully buffered, and a script waiting for the path would get nothing
  // while Serve runs.
  std::fflush(stdout);
  pty.Serve(gStop);

  // The link goes first, so it is removed even when saving fails and the exit status is 1.
  if (!linkPath.empty()) unlink(linkPath.c_str());
  if (!savePath.empty() && !SaveImage(savePath, radio.memory)) return 1;
  return 0;
}
