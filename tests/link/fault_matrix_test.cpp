// Every read block and every write frame with a fault at it, through the exchange alone,
// through the screens and through the command line, on the in-process radio, with the
// line at full speed and at its own pace, and with noise. Whatever the fault: a transfer
// that does not complete leaves the data (and the output file) as they were and says
// where it failed; Retry once the fault is gone completes. Each matrix prints its count.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "app/settings.h"
#include "cli/commands.h"
#include "cli/run_program.h"
#include "datafile/data_file.h"
#include "link/rig.h"
#include "platform/posix_disk.h"
#include "sim/radio_sim.h"
#include "support/harness.h"

namespace rm::test {
namespace {

namespace fs = std::filesystem;

// One way to disturb a transfer. The two flags tell which directions it is run in, and set plants
// it at a block or frame counted from 0.
struct Fault {
  const char* name;
  bool read, write;
  std::function<void(sim::Faults&, int)> set;
};

const Fault kFaults[] = {
    {"silence", true, true, [](sim::Faults& f, int k) { f.stopAfterBlocks = k; }},
    {"wrong header / refusal", true, true, [](sim::Faults& f, int k) { f.wrongHeaderAtBlock = k; }},
    {"missing ack", true, false, [](sim::Faults& f, int k) { f.missingAckAtBlock = k; }},
    {"stray 0x06", true, false, [](sim::Faults& f, int k) { f.strayAtBlock = k; }},
    {"stray 0x57", true, false,
     [](sim::Faults& f, int k) {
       // The case above leaves strayByte at its default; this one replaces it with a byte that
       // cannot pass for the 0x06 ack.
       f.strayAtBlock = k;
       f.strayByte = 0x57;
     }},
    {"stray 0x06, last frame refused", false, true,
     [](sim::Faults& f, int k) {
       // A stray 0x06 has the value of an ack, so it may hide what the radio really answered.
       // Refusing the last frame as well gives the run a fault that the program still has to
       // notice, however early the stray byte came.
       f.strayAtBlock = k;
       f.wrongHeaderAtBlock = kWriteFrameCount - 1;
     }},
};

// The fault positions run from 0 to one less than this number.
int Positions(TransferDirection d) { return d == TransferDirection::Read ? kReadBlockCount : kWriteFrameCount; }
bool Applies(const Fault& f, TransferDirection d) { return d == TransferDirection::Read ? f.read : f.write; }

void PrepareRadio(sim::RadioSim& radio, int k, bool paced) {
  // The pattern depends on k, so neighbouring runs hold different data. It has to be laid down
  // before the loop, which then overwrites the last byte of the blocks.
  FillPattern(radio, static_cast<uint8_t>(k + 1));
  // Blocks that end in 0x06 let a stray byte make the last data byte pass for the ack.
  for (size_t b = 1; b <= kImageSize / kBlockSize; ++b) radio.memory[b * kBlockSize - 1] = 0x06;
  radio.paced = paced;
}

TEST(FaultMatrix, TheExchangeAtEveryBlockAndFrame) {
  int runs = 0, failed = 0, retried = 0;
  for (TransferDirection d : {TransferDirection::Read, TransferDirection::Write}) {
    for (const Fault& fault : kFaults) {
      if (!Applies(fault, d)) continue;
      for (bool paced : {false, true}) {
        for (int k = 0; k < Positions(d); ++k) {
          for (bool retry : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << fault.name << " at " << k << (paced ? " paced" : "") << (retry ? " retry" : " cancel"));
            // A new rig for each run keeps the data, the faults and the dialog counts of one run
            // out of the next.
            Rig rig;
            PrepareRadio(rig.radio, k, paced);
            fault.set(rig.radio.faults, k);
            const DataSnapshot before = Snapshot(rig.model);
            // Stands in for the user's answer. The faults are cleared before it returns, so a
            // retry meets a sound line and the question comes up exactly once; the answer itself
            // decides between a second attempt and giving up.
            rig.dialogs.retryConnection = [&] {
              rig.radio.faults = {};
              return retry;
            };
            const TransferOutcome outcome = rig.transfer.Run(d);
            ++runs;
            // A line fault must be reported as a connection problem and not be mistaken for a
            // radio of the wrong model, even at block 0.
            ASSERT_EQ(rig.dialogs.Count("retry model"), 0);
            ASSERT_EQ(rig.dialogs.Count("retry connection"), 1) << "the fault was not noticed";
            if (retry) {
              ++retried;
              ASSERT_EQ(outcome, TransferOutcome::Done);
              if (d == TransferDirection::Read) {
                ASSERT_EQ(rig.model.image, rig.radio.memory);
              }
            } else {
              ++failed;
              ASSERT_EQ(outcome, TransferOutcome::GaveUp);
              // The snapshot was taken just before the run, so blocks already received by a
              // cancelled read must not have reached the model.
              ASSERT_EQ(Snapshot(rig.model), before);
            }
          }
        }
      }
    }
  }
  // A failed ASSERT leaves the test at once, so this line is printed when all the runs have
  // passed.
  std::printf("exchange: %d runs, %d cancelled with the data unchanged, %d retried to completion\n", runs, failed,
              retried);
}

TEST(FaultMatrix, NoiseNeverChangesTheDataOfATransferThatFails) {
  int runs = 0, done = 0, failed = 0, unnoticed = 0;
  for (TransferDirection d : {TransferDirection::Read, TransferDirection::Write}) {
    for (bool paced : {false, true}) {
      // Here the faults fall at random instead of at a chosen block, and the seed makes a failing
      // run repeatable. Two directions, two speeds and 150 seeds make 600 runs.
      for (uint32_t seed = 1; seed <= 150; ++seed) {
        Rig rig;
        PrepareRadio(rig.radio, static_cast<int>(seed), paced);
        rig.radio.faults.seed = seed;
        rig.radio.faults.noisePercent = 1;
        rig.radio.faults.junkPercent = 1;
        rig.radio.Opened();
        const DataSnapshot before = Snapshot(rig.model);
        const TransferOutcome outcome = rig.transfer.Run(d);
        ++runs;
        if (outcome == TransferOutcome::Done) {
          // Such a read is counted for the printed line and does not fail the test.
          ++done;
          // The link has no checksum: a changed data byte cannot be told from a good one.
          if (d == TransferDirection::Read && rig.model.image != rig.radio.memory) ++unnoticed;
        } else {
          ++failed;
          ASSERT_EQ(Snapshot(rig.model), before) << "seed " << seed;
          // Giving up must leave a recorded failure; another unsuccessful outcome passes without
          // one.
          ASSERT_TRUE(rig.transfer.LastFailure().Failed() || outcome != TransferOutcome::GaveUp);
        }
      }
    }
  }
  std::printf(
      "noise: %d runs, %d completed (%d of them reads with a changed data byte), %d failed with the data "
      "unchanged\n",
      runs, done, unnoticed, failed);
}

TEST(FaultMatrix, TheScreensAtEveryBlockAndFrame) {
  int runs = 0;
  for (TransferDirection d : {TransferDirection::Read, TransferDirection::Write}) {
    for (int k = 0; k < Positions(d); ++k) {
      for (bool retry : {false, true}) {
        SCOPED_TRACE(testing::Message() << "block/frame " << k << (retry ? " retry" : " cancel"));
        Harness h;
        sim::RadioSim radio;
        PrepareRadio(radio, k, true);
        radio.faults.wrongHeaderAtBlock = k;
        // The remainder keeps the second fault within the transfer and away from k. With 35 write
        // frames, k = 3 puts the stray byte at 10, after the refusal, while k = 30 puts it at 2,
        // before the refusal.
        radio.faults.strayAtBlock = (k + 7) % Positions(d);
        h.serial.Attach(&radio);
        h.StartAtMainScreen();
        std::snprintf(h.program().DataPath, sizeof h.program().DataPath, "%s", h.dir.path().c_str());
        // Brings the image up to date with the blocks before the snapshot, so that this conversion
        // cannot later look like a change made by the transfer.
        h.program().model.BlocksToImage();
        const DataSnapshot before = Snapshot(h.program().model);
        // Works the menus by keyboard: Alt, three steps to the right, then the letter of the
        // command. A change in the order of the menus breaks this path.
        h.AltTap();
        for (int i = 0; i < 3; ++i) h.Right();
        h.Type(d == TransferDirection::Read ? "r" : "w");
        h.Enter();  // Ok
        if (d == TransferDirection::Write) {
          ASSERT_TRUE(h.Shows("Do you need a password ?"));
          h.Enter();  // No
        }
        ASSERT_TRUE(h.Shows("Check connection. Retry or Cancel ?"));
        ++runs;
        if (!retry) {
          h.Type("c");
          // Cancel has to end the transfer, not bring the same question up again.
          ASSERT_FALSE(h.Shows("Check connection. Retry or Cancel ?"));
          ASSERT_EQ(Snapshot(h.program().model), before);
          continue;
        }
        // The line has to be sound before Enter is pressed, because the second attempt runs within
        // that key press.
        radio.faults = {};
        h.Enter();                                     // Retry
        // A retried write asks about the password again, so it needs one more Enter than a read.
        if (d == TransferDirection::Write) h.Enter();  // No password
        ASSERT_TRUE(
            h.Shows(d == TransferDirection::Read ? "Done reading the radio data." : "Done writing the PC data."));
        if (d == TransferDirection::Read) {
          ASSERT_EQ(h.program().model.image, radio.memory);
        }
      }
    }
  }
  std::printf("screens: %d runs, each with its retry question, Cancel leaving the data, Retry completing\n", runs);
}

// There is no retry question here: a fault ends the command with a failure status and a message,
// and leaves no output file and no backup behind.
TEST(FaultMatrix, TheCommandLineAtEveryBlockAndFrame) {
  int runs = 0;
  for (TransferDirection d : {TransferDirection::Read, TransferDirection::Write}) {
    for (const Fault& fault : kFaults) {
      if (!Applies(fault, d)) continue;
      for (int k = 0; k < Positions(d); ++k) {
        SCOPED_TRACE(testing::Message() << fault.name << " at " << k);
        TempDir dir;
        // The data directory (and so the backups) in the test's own folder.
        std::vector<uint8_t> record(kSettingsSize, 0);
        // The rest of the record stays zero, which also ends the path with a NUL. The path has to
        // fit between this offset and the end of the record, as memcpy does not check it.
        std::memcpy(record.data() + kSettingsDataPathOffset, dir.path().data(), dir.path().size());
        WriteBytes(dir.File("VRT58M.BK"), record);
        FakeClock clock;
        FakeSerial serial(clock);
        sim::RadioSim radio;
        PrepareRadio(radio, k, true);
        fault.set(radio.faults, k);
        serial.Attach(&radio);
        PosixDisk disk;
        // Error output goes to a temporary file so that the message can be read back after the
        // command has run.
        std::FILE* err = std::tmpfile();
        CommandContext c{disk, clock, &serial, stdout, err, false};
        Options o;
        o.workDir = dir.path();
        o.command.port = "/dev/ttyUSB0";
        if (d == TransferDirection::Read) {
          o.command.which = Subcommand::Read;
          o.command.output = dir.File("out.420");
        } else {
          o.command.which = Subcommand::Write;
          o.command.files = {dir.File("in.420")};
          RadioModel m;
          // The file to write is a default model in encoded form, so the command has valid input
          // and the fault on the line is what makes it fail.
          WriteBytes(dir.File("in.420"), EncodeDataFile(m));
          o.command.noPassword = true;
        }
        const int status = RunSubcommand(o, c);
        ++runs;
        // C requires a repositioning call between writing to a stream and reading from it; it also
        // brings the reading back to the first message.
        std::rewind(err);
        char line[512] = {};
        const bool said = std::fgets(line, sizeof line, err) != nullptr;
        // Closed before the checks, since a failing ASSERT would return without closing it.
        std::fclose(err);
        ASSERT_EQ(status, kExitFailed) << line;
        ASSERT_TRUE(said);
        // The faults strike during the blocks, after the radio has answered, so the message must
        // not claim that there was none.
        EXPECT_EQ(std::string(line).find("no answer from a radio"), std::string::npos) << line;
        EXPECT_FALSE(fs::exists(dir.File("out.420")));
        // An empty backups folder is accepted; a file in it is not.
        EXPECT_FALSE(fs::exists(dir.File("backups")) && !fs::is_empty(dir.File("backups")));
        // This compares pointers, not text, which works because fault refers to an entry of
        // kFaults itself. It picks the refusal by its place in the table, so moving that row
        // changes what is checked. The message counts from 1: k = 0 must read "frame 1 of 35".
        if (d == TransferDirection::Write && fault.name == kFaults[1].name) {
          const std::string where = "frame " + std::to_string(k + 1) + " of 35";
          EXPECT_NE(std::string(line).find(where), std::string::npos) << line;
        }
      }
    }
  }
  std::printf("command line: %d runs, each ending in status 1 with its reason and no file written\n", runs);
}

}  // namespace
}  // namespace rm::test
