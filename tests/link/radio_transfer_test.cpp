// Reading and writing the in-process radio: byte for byte, the block plan, passwords,
// model checks, and what every fault does to the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "link/rig.h"

namespace rm::test {
namespace {

// Takes ints so that sums such as 0xEC + (offset >> 8) can stand in a braced list without casts;
// each value is cut to its low eight bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) { return std::vector<uint8_t>(v.begin(), v.end()); }

TEST(RadioRead, TakesTheWholeMemoryAndMakesItTheData) {
  Rig rig;
  FillPattern(rig.radio, 1);
  rig.radio.SetBand('3');
  ASSERT_EQ(rig.transfer.Run(TransferDirection::Read), TransferOutcome::Done);

  EXPECT_EQ(rig.model.image, rig.radio.memory);
  // The model keeps working copies of the system, tuning and general blocks beside the image, and
  // a read has to refresh all of them, not the image alone.
  EXPECT_EQ(0, std::memcmp(rig.model.systemBlocks.data(), rig.radio.memory.data(), rig.model.systemBlocks.size()));
  EXPECT_EQ(0,
            std::memcmp(rig.model.tuningBlock.data(), rig.radio.memory.data() + kTuningImageOffset, kTuningBlockSize));
  EXPECT_EQ(
      0, std::memcmp(rig.model.generalBlock.data(), rig.radio.memory.data() + kGeneralImageOffset, kGeneralBlockSize));
  EXPECT_EQ(rig.model.Variant(), kVariantF3);

  // Identity, its acknowledge, then 36 blocks of "R", address, 0x80 and the closing 0x06.
  const auto& f = rig.radio.frames;
  ASSERT_EQ(f.size(), 2u + 2 * 36);
  EXPECT_EQ(f[0], Bytes({0x02}));
  EXPECT_EQ(f[1], Bytes({0x06}));
  for (int k = 0; k < 36; ++k) {
    const int offset = k * 128;
    // The address is 0xEC00 plus the image offset, high byte first. The last block, k = 35, has
    // offset 4480 = 0x1180 and is asked for as 'R' FD 80 80.
    EXPECT_EQ(f[2 + 2 * k], Bytes({'R', 0xEC + (offset >> 8), offset & 0xFF, 0x80})) << "block " << k;
    EXPECT_EQ(f[3 + 2 * k], Bytes({0x06}));
    EXPECT_EQ(rig.dialogs.progress[k], offset);
  }
  EXPECT_EQ(rig.dialogs.shown, (std::vector<std::string>{"confirm", "checking", "progress", "done"}));
  EXPECT_FALSE(rig.serial.IsOpen()) << "the port is let go after the exchange";
}

TEST(RadioRead, RefreshesTheKeyFlags) {
  Rig rig;
  FillPattern(rig.radio, 2);
  // All six key bytes are set first, so that no function left by the pattern can raise a flag; the
  // second key alone then gets the fixed call. The flag is false before the read, so only the read
  // can have set it.
  for (int k = 0; k < 6; ++k) rig.radio.memory[kGeneralImageOffset + 0x22 + k] = kKeyLamp;
  rig.radio.memory[kGeneralImageOffset + 0x23] = kKeyFixedCall;
  ASSERT_FALSE(rig.model.FixedCallKeyFlag);
  ASSERT_EQ(rig.transfer.Run(TransferDirection::Read), TransferOutcome::Done);
  EXPECT_TRUE(rig.model.FixedCallKeyFlag);
  EXPECT_FALSE(rig.model.AlpKeyFlag);
}

TEST(RadioWrite, SendsThePlanAndNeverTheTuningValues) {
  Rig rig;
  FillPattern(rig.radio, 3);
  const RadioImage before = rig.radio.memory;
  // These values differ from the radio's on purpose: if a frame carried them by mistake, the byte
  // comparison below would find 0x11 or 0x22 where the radio's old value belongs.
  for (size_t i = 0; i < 0x80; ++i) rig.model.tuningBlock[i] = 0x11;  // the data's tuning values
  rig.model.tuningBlock[0xF0] = 0x22;
  rig.model.System(2).Bytes()[5] = 0x5A;
  ASSERT_EQ(rig.transfer.Run(TransferDirection::Write), TransferOutcome::Done);

  std::vector<uint16_t> addresses;
  for (const WriteFrame& f : WritePlan()) addresses.push_back(static_cast<uint16_t>(0xEC00 + f.offset));
  EXPECT_EQ(rig.radio.writtenAddresses, addresses);
  for (size_t i = 0; i < kImageSize; ++i) {
    // The plan leaves two gaps, 0x1000-0x107F and 0x10C0-0x10FF, where the radio must keep its own
    // bytes. That makes 32 frames of 128 bytes up to 0x1000, a short one of 64 bytes at 0x1080 and
    // two more from 0x1100, 35 in all.
    const bool sent = i < 0x1000 || (i >= 0x1080 && i < 0x10C0) || i >= 0x1100;
    ASSERT_EQ(rig.radio.memory[i], sent ? rig.model.image[i] : before[i]) << "image offset " << i;
  }
  EXPECT_EQ(rig.radio.memory[2 * 256 + 5], 0x5A);
  EXPECT_EQ(rig.FramesStartingWith(0x04), 0) << "a write never sends a password frame";
  // The short frame carries 64 bytes.
  for (const auto& f : rig.radio.frames) {
    // Only the short frame starts in the 0xFC page: 0xEC00 + 0x1080 = 0xFC80. Its size is four
    // header bytes and 64 data bytes, with nothing after them.
    if (f[0] == 'W' && f[1] == 0xFC) {
      EXPECT_EQ(f.size(), 4u + 0x40);
    }
  }
  EXPECT_EQ(rig.dialogs.progress.size(), 35u);
  EXPECT_EQ(rig.dialogs.progress[32], 0x1080);
}

TEST(RadioWrite, PasswordAnswerDecidesTheRadiosPassword) {
  {
    Rig rig;
    rig.model.General().Password()[0] = 'Q';  // an old password; No clears it
    ASSERT_EQ(rig.transfer.Run(TransferDirection::Write), TransferOutcome::Done);
    EXPECT_FALSE(rig.model.General().HasPassword());
    EXPECT_EQ(rig.radio.memory[kGeneralImageOffset + 0x36], 0xFF);
  }
  {
    Rig rig;
    rig.dialogs.writePassword.wanted = true;
    rig.dialogs.writePassword.bytes = {'A', 'B'};
    ASSERT_EQ(rig.transfer.Run(TransferDirection::Write), TransferOutcome::Done);
    // The field is always ten bytes; what the typed password leaves free is filled with 0xFF, in
    // the data as well as in the radio.
    const uint8_t expected[10] = {'A', 'B', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(0, std::memcmp(rig.model.General().Password().data(), expected, 10));
    EXPECT_EQ(0, std::memcmp(rig.radio.memory.data() + kGeneralImageOffset + 0x36, expected, 10));
  }
  {
    // Esc in the password box or in the question: the password stays as it was, nothing
    // is written.
    for (const bool wanted : {true, false}) {
      Rig rig;
      rig.model.General().Password()[0] = 'Q';
      // The last value, true, stands for Esc. With wanted set the user had said yes and left the
      // password box; without it he left the question itself. The typed 'Z' must not reach the
      // data in either case.
      rig.dialogs.writePassword = {wanted, {'Z'}, true};
      EXPECT_EQ(rig.transfer.Run(TransferDirection::Write), TransferOutcome::PasswordAbandoned);
      EXPECT_EQ(rig.model.General().Password()[0], 'Q') << wanted;
      EXPECT_EQ(rig.model.General().Password()[1], 0xFF) << wanted;
      EXPECT_EQ(rig.FramesStartingWith('W'), 0);
    }
  }
}

TEST(RadioRead, PasswordCases) {
  struct Case {
    std::string radioPassword;
    std::vector<std::string> typed;
    TransferOutcome outcome;
    int boxes;
    int refused;
  };
  // Three refused passwords end the read without a fourth box. When the scripted list runs out the
  // box counts as left with Esc, so {"A"} gives two boxes but one refusal. The ten-character
  // password fills the whole field and leaves no room for padding.
  const Case cases[] = {
      {"", {}, TransferOutcome::Done, 0, 0},
      {"SECRET", {"SECRET"}, TransferOutcome::Done, 1, 0},
      {"SECRET", {"WRONG", "SECRET"}, TransferOutcome::Done, 2, 1},
      {"SECRET", {"A", "B", "C"}, TransferOutcome::PasswordAbandoned, 3, 3},
      {"SECRET", {"A"}, TransferOutcome::PasswordAbandoned, 2, 1},  // then Esc
      {"SECRET", {}, TransferOutcome::PasswordAbandoned, 1, 0},
      {"0123456789", {"0123456789"}, TransferOutcome::Done, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radioPassword + " typed " + std::to_string(c.typed.size()));
    Rig rig;
    FillPattern(rig.radio, 4);
    rig.radio.SetPassword(c.radioPassword);
    rig.dialogs.readPasswords = c.typed;
    const DataSnapshot before = Snapshot(rig.model);
    EXPECT_EQ(rig.transfer.Run(TransferDirection::Read), c.outcome);
    EXPECT_EQ(rig.dialogs.Count("password box"), c.boxes);
    EXPECT_EQ(rig.dialogs.Count("NG password"), c.refused);
    // The flag says that the radio has a password, whether or not the right one was typed, so it
    // is set for abandoned reads too.
    EXPECT_EQ(rig.transfer.RadioPasswordFlag, !c.radioPassword.empty());
    if (c.outcome == TransferOutcome::Done) {
      EXPECT_EQ(rig.model.image, rig.radio.memory);
    } else {
      EXPECT_EQ(Snapshot(rig.model), before);
      // No block may be asked for until the radio has accepted the password.
      EXPECT_EQ(rig.FramesStartingWith('R'), 0);
    }
  }
}

TEST(RadioRead, ShortPasswordGoesOutPaddedWithFF) {
  Rig rig;
  rig.radio.SetPassword("AB");
  rig.dialogs.readPasswords = {"AB"};
  ASSERT_EQ(rig.transfer.Run(TransferDirection::Read), TransferOutcome::Done);
  // Frames 0 and 1 are the identity request and its acknowledge, so the password frame is the
  // third: 0x04 and then ten bytes.
  EXPECT_EQ(rig.radio.frames[2], Bytes({0x04, 'A', 'B', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(RadioIdentity, WrongModelIsRejectedAndRetryKeepsFailingForARead) {
  Rig rig;
  rig.radio.modelCode = "R650";
  const DataSnapshot before = Snapshot(rig.model);
  int retries = 0;
  // Answers yes at 1 and 2 and no at 3, so the identity is asked for three times. Each round ends
  // in its own 0x15, which is why that count is three as well.
  rig.dialogs.retryModelName = [&] { return ++retries < 3; };
  EXPECT_EQ(rig.transfer.Run(TransferDirection::Read), TransferOutcome::GaveUp);
  EXPECT_EQ(rig.dialogs.Count("retry model"), 3);
  EXPECT_EQ(rig.FramesStartingWith(0x15), 3) << "the radio is told after every wrong identity";
  EXPECT_EQ(rig.FramesStartingWith('R'), 0);
  EXPECT_EQ(Snapshot(rig.model), before);
}

TEST(RadioIdentity, WriteRetryOnWrongModelLeavesTheDecisionToTheOverwriteQuestion) {
  Rig rig;
  rig.radio.modelCode = "R650";
  // This always says yes, so the write must not put the question again after the same wrong
  // answer, or it would never end. One retry is enough to move on to the overwrite question.
  rig.dialogs.retryModelName = [] { return true; };
  rig.dialogs.overwrite = true;
  EXPECT_EQ(rig.transfer.Run(TransferDirection::Write), TransferOutcome::Done);
  EXPECT_EQ(rig.dialogs.shown, (std::vector<std::string>{"confirm", "checking", "retry model", "overwrite",
                                                         "need password", "progress", "done"}));
}

TEST(RadioIdentity, OtherBandAsksBeforeOverwriting) {
  for (bool ok : {false, true}) {
    Rig rig;
    rig.radio.SetBand('2');
    rig.dialogs.overwrite = ok;
    EXPECT_EQ(rig.transfer.Run(TransferDirection::Write),
              ok ? TransferOutcome::Done : TransferOutcome::OtherModelRefused);
    EXPECT_EQ(rig.dialogs.Count("overwrite"), 1);
    // The question comes before the first data frame: after a No the radio has received no 'W' at
    // all, after a Yes it gets the full plan of 35.
    EXPECT_EQ(rig.FramesStartingWith('W'), ok ? 35 : 0);
  }
  // A read takes any band and follows it.
  Rig rig;
  rig.radio.SetBand('4');
  EXPECT_EQ(rig.transfer.Run(TransferDirection::Read), TransferOutcome::Done);
  EXPECT_EQ(rig.dialogs.Count("overwrite"), 0);
  EXPECT_EQ(rig.model.Variant(), kVariantF4);
}

TEST(RadioWrite, FixedCallKeyWithoutFixedCallIsRefusedBeforeAnythingIsSent) {
  Rig rig;
  rig.model.General().SetKeyFunction(SwitchKey::B, kKeyFixedCall);
  rig.model.RefreshKeyFlags();
  rig.model.General().ClearFixedCall();
  EXPECT_EQ(rig.transfer.Run(TransferDirection::Write), TransferOutcome::NotProgrammed);
  // The check runs ahead of everything else: not even the confirm question is shown, and the port
  // is never opened.
  EXPECT_EQ(rig.dialogs.shown, std::vector<std::string>{"fixed call"});
  EXPECT_EQ(rig.serial.opens, 0);
  EXPECT_TRUE(rig.serial.sent.empty());

  rig.model.General().SetFixedCall(0, 0);
  rig.dialogs.shown.clear();
  EXPECT_EQ(rig.transfer.Run(TransferDirection::Write), TransferOutcome::Done);
}

// A fault at one block of the exchange: the retry question comes; Cancel leaves the data
// as it was, byte for byte; Retry once the fault is gone completes.
void FaultAt(TransferDirection direction, int block, const std::function<void(sim::Faults&, int)>& set) {
  for (bool retry : {false, true}) {
    Rig rig;
    FillPattern(rig.radio, static_cast<uint8_t>(block));
    set(rig.radio.faults, block);
    const DataSnapshot before = Snapshot(rig.model);
    DataSnapshot atQuestion{};
    // Runs inside Run(), at the moment the question is put, so the snapshot shows the data as they
    // are while the user decides. Clearing the faults here lets a retry succeed, and so the
    // question comes exactly once.
    rig.dialogs.retryConnection = [&] {
      atQuestion = Snapshot(rig.model);
      rig.radio.faults = {};
      return retry;
    };
    const TransferOutcome outcome = rig.transfer.Run(direction);
    ASSERT_EQ(rig.dialogs.Count("retry connection"), 1);
    ASSERT_EQ(atQuestion, before) << "block " << block;
    if (!retry) {
      ASSERT_EQ(outcome, TransferOutcome::GaveUp);
      ASSERT_EQ(Snapshot(rig.model), before) << "block " << block;
    } else {
      ASSERT_EQ(outcome, TransferOutcome::Done) << "block " << block;
      // A retried write starts again from the first frame and does not resume. With a fault at
      // block 4 the radio stores 4 frames, then all 35, which makes 39 addresses.
      if (direction == TransferDirection::Read)
        ASSERT_EQ(rig.model.image, rig.radio.memory);
      else
        ASSERT_EQ(rig.radio.writtenAddresses.size(), static_cast<size_t>(block + 35));
    }
  }
}

TEST(RadioFaults, SilenceWrongHeaderOrMissingAckAtEveryReadBlock) {
  for (int k = 0; k < kReadBlockCount; ++k) {
    // The fault numbers count from zero: stopAfterBlocks = b serves b blocks and is silent at the
    // next, which is the same block the other two faults strike.
    FaultAt(TransferDirection::Read, k, [](sim::Faults& f, int b) { f.stopAfterBlocks = b; });
    FaultAt(TransferDirection::Read, k, [](sim::Faults& f, int b) { f.wrongHeaderAtBlock = b; });
    FaultAt(TransferDirection::Read, k, [](sim::Faults& f, int b) { f.missingAckAtBlock = b; });
  }
}

TEST(RadioFaults, SilenceOrRefusalAtEveryWriteFrame) {
  for (int k = 0; k < kWriteFrameCount; ++k) {
    FaultAt(TransferDirection::Write, k, [](sim::Faults& f, int b) { f.stopAfterBlocks = b; });
    FaultAt(TransferDirection::Write, k, [](sim::Faults& f, int b) { f.wrongHeaderAtBlock = b; });
  }
}

// Every block ends in 0x06, so that a block shifted by one stray byte ends in what looks
// like the radio's acknowledge.
void EndEveryBlockInAnAck(sim::RadioSim& radio) {
  // k counts from 1 so that k * kBlockSize - 1 is the last byte of a block: 127, 255 and so on up
  // to 4607.
  for (size_t k = 1; k <= kImageSize / kBlockSize; ++k) radio.memory[k * kBlockSize - 1] = 0x06;
}

TEST(RadioFaults, AStrayByteInAnyReadBlockFailsTheReadAndLeavesTheData) {
  for (bool paced : {false, true}) {
    for (int k = 0; k < kReadBlockCount; ++k) {
      SCOPED_TRACE(testing::Message() << "block " << k << (paced ? " paced" : ""));
      Rig rig;
      FillPattern(rig.radio, static_cast<uint8_t>(k));
      EndEveryBlockInAnAck(rig.radio);
      rig.radio.paced = paced;
      rig.radio.faults.strayAtBlock = k;
      const DataSnapshot before = Snapshot(rig.model);
      ASSERT_EQ(rig.transfer.Run(TransferDirection::Read), TransferOutcome::GaveUp);
      ASSERT_EQ(Snapshot(rig.model), before);
      const TransferFailure& f = rig.transfer.LastFailure();
      EXPECT_EQ(f.step, TransferStep::Block);
      // Failure numbers count from one, so k + 1 is the block with the stray byte. The extra byte
      // may also show up only at the following block, as k + 2, where it pushes the header out of
      // place.
      EXPECT_TRUE(f.number == k + 1 || f.number == k + 2) << f.number;
      EXPECT_TRUE(f.kind == FailureKind::Surplus || f.kind == FailureKind::WrongHeader) << static_cast<int>(f.kind);
    }
  }
}

TEST(RadioFaults, AStrayAckDuringAWriteFrameHidesNoLaterRefusal) {
  for (bool paced : {false, true}) {
    // The last frame is left out because it carries the refusal. Paced runs try every fifth frame
    // only.
    for (int k = 0; k < kWriteFrameCount - 1; k += paced ? 5 : 1) {
      SCOPED_TRACE(testing::Message() << "stray at frame " << k + 1 << (paced ? " paced" : ""));
      Rig rig;
      rig.radio.paced = paced;
      rig.radio.faults.strayAtBlock = k;
      // A stray 0x06 left in the input would be taken as the answer to the next frame, and every
      // later answer would be read one frame late. The refusal of the last frame would then go
      // unseen and the write would end as Done.
      rig.radio.faults.wrongHeaderAtBlock = kWriteFrameCount - 1;  // the last frame is refused
      ASSERT_EQ(rig.transfer.Run(TransferDirection::Write), TransferOutcome::GaveUp);
      const TransferFailure& f = rig.transfer.LastFailure();
      EXPECT_EQ(f.kind, FailureKind::Refused);
      EXPECT_EQ(f.number, kWriteFrameCount);
      EXPECT_EQ(f.framesStored, kWriteFrameCount - 1);
      EXPECT_EQ(rig.radio.writtenAddresses.size(), static_cast<size_t>(kWriteFrameCount - 1));
    }
  }
  // Without the refusal the stray byte costs nothing.
  Rig rig;
  rig.radio.paced = true;
  rig.radio.faults.strayAtBlock = 9;
  EXPECT_EQ(rig.transfer.Run(TransferDirection::Write), TransferOutcome::Done);
}

TEST(RadioFaults, RetryAtOnceAfterAWrongHeaderWaitsForTheRestOfTheBlock) {
  for (TransferDirection direction : {TransferDirection::Read, TransferDirection::Write}) {
    Rig rig;
    FillPattern(rig.radio, 4);
    rig.radio.paced = true;  // the rest of the block keeps coming for about 0.3 s
    rig.radio.faults.wrongHeaderAtBlock = 5;
    // Says yes at once, while bytes of the broken block are still arriving. If the link did not
    // let them run out first, the new identity request would take them for its answer, and the
    // user would be asked about a wrong model.
    rig.dialogs.retryConnection = [&] {
      rig.radio.faults = {};
      return true;
    };
    EXPECT_EQ(rig.transfer.Run(direction), TransferOutcome::Done);
    EXPECT_EQ(rig.dialogs.Count("retry model"), 0);
    EXPECT_EQ(rig.FramesStartingWith(0x15), 0) << "the radio was never told it is the wrong model";
    if (direction == TransferDirection::Read) {
      EXPECT_EQ(rig.model.image, rig.radio.memory);
    }
  }
}

TEST(RadioFaults, TheFailureSaysWhatHappenedAndWhere) {
  // Faults count from zero and the messages from one, so wrongHeaderAtBlock = 11 is reported as
  // block 12. In that message F1 80 80 is the proper address and length of the block, since 0xEC00
  // + 11 * 128 = 0xF180; only the first byte is wrong. After silence in a write the frame may have
  // been stored with its answer lost, hence "perhaps new too"; a refused frame leaves no such
  // doubt.
  struct Case {
    const char* what;
    TransferDirection direction;
    std::function<void(sim::Faults&)> set;
    const char* says;
  } cases[] = {
      {"silent", TransferDirection::Read, [](sim::Faults& f) { f.silent = true; },
       "no answer from a radio on /dev/ttyUSB0"},
      {"wrong header", TransferDirection::Read, [](sim::Faults& f) { f.wrongHeaderAtBlock = 11; },
       "the radio on /dev/ttyUSB0 answered block 12 of 36 with a wrong header (58 F1 80 80)"},
      {"missing ack", TransferDirection::Read, [](sim::Faults& f) { f.missingAckAtBlock = 3; },
       "no answer from the radio on /dev/ttyUSB0 at block 4 of 36"},
      {"silent mid-read", TransferDirection::Read, [](sim::Faults& f) { f.stopAfterBlocks = 7; },
       "no answer from the radio on /dev/ttyUSB0 at block 8 of 36"},
      {"refused frame", TransferDirection::Write, [](sim::Faults& f) { f.wrongHeaderAtBlock = 4; },
       "the radio on /dev/ttyUSB0 refused frame 5 of 35 (15); the radio now holds frames 1-4 of the new data and "
       "the rest of the old"},
      {"first frame refused", TransferDirection::Write, [](sim::Faults& f) { f.wrongHeaderAtBlock = 0; },
       "refused frame 1 of 35 (15); the radio still holds its old data"},
      {"silent mid-write", TransferDirection::Write, [](sim::Faults& f) { f.stopAfterBlocks = 2; },
       "at frame 3 of 35; the radio now holds frames 1-2 of the new data and the rest of the old (frame 3 perhaps "
       "new too)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    c.set(rig.radio.faults);
    ASSERT_EQ(rig.transfer.Run(c.direction), TransferOutcome::GaveUp);
    const std::string text = FailureText(rig.transfer.LastFailure(), "/dev/ttyUSB0");
    // Looks for a part of the text, because some cases give only the end of the message.
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
}

// A stop asked for between frames ends the exchange there: the radio holds exactly the
// frames it acknowledged, a read leaves the data as they were, and the failure says
// where it stopped as it would say where it failed.
TEST(RadioStop, EndsBetweenTwoFramesAndSaysWhere) {
  struct StoppingDialogs : ScriptedDialogs {
    int stopAfter = 0;  // blocks once the progress is open; -1 stops before the identity request
    bool StopRequested() override {
      // The progress box must be open before blocks are counted. Without that test a stopAfter of
      // 0 would be met at once, and the exchange would stop before the identity request instead of
      // before frame 1.
      return stopAfter < 0 || (Count("progress") > 0 && static_cast<int>(progress.size()) >= stopAfter);
    }
  };
  struct Case {
    TransferDirection direction;
    int stopAfter;
    const char* says;
  } cases[] = {
      {TransferDirection::Write, 7,
       "stopped before frame 8 of 35; the radio now holds frames 1-7 of the new data and the rest of the old"},
      {TransferDirection::Write, 0, "stopped before frame 1 of 35; the radio still holds its old data"},
      {TransferDirection::Read, 3, "stopped before block 4 of 36"},
      {TransferDirection::Write, -1, "stopped before the identity request"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // The parts are put together by hand here so that the transfer works with a StoppingDialogs.
    FakeClock clock;
    FakeSerial serial(clock);
    sim::RadioSim radio;
    FillPattern(radio, 9);
    serial.Attach(&radio);
    RadioModel model;
    model.BlocksToImage();
    const DataSnapshot before = Snapshot(model);
    const RadioImage radioBefore = radio.memory;
    RadioLink link(&serial, clock, [] { return std::string("/dev/ttyUSB0"); });
    StoppingDialogs dialogs;
    // With a No here, a radio of another model would end the write as OtherModelRefused before the
    // stop is reached.
    dialogs.overwrite = true;
    dialogs.stopAfter = c.stopAfter;
    RadioTransfer transfer(model, link, dialogs);
    ASSERT_EQ(transfer.Run(c.direction), TransferOutcome::Stopped);
    const TransferFailure& f = transfer.LastFailure();
    EXPECT_EQ(f.kind, FailureKind::Stopped);
    // A stop falls between frames, when the last one sent has been acknowledged, so there is no
    // frame whose fate is unknown.
    EXPECT_FALSE(f.lastFrameUncertain);
    EXPECT_EQ(FailureText(f, "/dev/ttyUSB0"), c.says);
    EXPECT_FALSE(serial.IsOpen());
    if (c.stopAfter < 0) {
      EXPECT_TRUE(radio.frames.empty()) << "nothing was sent";
    }
    if (c.direction == TransferDirection::Read) {
      EXPECT_EQ(Snapshot(model), before) << "a read stopped is not the data";
      continue;
    }
    // The -1 case stops before anything is sent and counts as no frames, so the radio is expected
    // unchanged.
    const int frames = std::max(c.stopAfter, 0);
    EXPECT_EQ(f.framesStored, frames);
    EXPECT_EQ(radio.writtenAddresses.size(), static_cast<size_t>(frames));
    // Builds what the radio should hold: its old memory with the first frames of the plan laid
    // over it from the data, and nothing beyond them.
    RadioImage expected = radioBefore;
    for (int i = 0; i < frames; ++i) {
      const WriteFrame& w = WritePlan()[static_cast<size_t>(i)];
      std::copy_n(model.image.begin() + w.offset, w.length, expected.begin() + w.offset);
    }
    EXPECT_EQ(radio.memory, expected);
  }
}

TEST(RadioFaults, SilentRadioAndPortProblemsEndInTheRetryQuestion) {
  Rig rig;
  rig.radio.faults.silent = true;
  EXPECT_EQ(rig.transfer.Run(TransferDirection::Read), TransferOutcome::GaveUp);
  EXPECT_TRUE(rig.dialogs.portProblems.empty()) << "a radio that does not answer is no port problem";

  const SerialStatus statuses[] = {SerialStatus::NotFound, SerialStatus::Busy, SerialStatus::NoPermission,
                                   SerialStatus::NotSerial};
  for (SerialStatus status : statuses) {
    Rig r;
    // Makes the open itself fail, so the write gets no further than the port, and the cause must
    // be passed on with its path.
    r.serial.openResult = {status, 0};
    EXPECT_EQ(r.transfer.Run(TransferDirection::Write), TransferOutcome::GaveUp);
    ASSERT_EQ(r.dialogs.portProblems.size(), 1u);
    EXPECT_EQ(r.dialogs.portProblems[0].status, status);
    EXPECT_EQ(r.dialogs.portProblems[0].path, "/dev/ttyUSB0");
    EXPECT_EQ(r.dialogs.shown.back(), "retry connection");
    EXPECT_EQ(r.dialogs.shown[r.dialogs.shown.size() - 2], "port") << "the cause comes before the question";
  }
}

// The cable is pulled out during the transfer: the device is gone until it comes back.
struct Unplug : SerialPeer {
  sim::RadioSim& radio;
  FakeSerial& serial;
  int afterBlocks;
  Unplug(sim::RadioSim& r, FakeSerial& s, int n) : radio(r), serial(s), afterBlocks(n) {}
  void FromPc(uint8_t b, uint64_t at) override {
    radio.FromPc(b, at);
    // The byte is handed on before the check, so the device vanishes as soon as the radio has
    // served one block more than afterBlocks: with 20, at the 21st. Nothing here clears gone
    // again; the test does that when the cable is back.
    if (radio.blocksServed > afterBlocks) serial.gone = true;
  }
  bool Peek(uint8_t& b, uint64_t& at) override { return radio.Peek(b, at); }
  void Pop() override { radio.Pop(); }
  void Opened() override { radio.Opened(); }
};

TEST(RadioFaults, UnpluggedMidTransferIsReportedAndLeavesTheData) {
  Rig rig;
  FillPattern(rig.radio, 9);
  Unplug unplug(rig.radio, rig.serial, 20);
  rig.serial.Attach(&unplug);
  const DataSnapshot before = Snapshot(rig.model);
  int asked = 0;
  rig.dialogs.retryConnection = [&] {
    // The first retry is made with the cable still out, so opening the port fails with NotFound;
    // only the second question plugs it in. That gives two port problems, Gone during the exchange
    // and then NotFound.
    if (++asked == 2) {
      rig.serial.gone = false;  // plugged in again
      // A whole read serves 36 blocks, so the old limit of 20 would pull the cable out again
      // during the retry.
      unplug.afterBlocks = 1000;
    }
    return true;
  };
  EXPECT_EQ(rig.transfer.Run(TransferDirection::Read), TransferOutcome::Done);
  ASSERT_EQ(rig.dialogs.portProblems.size(), 2u);
  EXPECT_EQ(rig.dialogs.portProblems[0].status, SerialStatus::Gone);
  EXPECT_FALSE(rig.dialogs.portProblems[0].whileOpening);
  EXPECT_EQ(rig.dialogs.portProblems[1].status, SerialStatus::NotFound) << "Retry while it is still out";
  EXPECT_EQ(rig.model.image, rig.radio.memory);

  Rig cancelled;
  Unplug out(cancelled.radio, cancelled.serial, 5);
  cancelled.serial.Attach(&out);
  FillPattern(cancelled.radio, 10);
  EXPECT_EQ(cancelled.transfer.Run(TransferDirection::Read), TransferOutcome::GaveUp);
  // The snapshot compared with is that of the first rig, taken before its read. This holds because
  // both rigs start with the same data.
  EXPECT_EQ(Snapshot(cancelled.model), before);
}

TEST(RadioFaults, NoisyRepliesNeverCorruptDataOnFailure) {
  // Any reply bytes at all: an exchange either completes or ends in the retry question
  // with the data untouched.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    for (TransferDirection direction : {TransferDirection::Read, TransferDirection::Write}) {
      Rig rig;
      FillPattern(rig.radio, static_cast<uint8_t>(seed));
      rig.radio.faults.seed = seed;
      rig.radio.faults.noisePercent = 1;
      rig.radio.faults.junkPercent = 2;
      rig.radio.Opened();
      const DataSnapshot before = Snapshot(rig.model);
      const TransferOutcome outcome = rig.transfer.Run(direction);
      // Noise in the early answers can look like another model or like a demand for a password, so
      // those two endings are allowed beside Done and GaveUp.
      ASSERT_TRUE(outcome == TransferOutcome::Done || outcome == TransferOutcome::GaveUp ||
                  outcome == TransferOutcome::OtherModelRefused || outcome == TransferOutcome::PasswordAbandoned)
          << "seed " << seed;
      // A finished exchange may change the data, a read by replacing them and a write by settling
      // the password, so only the other endings are held against the snapshot.
      if (outcome != TransferOutcome::Done) {
        ASSERT_EQ(Snapshot(rig.model), before) << "seed " << seed;
      }
    }
  }
}

}  // namespace
}  // namespace rm::test
