// Shows any image and merge source on the radio-wide screens (Optional Feature with its
// DTMF and Mode pop-ups, test frequencies, embedded message, merge) and drives them with
// the keys the rest of the input spells, then checks that each screen changed only the
// bytes it owns. The first 4608 bytes are the image, the next 5120 the merge source.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/program.h"
#include "platform/fake_platform.h"

namespace {

// Gives each screen a fresh program loaded with the same image and merge source, plays the script
// to it and compares the model with a copy taken before the screen ran. Rig holds that program,
// its fake devices and the key queue; Mask builds the table of bits a screen may change, and
// CheckOnly holds a block to that table. An input makes seven runs: four for Optional Feature and
// its pop-ups, then one each for test frequencies, the embedded message and merge. The fresh Rig
// keeps one screen's edits from being blamed on the next.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "radio screens: %s\n", what);
    std::abort();
  }
}

// A BIOS key pair; ch is 0 for keys without a character, such as {0, 72}, the up arrow.
struct Key {
  uint8_t ch, scan;
};
// Every key these screens act on, but none that leaves them (Esc, Alt) or runs a global
// command (F1, F3, F4, F5): those end each run.
constexpr Key kKeys[] = {
    {13, 28}, {0, 72},  {0, 80},  {0, 75},   {0, 77},   {0, 71},   {0, 79},  {' ', 57}, {0, 85},   {0, 60},  {0, 64},
    {0, 89},  {0, 65},  {9, 15},  {8, 14},   {0, 82},   {0, 83},   {0, 94},  {0, 103},  {'0', 11}, {'1', 2}, {'2', 3},
    {'4', 5}, {'5', 6}, {'6', 7}, {'9', 10}, {'.', 52}, {'a', 30}, {'*', 9}, {'#', 4},  {'-', 12},
};

// Member order matters: the keyboard is built on the clock, and the program comes last so that it
// is destroyed before the devices its platform points to.
struct Rig {
  rm::FakeClock clock;
  rm::FakeDisplay display;
  rm::FakeKeyboard keyboard{clock};
  rm::FaultyDisk disk;
  rm::FakeShell shell;
  rm::FakePrinter printer;
  rm::Platform platform;
  std::unique_ptr<rm::Program> program;

  // Both spans must fit their arrays, since the copies have no bound of their own; the caller pads
  // or cuts them to the exact size first.
  Rig(std::span<const uint8_t> image, std::span<const uint8_t> source) {
    platform = rm::Platform{&display, &keyboard, &clock, &disk, &shell, &printer};
    keyboard.ThrowWhenStarved();
    program = std::make_unique<rm::Program>(platform, rm::Options{});
    program->screen.ColorDefaults();
    rm::RadioModel& m = program->model;
    m.image.fill(0xFF);
    std::memcpy(m.image.data(), image.data(), image.size());
    // The blocks must be filled before the next line reads the band from the general block. The
    // key flags are refreshed too, or the later check of flags against key bytes could fail on a
    // run that changed nothing.
    m.ImageToBlocks();
    m.VariantFromBand(m.generalBlock[4]);
    m.RefreshKeyFlags();
    std::memcpy(m.MergeSource.data(), source.data(), source.size());
  }
  void Push(std::span<const uint8_t> script, bool altEnds) {
    for (uint8_t b : script) {
      // There are 31 keys, so a script byte of 33 picks entry 2, the down arrow.
      const Key& k = kKeys[b % (sizeof kKeys / sizeof kKeys[0])];
      keyboard.Push(rm::KeyEvent{rm::KeyEvent::Kind::Key, k.ch, k.scan, 0});
    }
    // Several leaving keys, because the script may end inside nested windows. Any left over stay
    // unread in the queue.
    for (int i = 0; i < 8; ++i) {
      if (altEnds) {
        keyboard.Push(rm::KeyEvent{rm::KeyEvent::Kind::Modifiers, 0, 0, rm::kAltFlag});
        keyboard.Push(rm::KeyEvent{rm::KeyEvent::Kind::Modifiers, 0, 0, 0});
      } else {
        keyboard.Push(rm::KeyEvent{rm::KeyEvent::Kind::Key, 27, 1, 0});
      }
    }
  }
  // Running out of keys is a normal end here, so the caller's checks must hold even when a screen
  // was cut off halfway.
  void Run(const std::function<void()>& screen) {
    try {
      screen();
    } catch (const rm::FakeTeardown&) {
    }
  }
};

// Bits each byte of a block may change (index = offset); every other bit must stay.
template <size_t N>
void CheckOnly(const std::array<uint8_t, N>& before, const std::array<uint8_t, N>& after,
               const std::array<uint8_t, N>& allowed, const char* what) {
  // The XOR gives the changed bits and the mask removes the permitted ones. From 0x00 to 0x03 with
  // 0x01 allowed leaves 0x02, which fails.
  for (size_t i = 0; i < N; ++i)
    if (((before[i] ^ after[i]) & ~allowed[i]) != 0) {
      // Printed first because Check aborts and its message names the screen but not the byte.
      std::fprintf(stderr, "offset 0x%02zX: 0x%02X -> 0x%02X\n", i, before[i], after[i]);
      Check(false, what);
    }
}

// Offsets not listed get 0, so they may not change at all. Ranges include both ends and are
// applied after the single bytes, so they win where the two overlap. Offsets must be below N, as
// nothing checks them.
template <size_t N>
std::array<uint8_t, N> Mask(std::initializer_list<std::pair<size_t, uint8_t>> bits,
                            std::initializer_list<std::pair<size_t, size_t>> wholeRanges = {}) {
  std::array<uint8_t, N> m{};
  for (auto [at, mask] : bits) m[at] = mask;
  for (auto [from, to] : wholeRanges)
    for (size_t i = from; i <= to; ++i) m[i] = 0xFF;
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Short input is padded with 0xFF. An input of 5000 bytes gives a full image, 392 bytes of
  // source and 4728 bytes of padding, with an empty script.
  std::vector<uint8_t> image(data, data + std::min(size, rm::kImageSize));
  image.resize(rm::kImageSize, 0xFF);
  const size_t sourceSize = rm::kMergeRecordCount * rm::kSystemBlockSize;
  std::vector<uint8_t> source;
  // Without the size test the start pointer would lie past the end of a short input.
  if (size > rm::kImageSize) source.assign(data + rm::kImageSize, data + std::min(size, rm::kImageSize + sourceSize));
  source.resize(sourceSize, 0xFF);
  std::span<const uint8_t> script;
  if (size > rm::kImageSize + sourceSize)
    script = {data + rm::kImageSize + sourceSize, size - rm::kImageSize - sourceSize};

  // The Optional Feature screen and, through its openers or directly, the pop-ups.
  const auto generalOptions = Mask<rm::kGeneralBlockSize>({{0x15, 0xFF},
                                                           {0x16, 0xFF},
                                                           {0x17, 0xFF},
                                                           {0x18, 0xFF},
                                                           {0x1A, 0xFF},
                                                           {0x1B, 0xFF},
                                                           {0x1E, 0x7F},
                                                           {0x1F, 0x01},
                                                           {0x20, 0x15},
                                                           {0x22, 0xFF},
                                                           {0x23, 0xFF},
                                                           {0x24, 0xFF},
                                                           {0x25, 0xFF},
                                                           {0x26, 0xFF},
                                                           {0x28, 0xFF},
                                                           {0x29, 0xFF},
                                                           {0x2A, 0xFF}});
  // Offsets 0x01, 0x12, 0x13, 0x1A and 0x24 to 0x27 are left out and must stay, as must the low
  // two bits of byte 0x00.
  const auto dtmfAll = Mask<rm::kDtmfBlockSize>({{0x00, 0xFC}, {0x14, 0x03}, {0x15, 0x07}},
                                                {{0x02, 0x11}, {0x16, 0x19}, {0x1B, 0x23}, {0x28, 0x6F}});
  // Case 0 reaches the pop-ups only if the script opens them; the others call one directly, so
  // even a short script gets inside.
  for (int which = 0; which < 4; ++which) {
    Rig rig(image, source);
    rm::Program& p = *rig.program;
    const rm::RadioModel before = p.model;
    rig.Push(script, false);
    rig.Run([&] {
      switch (which) {
        case 0:
          p.features.Run();
          break;
        case 1:
          p.features.popups.Decode();
          break;
        case 2:
          p.features.popups.Encode();
          break;
        default:
          p.features.popups.Mode();
          break;
      }
    });
    CheckOnly(before.generalBlock, p.model.generalBlock, generalOptions, "optional features: general block");
    CheckOnly(before.dtmfBlock, p.model.dtmfBlock, dtmfAll, "optional features: DTMF block");
    Check(before.systemBlocks == p.model.systemBlocks && before.tuningBlock == p.model.tuningBlock,
          "optional features: systems and tuning untouched");
    // The flags repeat what the key bytes say, so an edit to a key must update both.
    Check(p.model.FixedCallKeyFlag == p.model.General().AnyKeyHas(rm::kKeyFixedCall) &&
              p.model.AlpKeyFlag == p.model.General().AnyKeyHas(rm::kKeyAlpSysGrp),
          "key flags follow the key bytes");
  }

  {  // Test frequencies: the ten records only, and of their flags word the two step flags.
    Rig rig(image, source);
    rm::Program& p = *rig.program;
    const rm::RadioModel before = p.model;
    std::array<uint8_t, rm::kTuningBlockSize> allowed{};
    for (int c = 0; c < rm::kTestChannelCount; ++c) {
      const size_t at = rm::kTestChannelsOffset + rm::kTestChannelSize * static_cast<size_t>(c);
      for (size_t i = 0; i < 4; ++i) allowed[at + i] = 0xFF;
      // The fifth byte of a record shares its bits with other flags; just the top two may change.
      allowed[at + 4] = 0xC0;
    }
    rig.Push(script, false);
    rig.Run([&] { p.testFrequencies.Run(); });
    CheckOnly(before.tuningBlock, p.model.tuningBlock, allowed, "test frequencies: tuning block");
    Check(before.generalBlock == p.model.generalBlock && before.dtmfBlock == p.model.dtmfBlock &&
              before.systemBlocks == p.model.systemBlocks,
          "test frequencies: nothing else");
    for (int c = 0; c < rm::kTestChannelCount; ++c) {
      const size_t at = rm::kTestChannelsOffset + rm::kTestChannelSize * static_cast<size_t>(c) + 4;
      const uint8_t was = before.tuningBlock[at], now = p.model.tuningBlock[at];
      // Picks out bits that changed and are now 0. From 0x80 to 0xC0 gives 0 and passes; from 0xC0
      // to 0x80 gives 0x40 and fails.
      Check(((was ^ now) & ~now) == 0, "a test channel's step flags only ever become 1 (12.5 kHz)");
    }
  }

  {  // Embedded message: its 64 bytes only.
    Rig rig(image, source);
    rm::Program& p = *rig.program;
    const rm::RadioModel before = p.model;
    rig.Push(script, false);
    rig.Run([&] { p.message.Run(); });
    CheckOnly(before.generalBlock, p.model.generalBlock, Mask<rm::kGeneralBlockSize>({}, {{0x40, 0x7F}}),
              "embedded message: general block");
    Check(before.dtmfBlock == p.model.dtmfBlock && before.tuningBlock == p.model.tuningBlock &&
              before.systemBlocks == p.model.systemBlocks,
          "embedded message: nothing else");
  }

  {  // Merge: whole blocks move; of the general block only the first system and the
     // fixed call follow a copy into the data.
    Rig rig(image, source);
    rm::Program& p = *rig.program;
    const rm::RadioModel before = p.model;
    // Merge is the one screen here that is left with taps of Alt instead of Esc.
    rig.Push(script, true);
    rig.Run([&] { p.merge.Run(); });
    CheckOnly(before.generalBlock, p.model.generalBlock,
              Mask<rm::kGeneralBlockSize>({{0x14, 0xFF}, {0x1C, 0xFF}, {0x1D, 0xFF}}), "merge: general block");
    // The merge source is not compared, so a change to it is no failure here.
    Check(before.dtmfBlock == p.model.dtmfBlock && before.tuningBlock == p.model.tuningBlock, "merge: nothing else");
    // The limit itself is allowed, so the values run from 0 up to and including the count.
    for (uint8_t n : p.model.dataAssignments) Check(n <= rm::kMergeRecordCount, "data assignments in range");
    for (uint8_t n : p.model.sourceAssignments) Check(n <= rm::kSystemCount, "source assignments in range");
    for (int s = 0; s < rm::kSystemCount; ++s) {
      const auto block = p.model.SystemBlockBytes(s);
      if (std::equal(block.begin(), block.end(), before.systemBlocks.begin() + rm::kSystemBlockSize * s)) continue;
      bool fromSource = false;
      for (int k = 0; k < rm::kMergeRecordCount && !fromSource; ++k) {
        const uint8_t* r = p.model.MergeSource.data() + rm::kSystemBlockSize * static_cast<size_t>(k);
        // Either match will do: the record as it stands now, or the input's own record in case
        // that one was overwritten after the copy.
        fromSource = std::equal(block.begin(), block.end(), r) ||
                     std::equal(block.begin(), block.end(), source.begin() + rm::kSystemBlockSize * k);
      }
      Check(fromSource, "a changed data system is a copy of a source record");
    }
  }
  return 0;
}
